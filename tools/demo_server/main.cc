// scrimlet-demo-server: serves demo leagues, live statistics and voice
// clips on a loopback port.

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "base/text.h"
#include "demo_server.h"

namespace {

// Printed on its own after a bad command line, and as the first line of --help.
constexpr char kUsage[] =
    "usage: scrimlet-demo-server [--port N] [--work DIR] [--data DIR] [--seed N] [--speed X] "
    "[--week N] [--log]\n";

void PrintHelp() {
  std::fputs(kUsage, stdout);
  std::fputs(
      "Serves demo leagues, live NFL statistics and voice clips on a loopback port: a stand-in\n"
      "for the league host and the update server.\n"
      "\n"
      "Options:\n"
      "  --port N       listen on 127.0.0.1:N (default 8642; 0 picks a free port)\n"
      "  --work DIR     generated data and voice clips (default /tmp/scrimlet-demo-server)\n"
      "  --data DIR     schedule and name lists (default: the installed ones, else the\n"
      "                 repository's data/)\n"
      "  --seed N       seed of the databases, leagues and games (default 2025)\n"
      "  --speed X      game seconds per second (default 10; 0 stops the clock)\n"
      "  --week N       the week of scrimlet.zip (default 1)\n"
      "  --log          print one line per request\n"
      "  -h, --help     show this help and exit\n"
      "  -v, --version  show the version and exit\n",
      stdout);
}

// Sets the option `name` from its value; false for an unknown option or
// a value out of range.
bool SetOption(const std::string& name, const std::string& value,
               scrimlet::demo::ServerOptions& options) {
  using scrimlet::base::ParseInt;
  if (name == "--work") {
    options.work_folder = value;
  } else if (name == "--data") {
    options.data_folder = value;
  } else if (name == "--port") {
    const auto port = ParseInt(value);
    // Port 0 passes the check; the help text says it picks a free port.
    if (!port || *port < 0 || *port > 65535) return false;
    options.port = *port;
  } else if (name == "--week") {
    const auto week = ParseInt(value);
    // Weeks are checked against kDemoWeeks here, so the server never receives an out-of-range
    // week.
    if (!week || *week < 1 || *week > scrimlet::demo::kDemoWeeks) return false;
    options.week = *week;
  } else if (name == "--seed") {
    const auto seed = ParseInt(value);
    if (!seed) return false;
    // Any integer ParseInt accepts is taken, negative ones included, and cast to 32 unsigned bits.
    options.seed = static_cast<uint32_t>(*seed);
  } else if (name == "--speed") {
    const auto speed = scrimlet::base::ParseReal(value);
    // 0 is allowed and, as the help text says, stops the clock.
    if (!speed || *speed < 0) return false;
    options.speed = *speed;
  } else {
    // Unknown names report false, the same as bad values.
    return false;
  }
  return true;
}

enum class Request { kRun, kHelp, kVersion };

// Reads the command line into `options`; false (after a line on the error
// stream) for a bad one.
bool ParseArguments(int argc, char** argv, scrimlet::demo::ServerOptions& options,
                    Request& request) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // --help and --version end parsing at once, so later arguments are never checked; earlier ones
    // already were.
    if (arg == "--help" || arg == "-h") {
      request = Request::kHelp;
      return true;
    }
    if (arg == "--version" || arg == "-v") {
      request = Request::kVersion;
      return true;
    }
    if (arg == "--log") {
      options.log = true;
    } else if (i + 1 >= argc) {
      std::fprintf(stderr, "scrimlet-demo-server: %s: unknown option or missing value\n",
                   arg.c_str());
      return false;
    } else if (!SetOption(arg, argv[i + 1], options)) {
      std::fprintf(stderr, "scrimlet-demo-server: %s %s: unknown option or bad value\n",
                   arg.c_str(), argv[i + 1]);
      return false;
    } else {
      // Skips the value that was just consumed.
      ++i;
    }
  }
  return true;
}

// Blocks Ctrl-C and kill in this thread and every thread it starts, the
// server's included; a thread of their own takes them, where stopping the
// server is safe. Returns the signals blocked.
sigset_t BlockStopSignals() {
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  // pthread_sigmask changes only the calling thread's mask, and threads started afterwards inherit
  // it.
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  return stop_signals;
}

}  // namespace

int main(int argc, char** argv) {
  scrimlet::demo::ServerOptions options;
  options.work_folder = "/tmp/scrimlet-demo-server";
  Request request = Request::kRun;
  // Exit status 2 for a bad command line, after the usage line.
  if (!ParseArguments(argc, argv, options, request)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (request == Request::kHelp) {
    PrintHelp();
    return 0;
  }
  if (request == Request::kVersion) {
    std::printf("scrimlet-demo-server %s\n", SCRIMLET_VERSION);
    return 0;
  }
  // Blocked before the server is constructed, so threads started from then on inherit the mask and
  // only sigwait below takes these signals.
  const sigset_t stop_signals = BlockStopSignals();

  scrimlet::demo::DemoServer server(options);
  std::string error;
  // Exit status 1, with the server's error, when it fails to start.
  if (!server.Start(error)) {
    std::fprintf(stderr, "scrimlet-demo-server: %s\n", error.c_str());
    return 1;
  }
  std::thread stopper([&] {
    int signal = 0;
    // Waits for the next SIGINT or SIGTERM from the blocked set, then asks the server to stop.
    sigwait(&stop_signals, &signal);
    server.Stop();
  });
  // Detached, so main never joins it.
  stopper.detach();
  std::printf("scrimlet-demo-server listening on %s (leagues 10001, 10002, 10003; week %d)\n",
              server.BaseUrl().c_str(), options.week);
  std::printf("chat passwords: %s/chat_passwords.txt\n", options.work_folder.c_str());
  // Flushed so the listening lines show up at once when stdout is a pipe or a file.
  std::fflush(stdout);
  server.Run();
  return 0;
}
