// stats --week N [--player ID]: the statistics of a week as the season
// file "stats2025.nfl" of the home folder's Resource folder holds them:
// the week's lines (id, team, opponent, game status, non-zero slots) or,
// with --player, the player's value of every catalogue statistic that is
// not zero; then the week's scoring plays with each player's play codes.

#include <fmt/ostream.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "base/busy.h"
#include "base/files.h"
#include "base/seasons.h"
#include "base/text.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "nfldata/players.h"
#include "nfldata/positions.h"
#include "nfldata/season_stats.h"
#include "nfldata/stat_catalogue.h"
#include "nfldata/stat_values.h"
#include "nfldata/stats_file.h"
#include "nfldata/teams.h"

namespace scrimlet::cli {

namespace {

using nfldata::SeasonStats;
using nfldata::StatLine;

// The player ID is bounded 1..kLastPlayerId by the flag parser, so PrintPlayer never sees 0 or a
// negative id.
constexpr Flag kFlags[] = {
    WeekFlag("the week of the statistics file", true, nfldata::kStatWeeks),
    {.name = "--player",
     .kind = FlagKind::kInt,
     .value_name = "ID",
     .help = "one player's (or team unit's) value of every statistic",
     .min = 1,
     .max = nfldata::kLastPlayerId},
};

std::string TeamText(int team) {
  // Team 0 shows "-"; a team whose table entry has number 0 shows "#" and its number, as "#40".
  if (team == 0) return "-";
  const nfldata::ProTeamEntry& entry = nfldata::ProTeam(team);
  return entry.number != 0 ? entry.display_abbreviation : "#" + std::to_string(team);
}

std::string GameStatusText(int status) {
  switch (status) {
    case nfldata::kGameNotStarted:
      return "not started";
    case nfldata::kGameInProgress:
      return "in progress";
    case nfldata::kGameFinal:
      return "final";
    default:
      // Status codes outside the three known ones are shown raw, as "status 7".
      return "status " + std::to_string(status);
  }
}

// The name a slot is shown under: the code of the first catalogue entry
// that reads it, else its number.
std::string SlotName(int slot) {
  // Built once on the first call; the count check lets the lowest category number win a slot that
  // several categories read, and entries without a slot or code are skipped.
  static const std::map<int, std::string> names = [] {
    std::map<int, std::string> m;
    for (int i = 1; i <= nfldata::kLastStatCategory; ++i) {
      const nfldata::StatCategoryInfo& e = nfldata::StatCategory(i);
      if (e.stat_slot != 0 && !e.code.empty() && !m.count(e.stat_slot)) m[e.stat_slot] = e.code;
    }
    return m;
  }();
  auto found = names.find(slot);
  // A slot no category names shows as "s" and its number, as "s37".
  return found != names.end() ? found->second : "s" + std::to_string(slot);
}

void PrintLine(std::ostream& out, const StatLine& line) {
  fmt::print(out, "{:6} {:<4} {:<4} {:<12}", line.id, TeamText(line.team), TeamText(line.opponent),
             GameStatusText(line.game_status));
  auto print_slot = [&](int slot) {
    // Zero slots are left out, so a line shows only the statistics it holds.
    if (line.Slot(slot) != 0) fmt::print(out, " {}={}", SlotName(slot), line.Slot(slot));
  };
  // Main slots come first, then the extra range; slots between kLastMainSlot and kFirstExtraSlot
  // are never printed.
  for (int slot = 1; slot <= nfldata::kLastMainSlot; ++slot) print_slot(slot);
  for (int slot = nfldata::kFirstExtraSlot; slot <= nfldata::kLastExtraSlot; ++slot) {
    print_slot(slot);
  }
  out << "\n";
}

// What the statistics alone tell about the players: their team from their
// lines, and the team units of every team, which read their team's line.
std::unique_ptr<nfldata::PlayerTable> PlayersOfWeek(const SeasonStats& stats, int week) {
  auto players = std::make_unique<nfldata::PlayerTable>();
  // Each unit's id is its base plus the team number, so team 3's defense is player 503; every team
  // gets all four units.
  const std::pair<int, int> units[] = {{450, nfldata::kTeamUnit},
                                       {500, nfldata::kTeamDefense},
                                       {550, nfldata::kSpecialTeams},
                                       {600, nfldata::kTeamOffense}};
  for (const auto& [base, position] : units) {
    for (int team = 1; team <= stats.teams; ++team) {
      nfldata::ProPlayer& unit = (*players)[base + team];
      unit.nfl_team = static_cast<uint8_t>(team);
      unit.lineup_position = static_cast<uint8_t>(position);
    }
  }
  // The week indexes weeks directly; the flag's bounds keep it in range.
  const nfldata::StatArray& lines = stats.weeks[static_cast<size_t>(week)];
  // The first stats.teams lines are skipped; each later line with a valid id sets that player's
  // team, and an id seen twice keeps the last line's team.
  for (int i = stats.teams + 1; i <= lines.line_count(); ++i) {
    if (nfldata::PlayerTable::ValidId(lines[i].id))
      (*players)[lines[i].id].nfl_team = lines[i].team;
  }
  return players;
}

void PrintPlays(std::ostream& out, const SeasonStats& stats, int week) {
  std::vector<const nfldata::ScoringPlay*> plays;
  for (const nfldata::ScoringPlay& play : stats.plays) {
    if (play.week == week) plays.push_back(&play);
  }
  // stable_sort keeps the file's order for plays with the same game time.
  std::stable_sort(plays.begin(), plays.end(),
                   [](const auto* a, const auto* b) { return a->game_time < b->game_time; });
  fmt::print(out, "\nScoring plays: {}\n", plays.size());
  std::set<int> players;
  for (const nfldata::ScoringPlay* play : plays) {
    // The clock prints as mm:ss, so 125 seconds left in the quarter gives "02:05".
    const int left = nfldata::SecondsLeftInQuarter(play->game_time);
    fmt::print(out, "  Q{} {:02}:{:02} {:<4} {:<22} {:4} yds  scorer {}",
               nfldata::QuarterOf(play->game_time), left / 60, left % 60, TeamText(play->team),
               nfldata::PlayTypeName(play->play_type), play->length, play->scorer);
    if (play->receiver != 0) fmt::print(out, "  receiver {}", play->receiver);
    if (play->conversion != nfldata::kNoConversion) {
      fmt::print(out, "  {} by {}", nfldata::ConversionName(play->conversion),
                 play->conversion_player);
    }
    out << "\n";
    // The ordered set prints each scorer, receiver or conversion player once, ascending by id; 0
    // means no such player.
    for (int id : {play->scorer, play->receiver, play->conversion_player}) {
      if (id != 0) players.insert(id);
    }
  }
  if (players.empty()) return;
  out << "\nPlay codes:\n";
  for (int id : players) {
    const std::string codes = nfldata::ScoringPlayCodes(stats, week, id, 0, 0, true);
    const std::string goals = nfldata::FieldGoalList(stats, week, id);
    // Players with neither play codes nor field goals are skipped; the space separates the two
    // only when both are present.
    if (codes.empty() && goals.empty()) continue;
    fmt::print(out, "  {:6} {}{}{}\n", id, codes, codes.empty() || goals.empty() ? "" : " ", goals);
  }
}

int PrintPlayer(Runtime& runtime, const SeasonStats& stats, int week, int player) {
  std::ostream& out = runtime.out();
  // A player table is built from the week's statistics alone and handed to StatValue through the
  // context, so team and position lookups read it.
  const std::unique_ptr<nfldata::PlayerTable> players = PlayersOfWeek(stats, week);
  nfldata::StatContext context;
  context.players = players.get();
  context.current_week = week;
  context.season = base::kCurrentSeason;
  // Team units may lack a line of their own, since their values come from their team's line, so
  // only other players fail without one.
  const bool unit = player >= nfldata::kFirstTeamUnitId && player <= nfldata::kLastTeamUnitId;
  if (nfldata::FindStatLine(stats, player, week) == 0 && !unit) {
    return runtime.Fail("player " + std::to_string(player) + " has no statistics in week " +
                        std::to_string(week));
  }
  fmt::print(out, "Player {}, week {}\n", player, week);
  for (int category = 1; category <= nfldata::kLastStatCategory; ++category) {
    const nfldata::StatCategoryInfo& entry = nfldata::StatCategory(category);
    // Unnamed categories and zero values are skipped; the value is right-aligned in the entry's
    // width plus 2, a nested width argument.
    if (entry.name.empty()) continue;
    const double value = nfldata::StatValue(stats, context, player, 0, week, category);
    if (value == 0) continue;
    fmt::print(out, "  {:3} {:<9} {:>{}} {}\n", category, entry.code,
               base::FormatFixed(value, entry.decimals), entry.width + 2, base::Trim(entry.label));
  }
  const std::string codes = nfldata::ScoringPlayCodes(stats, week, player, 0, 0, true);
  const std::string goals = nfldata::FieldGoalList(stats, week, player);
  if (!codes.empty() || !goals.empty()) {
    fmt::print(out, "  Scoring plays: {}{}{}\n", codes, codes.empty() || goals.empty() ? "" : " ",
               goals);
  }
  return kExitOk;
}

int Run(Runtime& runtime, const ParsedArgs& args) {
  const int week = args.Int("--week");
  nfldata::PackageContext context;
  context.resource_folder = runtime.folders().resource;
  context.season = base::kCurrentSeason;
  context.week = week;
  const std::string path =
      base::JoinPath(context.resource_folder, nfldata::SeasonFileName(context.season));
  // A missing season file fails with the stock message before any loading is tried.
  if (!base::FileExists(path)) return runtime.Fail(kNoStatistics);
  // Sized by the number of teams in the season, which PlayersOfWeek uses to place the team units.
  SeasonStats stats(base::TeamsInSeason(context.season));
  base::BusyCounter busy;
  const base::Status loaded = nfldata::LoadStatsFile(stats, context, context.season, false, busy);
  if (!loaded.ok()) return runtime.Fail(Utf8(loaded.message()));
  // With --player only that player's values and his own play codes are printed; the week's lines
  // and play list are not.
  if (args.Has("--player")) return PrintPlayer(runtime, stats, week, args.Int("--player"));

  std::ostream& out = runtime.out();
  const nfldata::StatArray& lines = stats.weeks[static_cast<size_t>(week)];
  fmt::print(out, "Week {}: status {}, {} lines\n", week, nfldata::WeekStatus(stats, week),
             lines.line_count());
  fmt::print(out, "{:>6} {:<4} {:<4} {:<12} {}\n", "id", "team", "opp", "game", "statistics");
  // Lines are numbered from 1 through line_count, the same numbering PlayersOfWeek uses.
  for (int i = 1; i <= lines.line_count(); ++i) PrintLine(out, lines[i]);
  PrintPlays(out, stats, week);
  return kExitOk;
}

}  // namespace

extern const Command kStatsCommand{
    .name = "stats",
    .summary = "Show a week's statistics lines and scoring plays",
    .details = "Reads the season's statistics file from the home folder's Resource folder.",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
