// scrimlet-cli live: the live update cycle without a window.

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <sstream>

#include "app/startup.h"
#include "app/subsystems.h"
#include "base/text.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "league/league_file.h"
#include "league/league_list.h"
#include "league/number_format.h"
#include "views/fantasy_games.h"

namespace scrimlet::cli {

namespace {

std::atomic<bool> g_stop{false};

void OnInterrupt(int) { g_stop = true; }

constexpr const char* kUsage =
    "usage: scrimlet-cli live [--league ID] [--week N] [--once] [--json]";

struct Counts {
  int in_progress = 0;
  int not_started = 0;
};

// The franchises' players in progress and not started, as the Fantasy
// Games page counts them.
Counts CountsOf(const app::Program& program, int franchise) {
  const views::GridModel& grid = program.screen.fantasy_games.games_unselected;
  for (int row = 1; row < grid.RowCount(); ++row) {
    if (static_cast<int>(grid.Number(views::kIdColumn, row)) != franchise) continue;
    return Counts{static_cast<int>(grid.Number(views::kInProgressColumn, row)),
                  static_cast<int>(grid.Number(views::kNotStartedColumn, row))};
  }
  return Counts{};
}

std::string Name(const league::League& league, int franchise) {
  if (franchise == 0) return "BYE";
  if (franchise < 1 || franchise >= static_cast<int>(league.teams.size())) return "?";
  return Out(league.teams[static_cast<size_t>(franchise)].name);
}

std::string Pad(std::string text, size_t width) {
  // Width in characters of the UTF-8 text, not bytes.
  size_t chars = 0;
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  if (chars > width) {
    return text;
  }
  text.append(width - chars, ' ');
  return text;
}

std::string Table(const app::Program& program) {
  const league::League& league = program.league;
  const int precision = league.settings.precision;
  const int week = program.selected_week;
  std::ostringstream out;
  out << "League " << league.settings.league_id << ": " << Out(league.settings.league_name)
      << " - week " << week << "\n\n";
  auto points = [&](double value) { return league::FormatPoints(value, precision); };
  if (!league.settings.no_head_to_head) {
    out << Pad("Franchise", 26) << Pad("Pts", 9) << Pad("IP", 4) << Pad("NS", 5)
        << Pad("Opponent", 26) << Pad("Pts", 9) << Pad("IP", 4) << "NS\n";
    for (const league::FantasyGame& game : league.games) {
      if (game.week != week) continue;
      const Counts away = CountsOf(program, game.away_franchise);
      const Counts home = CountsOf(program, game.home_franchise);
      out << Pad(Name(league, game.away_franchise), 26) << Pad(points(game.away_score), 9)
          << Pad(std::to_string(away.in_progress), 4) << Pad(std::to_string(away.not_started), 5)
          << Pad(Name(league, game.home_franchise), 26) << Pad(points(game.home_score), 9)
          << Pad(std::to_string(home.in_progress), 4) << home.not_started << "\n";
    }
  } else {
    out << Pad("Franchise", 28) << Pad("Pts", 9) << "IP  NS\n";
    for (int f = 1; f <= league.settings.franchise_count; ++f) {
      const Counts counts = CountsOf(program, f);
      out << Pad(Name(league, f), 28)
          << Pad(points(league.teams[static_cast<size_t>(f)]
                            .weeks[static_cast<size_t>(week)]
                            .week_points),
                 9)
          << Pad(std::to_string(counts.in_progress), 4) << counts.not_started << "\n";
    }
  }
  return out.str();
}

std::string JsonString(const std::string& cp1252) {
  std::string out = "\"";
  for (unsigned char c : Out(cp1252)) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string JsonNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

std::string Json(const app::Program& program) {
  const league::League& league = program.league;
  const int week = program.selected_week;
  std::ostringstream out;
  out << "{\"league\":" << JsonString(league.settings.league_id)
      << ",\"name\":" << JsonString(league.settings.league_name) << ",\"week\":" << week
      << ",\"week_status\":" << app::WeekStatus(program, week) << ",\"franchises\":[";
  for (int f = 1; f <= league.settings.franchise_count; ++f) {
    const league::FantasyTeam& team = league.teams[static_cast<size_t>(f)];
    const league::WeekResults& r = team.weeks[static_cast<size_t>(week)];
    const Counts counts = CountsOf(program, f);
    out << (f > 1 ? "," : "") << "{\"number\":" << f << ",\"name\":" << JsonString(team.name)
        << ",\"starter_points\":" << JsonNumber(r.starter_points)
        << ",\"bench_points\":" << JsonNumber(r.bench_points)
        << ",\"backup_points\":" << JsonNumber(r.backup_points)
        << ",\"potential_points\":" << JsonNumber(r.potential_points)
        << ",\"bonus_points\":" << JsonNumber(r.bonus_points)
        << ",\"offensive_points\":" << JsonNumber(r.offensive_points)
        << ",\"defensive_points\":" << JsonNumber(r.defensive_points)
        << ",\"week_points\":" << JsonNumber(r.week_points)
        << ",\"in_progress\":" << counts.in_progress << ",\"not_started\":" << counts.not_started
        << "}";
  }
  out << "],\"matchups\":[";
  bool first = true;
  for (const league::FantasyGame& game : league.games) {
    if (game.week != week) continue;
    out << (first ? "" : ",") << "{\"game\":" << game.game_number
        << ",\"away\":" << game.away_franchise << ",\"away_score\":" << JsonNumber(game.away_score)
        << ",\"home\":" << game.home_franchise << ",\"home_score\":" << JsonNumber(game.home_score)
        << "}";
    first = false;
  }
  out << "]}\n";
  return out.str();
}

}  // namespace

int RunLiveCommand(Runtime& runtime, const std::vector<std::string>& args) {
  std::string league_id;
  int week = 0;
  bool once = false;
  bool json = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--league" && i + 1 < args.size()) {
      league_id = args[++i];
    } else if (args[i] == "--week" && i + 1 < args.size()) {
      week = WeekArgument(args[++i], "live");
      if (week == 0) return 2;
    } else if (args[i] == "--once") {
      once = true;
    } else if (args[i] == "--json") {
      json = true;
    } else {
      std::fprintf(stderr, "%s\n", kUsage);
      return 2;
    }
  }

  app::Program& program = runtime.program();
  platform::Platform& platform = runtime.platform();
  app::PrepareHeadless(program, platform, week);
  if (league_id.empty()) {
    if (program.league_list.leagues.empty()) {
      std::fprintf(stderr,
                   "scrimlet-cli live: no league yet; import one with scrimlet-cli import "
                   "--league ID\n");
      return 1;
    }
    league_id = program.league_list.leagues.front().league_id;
  }
  std::string path;
  if (base::Status valid = league::LeagueFilePath(program.folders.home, league_id, path);
      !valid.ok()) {
    std::fprintf(stderr, "scrimlet-cli live: %s\n", valid.message().c_str());
    return 1;
  }
  program.screen.league_selector.index = league::FindLeague(program.league_list, league_id);
  app::LoadLeague(program, platform, league_id, true, true);
  if (program.league.settings.league_id != league_id) {
    std::fprintf(stderr, "scrimlet-cli live: no league file %s; import it first\n", path.c_str());
    return 1;
  }

  program.screen.active_page = app::kFantasyGamesPage;
  program.options.run_timer = true;
  app::LiveCycle& live = runtime.live();
  const bool terminal = ::isatty(STDOUT_FILENO) != 0;
  auto render = [&] {
    if (json) {
      std::fputs(Json(program).c_str(), stdout);
    } else {
      if (terminal && !once) std::fputs("\x1b[H\x1b[2J", stdout);
      std::fputs(Table(program).c_str(), stdout);
      if (!once) {
        std::printf("\nNext Update: %d    (Ctrl-C to stop)\n", program.live.countdown);
      }
    }
    std::fflush(stdout);
  };

  // The first update right away.
  program.live.countdown = 1;
  live.Tick();
  render();
  if (once) return 0;

  g_stop = false;
  auto previous = std::signal(SIGINT, OnInterrupt);
  while (!g_stop && program.options.run_timer) {
    platform.clock.Sleep(1000);
    if (g_stop) break;
    const int before = program.live.countdown;
    live.Tick();
    // A terminal gets a fresh picture every second; a pipe one per update.
    const bool updated = program.live.countdown > before;
    if ((terminal && !json) || updated) render();
  }
  std::signal(SIGINT, previous);
  if (!program.options.run_timer && !g_stop) {
    std::printf("The week's games are final; the live cycle has stopped.\n");
  }
  return 0;
}

}  // namespace scrimlet::cli
