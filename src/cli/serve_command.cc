// serve [--port N] [--bind ADDR] [--week N] [--mqtt URL] [--new-token]:
// the live cycle of every league of the list, served as the live board
// (a page, GET /api/state and the event stream GET /api/events) until
// Ctrl-C.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/live_cycle.h"
#include "app/startup.h"
#include "app/user_actions.h"
#include "board/board_feed.h"
#include "board/board_server.h"
#include "board/board_settings.h"
#include "cli/board_outputs.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/runtime.h"

namespace scrimlet::cli {

namespace {

// Set by the signal handler and polled by the serve loop; atomic so the write made in the handler
// is seen by the loop.
std::atomic<bool> g_stop{false};

void OnStop(int) { g_stop = true; }

constexpr Flag kFlags[] = {
    {.name = "--port",
     .kind = FlagKind::kInt,
     .value_name = "N",
     .help = "the port to serve on (default: 8650)",
     .min = 1,
     .max = 65535},
    {.name = "--bind",
     .kind = FlagKind::kText,
     .value_name = "ADDR",
     .help = "the address to listen on (default: 127.0.0.1; 0.0.0.0 for the whole network, "
             "which needs the access token)"},
    WeekFlag("the week to follow (default: this week)"),
    kMqttFlag,
    {.name = "--new-token", .help = "make a new access token; links with the old one stop working"},
    {.name = "--timing",
     .help = "print each cycle's processing time and the program's memory on the error stream"},
};

// The program's resident memory in KiB; 0 where /proc does not tell.
long ResidentKib() {
  // Reads the process's own status file line by line; where the file cannot be opened the loop
  // never runs and 0 comes back.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // A line such as "VmRSS:   12345 kB" gives 12345, because atol skips the leading blanks and
    // stops at the space before "kB".
    if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// Starts the board server, prepares the program and opens the first league, then runs ticks once a
// second until SIGINT or SIGTERM, handing each updated cycle to the feed's sinks.
int Run(Runtime& runtime, const ParsedArgs& args) {
  app::Program& program = runtime.program();
  platform::Platform& platform = runtime.platform();
  const std::string bind = args.Has("--bind") ? args.Text("--bind") : "127.0.0.1";
  board::BoardServerOptions options;
  options.bind = bind;
  options.port = args.Int("--port", board::kDefaultBoardPort);
  // A token is read or made only for a non-loopback bind or when --new-token asks; if saving fails
  // the token is still used for this run.
  if (!board::IsLoopback(bind) || args.Has("--new-token")) {
    base::Status saved;
    options.token =
        board::BoardToken(board::BoardSettingsPath(runtime.home()), args.Has("--new-token"), saved);
    if (!saved.ok()) {
      runtime.err() << "scrimlet-cli serve: " << saved.message()
                    << "; the token holds for this run only.\n";
    }
  }
  // On loopback the token is dropped even after --new-token made one, so loopback requests need
  // none and no token is printed.
  if (board::IsLoopback(bind)) options.token.clear();

  // Listening first: a port in use is said at once, not after the
  // databases are checked.
  board::BoardServer server(options);
  std::string error;
  if (!server.Start(error)) return runtime.Fail(error);

  runtime.ShowProgress(true);
  app::PrepareHeadless(program, platform, args.Int("--week"),
                       app::HeadlessDatabases::kCheckAtStartUp);
  runtime.ShowProgress(false);
  if (program.league_list.leagues.empty()) {
    return runtime.Fail("no league yet; import one with scrimlet-cli import --league ID");
  }
  // The first league of the list is "on screen": the cycle's own page
  // scores it, and the board scores the rest.
  app::OpenLeague(program, platform, program.league_list.leagues.front().league_id);

  bool mqtt_failed = false;
  // A failed MQTT start ends the command; mqtt can also come back empty without failing, hence the
  // null checks when adding and removing it as a sink.
  std::unique_ptr<board::MqttPublisher> mqtt = StartMqtt(runtime, args, mqtt_failed);
  if (mqtt_failed) return kExitFailure;

  std::ostream& out = runtime.out();
  out << "Live board of week " << program.selected_week << ":\n";
  for (const std::string& url : board::BoardUrls(bind, server.port(), options.token)) {
    out << "  " << url << "\n";
  }
  if (!options.token.empty()) out << "Access token: " << options.token << "\n";
  out << "Ctrl-C stops.\n";
  out.flush();

  // The feed passes every finished cycle to each sink added here: the HTTP server and, when
  // present, the MQTT publisher.
  board::BoardFeed feed;
  feed.AddSink(&server);
  if (mqtt) feed.AddSink(mqtt.get());
  app::LiveCycle live(program, platform);
  app::SelectPage(program, platform, app::kFantasyGamesPage);
  live.SetRunTimer(true);
  // Prints the live state's problem text, if any, to the error stream after each cycle that
  // updated.
  auto report = [&] {
    const std::string problem = app::UpdateProblemText(program.live);
    if (!problem.empty()) runtime.err() << "scrimlet-cli serve: " << Utf8(problem) << "\n";
  };
  const bool timing = args.Has("--timing");
  // One cycle's work: the download and load, the page, and the board.
  auto cycle = [&](auto work) {
    const auto start = std::chrono::steady_clock::now();
    const bool updated = work();
    if (!updated) return;
    feed.CycleFinished(program, platform);
    if (timing) {
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      runtime.err() << "cycle " << feed.cycle() << ": " << ms << " ms, " << ResidentKib()
                    << " KiB resident, " << server.open_streams() << " streams\n";
    }
    report();
  };
  // Forces the first tick to update, so the first cycle's work can report true without checking
  // the countdown.
  live.UpdateAtNextTick();
  cycle([&] {
    live.Tick();
    return true;
  });

  // Cleared before the handlers go in, so a stop left over from an earlier run in the same process
  // does not end this one at once.
  g_stop = false;
  auto previous_int = std::signal(SIGINT, OnStop);
  auto previous_term = std::signal(SIGTERM, OnStop);
  bool said_final = false;
  while (!g_stop) {
    runtime.clock().Sleep(1000);
    // Checked again after the sleep so a stop that came during it ends the loop without one more
    // tick.
    if (g_stop) break;
    // With the timer off the loop only idles; said_final lets the final message be printed once.
    if (!program.options.run_timer) {
      // The week is over: the board keeps showing its final state.
      if (!said_final) out << "The week's games are final; the board shows the final scores.\n";
      said_final = true;
      out.flush();
      continue;
    }
    cycle([&] {
      const int before = program.live.countdown;
      live.Tick();
      // A tick counts as an update only when the countdown rose: 5 going to 4 is no update, 0
      // going to 30 is one.
      return program.live.countdown > before;
    });
  }
  // Handlers are restored and the sinks removed before the server stops, so the feed keeps no
  // pointer to a stopped server.
  std::signal(SIGINT, previous_int);
  std::signal(SIGTERM, previous_term);
  feed.RemoveSink(&server);
  if (mqtt) {
    feed.RemoveSink(mqtt.get());
    mqtt->Stop();
  }
  server.Stop();
  return kExitOk;
}

}  // namespace

extern const Command kServeCommand{
    .name = "serve",
    .summary = "Serve the live board: every league's matchup, the NFL games and the plays",
    .details =
        "Runs the live cycle as `live` does, scores every league of the list each cycle and\n"
        "serves a page for phones and TVs, GET /api/state and the event stream GET /api/events\n"
        "(docs/board.md). It binds 127.0.0.1 unless --bind says otherwise; bound to another\n"
        "address every request needs the access token the command prints, which is kept in\n"
        "board.conf of the home folder until --new-token makes another.",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
