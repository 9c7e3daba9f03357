// scrimlet-demo-server: serves demo leagues, live statistics and voice
// clips on a loopback port.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "demo_server.h"

namespace {

scrimlet::demo::DemoServer* g_server = nullptr;

void OnSignal(int) {
  if (g_server != nullptr) g_server->Stop();
}

void Usage() {
  std::fprintf(stderr,
               "usage: scrimlet-demo-server [--port N] [--work DIR] [--seed N] [--speed X] "
               "[--log]\n");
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

  scrimlet::demo::DemoServer server(options);
  std::string error;
  if (!server.Start(error)) {
    std::fprintf(stderr, "scrimlet-demo-server: %s\n", error.c_str());
    return 1;
  }
  g_server = &server;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::printf("scrimlet-demo-server listening on %s\n", server.BaseUrl().c_str());
  std::fflush(stdout);
  server.Run();
  return 0;
}
