// scrimlet-demo-server: a stand-in for the league host service and the
// maker's update server on one loopback port. Routes and the demo clock
// are described in README.md beside this file.
//
// For end-to-end tests:
//
//   ServerOptions options;
//   options.port = 0;                 // a free port
//   options.work_folder = temp_dir;
//   options.speed = 0;                // the clock moves only when told
//   DemoServer server(options);
//   std::string error;
//   if (!server.Start(error)) ...;
//   server.RunInBackground();
//   ... base::ServerConfig::ForServer(server.BaseUrl()) ...
//   server.Advance(1800);             // or POST /demo/advance?seconds=1800
//   server.Reset();                   // or POST /demo/reset (also drops added plays)
//   server.Stop();                    // also done by the destructor

#ifndef SCRIMLET_TOOLS_DEMO_SERVER_DEMO_SERVER_H_
#define SCRIMLET_TOOLS_DEMO_SERVER_DEMO_SERVER_H_

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "chat.h"
#include "demo_leagues.h"
#include "host_results.h"
#include "live_games.h"
#include "nfl_world.h"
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
  std::string data_folder;  // schedule and name lists; empty: the repository's data/
  bool log = false;         // one line per request on stderr
  uint32_t seed = 2025;
  double speed = kDefaultSpeed;  // game seconds per wall second; 0 stops the clock
  int week = 1;                  // the week of "scrimlet.zip"
};

class DemoServer {
 public:
  explicit DemoServer(ServerOptions options);
  ~DemoServer();
  DemoServer(const DemoServer&) = delete;
  DemoServer& operator=(const DemoServer&) = delete;

  // Prepares the data in the work folder and binds 127.0.0.1; false with
  // a reason on failure. The demo clock starts at 0.
  bool Start(std::string& error);
  // Serves until Stop (on another thread: RunInBackground).
  void Run();
  void RunInBackground();
  void Stop();

  int port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // The demo clock, in game seconds.
  int64_t DemoTime() const { return clock_.Now(); }
  void Advance(int64_t seconds) { clock_.Advance(seconds); }
  void Reset();

  // From now on every download of `type` is answered badly, `as` one of
  // "page", "repeated", "short", "refused" (POST /demo/fault?reply=&as=);
  // an empty type answers every download whole again.
  void FaultReply(const std::string& type, const std::string& as);

  // What the server was built from (valid after Start).
  const NflWorld& world() const { return world_; }
  const std::vector<DemoLeague>& leagues() const { return leagues_; }
  const LiveGames& live() const { return *live_; }

 private:
  // The routes of README.md by the server they stand in for.
  void Routes();
  void InstallHandlers();  // logging, error and exception replies
  void UpdateServerRoutes();
  void LeagueHostRoutes();
  void DemoRoutes();  // voice clips and the demo clock

  void ServeUpdateText(const httplib::Request& request, httplib::Response& response);
  // Whether the league host has published the week's results: a week
  // before the `--week` one, or that week once its last game is over.
  bool WeekPublished(int week) const;
  // The statistics package of `week` as the demo clock has it; 404 for a
  // week without games.
  void ServePackage(int week, const httplib::Request& request, httplib::Response& response);
  void ServeCurrentPackage(const httplib::Request& request, httplib::Response& response);
  void ServeWeekPackage(const httplib::Request& request, httplib::Response& response);
  void ServeControlFile(const httplib::Request& request, httplib::Response& response);
  void ServeArchive(const httplib::Request& request, httplib::Response& response);
  void ServeDownload(const httplib::Request& request, httplib::Response& response);
  void ServeChatDocument(const httplib::Request& request, httplib::Response& response);
  void ServeLogin(const httplib::Request& request, httplib::Response& response);
  void ServeChatPost(const httplib::Request& request, httplib::Response& response);
  void ServeClip(const httplib::Request& request, httplib::Response& response);
  void ServeAdvance(const httplib::Request& request, httplib::Response& response);
  void ServePublish(const httplib::Request& request, httplib::Response& response);
  void ServeScore(const httplib::Request& request, httplib::Response& response);
  void ServePlays(const httplib::Request& request, httplib::Response& response);
  void ServeFault(const httplib::Request& request, httplib::Response& response);
  std::string DemoTimeText() const;  // "demo time N" and a line break

  void Log(const httplib::Request& request, const httplib::Response& response) const;
  // The host:port the request was sent to, when it names this server by a
  // dotted name; else 127.0.0.1 and our port.
  std::string PublicHost(const httplib::Request& request) const;
  base::Status WriteWorkFiles() const;

  ServerOptions options_;
  std::unique_ptr<httplib::Server> server_;
  VoiceClips clips_;
  std::once_flag clips_failed_;  // the log says once that clips cannot be made
  DemoClock clock_;
  NflWorld world_;
  std::vector<DemoLeague> leagues_;
  // Not served, but its starters can score: a late-season home follows it.
  DemoLeague season_league_;
  std::unique_ptr<LiveGames> live_;
  std::unique_ptr<ChatRooms> chat_;
  std::unique_ptr<HostResults> host_results_;
  std::thread thread_;
  int port_ = 0;
  // Faults of the update server that /demo/fault switches on and off.
  std::atomic<bool> control_file_missing_{false};
  std::atomic<bool> control_file_page_{false};
  std::atomic<bool> archives_damaged_{false};
  // A fault of the league host: the reply to one download type answered
  // badly (an error page, repeated, cut short, refused), as a hostile
  // stand-in would.
  mutable std::mutex reply_fault_mutex_;
  std::string faulty_reply_;  // the download type; empty: none
  std::string reply_fault_;   // "page", "repeated", "short", "refused"
};

// The request's path and query for the log, with the values of secret
// keys (passwords) masked and control characters as %XX, on one line.
std::string LoggedTarget(const std::string& path,
                         const std::multimap<std::string, std::string>& params);

}  // namespace scrimlet::demo

#endif  // SCRIMLET_TOOLS_DEMO_SERVER_DEMO_SERVER_H_
