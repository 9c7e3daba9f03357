// One demo server for the whole test program: started on a free loopback
// port with a private work folder, its clock stopped so that tests move
// it themselves, and spoken to with the program's own HTTP client.

#ifndef SCRIMLET_TESTS_E2E_DEMO_SERVER_FIXTURE_H_
#define SCRIMLET_TESTS_E2E_DEMO_SERVER_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>

#include "base/server_addresses.h"
#include "demo_server.h"
#include "platform/curl/curl_http_client.h"

namespace scrimlet::e2e {

// The shared server; started before the first test.
demo::DemoServer& Server();
// Its work folder.
const std::string& ServerWorkFolder();

class DemoServerTest : public ::testing::Test {
 protected:
  DemoServerTest() : config_(base::ServerConfig::ForServer(Server().BaseUrl())) {}

  std::string Url(const std::string& path) const { return Server().BaseUrl() + path; }

  // GET and POST; the response is filled also when the status is not 2xx.
  platform::HttpResponse Get(const std::string& url);
  platform::HttpResponse Post(const std::string& url, const std::string& body);

  // The league host's address of the season as the program builds it
  // after looking the league up.
  std::string LeagueHostBase(const std::string& league_id);
  // One download request, by POST as the program sends it.
  platform::HttpResponse Download(const std::string& league_id, const std::string& type,
                                  int week = 0);

  // Moves the demo clock to `seconds` through the server's own routes.
  void SetDemoTime(int64_t seconds);

  // Runs scrimlet-cli on the home folder `home` and this server, its
  // error stream discarded; what it printed.
  std::string RunCli(const std::string& home, const std::string& arguments);

  base::ServerConfig config_;
  platform::CurlHttpClient client_;
};

}  // namespace scrimlet::e2e

#endif  // SCRIMLET_TESTS_E2E_DEMO_SERVER_FIXTURE_H_
