// The league chat of the demo server: the document at the dynamic-content
// address, login with a franchise password, and posting with the cookie.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QString>
#include <QXmlStreamReader>
#include <array>
#include <cstdio>
#include <filesystem>

#include "app/program.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/busy.h"
#include "base/date_time.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "e2e/demo_server_fixture.h"
#include "platform/libzip/libzip_reader.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "views/grid_model.h"

namespace scrimlet::e2e {
namespace {

// One message element of the chat document, with its attributes decoded; a missing attribute reads
// as 0 or as an empty string.
struct ChatMessage {
  // 0 means the message is to everyone; the first test counts any other value as a private
  // message.
  int to = 0;
  // Franchise 0 is the commissioner, as the first test and the Chat page's bold rows both treat
  // it.
  int franchise = 0;
  std::string message;  // UTF-8
  // Every stamp the server writes is expected to be exactly 22 characters long.
  std::string posted;
};

class ChatTest : public DemoServerTest {
 protected:
  // The plain base is the fixture's league host address; login requests go there, posts go to the
  // main base, and the chat document is read from the dynamic base.
  std::string PlainBase(const std::string& id) { return LeagueHostBase(id); }
  std::string MainBase(const std::string& id) {
    // The label is the plain base with its first 7 and last 5 characters dropped, so a
    // 30-character base keeps the 18 characters from index 7.
    const std::string label = PlainBase(id).substr(7, PlainBase(id).size() - 12);
    // MainBase and DynamicBase build from the same label and season and differ only in the last
    // flag.
    return base::BuildLeagueHostUrl(config_, label, 2025, true, false);
  }
  std::string DynamicBase(const std::string& id) {
    const std::string label = PlainBase(id).substr(7, PlainBase(id).size() - 12);
    return base::BuildLeagueHostUrl(config_, label, 2025, true, true);
  }

  // The root element's children, as the chat page reads them.
  std::vector<ChatMessage> ReadChat(const std::string& id, std::string* root = nullptr) {
    // The body is walked with a depth counter: depth 1 is the root element and each depth-2
    // element is one message; anything nested deeper is skipped.
    platform::HttpResponse reply = Get(base::ChatDocumentUrl(DynamicBase(id), id));
    EXPECT_EQ(reply.status_code, 200);
    QXmlStreamReader xml(QByteArray::fromStdString(reply.body));
    std::vector<ChatMessage> messages;
    int depth = 0;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement()) {
        ++depth;
        // The root's name is reported only when the caller passes a pointer for it.
        if (depth == 1 && root != nullptr) *root = xml.name().toString().toStdString();
        if (depth == 2) {
          const QXmlStreamAttributes a = xml.attributes();
          messages.push_back({a.value("to").toInt(), a.value("franchise_id").toInt(),
                              a.value("message").toString().toStdString(),
                              a.value("posted").toString().toStdString()});
        }
      } else if (xml.isEndElement()) {
        --depth;
      }
    }
    // A parse error fails the test, but the messages read before it are still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
  }

  // The password of a franchise from the demo's configuration file.
  static std::string Password(const std::string& league, int franchise) {
    // Each line of the file reads "league franchise password", with the franchise zero-padded to
    // four digits, e.g. "10001 0004 <password>". A line with more or fewer than three fields never
    // matches, and "" is returned when nothing matches.
    std::string text;
    EXPECT_TRUE(
        base::ReadFile(base::JoinPath(ServerWorkFolder(), "chat_passwords.txt"), text).ok());
    for (const std::string& line : base::SplitLines(text)) {
      const std::vector<std::string> fields = base::Split(line, ' ');
      if (fields.size() == 3 && fields[0] == league && fields[1] == base::ZeroPad(franchise, 4)) {
        return fields[2];
      }
    }
    return "";
  }

  // Logs in as the chat page does and returns the cookie it keeps.
  std::string Login(const std::string& id, int franchise, const std::string& password) {
    // Refused logins set no cookie, so the tests read "" as a refusal.
    platform::HttpResponse reply = Get(base::ChatLoginUrl(PlainBase(id), id, franchise, password));
    std::string cookie;
    for (const std::string& line : reply.header_lines) {
      // Header names are matched regardless of case. When more than one header sets a cookie, the
      // last one wins.
      if (!base::Contains(base::LowerCase(line), "set-cookie")) continue;
      std::string rest = line;
      // The first space-separated field, the header name, is dropped, and the next field is kept
      // as the cookie, so "Set-Cookie: SCRIMLET_CHAT=x; Path=/" yields "SCRIMLET_CHAT=x;".
      base::NextField(rest, ' ');
      cookie = base::NextField(rest, ' ');
    }
    return cookie;
  }

  std::string PostMessage(const std::string& id, const std::string& cookie,
                          const std::string& text) {
    // The cookie is set on the shared client for this one request and cleared afterwards, so later
    // reads and logins go without it; an empty cookie posts with no session.
    client_.SetCookie(cookie);
    platform::HttpResponse reply = Get(base::ChatPostUrl(MainBase(id), id, text));
    client_.SetCookie("");
    // A refused post still answers 200; callers detect a refusal by the "Intruder Alert" text in
    // the body.
    EXPECT_EQ(reply.status_code, 200);
    return reply.body;
  }
};

TEST_F(ChatTest, TheDocumentHoldsMessagesWithTheHostsSmileyTags) {
  std::string root;
  const std::vector<ChatMessage> messages = ReadChat("10002", &root);
  EXPECT_EQ(root, "chat");
  // At least five messages are needed before the three kinds below can all be expected.
  ASSERT_GE(messages.size(), 5u);
  bool smiley = false;
  bool private_message = false;
  bool commissioner = false;
  for (const ChatMessage& m : messages) {
    // The tag the chat page replaces by its own picture of that name.
    smiley = smiley || base::Contains(m.message, "<img src='" + config_.smiley_address +
                                                     "smile.gif' alt=':-)'/>");
    private_message = private_message || m.to != 0;
    commissioner = commissioner || m.franchise == 0;
    EXPECT_EQ(m.posted.size(), 22u) << m.posted;
  }
  EXPECT_TRUE(smiley);
  EXPECT_TRUE(private_message);
  EXPECT_TRUE(commissioner);
}

TEST_F(ChatTest, OnlyALoggedInFranchiseCanPost) {
  // A post without a cookie is refused. A wrong password and a franchise number the league does
  // not have, 40, both get no cookie.
  EXPECT_TRUE(base::Contains(PostMessage("10001", "", "hello"), "Intruder Alert"));
  EXPECT_EQ(Login("10001", 4, "wrong password"), "");
  EXPECT_EQ(Login("10001", 40, Password("10001", 4)), "");

  const std::string cookie = Login("10001", 4, Password("10001", 4));
  ASSERT_TRUE(base::StartsWith(cookie, "SCRIMLET_CHAT=")) << cookie;
  // Windows-1252 text, form encoded as the chat page sends it.
  EXPECT_FALSE(
      base::Contains(PostMessage("10001", cookie, "Touchdown & caf\xE9!"), "Intruder Alert"));
  // The newest message comes first, so front() is the post just made, stored as UTF-8.
  const std::vector<ChatMessage> messages = ReadChat("10001");
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front().franchise, 4);
  EXPECT_EQ(messages.front().to, 0);
  EXPECT_EQ(messages.front().message, base::Cp1252ToUtf8("Touchdown & caf\xE9!"));

  // The session belongs to its league.
  EXPECT_TRUE(base::Contains(PostMessage("10003", cookie, "hi"), "Intruder Alert"));
  // A cookie the server never issued is refused even on the right league.
  EXPECT_TRUE(
      base::Contains(PostMessage("10001", "SCRIMLET_CHAT=forged;", "hi"), "Intruder Alert"));
}

// The program's chat against the demo server: league 10001 imported on a
// fresh home, the owner on franchise 4, the Chat page shown with the chat
// on. The chat client follows no redirections, as the window's does.
class ChatPageTest : public ChatTest {
 protected:
  // Without transfers beside it a post has ended when the call returns.
  app::ChatPostOutcome Post(const std::string& text) {
    // This is the value returned if the callback never runs.
    app::ChatPostOutcome outcome = app::ChatPostOutcome::kFailed;
    app::PostChatMessage(program_, platform_, text, [&outcome](const app::ChatPostResult& posted) {
      outcome = posted.outcome;
    });
    return outcome;
  }
  // Members are built in declaration order: home_ comes before program_, which needs its path, and
  // every member platform_ refers to is declared before it. Reordering the fields would break
  // this. The league must be imported before franchise 4 can be selected on it.
  ChatPageTest()
      : chat_http_(ChatOptions()),
        program_(app::PrepareFolders(home_.path()), config_),
        platform_{http_, chat_http_, sound_, prompts_, status_, clock_, random_, zip_, busy_} {
    // copy_file throws if the file already exists, so the fresh home folder matters here.
    for (const auto& entry : std::filesystem::directory_iterator(ServerWorkFolder() + "/nfl")) {
      std::filesystem::copy_file(
          entry.path(), program_.folders.resource + "/" + entry.path().filename().string());
    }
    app::PrepareHeadless(program_, platform_, 1);
    program_.options.league_id = "10001";
    EXPECT_TRUE(app::ImportLeague(program_, platform_));
    app::SelectFranchise(program_, platform_, 4);
    app::SaveLeagueList(program_, platform_);
    app::ChangeOption(program_, platform_, &app::Options::enable_league_chat, true);
    app::SelectPage(program_, platform_, app::kChatPage);
  }

  static platform::HttpOptions ChatOptions() {
    platform::HttpOptions options;
    // Chat requests must not follow redirects, matching the window's chat client.
    options.follow_redirects = false;
    return options;
  }

  const views::GridModel& Grid() { return program_.screen.chat_grid; }

  struct CliRun {
    // This stays -1 when popen fails or the process did not exit normally.
    int code = -1;
    std::string output;  // standard output and error
  };
  // scrimlet-cli on this home and server, `environment` in front.
  CliRun Cli(const std::string& environment, const std::string& arguments) {
    // The shell applies the environment prefix, such as SCRIMLET_CHAT_PASSWORD=nope, to this one
    // command only. Standard error is merged into the output, and standard input is /dev/null, so
    // a password prompt reads end of input instead of waiting.
    const std::string command = environment + " " + std::string(SCRIMLET_CLI) + " --home " +
                                home_.path() + " --server " + Server().BaseUrl() + " " + arguments +
                                " 2>&1 </dev/null";
    CliRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    size_t n;
    // The output is read in 4096-byte chunks until fread returns 0 at end of file.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
      run.output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    // A process killed by a signal counts as -1, not as its signal number.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  testing_support::TempDir home_;
  platform::CurlHttpClient http_;
  platform::CurlHttpClient chat_http_;
  platform::RecordingSoundPlayer sound_;
  platform::ScriptedPrompts prompts_;
  platform::RecordingStatusSink status_;
  platform::FixedClock clock_{base::EncodeDateTime(2025, 9, 7, 14, 0)};
  platform::ScriptedRandom random_;
  platform::LibzipReader zip_;
  base::BusyCounter busy_;
  app::Program program_;
  platform::Platform platform_;
};

TEST_F(ChatPageTest, TheChatTabShowsTheLeaguesChat) {
  ASSERT_GE(Grid().RowCount(), 5);
  // Row 0 is the header; the messages start at row 1.
  EXPECT_EQ(Grid().Text(0, 0), "Franchise");
  bool smiley = false;
  for (int row = 1; row < Grid().RowCount(); ++row) {
    const std::string franchise = views::PlainText(Grid().Text(0, row));
    const std::string message = Grid().Text(1, row);
    // That message is addressed to franchise 3 only, so franchise 4 must not see it.
    EXPECT_NE(message, "Trade offer sent, check your inbox.");  // to franchise 3 only
    // Exactly the commissioner's rows are bold.
    EXPECT_EQ(Grid().At(0, row).bold, franchise == "Commissioner");
    // The page replaces the server's smiley tag with its own local picture.
    smiley = smiley || base::Contains(message, "<IMG src=\"smile.gif\">");
    // Once the smiley's opening is removed, any '<' left would be markup that the message brought
    // in.
    EXPECT_EQ(base::ReplaceAll(message, "<IMG src=\"", "").find('<'), std::string::npos);
  }
  EXPECT_TRUE(smiley);
  // The chat is shown without the program saving a copy of the document in the home folder.
  EXPECT_FALSE(base::FileExists(program_.folders.HomeFile("vrl-chat.xml")));
}

TEST_F(ChatPageTest, APostWithTheFranchisesPasswordIsReadBack) {
  // A wrong password: refused, and the next post asks again.
  prompts_.passwords = {"not the password"};
  // The password the prompt returns is wrong, so no session is made.
  EXPECT_EQ(Post("hi"), app::ChatPostOutcome::kRefused);
  EXPECT_EQ(prompts_.errors,
            std::vector<std::string>{"Invalid password - unable to post chat message."});
  EXPECT_EQ(program_.chat_cookie, "");

  prompts_.passwords = {Password("10001", 4)};
  const std::string text = "Touchdown & caf\xE9 <b>now</b> :-)";
  ASSERT_EQ(Post(text), app::ChatPostOutcome::kSaved);
  // One question for each post: the refused post kept no cookie, so the second post asked for the
  // password again.
  EXPECT_EQ(prompts_.questions.size(), 2u);
  EXPECT_TRUE(base::StartsWith(program_.chat_cookie, "SCRIMLET_CHAT=")) << program_.chat_cookie;
  // Newest first, from the owner's franchise, highlighted, shown as typed.
  const std::string owner = program_.screen.franchise_selector.items[4];
  // The selector's items are indexed by franchise number, so item 4 is the owner's franchise name.
  EXPECT_EQ(views::PlainText(Grid().Text(0, 1)), owner);
  EXPECT_TRUE(Grid().At(0, 1).background == views::colours::kTooltip);
  // The text shows up literally, including "<b>now</b>" and ":-)".
  EXPECT_EQ(views::PlainText(Grid().Text(1, 1)), text);

  // The command line prints it; a wrong password there is refused too.
  const CliRun read = Cli("", "chat --league 10001");
  EXPECT_EQ(read.code, 0) << read.output;
  EXPECT_TRUE(base::Contains(read.output, base::Cp1252ToUtf8(text))) << read.output;
  const CliRun refused =
      Cli("SCRIMLET_CHAT_PASSWORD=nope", "chat --league 10001 --franchise 4 --post hello");
  // The command exits with 1 when the password is refused.
  EXPECT_EQ(refused.code, 1);
  EXPECT_TRUE(base::Contains(refused.output, "Invalid password - unable to post chat message."))
      << refused.output;
  // The password is put in single quotes so that the shell passes it through unchanged.
  const CliRun posted = Cli("SCRIMLET_CHAT_PASSWORD='" + Password("10001", 2) + "'",
                            "chat --league 10001 --franchise 2 --post 'from the terminal'");
  EXPECT_EQ(posted.code, 0) << posted.output;
  const std::vector<std::string> lines = base::SplitLines(posted.output);
  ASSERT_GE(lines.size(), 2u);
  // The line after the first is the newest message: franchise 2's name in UTF-8, a tab, the text
  // and a tab.
  EXPECT_TRUE(base::StartsWith(
      lines[1],
      base::Cp1252ToUtf8(program_.screen.franchise_selector.items[2]) + "\tfrom the terminal\t"))
      << posted.output;
}

}  // namespace
}  // namespace scrimlet::e2e
