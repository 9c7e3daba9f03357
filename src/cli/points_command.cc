// points --league ID --week N [--detail]: one line per player with points
// in the week, by player id: "player_id<TAB>name<TAB>position<TAB>team<TAB>
// points" after a header line of those words, points with the league's
// decimals. --detail adds the player's scoring lines, indented, under his
// row.

#include "cli/command.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "cli/scored_week.h"
#include "league/number_format.h"
#include "nfldata/positions.h"
#include "nfldata/teams.h"
#include "scoring/player_points.h"
#include "scoring/score_book.h"

namespace scrimlet::cli {

namespace {

constexpr Flag kFlags[] = {
    kLeagueFlag,
    kWeekFlag,
    {.name = "--detail", .help = "add each player's scoring lines under his row"},
};

std::string TeamText(int team) {
  if (team < 1 || team > nfldata::kMaxTeams) return "-";
  return nfldata::ProTeam(team).display_abbreviation;
}

int Run(Runtime& runtime, const ParsedArgs& args) {
  const int week = args.Int("--week");
  app::Program& program = runtime.program();
  const base::Status loaded =
      LoadScoredWeek(program, runtime.platform(), args.Text("--league"), week);
  if (!loaded.ok()) return runtime.Fail(Utf8(loaded.message()));

  const int precision = program.session.league.settings.precision;
  const scoring::ScoreBook& book = program.session.score_book;
  std::ostream& out = runtime.out();
  out << "player_id\tname\tposition\tteam\tpoints\n";
  for (const scoring::WeekScore& score : book.scores.Week(program.season, week)) {
    const nfldata::ProPlayer& player = program.nfl.players[score.player];
    out << score.player << '\t' << Utf8(player.name) << '\t'
        << nfldata::PositionOf(player.position).display_abbreviation << '\t'
        << TeamText(player.nfl_team) << '\t' << league::FormatPoints(score.points, precision)
        << '\n';
    if (!args.Has("--detail")) continue;
    for (const scoring::StatPoint& line : book.stat_points.LinesOf(score.player)) {
      out << "  " << Utf8(scoring::StatPointText(line, program.session.league.adjustments)) << '\t'
          << league::FormatPoints(line.points, precision) << '\n';
    }
  }
  return kExitOk;
}

}  // namespace

extern const Command kPointsCommand{
    .name = "points",
    .summary = "List every player's points of a week",
    .details = "One tab-separated line per player with points, by player ID.",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
