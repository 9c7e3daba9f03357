/*
 * Runs the points and score commands on a given program, platform and pair of streams. Each parses
 * its arguments into ScoringArgs, returning 2 with a message on a usage error. LoadWeek then
 * checks the files, loads them in order and calculates the week's points, returning 1 on failure.
 * The tab-separated tables are printed last. Error texts pass through Cp1252ToUtf8 before reaching
 * the error stream, and only the score command also runs ScoreWeek.
 */
#include "cli/scoring_commands.h"

#include <algorithm>
#include <optional>

#include "app/subsystems.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/seasons.h"
#include "base/text.h"
#include "league/number_format.h"
#include "nfldata/player_database.h"
#include "nfldata/positions.h"
#include "nfldata/schedule.h"
#include "nfldata/stats_file.h"
#include "nfldata/teams.h"
#include "scoring/player_points.h"
#include "scoring/score_book.h"

namespace scrimlet::cli {

namespace {

// A week of 0 means --week was not given, since valid weeks start at 1.
struct ScoringArgs {
  std::string league_id;
  int week = 0;
  bool detail = false;
};

// Reads the arguments; returns an error text, empty when they are fine.
std::string ParseArgs(const std::vector<std::string>& args, bool allow_detail, int weeks,
                      ScoringArgs& out) {
  // Flags may come in any order, and a repeated flag overwrites the earlier value.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // When detail is not allowed, "--detail" falls through and is rejected as an unknown argument.
    if (flag == "--detail" && allow_detail) {
      out.detail = true;
      continue;
    }
    if (flag != "--league" && flag != "--week") return "unknown argument \"" + flag + "\"";
    // A value flag in last position has nothing to consume.
    if (i + 1 >= args.size()) return flag + " needs a value";
    // The pre-increment consumes the value, so the loop resumes at the next flag.
    const std::string& value = args[++i];
    if (flag == "--league") {
      if (!base::IsValidLeagueId(value)) return "--league takes 1 to 10 letters or digits";
      out.league_id = value;
    } else {
      const std::optional<int32_t> week = base::ParseInt(value);
      // The range comes from the season's week count. With 18 weeks, "19", "0" and "x" all give
      // the same error.
      if (!week || *week < 1 || *week > weeks) {
        return "--week takes a week from 1 to " + std::to_string(weeks);
      }
      out.week = *week;
    }
  }
  // Presence is checked after the whole list, league before week, so only the first missing flag
  // is named.
  if (out.league_id.empty()) return "--league is required";
  if (out.week == 0) return "--week is required";
  return std::string();
}

// Loads everything the command scores from; returns an error text, empty
// on success.
std::string LoadWeek(app::Program& program, platform::Platform& platform, const ScoringArgs& args) {
  const app::Folders& folders = program.folders;
  const std::string league_file = folders.HomeFile(args.league_id + ".vrl");
  const std::string players_file = folders.ResourceFile(nfldata::kPlayerFile);
  const std::string schedule_file = folders.ResourceFile(nfldata::kScheduleFile);
  const std::string stats_file = folders.ResourceFile(nfldata::SeasonFileName(program.season));
  // Checked in this order, so only the first missing file is named.
  if (!base::FileExists(league_file)) return "no league file " + league_file;
  if (!base::FileExists(players_file)) return "no player database " + players_file;
  if (!base::FileExists(schedule_file)) return "no schedule database " + schedule_file;
  if (!base::FileExists(stats_file)) return "no statistics file " + stats_file;

  app::LoadNflDatabases(program, platform);
  app::LoadSchedule(program, platform);
  // The week is selected before LoadLeague runs.
  program.selected_week = args.week;
  app::LoadLeague(program, platform, args.league_id, false, false);
  // LoadLeague returns nothing; its success is read from league_loaded.
  if (!program.league.settings.league_loaded) return "cannot read the league file " + league_file;
  if (!app::LoadSeasonStatistics(program, platform, program.season).ok()) {
    return "cannot read the statistics file " + stats_file;
  }
  app::CalculateScores(program, platform, program.season, args.week, true);
  return std::string();
}

// Reasons may carry league file paths, which are converted from CP-1252 before printing; the exit
// code is passed through.
int Fail(std::ostream& err, const char* command, const std::string& reason, int code) {
  err << "scrimlet-cli " << command << ": " << base::Cp1252ToUtf8(reason) << "\n";
  return code;
}

std::string TeamText(int team) {
  if (team < 1 || team > nfldata::kMaxTeams) return "-";
  return nfldata::ProTeam(team).display_abbreviation;
}

// Franchises are numbered from 1; 0 or any number past the loaded teams shows as "BYE".
std::string FranchiseName(const league::League& league, int franchise) {
  if (franchise < 1 || franchise >= static_cast<int>(league.teams.size())) return "BYE";
  return base::Cp1252ToUtf8(league.teams[static_cast<size_t>(franchise)].name);
}

}  // namespace

int RunPointsCommand(app::Program& program, platform::Platform& platform,
                     const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ScoringArgs parsed;
  // Usage errors return 2 and load failures return 1; both are checked before anything is written
  // to `out`.
  const std::string usage = ParseArgs(args, true, base::WeeksInSeason(program.season), parsed);
  if (!usage.empty()) return Fail(err, "points", usage, 2);
  const std::string failure = LoadWeek(program, platform, parsed);
  if (!failure.empty()) return Fail(err, "points", failure, 1);

  const int precision = program.league.settings.precision;
  const scoring::ScoreBook& book = program.score_book;
  out << "player_id\tname\tposition\tteam\tpoints\n";
  for (const scoring::WeekScore& score : book.scores.Week(program.season, parsed.week)) {
    const nfldata::ProPlayer& player = program.nfl.players[score.player];
    out << score.player << '\t' << base::Cp1252ToUtf8(player.name) << '\t'
        << nfldata::PositionOf(player.position).display_abbreviation << '\t'
        << TeamText(player.nfl_team) << '\t' << league::FormatPoints(score.points, precision)
        << '\n';
    if (!parsed.detail) continue;
    // Scoring lines, indented under their player's row, with points in the league's decimals.
    for (const scoring::StatPoint& line : book.stat_points.LinesOf(score.player)) {
      out << "  " << base::Cp1252ToUtf8(scoring::StatPointText(line, program.league.adjustments))
          << '\t' << league::FormatPoints(line.points, precision) << '\n';
    }
  }
  return 0;
}

int RunScoreCommand(app::Program& program, platform::Platform& platform,
                    const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ScoringArgs parsed;
  const std::string usage = ParseArgs(args, false, base::WeeksInSeason(program.season), parsed);
  if (!usage.empty()) return Fail(err, "score", usage, 2);
  const std::string failure = LoadWeek(program, platform, parsed);
  if (!failure.empty()) return Fail(err, "score", failure, 1);
  // Only score runs ScoreWeek, which the franchise and matchup tables below read.
  app::ScoreWeek(program, platform, parsed.week);

  const league::League& league = program.league;
  const int precision = league.settings.precision;
  auto points = [precision](double value) { return league::FormatPoints(value, precision); };
  out << "franchise\tname\tstarter\tbench\tbackup\tpotential\tbonus\toffense\tdefense\tweek\n";
  // Capped by the loaded teams, for example a setting of 12 with 10 teams loaded (size 11) prints
  // franchises 1 to 10.
  const int franchises =
      std::min(league.settings.franchise_count, static_cast<int>(league.teams.size()) - 1);
  for (int f = 1; f <= franchises; ++f) {
    const league::WeekResults& r =
        league.teams[static_cast<size_t>(f)].weeks[static_cast<size_t>(parsed.week)];
    out << f << '\t' << FranchiseName(league, f) << '\t' << points(r.starter_points) << '\t'
        << points(r.bench_points) << '\t' << points(r.backup_points) << '\t'
        << points(r.potential_points) << '\t' << points(r.bonus_points) << '\t'
        << points(r.offensive_points) << '\t' << points(r.defensive_points) << '\t'
        << points(r.week_points) << '\n';
  }
  out << "game\taway\taway_score\thome\thome_score\n";
  // Only games of the requested week are printed; an out-of-range opponent prints as "BYE".
  for (const league::FantasyGame& game : league.games) {
    if (game.week != parsed.week) continue;
    out << game.game_number << '\t' << FranchiseName(league, game.away_franchise) << '\t'
        << points(game.away_score) << '\t' << FranchiseName(league, game.home_franchise) << '\t'
        << points(game.home_score) << '\n';
  }
  return 0;
}

}  // namespace scrimlet::cli
