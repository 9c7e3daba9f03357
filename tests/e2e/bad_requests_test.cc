// Requests the demo server must refuse with a 4xx reply, and never crash
// on; and what its request log may show.

#include <gtest/gtest.h>

#include "demo_server.h"
#include "e2e/demo_server_fixture.h"

namespace scrimlet::e2e {
namespace {

// Each row names one request the demo server must turn away: the HTTP method, the path with its
// query, and the status it must answer with.
struct BadRequest {
  // Used as the test's reported name, so each row needs a different one made only of letters,
  // digits and underscores, as googletest requires of parameter names.
  const char* name;
  const char* method;
  const char* path;
  int status;
};

// Each row runs as its own test on the server that DemoServerTest provides.
class BadRequestTest : public DemoServerTest, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(BadRequestTest, IsRefused) {
  const BadRequest& r = GetParam();
  // Only "GET" is sent with Get; any other method, such as "POST", goes through Post with an empty
  // body.
  platform::HttpResponse reply =
      std::string(r.method) == "GET" ? Get(Url(r.path)) : Post(Url(r.path), "");
  EXPECT_EQ(reply.status_code, r.status);
}

// The name generator reports each case by its row's name, for example
// DemoServer/BadRequestTest.IsRefused/AdvanceTooFar, rather than by its index.
INSTANTIATE_TEST_SUITE_P(
    DemoServer, BadRequestTest,
    ::testing::Values(BadRequest{"UnknownPath", "GET", "/index.html", 404},
                      BadRequest{"OtherSeason", "POST", "/2024/download", 404},
                      BadRequest{"PackageOfWeek0", "GET", "/scrimlet/scrimlet00.zip", 404},
                      BadRequest{"PackageOfWeek23", "GET", "/scrimlet/scrimlet23.zip", 404},
                      BadRequest{"PackageOfThreeDigits", "GET", "/scrimlet/scrimlet101.zip", 404},
                      BadRequest{"PackageOfLetters", "GET", "/scrimlet/scrimletAB.zip", 404},
                      BadRequest{"ArchiveNotPublished", "GET", "/files/nfl/nfl/depth2005.f-0", 404},
                      BadRequest{"ArchiveWithPath", "GET", "/files/nfl/nfl/..%2Fplay2005.f-0", 404},
                      BadRequest{"ClipWithPath", "GET", "/sounds/tenor/..%2F..%2Fpasswd.wav", 404},
                      BadRequest{"ClipOfUnknownVoice", "GET", "/sounds/bass/100.wav", 404},
                      BadRequest{"ClipOfUnknownWord", "GET", "/sounds/tenor/xyzzy.wav", 404},
                      BadRequest{"ChatOfUnknownLeague", "GET", "/dynamic2025/99999_chat.xml", 404},
                      BadRequest{"LoginWithoutPassword", "GET",
                                 "/2025/login?L=10001&FRANCHISE_ID=0001", 400},
                      BadRequest{"LoginWithBadLeague", "GET",
                                 "/2025/login?L=..&FRANCHISE_ID=0001&PASSWORD=x", 400},
                      BadRequest{"LoginOfUnknownFranchise", "GET",
                                 "/2025/login?L=10001&FRANCHISE_ID=0099&PASSWORD=x", 403},
                      BadRequest{"PostWithoutLeague", "GET", "/2025/chat_save?MESSAGE=hi", 400},
                      BadRequest{"PostWithoutMessage", "GET", "/2025/chat_save?L=10001", 400},
                      BadRequest{"AdvanceWithoutSeconds", "POST", "/demo/advance", 400},
                      BadRequest{"AdvanceByText", "POST", "/demo/advance?seconds=abc", 400},
                      BadRequest{"AdvanceBackwards", "POST", "/demo/advance?seconds=-5", 400},
                      BadRequest{"AdvanceTooFar", "POST", "/demo/advance?seconds=99999999999", 400},
                      BadRequest{"ResetByGet", "GET", "/demo/reset", 404}),
    [](const ::testing::TestParamInfo<BadRequest>& row) { return row.param.name; });

TEST_F(DemoServerTest, OversizedBodiesAreRefused) {
  // The body is the form prefix plus 70 * 1024 = 71680 bytes of 'a', which the server must refuse
  // as too large rather than read.
  EXPECT_EQ(
      Post(Url("/2025/download"), "LEAGUE_ID=10001&X=" + std::string(70 * 1024, 'a')).status_code,
      413);
  // The server still answers.
  EXPECT_EQ(Get(Url("/scrimlet/scrimlet.txt")).status_code, 200);
}

// The expected line lists the keys in alphabetical order (FRANCHISE_ID, L, PASSWORD), not in the
// order they were given.
TEST(RequestLogTest, PasswordsAreMaskedAndARequestStaysOneLine) {
  const std::string line = demo::LoggedTarget(
      "/2025/login", {{"L", "10001"}, {"FRANCHISE_ID", "0001"}, {"PASSWORD", "falcon7422"}});
  EXPECT_EQ(line, "/2025/login?FRANCHISE_ID=0001&L=10001&PASSWORD=***");
  // A key that only ends in PASSWORD, here LEAGUE_PASSWORD, is masked as well.
  EXPECT_EQ(demo::LoggedTarget("/2025/download", {{"LEAGUE_PASSWORD", "x"}}),
            "/2025/download?LEAGUE_PASSWORD=***");
  // CR and LF become %0D%0A, so a message cannot start a second log line; the spaces and other
  // characters stay as given.
  EXPECT_EQ(demo::LoggedTarget("/2025/chat_save", {{"MESSAGE", "a\r\nGET /x 200"}}),
            "/2025/chat_save?MESSAGE=a%0D%0AGET /x 200");
}

}  // namespace
}  // namespace scrimlet::e2e
