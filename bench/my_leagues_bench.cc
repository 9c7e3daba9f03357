// The My Leagues page of an owner in 99 leagues of 12 to 16 franchises,
// generated and written as league files for week 14: loading one league
// file, the full grid build, one row refreshed with live scoring, and the
// Plays panel over all 99 leagues for that week's scoring plays.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "app/folders.h"
#include "app/my_leagues.h"
#include "app/subsystems.h"
#include "base/busy.h"
#include "base/files.h"
#include "league/league_file.h"
#include "league/league_list.h"
#include "nfldata/positions.h"
#include "platform/libzip/libzip_reader.h"
#include "scoring_fixture.h"
#include "simulation/stats_generator.h"
#include "support/fakes.h"
#include "views/plays_impact.h"

namespace scrimlet::app {
namespace {

// League n is written as the file 20000+n with extension .vrl and listed under that id, so the ids
// run 20001 to 20099; the row-click benchmark cycles its row through 1 to kLeagues.
constexpr int kLeagues = 99;
// Each league file gets a schedule, results, points and lineup for every week from 1 through this
// one, and it is the week the program selects and the Plays panel reads.
constexpr int kWeek = 14;
constexpr int kRosterSize = 20;

// Zero-pads to two digits for the weekly keys: 7 gives "07" and 14 gives "14", so week 7's
// schedule line starts "H2H07".
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Players of one position from the generated rosters, defenses as team
// units.
std::vector<int> OfPosition(const std::vector<simulation::GeneratorPlayer>& rosters, int position) {
  std::vector<int> ids;
  // Defenses do not come from the generated rosters: they are the 32 units with ids 501 to 532,
  // the same ids World registers as team defenses.
  if (position == nfldata::kTeamDefense) {
    for (int team = 1; team <= 32; ++team) ids.push_back(500 + team);
    return ids;
  }
  // Keeps the order of the rosters, which the draft formula in LeagueText indexes into.
  for (const simulation::GeneratorPlayer& p : rosters) {
    if (p.position == position) ids.push_back(p.id);
  }
  return ids;
}

// League n: 12 + n % 5 franchises, each drafting by position with a
// stride that differs per league, a lineup for every week up to kWeek.
std::string LeagueText(int n, const std::vector<std::vector<int>>& pools) {
  // Ranges over 12 to 16: league 1 has 13 franchises, league 4 has 16, and league 5 has 12.
  const int franchises = 12 + n % 5;
  std::string text = "[LINFO]\r\nLEAGUE_NAME Benchmark League " + std::to_string(n) +
                     "\r\nFRANCHISES " + std::to_string(franchises) +
                     "\r\nH2H YES\r\nPRECISION 2\r\nSTARTERS 12\r\nSTART_WEEK 1\r\n"
                     "WEEKS_PER_SEASON 17\r\nQB 1\r\nRB 2-3\r\nWR 2-3\r\nTE 1-2\r\nPK 1\r\n"
                     "Def 1\r\n";
  // One schedule line per week, listing one entry per franchise.
  for (int week = 1; week <= kWeek; ++week) {
    text += "H2H" + Two(week);
    for (int f = 1; f <= franchises; ++f) {
      // Franchise f's entry is ((f-1)+(week-1)) mod franchises + 1, a rotation of 1..franchises by
      // week-1. With 12 franchises in week 3, f=1 gives 3 and f=12 gives (11+2)%12+1 = 2.
      text += (f == 1 ? " " : ",") + std::to_string((f - 1 + week - 1) % franchises + 1);
    }
    text += "\r\n";
  }
  text += "\r\n[RULES]\r\n";
  // The same rule lines the scoring fixture parses, so every league scores alike.
  for (const std::string& rule : bench::kRules) text += rule + "\r\n";
  // Roster spots by position: QB 2, RB 5, WR 6, TE 2, PK 2, Def 3.
  const int counts[] = {2, 5, 6, 2, 2, 3};
  // The first starters[p] picks of each position form the lineup, 9 players in all, within the QB,
  // RB, WR, TE, PK and Def limits in the header.
  const int starters[] = {1, 2, 3, 1, 1, 1};
  for (int f = 1; f <= franchises; ++f) {
    // Pads the franchise number to four digits, so f=7 gives [FRANCHISE0007] and f=12 gives
    // [FRANCHISE0012].
    text += "\r\n[FRANCHISE" + std::string(4 - std::to_string(f).size(), '0') + std::to_string(f) +
            "]\r\nFRANCHISE_NAME Franchise " + std::to_string(f) + " of " + std::to_string(n) +
            "\r\n";
    std::vector<int> roster;
    std::vector<int> lineup;
    for (size_t p = 0; p < pools.size(); ++p) {
      const std::vector<int>& pool = pools[p];
      for (int i = 0; i < counts[p]; ++i) {
        // The pick is (f*7 + i*131 + n*17) mod the pool size. In league 1, franchise 1 takes
        // defense index (7+17)%32 = 24, which is unit 525. No check stops the same player from
        // landing on several rosters.
        const size_t pick = (static_cast<size_t>(f * 7 + i * 131 + n * 17)) % pool.size();
        roster.push_back(pool[pick]);
        if (i < starters[p]) lineup.push_back(pool[pick]);
      }
    }
    // Joins ids with commas and no leading separator, as in "501,525".
    auto ids = [](const std::vector<int>& list) {
      std::string s;
      for (int id : list) s += (s.empty() ? "" : ",") + std::to_string(id);
      return s;
    };
    text += "ROSTER " + ids(roster) + "\r\n";
    for (int week = 1; week <= kWeek; ++week) {
      // Every week gets a RESULTS value of 70 and points of 80 + (f*week)%40 plus a half.
      // Franchise 3 in week 14 gets 42%40 = 2, so 82.5; the range is 80.5 to 119.5.
      text += "RESULTS" + Two(week) + " 70\r\n";
      text += "WEEKLY_POINTS" + Two(week) + " " + std::to_string(80 + (f * week) % 40) + ".5\r\n";
      // Every week repeats the same lineup.
      text += "STARTERS" + Two(week) + " " + ids(lineup) + "\r\n";
    }
  }
  return text;
}

// A home folder of its own under /tmp, left behind for a look at the
// files.
std::string MakeHome() {
  // mkdtemp fills in the XXXXXX of the buffer in place, so on success pattern holds the created
  // folder. On failure the home becomes /tmp itself.
  std::string pattern = "/tmp/scrimlet-bench-XXXXXX";
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : "/tmp";
}

// The program on that home folder with the platform fakes.
struct Fakes {
  // program and platform are declared after every fake, and members are built in declaration
  // order. So the fakes already exist when platform is built from them, and moving the two
  // declarations up would hand it unbuilt members.
  Fakes()
      : program(app::PrepareFolders(MakeHome()), base::ServerConfig::ForServer("srv:1")),
        platform{http, chat_http, sound, prompts, status, clock, random, zip, busy} {}

  platform::FakeHttpClient http;
  platform::FakeHttpClient chat_http;
  platform::RecordingSoundPlayer sound;
  platform::ScriptedPrompts prompts;
  platform::RecordingStatusSink status;
  platform::FixedClock clock;
  platform::ScriptedRandom random;
  platform::LibzipReader zip;
  base::BusyCounter busy;
  app::Program program;
  platform::Platform platform;
};

class World {
 public:
  // Built once, on the first call, before that benchmark's timed loop. Every benchmark shares it,
  // so loads and rebuilds by one benchmark carry over to the next.
  static World& Get() {
    static World world;
    return world;
  }

  Fakes f;
  // Captured after the first grid build, so the Plays panel works on a fixed set however later
  // benchmarks change the screen.
  std::vector<views::LeagueStarters> starters;

 private:
  World() {
    // Rosters for 32 teams and a season through kWeek, both generated with 7 as the seed argument,
    // as the scoring fixture does.
    const std::vector<simulation::GeneratorPlayer> rosters = simulation::SampleRosters(32);
    simulation::StatsGenerator(rosters, 7)
        .GenerateSeason(f.program.stats, bench::kSeason, simulation::SampleSchedule(32, kWeek, 7));
    f.program.stats.loaded_season = bench::kSeason;
    // Registers each generated player under its own id, with all four position fields set to the
    // generated position.
    for (const simulation::GeneratorPlayer& g : rosters) {
      nfldata::ProPlayer& p = f.program.nfl.players[g.id];
      p.id = g.id;
      p.name = "Player" + std::to_string(g.id) + ",Sam";
      p.nfl_team = g.team;
      p.position = p.database_position = p.scoring_position = p.lineup_position = g.position;
    }
    for (int team = 1; team <= 32; ++team) {
      nfldata::ProPlayer& unit = f.program.nfl.players[500 + team];
      unit.id = static_cast<int16_t>(500 + team);
      unit.position = unit.database_position = unit.scoring_position = unit.lineup_position =
          nfldata::kTeamDefense;
      unit.nfl_team = static_cast<uint8_t>(team);
    }
    // This order must match the counts and starters arrays in LeagueText.
    std::vector<std::vector<int>> pools;
    for (int position : {nfldata::kQuarterback, nfldata::kRunningBack, nfldata::kWideReceiver,
                         nfldata::kTightEnd, nfldata::kKicker, nfldata::kTeamDefense}) {
      pools.push_back(OfPosition(rosters, position));
    }
    // Set before any league is loaded or the grid built.
    f.program.selected_week = kWeek;
    // The league record's franchise is 1 + n % 12, so it stays within 1 to 12 and is a valid
    // franchise in every league: n=11 gives 12 and n=12 gives 1.
    for (int n = 1; n <= kLeagues; ++n) {
      const std::string id = std::to_string(20000 + n);
      (void)base::WriteFileAtomically(f.program.folders.HomeFile(id + ".vrl"),
                                      LeagueText(n, pools));
      league::LeagueRecord entry;
      entry.league_id = id;
      entry.league_name = "Benchmark League " + std::to_string(n);
      entry.franchise = 1 + n % 12;
      entry.last_update = "12/07/2025 01:00pm";
      f.program.league_list.leagues.push_back(entry);
    }
    // The player pool, as start-up builds it with the first league.
    LoadLeague(f.program, f.platform, "20001", false, false);
    // The flag is raised before every build in this file, here and in each timed iteration below.
    f.program.screen.my_leagues_rebuild = true;
    BuildMyLeaguesGrid(f.program, f.platform);
    // A copy of the leagues after the first build, kept for the Plays panel benchmark.
    starters = f.program.screen.my_leagues.leagues;
  }
};

// League 20050 is n=50, written with 12 + 50 % 5 = 12 franchises. The counter reports the count
// from the last load.
void BM_LoadLeagueFile(benchmark::State& state) {
  World& w = World::Get();
  league::LeagueLoadOptions options;
  options.selected_week = kWeek;
  // Built outside the loop, so every iteration loads into the same object.
  league::League league;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        league::LoadLeagueFile(w.f.program.folders.home, "20050", options, league).ok());
  }
  state.counters["franchises"] = league.settings.franchise_count;
}
BENCHMARK(BM_LoadLeagueFile)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_BuildMyLeaguesGrid(benchmark::State& state) {
  World& w = World::Get();
  for (auto _ : state) {
    // Raised again each iteration, as the first build needed.
    w.f.program.screen.my_leagues_rebuild = true;
    BuildMyLeaguesGrid(w.f.program, w.f.platform);
    benchmark::DoNotOptimize(w.f.program.screen.my_leagues.grid.RowCount());
  }
  // Read after the loop from the last build.
  state.counters["rows"] = w.f.program.screen.my_leagues.grid.RowCount();
  state.counters["plays"] = static_cast<double>(w.f.program.screen.my_leagues.impacts.size());
}
BENCHMARK(BM_BuildMyLeaguesGrid)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// What a rebuild adds while the week is played: all 99 rows scored live.
void BM_RefreshMyLeaguesRows(benchmark::State& state) {
  World& w = World::Get();
  // Loaded before the timed loop, so only the row refresh is measured.
  LoadLeague(w.f.program, w.f.platform, "20001", false, true);
  for (auto _ : state) {
    RefreshMyLeaguesRows(w.f.program, w.f.platform);
    benchmark::DoNotOptimize(w.f.program.screen.my_leagues.grid.RowCount());
  }
}
BENCHMARK(BM_RefreshMyLeaguesRows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_MyLeaguesRowClick(benchmark::State& state) {
  World& w = World::Get();
  // A league on screen, as in the window: the refresh loads it back.
  LoadLeague(w.f.program, w.f.platform, "20001", false, true);
  // Cycles 1, 2, …, 99, then back to 1, since 99 % 99 + 1 = 1.
  int row = 1;
  for (auto _ : state) {
    MyLeaguesRowClick(w.f.program, w.f.platform, row);
    row = row % kLeagues + 1;
  }
}
BENCHMARK(BM_MyLeaguesRowClick)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_PlaysPanel(benchmark::State& state) {
  World& w = World::Get();
  // The panel is computed from the shared program and the starters captured at start-up. Only the
  // local grid is written.
  const app::Program& program = w.f.program;
  // One grid reused by every iteration.
  views::GridModel grid;
  size_t plays = 0;
  for (auto _ : state) {
    const std::vector<views::PlayImpact> impacts =
        views::ComputePlayImpacts(program.nfl, program.stats, program.season, kWeek, w.starters);
    views::BuildPlaysGrid(program.nfl.players, w.starters, impacts, grid);
    plays = impacts.size();
  }
  state.counters["plays"] = static_cast<double>(plays);
  // Counted after timing: each comparison adds 1 for a play in kWeek and 0 otherwise.
  size_t week_plays = 0;
  for (const nfldata::ScoringPlay& play : program.stats.plays) week_plays += play.week == kWeek;
  state.counters["week_plays"] = static_cast<double>(week_plays);
}
BENCHMARK(BM_PlaysPanel)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace scrimlet::app

BENCHMARK_MAIN();
