// players [--team ABBR] [--date YYYY-MM-DD]: the player pool with every
// position, ordered by position and name: id, name, position, team and
// injury status as of the date (default today).

#include <memory>

#include "base/text.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "nfldata/nfl_data.h"
#include "nfldata/player_name.h"
#include "nfldata/player_pool.h"
#include "nfldata/positions.h"
#include "nfldata/teams.h"

namespace scrimlet::cli {

namespace {

// The two flags: --team as free text that Run resolves with TeamOfText, and --date as a parsed
// date that Run defaults to the clock's current time.
constexpr Flag kFlags[] = {
    {.name = "--team",
     .kind = FlagKind::kText,
     .value_name = "ABBR",
     .help = "only this team's players: an abbreviation (KC, KCC) or a name"},
    {.name = "--date",
     .kind = FlagKind::kDate,
     .value_name = "YYYY-MM-DD",
     .help = "the day whose teams and injuries to show (default: today)"},
};

// A team by one of its codes ("KC", "KCC", "LA", "LAR"), else by name.
int TeamOfText(const std::string& text) {
  // Trimmed and upper-cased so " kc" matches "KC"; the table's codes are trimmed as well before
  // comparing.
  const std::string code = base::UpperCase(base::Trim(text));
  // Only teams 1 to kMaxTeams are searched, so a code can never resolve to 0, which Run treats as
  // an unknown team.
  for (int team = 1; team <= nfldata::kMaxTeams; ++team) {
    const nfldata::ProTeamEntry& entry = nfldata::ProTeam(team);
    if (code == base::Trim(entry.abbreviation) || code == base::Trim(entry.display_abbreviation) ||
        code == base::Trim(entry.alternate_abbreviation)) {
      return team;
    }
  }
  // Text of three characters or fewer that matched no code is reported as unknown without a name
  // search, so "XYZ" gives 0 instead of a loose name match.
  if (code.size() <= 3) return 0;
  return nfldata::FindTeam(code, false, nfldata::FindTeamMode::kAny);
}

// Builds the injury column, for example status Questionable with text "Knee" gives "Questionable
// (Knee)".
std::string InjuryText(const nfldata::ProPlayer& p) {
  static const char* const kStatus[] = {"",         "Probable", "Questionable",
                                        "Doubtful", "Out",      "Injured Reserve"};
  // A status past kInjuredReserve has no entry in kStatus and gives no text.
  if (p.injury_status > nfldata::kInjuredReserve) return "";
  std::string text = kStatus[p.injury_status];
  // The detail is added only when there is a status name, so a healthy player (index 0, empty
  // name) never shows a stray "(...)".
  if (!text.empty() && !p.injury_text.empty()) text += " (" + p.injury_text + ")";
  return text;
}

int Run(Runtime& runtime, const ParsedArgs& args) {
  // -1 means no team filter; a resolved 0 is rejected just below as a usage error.
  int team = -1;
  if (args.Has("--team")) {
    team = TeamOfText(args.Text("--team"));
    if (team == 0) return runtime.UsageError("unknown team \"" + args.Text("--team") + "\"");
  }
  const base::DateTime date = args.Date("--date", runtime.clock().Now());

  const std::string& folder = runtime.folders().resource;
  auto data = std::make_unique<nfldata::NflData>();
  const std::vector<std::string> messages = nfldata::LoadNflDatabases(folder, *data);
  // Version 0 with no message means no database was found at all; any message is a load error, and
  // only the first is shown.
  if (data->player_versions.database.version == 0 && messages.empty()) {
    return runtime.Fail(kNoDatabases);
  }
  if (!messages.empty()) return runtime.Fail(Utf8(messages.front()));

  // Default rules, since this listing is not tied to any league.
  const nfldata::PoolRules no_league;
  nfldata::BuildPlayerPool(*data, no_league, true);
  // The date is passed as both ends of the span, so statuses are those of that single day.
  nfldata::ApplyPlayerStatus(*data, no_league, true, date, date);
  nfldata::SortPlayerPool(*data, nfldata::PoolSortKind::kPosition, true, true);
  for (int id : data->player_pool) {
    const nfldata::ProPlayer& p = data->players[id];
    // The filter runs after ApplyPlayerStatus, so it compares against the team the player has on
    // the requested date.
    if (team >= 0 && p.nfl_team != team) continue;
    const std::string name =
        nfldata::PlayerName(data->players, id, nfldata::kNameFirstLast, 0, false, false, false);
    // Fixed-width columns: id 6, name 32, position 6, team 4, then injury text. A player with team
    // 0 shows ProTeam(0)'s display abbreviation instead of calling TeamAbbreviation.
    const std::string line = PadRight(std::to_string(id), 6) + PadRight(Utf8(name), 32) +
                             PadRight(nfldata::PositionOf(p.position).display_abbreviation, 6) +
                             PadRight(p.nfl_team == 0 ? nfldata::ProTeam(0).display_abbreviation
                                                      : TeamAbbreviation(p.nfl_team),
                                      4) +
                             Utf8(InjuryText(p));
    // Trimming drops the padding left behind when the injury column is empty.
    runtime.out() << base::TrimRight(line) << "\n";
  }
  return kExitOk;
}

}  // namespace

extern const Command kPlayersCommand{
    .name = "players",
    .summary = "List the player pool",
    .details = "Ordered by position and name: ID, name, position, team and injury status.",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
