// scrimlet-demo-server: serves demo leagues, live statistics and voice
// clips on a loopback port.

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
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

}  // namespace

int main(int argc, char** argv) {
  scrimlet::demo::ServerOptions options;
  options.work_folder = "/tmp/scrimlet-demo-server";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--port") {
      auto port = scrimlet::base::ParseInt(value());
      if (!port || *port < 0 || *port > 65535) {
        Usage();
        return 2;
      }
      options.port = *port;
    } else if (arg == "--work") {
      options.work_folder = value();
    } else if (arg == "--data") {
      options.data_folder = value();
    } else if (arg == "--week") {
      auto week = scrimlet::base::ParseInt(value());
      if (!week || *week < 1 || *week > scrimlet::demo::kDemoWeeks) {
        Usage();
        return 2;
      }
      options.week = *week;
    } else if (arg == "--seed") {
      auto seed = scrimlet::base::ParseInt(value());
      if (!seed) {
        Usage();
        return 2;
      }
      options.seed = static_cast<uint32_t>(*seed);
    } else if (arg == "--speed") {
      auto speed = scrimlet::base::ParseReal(value());
      if (!speed || *speed < 0) {
        Usage();
        return 2;
      }
      options.speed = *speed;
    } else if (arg == "--log") {
      options.log = true;
    } else {
      Usage();
      return 2;
    }
  }

  // Ctrl-C and kill are taken by a thread of their own, where stopping the
  // server is safe; every other thread, the server's included, has them
  // blocked.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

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
