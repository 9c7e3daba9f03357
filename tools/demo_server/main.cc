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

void Usage() {
  std::fprintf(stderr,
               "usage: scrimlet-demo-server [--port N] [--work DIR] [--data DIR] [--seed N] "
               "[--speed X] [--week N] [--log]\n"
               "  --port N    listen on 127.0.0.1:N (default 8642; 0 picks a free port)\n"
               "  --work DIR  generated data and voice clips (default "
               "/tmp/scrimlet-demo-server)\n"
               "  --data DIR  schedule and name lists (default: the repository's data/)\n"
               "  --seed N    seed of the databases, leagues and games (default 2025)\n"
               "  --speed X   game seconds per second (default 10; 0 stops the clock)\n"
               "  --week N    the week of scrimlet.zip (default 1)\n"
               "  --log       print one line per request\n");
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
    if (!port || *port < 0 || *port > 65535) return false;
    options.port = *port;
  } else if (name == "--week") {
    const auto week = ParseInt(value);
    if (!week || *week < 1 || *week > scrimlet::demo::kDemoWeeks) return false;
    options.week = *week;
  } else if (name == "--seed") {
    const auto seed = ParseInt(value);
    if (!seed) return false;
    options.seed = static_cast<uint32_t>(*seed);
  } else if (name == "--speed") {
    const auto speed = scrimlet::base::ParseReal(value);
    if (!speed || *speed < 0) return false;
    options.speed = *speed;
  } else {
    return false;
  }
  return true;
}

// Reads the command line into `options`; false for a bad one.
bool ParseArguments(int argc, char** argv, scrimlet::demo::ServerOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--log") {
      options.log = true;
    } else if (i + 1 >= argc || !SetOption(arg, argv[++i], options)) {
      return false;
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
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  return stop_signals;
}

}  // namespace

int main(int argc, char** argv) {
  scrimlet::demo::ServerOptions options;
  options.work_folder = "/tmp/scrimlet-demo-server";
  if (!ParseArguments(argc, argv, options)) {
    Usage();
    return 2;
  }
  const sigset_t stop_signals = BlockStopSignals();

  scrimlet::demo::DemoServer server(options);
  std::string error;
  if (!server.Start(error)) {
    std::fprintf(stderr, "scrimlet-demo-server: %s\n", error.c_str());
    return 1;
  }
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stop_signals, &signal);
    server.Stop();
  });
  stopper.detach();
  std::printf("scrimlet-demo-server listening on %s (leagues 10001, 10002, 10003; week %d)\n",
              server.BaseUrl().c_str(), options.week);
  std::printf("chat passwords: %s/chat_passwords.txt\n", options.work_folder.c_str());
  std::fflush(stdout);
  server.Run();
  return 0;
}
