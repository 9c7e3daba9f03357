#include "views/disclaimer.h"

#include <gtest/gtest.h>

#include <string>

#include "base/server_addresses.h"

namespace scrimlet::views {
namespace {

TEST(DisclaimerTest, LinksTheLeaguesHomePage) {
  base::ServerConfig servers;
  servers.league_host_domain = "leaguehost.example";
  EXPECT_EQ(DisclaimerHtml(servers, "football7", 2025, "12345"),
            "Live Scoring is UNOFFICIAL.  Final official scores will be on your <a "
            "href=\"http://football7.leaguehost.example/2025/home/12345\">league web site</a> "
            "soon after the NFL games are complete...");
  EXPECT_EQ(DisclaimerHtml(servers, "127.0.0.1:8642", 2025, "7"),
            "Live Scoring is UNOFFICIAL.  Final official scores will be on your <a "
            "href=\"http://127.0.0.1:8642/2025/home/7\">league web site</a> "
            "soon after the NFL games are complete...");
}

TEST(DisclaimerTest, AServerLabelCannotBreakTheMarkup) {
  // With a default ServerConfig the quote and angle brackets come out as &quot;, &gt; and &lt;, so
  // no raw script tag appears anywhere in the result.
  std::string html = DisclaimerHtml(base::ServerConfig(), "x.y\"><script>", 2025, "1");
  EXPECT_NE(html.find("http://x.y&quot;&gt;&lt;script&gt;/2025/home/1"), std::string::npos);
  EXPECT_EQ(html.find("<script>"), std::string::npos);
}

}  // namespace
}  // namespace scrimlet::views
