// score --league ID --week N [--json]: every franchise's eight weekly
// fields, then every matchup of the week with both scores, tab-separated
// after a header line each; with --json the scores and projections as
// `live --json` prints them.

#include <algorithm>

#include "app/subsystems.h"
#include "cli/command.h"
#include "cli/json_output.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "cli/scored_week.h"
#include "league/number_format.h"

namespace scrimlet::cli {

namespace {

// The league and week flags are shared with the points command through scored_week.h.
constexpr Flag kFlags[] = {
    kLeagueFlag,
    kWeekFlag,
    {.name = "--json", .help = "print the scores, projections and matchups as JSON"},
};

// Franchises are numbered from 1, with teams[0] unused; 0 or any number past the loaded teams
// prints as "BYE".
std::string FranchiseName(const league::League& league, int franchise) {
  if (franchise < 1 || franchise >= static_cast<int>(league.teams.size())) return "BYE";
  return Utf8(league.teams[static_cast<size_t>(franchise)].name);
}

int Run(Runtime& runtime, const ParsedArgs& args) {
  const int week = args.Int("--week");
  app::Program& program = runtime.program();
  const base::Status loaded =
      LoadScoredWeek(program, runtime.platform(), args.Text("--league"), week);
  if (!loaded.ok()) return runtime.Fail(Utf8(loaded.message()));
  // The JSON path returns before ScoreWeek; building the fantasy games page first is what fills
  // the in-progress and not-started starter counts that the JSON carries.
  if (args.Has("--json")) {
    // The page counts the starters in progress and not started.
    app::BuildPageContent(program, runtime.platform(), app::kFantasyGamesPage);
    WriteJson(runtime.out(), LeagueScoresJson(program, week));
    return kExitOk;
  }
  // Only the text path runs ScoreWeek; both tables below read league.teams and league.games
  // afterwards.
  app::ScoreWeek(program, runtime.platform(), week);

  const league::League& league = program.session.league;
  const int precision = league.settings.precision;
  auto points = [precision](double value) { return league::FormatPoints(value, precision); };
  std::ostream& out = runtime.out();
  out << "franchise\tname\tstarter\tbench\tbackup\tpotential\tbonus\toffense\tdefense\tweek\n";
  // The count is capped by the loaded teams: a setting of 12 with only 10 teams loaded (size 11)
  // loops over franchises 1 to 10.
  const int franchises =
      std::min(league.settings.franchise_count, static_cast<int>(league.teams.size()) - 1);
  for (int f = 1; f <= franchises; ++f) {
    // Weeks are indexed by the week number itself, so each team's weeks must have more than `week`
    // entries.
    const league::WeekResults& r =
        league.teams[static_cast<size_t>(f)].weeks[static_cast<size_t>(week)];
    out << f << '\t' << FranchiseName(league, f) << '\t' << points(r.starter_points) << '\t'
        << points(r.bench_points) << '\t' << points(r.backup_points) << '\t'
        << points(r.potential_points) << '\t' << points(r.bonus_points) << '\t'
        << points(r.offensive_points) << '\t' << points(r.defensive_points) << '\t'
        << points(r.week_points) << '\n';
  }
  out << "game\taway\taway_score\thome\thome_score\n";
  // The game list spans the season; only this week's games are printed.
  for (const league::FantasyGame& game : league.games) {
    if (game.week != week) continue;
    out << game.game_number << '\t' << FranchiseName(league, game.away_franchise) << '\t'
        << points(game.away_score) << '\t' << FranchiseName(league, game.home_franchise) << '\t'
        << points(game.home_score) << '\n';
  }
  return kExitOk;
}

}  // namespace

extern const Command kScoreCommand{
    .name = "score",
    .summary = "Score a league's week from the home folder's statistics",
    .details = "Prints every franchise's weekly fields, then every matchup of the week.",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
