/*
 * Runs the games and players commands straight from the NFL databases, without the application's
 * Program. Each command parses its flags with ParseFlags and finds the Resource folder from
 * --home. It then loads the schedule or the player databases, with QuietPrompts collecting load
 * errors instead of asking, and prints plain lines. Any failure prints one line prefixed with the
 * command's name on the error stream and returns 1. The overloads without streams pass std::cout
 * and std::cerr.
 */
#include "cli/nfl_commands.h"

#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "app/folders.h"
#include "base/date_time.h"
#include "base/files.h"
#include "base/seasons.h"
#include "base/text.h"
#include "nfldata/nfl_data.h"
#include "nfldata/player_name.h"
#include "nfldata/player_pool.h"
#include "nfldata/positions.h"
#include "nfldata/schedule.h"
#include "nfldata/teams.h"
#include "platform/quiet_prompts.h"

namespace scrimlet::cli {

namespace {

// Flags and their values; a flag not in `known` or without a value is an
// error.
bool ParseFlags(const std::vector<std::string>& args, const std::vector<std::string>& known,
                std::map<std::string, std::string>& flags, std::string& error) {
  // Every flag takes the next word as its value, even a word that looks like a flag. A repeated
  // flag keeps its last value: "--week 3 --week 4" leaves "4". No arguments at all succeed with an
  // empty map.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool is_known = false;
    for (const std::string& k : known) is_known = is_known || k == arg;
    if (!is_known) {
      error = "unknown argument \"" + arg + "\"";
      return false;
    }
    if (i + 1 >= args.size()) {
      error = arg + " needs a value";
      return false;
    }
    flags[arg] = args[++i];
  }
  return true;
}

std::string ResourceFolder(const std::map<std::string, std::string>& flags) {
  auto it = flags.find("--home");
  // An absent --home passes an empty text, so ResolveHome picks its own default folder.
  const std::string home = app::ResolveHome(it == flags.end() ? "" : it->second);
  return base::JoinPath(home, "Resource");
}

base::DateTime LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so both are shifted before encoding; "now"
  // is the local wall-clock time.
  localtime_r(&now, &local);
  return base::EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec);
}

std::string Abbreviation(int team) { return base::Trim(nfldata::ProTeam(team).abbreviation); }

// A team by one of its codes ("KC", "KCC", "LA", "LAR"), else by name.
int TeamOfText(const std::string& text) {
  // Codes are compared trimmed and upper-cased, so " kc" matches "KC". A text of three characters
  // or fewer that matches no code returns 0 without a name search; only longer texts go to
  // FindTeam.
  const std::string code = base::UpperCase(base::Trim(text));
  for (int team = 1; team <= nfldata::kMaxTeams; ++team) {
    const nfldata::ProTeamEntry& entry = nfldata::ProTeam(team);
    if (code == base::Trim(entry.abbreviation) || code == base::Trim(entry.display_abbreviation) ||
        code == base::Trim(entry.alternate_abbreviation)) {
      return team;
    }
  }
  if (code.size() <= 3) return 0;
  return nfldata::FindTeam(code, false, nfldata::FindTeamMode::kAny);
}

std::string InjuryText(const nfldata::ProPlayer& p) {
  static const char* const kStatus[] = {"",         "Probable", "Questionable",
                                        "Doubtful", "Out",      "Injured Reserve"};
  // Statuses above kInjuredReserve print nothing. Status 0 maps to the empty name, so its detail
  // text is dropped too; otherwise the result reads like "Questionable (Ankle)".
  if (p.injury_status > nfldata::kInjuredReserve) return "";
  std::string text = kStatus[p.injury_status];
  if (!text.empty() && !p.injury_text.empty()) text += " (" + p.injury_text + ")";
  return text;
}

// Pads by bytes, not characters as PadRight does, and returns longer text whole.
std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

}  // namespace

int RunGamesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::map<std::string, std::string> flags;
  std::string error;
  if (!ParseFlags(args, {"--week", "--home"}, flags, error)) {
    err << "games: " << error << "\n";
    return 1;
  }
  const int weeks = base::WeeksInSeason(0);
  // A missing --week leaves the optional empty, so it gets the same message as an out-of-range
  // number.
  const std::optional<int32_t> week =
      flags.count("--week") ? base::ParseInt(flags["--week"]) : std::nullopt;
  if (!week || *week < 1 || *week > weeks) {
    err << "games: --week must be a number from 1 to " << weeks << "\n";
    return 1;
  }

  const std::string folder = ResourceFolder(flags);
  platform::QuietPrompts prompts;
  std::vector<nfldata::ScheduleGame> schedule;
  nfldata::DatabaseVersions versions;
  const nfldata::LoadReport report = nfldata::LoadSchedule(folder, prompts, schedule, versions);
  // A missing database is reported before any load error, with the folder it looked in.
  if (report.database_missing) {
    err << "games: no schedule database in " << folder << "\n";
    return 1;
  }
  if (!prompts.errors.empty()) {
    err << "games: " << prompts.errors.front() << "\n";
    return 1;
  }

  nfldata::WeekGameTable table;
  nfldata::BuildWeekGames(schedule, base::kCurrentSeason, *week, true, table);
  for (int i = 1; i <= nfldata::kMaxTeams; ++i) {
    // Each game appears in the table under both of its teams; printing only the home team's entry
    // lists it once.
    const nfldata::TeamWeekGame& entry = table[static_cast<size_t>(i)];
    if (entry.home != 1) continue;
    out << base::FormatIso(entry.kickoff) << " "
        << (entry.time_slot.empty() ? "-" : entry.time_slot) << " " << Abbreviation(entry.opponent)
        << " @ " << Abbreviation(entry.team) << "\n";
  }
  const nfldata::ByeWeekTable byes = nfldata::CurrentSeasonByeWeeks(schedule);
  // A team is listed when its bye week equals the chosen week.
  for (int team = 1; team <= base::TeamsInSeason(0); ++team) {
    if (byes[static_cast<size_t>(team)] == *week) out << "BYE " << Abbreviation(team) << "\n";
  }
  return 0;
}

int RunPlayersCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::map<std::string, std::string> flags;
  std::string error;
  if (!ParseFlags(args, {"--team", "--date", "--home"}, flags, error)) {
    err << "players: " << error << "\n";
    return 1;
  }
  // -1 means no team filter; 0 from TeamOfText means the text matched no team.
  int team = -1;
  if (flags.count("--team")) {
    team = TeamOfText(flags["--team"]);
    if (team == 0) {
      err << "players: unknown team \"" << flags["--team"] << "\"\n";
      return 1;
    }
  }
  base::DateTime date = LocalNow();
  // ParseIsoDateTime writes into `date`, which is otherwise left at the local time.
  if (flags.count("--date") && !base::ParseIsoDateTime(flags["--date"], date)) {
    err << "players: --date must be YYYY-MM-DD\n";
    return 1;
  }

  const std::string folder = ResourceFolder(flags);
  platform::QuietPrompts prompts;
  auto data = std::make_unique<nfldata::NflData>();
  nfldata::LoadNflDatabases(folder, prompts, *data);
  // Version 0 with no load error means the player database was absent; when errors exist, the
  // first one is printed instead.
  if (data->player_versions.database.version == 0 && prompts.errors.empty()) {
    err << "players: no player database in " << folder << "\n";
    return 1;
  }
  if (!prompts.errors.empty()) {
    err << "players: " << prompts.errors.front() << "\n";
    return 1;
  }

  // Default PoolRules build the pool with no league restrictions, and the same date is passed as
  // both dates of ApplyPlayerStatus.
  const nfldata::PoolRules no_league;
  nfldata::BuildPlayerPool(*data, no_league, true);
  nfldata::ApplyPlayerStatus(*data, no_league, true, date, date);
  nfldata::SortPlayerPool(*data, nfldata::PoolSortKind::kPosition, true, true);
  for (int id : data->player_pool) {
    const nfldata::ProPlayer& p = data->players[id];
    if (team >= 0 && p.nfl_team != team) continue;
    // Fixed byte widths of 6, 32, 6 and 4; TrimRight drops the padding of a line with no injury
    // text.
    const std::string line = Padded(std::to_string(id), 6) +
                             Padded(nfldata::PlayerName(data->players, id, nfldata::kNameFirstLast,
                                                        0, false, false, false),
                                    32) +
                             Padded(nfldata::PositionOf(p.position).display_abbreviation, 6) +
                             Padded(p.nfl_team == 0 ? nfldata::ProTeam(0).display_abbreviation
                                                    : Abbreviation(p.nfl_team),
                                    4) +
                             InjuryText(p);
    out << base::TrimRight(line) << "\n";
  }
  return 0;
}

int RunGamesCommand(const std::vector<std::string>& args) {
  return RunGamesCommand(args, std::cout, std::cerr);
}

int RunPlayersCommand(const std::vector<std::string>& args) {
  return RunPlayersCommand(args, std::cout, std::cerr);
}

}  // namespace scrimlet::cli
