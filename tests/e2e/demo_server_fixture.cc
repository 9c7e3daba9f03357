/*
 * Starts one demo server for the whole test program through a googletest global environment and
 * gives tests HTTP and command-line helpers against it. The environment's SetUp, run before the
 * first test, clears a work folder named after the process, starts the server on port 0 with speed
 * 0 and runs it in the background; TearDown destroys the server, then removes the folder. Server()
 * and ServerWorkFolder() read the environment's static members, so they are usable only between
 * those two calls. DemoServerTest wraps the curl client, resolves a league's host from the lookup
 * reply and runs scrimlet-cli as a child process.
 */
#include "e2e/demo_server_fixture.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/text.h"

namespace scrimlet::e2e {

namespace {

class ServerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The process ID in the name keeps concurrent test processes apart; the remove_all below
    // clears anything left by an earlier process that had the same ID.
    folder_ =
        (std::filesystem::temp_directory_path() / ("scrimlet_e2e_" + std::to_string(::getpid())))
            .string();
    std::filesystem::remove_all(folder_);
    demo::ServerOptions options;
    options.port = 0;
    options.work_folder = folder_;
    // Speed 0 stops the demo clock, so only the tests' own reset and advance routes move it.
    options.speed = 0;
    server_ = std::make_unique<demo::DemoServer>(options);
    std::string error;
    ASSERT_TRUE(server_->Start(error)) << error;
    server_->RunInBackground();
  }
  void TearDown() override {
    // The server is destroyed before its work folder is deleted, so the folder is not removed
    // under a running server.
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  static std::unique_ptr<demo::DemoServer> server_;
  static std::string folder_;
};

std::unique_ptr<demo::DemoServer> ServerEnvironment::server_;
std::string ServerEnvironment::folder_;

// Registered during static initialization so the server exists before any test; googletest takes
// ownership of the environment.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

}  // namespace

demo::DemoServer& Server() { return *ServerEnvironment::server_; }
const std::string& ServerWorkFolder() { return ServerEnvironment::folder_; }

platform::HttpResponse DemoServerTest::Get(const std::string& url) {
  platform::HttpResponse response;
  client_.Get(url, response);
  return response;
}

platform::HttpResponse DemoServerTest::Post(const std::string& url, const std::string& body) {
  platform::HttpResponse response;
  client_.PostForm(url, body, response);
  return response;
}

// Looks the league up on the default label's host; a reply line starting with "SUBDOMAIN="
// replaces the label with the text after it, at most 100 characters, the last such line winning;
// with none, the default label stays. The season is fixed at 2025.
std::string DemoServerTest::LeagueHostBase(const std::string& league_id) {
  const std::string default_base =
      base::BuildLeagueHostUrl(config_, config_.default_server_label, 2025, false, false);
  platform::HttpResponse lookup =
      Post(default_base + "/download", base::LeagueLookupQuery(league_id, ""));
  std::string label = config_.default_server_label;
  for (const std::string& line : base::SplitLines(lookup.body)) {
    if (base::StartsWith(line, "SUBDOMAIN=")) label = line.substr(10, 100);
  }
  return base::BuildLeagueHostUrl(config_, label, 2025, false, false);
}

platform::HttpResponse DemoServerTest::Download(const std::string& league_id,
                                                const std::string& type, int week) {
  return Post(LeagueHostBase(league_id) + "/download",
              base::LeagueDownloadQuery(league_id, type, week));
}

// Resetting first makes the clock land exactly on `seconds` whatever earlier tests did; with the
// clock stopped it cannot drift before the final check.
void DemoServerTest::SetDemoTime(int64_t seconds) {
  ASSERT_EQ(Post(Url("/demo/reset"), "").status_code, 200);
  ASSERT_EQ(Post(Url("/demo/advance?seconds=" + std::to_string(seconds)), "").status_code, 200);
  ASSERT_EQ(Server().DemoTime(), seconds);
}

// The arguments are pasted into a shell command unquoted, so paths and arguments must contain no
// spaces or shell characters. Standard output is read in 4 KB chunks until end of file; on a
// failed popen the result is empty, and the exit status is not checked.
std::string DemoServerTest::RunCli(const std::string& home, const std::string& arguments) {
  const std::string command = std::string(SCRIMLET_CLI) + " --home " + home + " --server " +
                              Server().BaseUrl() + " " + arguments + " 2>/dev/null";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    output.append(buffer.data(), n);
  }
  ::pclose(pipe);
  return output;
}

}  // namespace scrimlet::e2e
