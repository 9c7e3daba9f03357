// scrimlet-season-home: writes a home folder as it stands late in the
// season, for timing the programs on it: the demo world's NFL databases,
// a season file holding all 22 weeks played through (or all but the one
// --unplayed-week names, for the window to follow live), and the demo's
// 16-franchise league (10004) as the owner's only league, franchise 1.
// The same seed gives the same files, byte for byte, except the dates
// of the league list.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/busy.h"
#include "base/date_time.h"
#include "base/files.h"
#include "base/text.h"
#include "demo_leagues.h"
#include "league/league_file.h"
#include "league/league_list.h"
#include "make_databases/database_maker.h"
#include "nfl_world.h"
#include "nfldata/season_stats.h"
#include "nfldata/stats_file.h"
#include "simulation/stats_generator.h"

namespace scrimlet::demo {

namespace {

constexpr char kUsage[] =
    "usage: scrimlet-season-home --out DIR [--data DIR] [--seed N] [--no-byes] "
    "[--unplayed-week N]\n";
// What the league file's SERVER line names: the demo server's default.
constexpr char kServerLabel[] = "127.0.0.1:8642";

struct Settings {
  std::string out;
  std::string data;
  uint64_t seed = 2025;
  // Every team plays every week, in random pairs: the busiest season a
  // file can hold, about a quarter larger than the real schedule's.
  bool no_byes = false;
  // A week left without statistics, as before its kickoffs, so that the
  // live packages of the demo server can fill it; 0: none.
  int unplayed_week = 0;
};

bool Parse(int argc, char** argv, Settings& settings) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(
          "Writes a late-season home folder into DIR: the demo world's NFL databases, a\n"
          "season file of 22 weeks played through and the 16-franchise demo league 10004\n"
          "as the owner's league. DIR must be empty or missing.\n"
          "  --no-byes   every team plays every week (random pairs), as in the benchmarks\n"
          "  --unplayed-week N\n"
          "              leave week N (1-22) without statistics, for the demo server's live\n"
          "              packages of that week to fill\n",
          stdout);
      std::exit(0);
    }
    if (arg == "--no-byes") {
      settings.no_byes = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--out") {
      settings.out = value;
    } else if (arg == "--unplayed-week") {
      const auto week = base::ParseInt(value);
      if (!week || *week < 1 || *week > kDemoWeeks) return false;
      settings.unplayed_week = *week;
    } else if (arg == "--data") {
      settings.data = value;
    } else if (arg == "--seed") {
      const auto seed = base::ParseInt(value);
      if (!seed) return false;
      settings.seed = static_cast<uint64_t>(*seed);
    } else {
      return false;
    }
  }
  return !settings.out.empty();
}

// Every week of the demo season with all its games final, as the live
// packages of the demo server give them once the week is over.
nfldata::SeasonStats PlayedSeason(const NflWorld& world, uint64_t seed, bool no_byes,
                                  int unplayed_week) {
  nfldata::SeasonStats stats;
  for (int week = 1; week <= nfldata::kStatWeeks; ++week) nfldata::ClearWeekLines(stats, week);
  const auto pairs = simulation::SampleSchedule(nfldata::kMaxTeams, kDemoWeeks, seed);
  for (int week = 1; week <= kDemoWeeks; ++week) {
    if (week == unplayed_week) continue;
    std::vector<simulation::GeneratorGame> games;
    if (no_byes) {
      games = pairs[static_cast<size_t>(week)];
    } else {
      for (const WeekGame& game : world.Games(week)) games.push_back({game.away, game.home});
    }
    simulation::StatsGenerator(world.Participants(week), seed)
        .GenerateWeek(stats, kDemoSeason, week, games);
  }
  return stats;
}

base::Status MakeHome(const Settings& settings) {
  const std::string resource = base::JoinPath(settings.out, "Resource");
  if (!base::MakeFolders(resource)) return base::Status::Error("cannot make " + resource);

  NflWorld world;
  const std::string data = settings.data.empty() ? maker::DefaultDataFolder() : settings.data;
  if (base::Status s = world.Prepare(data, resource, settings.seed); !s.ok()) return s;

  const nfldata::SeasonStats stats =
      PlayedSeason(world, settings.seed, settings.no_byes, settings.unplayed_week);
  nfldata::PackageContext context;
  context.resource_folder = resource;
  context.season = kDemoSeason;
  context.week = kDemoWeeks;
  const std::vector<WeekGame>& last_week = world.Games(kDemoWeeks);
  if (!last_week.empty()) context.today = base::DayNumberFrom1600(last_week.back().kickoff);
  base::BusyCounter busy;
  if (base::Status s = nfldata::SaveStatsFile(stats, context, kDemoSeason, true, 0, busy);
      !s.ok()) {
    return s;
  }

  const DemoLeague league = MakeSeasonLeague(world, settings.seed);
  if (base::Status s =
          league::WriteLeagueFile(settings.out, league.id, league.FileSections(kServerLabel));
      !s.ok()) {
    return s;
  }
  // Checked for database updates just now, so that no program started
  // on the home within a day asks the server.
  const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  league::LeagueList list;
  list.last_database_check = now;
  league::LeagueRecord record;
  record.league_id = league.id;
  record.league_name = league.name;
  record.franchise = 1;
  record.league_timestamp = now;
  record.last_update = base::FormatDateTime("mm/dd/yyyy hh:mmam/pm", base::FromUnixSeconds(now));
  list.leagues.push_back(record);
  return league::SaveLeagueList(settings.out, list);
}

}  // namespace

}  // namespace scrimlet::demo

int main(int argc, char** argv) {
  scrimlet::demo::Settings settings;
  if (!scrimlet::demo::Parse(argc, argv, settings)) {
    std::fputs(scrimlet::demo::kUsage, stderr);
    return 2;
  }
  const scrimlet::base::Status status = scrimlet::demo::MakeHome(settings);
  if (!status.ok()) {
    std::fprintf(stderr, "scrimlet-season-home: %s\n", status.message().c_str());
    return 1;
  }
  const std::string season_file =
      scrimlet::base::JoinPath(scrimlet::base::JoinPath(settings.out, "Resource"),
                               scrimlet::nfldata::SeasonFileName(scrimlet::demo::kDemoSeason));
  std::printf("%s: season file %lld bytes, league 10004 (16 franchises)\n", settings.out.c_str(),
              static_cast<long long>(scrimlet::base::FileSize(season_file)));
  return 0;
}
