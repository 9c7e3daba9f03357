// live [--league ID] [--week N] [--once] [--json] [--mqtt URL] [--notify]:
// the live update cycle without a window. Every cycle downloads the
// package, scores the week and prints the league's matchups (or, with
// --json, the franchise scores and matchups as JSON); --once runs one
// cycle. With --mqtt every league of the list goes to the broker each
// cycle; --notify raises the desktop alerts of every league of the list.
// Ctrl-C stops it; SIGUSR1 updates at once.

#include <atomic>
#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

#include "app/live_cycle.h"
#include "app/options.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "board/board_feed.h"
#include "cli/board_outputs.h"
#include "cli/command.h"
#include "cli/json_output.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "league/league_file.h"
#include "league/league_list.h"
#include "league/number_format.h"
#include "platform/ini_settings_file.h"

namespace scrimlet::cli {

namespace {

// Set only by the two signal handlers below and read by Run's loop. Run clears both before
// installing the handlers, so a stop left from an earlier run cannot end a new one at once.
std::atomic<bool> g_stop{false};
std::atomic<bool> g_update_now{false};

// The handlers only raise a flag; the loop acts on it after its current one-second sleep.
void OnInterrupt(int) { g_stop = true; }
void OnUpdateNow(int) { g_update_now = true; }

constexpr Flag kFlags[] = {
    LeagueFlag("the league to follow (default: the first of the league list)"),
    WeekFlag("the week to follow (default: this week)"),
    {.name = "--once", .help = "run one cycle and stop; exits 1 when it could not update"},
    {.name = "--json", .help = "print the franchise scores and matchups as JSON"},
    kMqttFlag,
    {.name = "--notify",
     .help = "raise desktop notifications for the alerts of every league of the list"},
};

std::string Name(const league::League& league, int franchise) {
  // Franchise 0 is a game's bye side. A number outside 1 to teams.size()-1 prints "?" instead of
  // indexing past the vector.
  if (franchise == 0) return "BYE";
  if (franchise < 1 || franchise >= static_cast<int>(league.teams.size())) return "?";
  return Utf8(league.teams[static_cast<size_t>(franchise)].name);
}

// A head-to-head league gets one row per game of the selected week, away franchise left and home
// right. Otherwise each franchise from 1 to franchise_count gets one row with its week points. The
// IP and NS counts come from the Fantasy Games page rows, which Run builds by selecting that page.
std::string Table(const app::Program& program) {
  const league::League& league = program.session.league;
  const int precision = league.settings.precision;
  const int week = program.selected_week;
  std::ostringstream out;
  out << "League " << league.settings.league_id << ": " << Utf8(league.settings.league_name)
      << " - week " << week << "\n\n";
  auto points = [&](double value) { return league::FormatPoints(value, precision); };
  if (!league.settings.no_head_to_head) {
    // PadRight counts characters, so UTF-8 names still line up; a name longer than its column
    // pushes the rest of the row right.
    out << PadRight("Franchise", 26) << PadRight("Pts", 9) << PadRight("IP", 4) << PadRight("NS", 5)
        << PadRight("Opponent", 26) << PadRight("Pts", 9) << PadRight("IP", 4) << "NS\n";
    for (const league::FantasyGame& game : league.games) {
      if (game.week != week) continue;
      const PlayerCounts away = FranchisePlayerCounts(program, game.away_franchise);
      const PlayerCounts home = FranchisePlayerCounts(program, game.home_franchise);
      out << PadRight(Name(league, game.away_franchise), 26) << PadRight(points(game.away_score), 9)
          << PadRight(std::to_string(away.in_progress), 4)
          << PadRight(std::to_string(away.not_started), 5)
          << PadRight(Name(league, game.home_franchise), 26) << PadRight(points(game.home_score), 9)
          << PadRight(std::to_string(home.in_progress), 4) << home.not_started << "\n";
    }
  } else {
    out << PadRight("Franchise", 28) << PadRight("Pts", 9) << "IP  NS\n";
    for (int f = 1; f <= league.settings.franchise_count; ++f) {
      const PlayerCounts counts = FranchisePlayerCounts(program, f);
      const league::FantasyTeam& team = league.teams[static_cast<size_t>(f)];
      out << PadRight(Name(league, f), 28)
          << PadRight(points(team.weeks[static_cast<size_t>(week)].week_points), 9)
          << PadRight(std::to_string(counts.in_progress), 4) << counts.not_started << "\n";
    }
  }
  return out.str();
}

int Run(Runtime& runtime, const ParsedArgs& args) {
  const bool once = args.Has("--once");
  const bool json = args.Has("--json");
  app::Program& program = runtime.program();
  platform::Platform& platform = runtime.platform();
  // Progress shows only while PrepareHeadless loads and checks the databases.
  runtime.ShowProgress(true);
  app::PrepareHeadless(program, platform, args.Int("--week"),
                       app::HeadlessDatabases::kCheckAtStartUp);
  runtime.ShowProgress(false);
  std::string league_id = args.Text("--league");
  if (league_id.empty()) {
    if (program.league_list.leagues.empty()) {
      return runtime.Fail("no league yet; import one with scrimlet-cli import --league ID");
    }
    league_id = program.league_list.leagues.front().league_id;
  }
  std::string path;
  // The ID is checked first so a malformed ID reports its own reason; the path is reused in the
  // message when OpenLeague fails.
  if (base::Status valid = league::LeagueFilePath(program.folders.home, league_id, path);
      !valid.ok()) {
    return runtime.Fail(Utf8(valid.message()));
  }
  if (!app::OpenLeague(program, platform, league_id)) {
    return runtime.Fail("no league file " + path + "; import it first");
  }

  bool mqtt_failed = false;
  // A null publisher with mqtt_failed still false means --mqtt was not asked for.
  std::unique_ptr<board::MqttPublisher> mqtt = StartMqtt(runtime, args, mqtt_failed);
  if (mqtt_failed) return kExitFailure;
  board::BoardFeed feed;
  if (mqtt) feed.AddSink(mqtt.get());
  if (args.Has("--notify")) {
    // Alert options are read from the settings file, and alerts are switched on whatever that file
    // says.
    app::LoadAlertOptions(platform::IniSettingsFile(program.folders.SettingsFile()),
                          program.options);
    program.alerts.enabled = true;
  }

  app::LiveCycle live(program, platform);
  // Selecting the page fills screen.fantasy_games.rows, the rows FranchisePlayerCounts reads.
  app::SelectPage(program, platform, app::kFantasyGamesPage);
  live.SetRunTimer(true);
  std::ostream& out = runtime.out();
  const bool terminal = runtime.OutIsTerminal();
  auto render = [&] {
    if (json) {
      WriteJson(out, LeagueScoresJson(program, program.selected_week));
    } else {
      // The escape sequence homes the cursor and clears the screen. It is sent only to a terminal
      // in continuous mode, so piped output and --once stay plain text.
      if (terminal && !once) out << "\x1b[H\x1b[2J";
      out << Table(program);
      if (!once) out << "\nNext Update: " << program.live.countdown << "    (Ctrl-C to stop)\n";
    }
    out.flush();
  };

  // One line on the error stream for each update that brought nothing new,
  // and the first time alerts could not be shown.
  auto report = [&] {
    const std::string problem = app::UpdateProblemText(program.live);
    if (!problem.empty()) runtime.err() << "scrimlet-cli live: " << Utf8(problem) << "\n";
    if (!program.alerts.problem.empty()) {
      runtime.err() << "scrimlet-cli live: " << Utf8(program.alerts.problem) << "\n";
      program.alerts.problem.clear();
    }
    // True when the update reported no problem; for --once this decides the exit status.
    return problem.empty();
  };

  // Forcing the first update makes the first output appear at once instead of after a full
  // countdown.
  live.UpdateAtNextTick();
  live.Tick();
  render();
  const bool updated_once = report();
  if (once && mqtt) {
    // The one cycle's messages go only to a broker that is there: it gets
    // a moment to answer.
    for (int waited = 0; waited < 3000 && !mqtt->connected(); waited += 20) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Hands the finished cycle to the feed, whose only sink here is the MQTT publisher when one
  // started.
  feed.CycleFinished(program, platform);
  if (once) {
    if (mqtt) {
      // Flushing before Stop gives the one cycle's queued messages a bounded time to leave before
      // the program exits.
      mqtt->Flush(3000);
      mqtt->Stop();
    }
    return updated_once ? kExitOk : kExitFailure;
  }

  g_stop = false;
  g_update_now = false;
  // The previous handlers are kept and restored after the loop.
  auto previous = std::signal(SIGINT, OnInterrupt);
  auto previous_update = std::signal(SIGUSR1, OnUpdateNow);
  // The loop ends on Ctrl-C or when options.run_timer turns false, which the closing message
  // treats as the week's games being final.
  while (!g_stop && program.options.run_timer) {
    runtime.clock().Sleep(1000);
    if (g_stop) break;
    // exchange clears the request as it reads it, so one signal gives at most one update. A
    // request arriving while an update runs is dropped.
    if (g_update_now.exchange(false) && !program.live.updating) live.UpdateAtNextTick();
    const int before = program.live.countdown;
    live.Tick();
    // A terminal gets a fresh picture every second; a pipe one per update.
    const bool updated = program.live.countdown > before;
    // A terminal in text mode is redrawn every second so the countdown moves. JSON output and
    // pipes get output only per update, so each JSON line is a new cycle.
    if ((terminal && !json) || updated) render();
    if (updated) {
      report();
      feed.CycleFinished(program, platform);
    }
  }
  std::signal(SIGINT, previous);
  std::signal(SIGUSR1, previous_update);
  // Stopped by the timer rather than Ctrl-C, so the games are final.
  if (!program.options.run_timer && !g_stop) {
    out << "The week's games are final; the live cycle has stopped.\n";
  }
  return kExitOk;
}

}  // namespace

extern const Command kLiveCommand{
    .name = "live",
    .summary = "Follow a league live: download statistics and show its matchups",
    .details =
        "Updates about every 30 seconds until the week's games are final; Ctrl-C stops.\n"
        "An update that brings nothing new (the server down, a package refused) says\n"
        "why on the error stream, with the time of the statistics shown. SIGUSR1 updates\n"
        "at once. With --notify, each update's alerts across the league list go to the\n"
        "desktop as one notification (AlertPoints, QuietLeagues in scrimlet.ini).",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
