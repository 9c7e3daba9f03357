/*
 * Runs the chat command against a league file and a fake chat server. Reading fetches the league's
 * chat document and prints the messages for everyone. Posting logs in with the password from
 * SCRIMLET_CHAT_PASSWORD, sends the message with the login cookie and then reads the chat again.
 * Checks on the league and the flags happen before any request is made.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "base/files.h"
#include "cli/run_cli.h"
#include "support/program_fixture.h"

namespace scrimlet::cli {
namespace {

// The third franchise name holds a Latin-1 byte, which the printed output shows converted to
// UTF-8.
const char kLeagueFile[] =
    "[LINFO]\r\n"
    "LEAGUE_NAME Chat League\r\n"
    "FRANCHISES 3\r\n"
    "H2H YES\r\n"
    "\r\n"
    "[FRANCHISE0001]\r\n"
    "FRANCHISE_NAME Aces\r\n"
    "\r\n"
    "[FRANCHISE0002]\r\n"
    "FRANCHISE_NAME Bears\r\n"
    "\r\n"
    "[FRANCHISE0003]\r\n"
    "FRANCHISE_NAME Caf\xE9 Colts\r\n";

const char kDocumentUrl[] = "http://srv:1/dynamic2025/10001_chat.xml";
const char kLoginBase[] = "http://srv:1/2025/login?L=10001&FRANCHISE_ID=0002&PASSWORD=";
const char kPostBase[] = "http://srv:1/2025/chat_save?L=10001&MESSAGE=";

// The first message carries an escaped host smiley tag. The second is addressed to franchise 3 and
// so is not printed. The third has neither recipient nor poster and prints as the commissioner's.
const char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<chat>\r\n"
    "<message to=\"0\" franchise_id=\"3\" message=\"comeback &lt;img "
    "src='http://srv:1/smilies/cool.gif' alt='B-)'/&gt;\" posted=\"09/08/2025 08:11:09 PM\"/>\r\n"
    "<message to=\"3\" franchise_id=\"1\" message=\"Trade offer\" posted=\"09/07/2025\"/>\r\n"
    "<message message=\"Welcome!\" posted=\"09/01/2025 09:15:00 AM\"/>\r\n"
    "</chat>\r\n";

// Sets an environment variable for one test.
class ScopedEnvironment {
 public:
  // Only the pointer to the name is kept, so the name must outlive the object; the tests pass
  // string literals.
  ScopedEnvironment(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
  ~ScopedEnvironment() { ::unsetenv(name_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
};

class ChatCommandTest : public ::testing::Test {
 protected:
  // Clears the password variable first so that one set in the surrounding environment cannot reach
  // a test.
  ChatCommandTest() {
    ::unsetenv("SCRIMLET_CHAT_PASSWORD");
    EXPECT_TRUE(
        base::WriteFileAtomically(f.program.folders.HomeFile("10001.vrl"), kLeagueFile).ok());
    f.chat_http.SetReply(kDocumentUrl, kDocument);
  }

  CliOutput Run(const std::vector<std::string>& args) {
    return RunCli(f.program, f.platform, args);
  }

  testing_support::ProgramFixture f;
};

TEST_F(ChatCommandTest, PrintsTheMessagesForEveryoneWithSmileyCodes) {
  const CliOutput run = Run({"chat", "--league", "10001"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "franchise\tmessage\tposted\n"
            "Caf\xC3\xA9 Colts\tcomeback B-)\t09/08/2025 08:11:09 PM\n"
            "Commissioner\tWelcome!\t09/01/2025 09:15:00 AM\n");
  ASSERT_EQ(f.chat_http.requests().size(), 1u);
  EXPECT_FALSE(base::FileExists(f.program.folders.HomeFile("vrl-chat.xml")));
}

TEST_F(ChatCommandTest, PostsWithThePasswordFromTheEnvironment) {
  ScopedEnvironment password("SCRIMLET_CHAT_PASSWORD", "p\xC3\xA9 1");
  // The UTF-8 password is sent as Latin-1 and form-encoded, the two-byte letter as %E9 and the
  // space as +; the login reply sets the cookie.
  f.chat_http.SetReply(std::string(kLoginBase) + "p%E9+1", "Logged in\r\n", 200,
                       {"Set-Cookie: SCRIMLET_CHAT=tok; Path=/"});
  // The message is encoded the same way, with even the hyphen of :-) percent-encoded.
  f.chat_http.SetReply(std::string(kPostBase) + "caf%E9+%3A%2D%29", "Message saved\r\n");

  const CliOutput run =
      Run({"chat", "--league", "10001", "--franchise", "2", "--post", "caf\xC3\xA9 :-)"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto& requests = f.chat_http.requests();
  // The three requests are the login, the post and a second read of the chat document; the post
  // carries the cookie taken from the login.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].cookie, "SCRIMLET_CHAT=tok;");
  EXPECT_EQ(requests[2].url, kDocumentUrl);
  EXPECT_EQ(run.lines.size(), 3u);
  // With the variable set, no password is asked for.
  EXPECT_TRUE(f.prompts.questions.empty());
}

TEST_F(ChatCommandTest, AWrongPasswordPrintsTheRefusalAndFails) {
  ScopedEnvironment password("SCRIMLET_CHAT_PASSWORD", "wrong");
  // The login is refused with 403 and the post gets the refusal page, which becomes the error; no
  // cookie is kept.
  f.chat_http.SetReply(std::string(kLoginBase) + "wrong", "Invalid login\r\n", 403);
  f.chat_http.SetReply(std::string(kPostBase) + "hi",
                       "<html><body><h1>Intruder Alert</h1></body></html>");
  const CliOutput run = Run({"chat", "--league", "10001", "--franchise", "2", "--post", "hi"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "scrimlet-cli chat: Invalid password - unable to post chat message.\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(f.program.chat_cookie, "");
}

TEST_F(ChatCommandTest, SaysWhatIsMissing) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"no league file",
       {"chat", "--league", "10002"},
       "scrimlet-cli chat: no league 10002 yet: run `scrimlet-cli import --league 10002`\n"},
      {"no such franchise",
       {"chat", "--league", "10001", "--franchise", "4"},
       "scrimlet-cli chat: the league has no franchise 4\n"},
      {"nobody to post as",
       {"chat", "--league", "10001", "--post", "hi"},
       "scrimlet-cli chat: which franchise posts? give --franchise N\n"},
  };
  for (const Case& c : cases) {
    const CliOutput run = Run(c.args);
    EXPECT_EQ(run.code, 1) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
  }
  // None of these failures reached the chat server.
  EXPECT_TRUE(f.chat_http.requests().empty());

  f.chat_http.SetFailure(kDocumentUrl, "Connection refused");
  const CliOutput run = Run({"chat", "--league", "10001"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "scrimlet-cli chat: cannot read the chat: Connection refused\n");
}

}  // namespace
}  // namespace scrimlet::cli
