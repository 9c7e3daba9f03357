// scrimlet-demo-server: a stand-in for the league host service and the
// maker's update server on one loopback port.

#ifndef SCRIMLET_TOOLS_DEMO_SERVER_DEMO_SERVER_H_
#define SCRIMLET_TOOLS_DEMO_SERVER_DEMO_SERVER_H_

#include <map>
#include <memory>
#include <string>
#include <thread>

#include "voice_clips.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace scrimlet::demo {

struct ServerOptions {
  int port = 8642;          // 0 picks a free port
  std::string work_folder;  // generated data and the clip cache
  bool log = false;         // one line per request on stderr
  uint32_t seed = 2025;
  double speed = 0;  // game seconds per wall second; 0 = the default
};

class DemoServer {
 public:
  explicit DemoServer(ServerOptions options);
  ~DemoServer();
  DemoServer(const DemoServer&) = delete;
  DemoServer& operator=(const DemoServer&) = delete;

  // Prepares the data and binds 127.0.0.1; false with a reason on failure.
  bool Start(std::string& error);
  // Serves until Stop (on another thread: RunInBackground).
  void Run();
  void RunInBackground();
  void Stop();

  int port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void Routes();
  void Log(const httplib::Request& request, const httplib::Response& response) const;

  ServerOptions options_;
  std::unique_ptr<httplib::Server> server_;
  VoiceClips clips_;
  std::thread thread_;
  int port_ = 0;
};

// The request's path and query for the log, with the values of secret
// keys (passwords) masked.
std::string LoggedTarget(const std::string& path,
                         const std::multimap<std::string, std::string>& params);

}  // namespace scrimlet::demo

#endif  // SCRIMLET_TOOLS_DEMO_SERVER_DEMO_SERVER_H_
