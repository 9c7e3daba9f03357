/*
 * Exercises the league chat through UpdateChat, PostChatMessage, SelectFranchise and ChangeOption,
 * with the network, prompts, sound, status bar and clock supplied as fakes by ProgramFixture.
 * Every test starts from ShowChat's state: league 10001, the owner on franchise 2 and the Chat
 * page shown and on. The chat XML served to it is built by Document from Message rows. A read hits
 * kDocumentUrl and fills chat_grid. A post logs in through kLoginBase when no cookie is held,
 * sends to kPostBase and on success reads the chat back, and the tests check the grid, beeps,
 * cookie, requests and what reaches the user or the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/files.h"
#include "base/text.h"
#include "support/program_fixture.h"
#include "views/grid_model.h"

namespace scrimlet::app {
namespace {

using testing_support::ProgramFixture;

// Every read in these tests is expected at this address, which is built from league_id 10001 as
// ShowChat sets it.
const char kDocumentUrl[] = "http://srv:1/dynamic2025/10001_chat.xml";
// The password is appended form-encoded: the answer "p w&" is sent as "p+w%26".
const char kLoginBase[] = "http://srv:1/2025/login?L=10001&FRANCHISE_ID=0002&PASSWORD=";
// The message is appended form-encoded: "ab !" followed by the byte 0xE9 is sent as "ab+%21%E9".
const char kPostBase[] = "http://srv:1/2025/chat_save?L=10001&MESSAGE=";
// A post answered with this body ends as kRefused, shows the invalid-password error and drops the
// held cookie.
const char kRefusal[] = "<html><body><h1>Intruder Alert</h1></body></html>\r\n";

// One message element, where to 0 addresses everyone. Text and posted go into the XML as given, so
// callers escape any markup themselves.
struct Message {
  int to;
  int franchise;
  std::string text;
  std::string posted;
};

// Writes the rows in the order given, with CRLF line ends. The tests list the newest row first,
// and grid row 1 then shows the first row that reaches the grid.
std::string Document(const std::vector<Message>& messages) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<chat>\r\n";
  for (const Message& m : messages) {
    xml += "<message to=\"" + std::to_string(m.to) + "\" franchise_id=\"" +
           std::to_string(m.franchise) + "\" message=\"" + m.text + "\" posted=\"" + m.posted +
           "\"/>\r\n";
  }
  return xml + "</chat>\r\n";
}

// With franchise 2 as owner, only the two rows sent to 0 reach the grid. Text(0, 1) is Colts for
// franchise 3 and Text(0, 2) is Commissioner for franchise 0. RowCount is 3 with row 0 not a
// message, so Text takes the column first.
const std::vector<Message> kChat = {
    {0, 3, "Monday night comeback", "09/08/2025 08:11:09 PM"},
    {3, 1, "Trade offer sent", "09/07/2025 03:05:44 PM"},
    {0, 0, "Welcome!", "09/01/2025 09:15:00 AM"},
};

// League 10001 loaded with the owner on franchise 2, "Bears", and the Chat
// page shown with the chat on.
void ShowChat(Program& program) {
  program.session.league.settings.league_loaded = true;
  program.session.league.settings.league_id = "10001";
  program.session.league.settings.my_franchise = 2;
  // Entry 0 is the placeholder, so index 2 is Bears, matching my_franchise 2; the password prompt
  // names this entry.
  program.screen.franchise_selector = {{"(Select Franchise)", "Aces", "Bears", "Colts"}, 2};
  program.options.enable_league_chat = true;
  program.screen.active_page = kChatPage;
  program.screen.page_visible[kChatPage] = true;
  // Cleared so each case of the first test starts idle; when true, UpdateChat refuses without
  // making a request.
  program.chat.busy = false;
}

class ChatTest : public ::testing::Test {
 protected:
  // Each test starts on the shown, enabled Chat page and changes that state itself.
  ChatTest() { ShowChat(f.program); }

  views::GridModel& Grid() { return f.program.screen.chat_grid; }
  const std::vector<platform::FakeHttpClient::Request>& Requests() {
    return f.chat_http.requests();
  }
  // No test expects the chat to be saved here: reads, good or broken, leave no such file.
  std::string ChatFile() { return f.program.folders.HomeFile("vrl-chat.xml"); }
  // The result is read right after PostChatMessage returns, so these tests need the callback to
  // have run by then. "no outcome" is what remains if it never ran.
  ChatPostResult PostResult(const std::string& text) {
    ChatPostResult result;
    result.reason = "no outcome";
    PostChatMessage(f.program, f.platform, text,
                    [&result](const ChatPostResult& posted) { result = posted; });
    return result;
  }
  ChatPostOutcome Post(const std::string& text) { return PostResult(text).outcome; }

  ProgramFixture f;
};

TEST_F(ChatTest, ReadsOnlyWhileTheChatPageIsShownAndOn) {
  f.chat_http.SetReply(kDocumentUrl, Document(kChat));
  struct Case {
    const char* name;
    std::function<void(Program&)> change;
  };
  const std::vector<Case> cases = {
      {"another page", [](Program& p) { p.screen.active_page = kFantasyGamesPage; }},
      {"the chat off", [](Program& p) { p.options.enable_league_chat = false; }},
      {"no league", [](Program& p) { p.session.league.settings.league_loaded = false; }},
      {"a chat request under way", [](Program& p) { p.chat.busy = true; }},
  };
  // Each case breaks one condition and expects a failed read with no request and an empty grid.
  // ShowChat then puts every condition back before the next case.
  for (const Case& c : cases) {
    c.change(f.program);
    EXPECT_FALSE(UpdateChat(f.program, f.platform).ok()) << c.name;
    EXPECT_TRUE(Requests().empty()) << c.name;
    EXPECT_EQ(Grid().RowCount(), 0) << c.name;
    ShowChat(f.program);
  }
  // With all conditions met, exactly one read is made. It leaves no chat file and clears both the
  // chat's busy flag and the fixture's busy count.
  ASSERT_TRUE(UpdateChat(f.program, f.platform).ok());
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Requests()[0].url, kDocumentUrl);
  EXPECT_FALSE(base::FileExists(ChatFile()));
  EXPECT_FALSE(f.program.chat.busy);
  EXPECT_EQ(f.busy.count(), 0);
}

TEST_F(ChatTest, TheGridShowsTheMessagesForEveryone) {
  f.chat_http.SetReply(kDocumentUrl, Document(kChat));
  ASSERT_TRUE(UpdateChat(f.program, f.platform).ok());
  ASSERT_EQ(Grid().RowCount(), 3);
  EXPECT_EQ(Grid().Text(0, 1), "Colts");
  EXPECT_EQ(Grid().Text(1, 1), "Monday night comeback");
  EXPECT_EQ(Grid().Text(0, 2), "Commissioner");
  EXPECT_TRUE(Grid().At(0, 2).bold);
  EXPECT_EQ(Grid().Text(2, 2), "09/01/2025 09:15:00 AM");
}

TEST_F(ChatTest, ANewNewestMessageBeepsOnce) {
  f.chat_http.SetReply(kDocumentUrl, Document(kChat));
  ASSERT_TRUE(UpdateChat(f.program, f.platform).ok());
  // Only later counts relative to this one matter, whatever the first load did.
  const int first = f.sound.beeps;

  // The same chat again, and with a newer message for one franchise only.
  ASSERT_TRUE(UpdateChat(f.program, f.platform).ok());
  std::vector<Message> chat = kChat;
  // This row is newer than every other but is sent to franchise 2 alone, so the count must stay as
  // it was.
  chat.insert(chat.begin(), {2, 3, "psst", "09/09/2025 07:00:00 AM"});
  f.chat_http.SetReply(kDocumentUrl, Document(chat));
  ASSERT_TRUE(UpdateChat(f.program, f.platform).ok());
  EXPECT_EQ(f.sound.beeps, first);

  // A newer row sent to everyone beeps once and becomes grid row 1.
  chat.insert(chat.begin(), {0, 1, "Touchdown!", "09/09/2025 07:01:00 AM"});
  f.chat_http.SetReply(kDocumentUrl, Document(chat));
  ASSERT_TRUE(UpdateChat(f.program, f.platform).ok());
  EXPECT_EQ(f.sound.beeps, first + 1);
  EXPECT_EQ(Grid().Text(1, 1), "Touchdown!");
  // The same newest row read again must not beep a second time.
  ASSERT_TRUE(UpdateChat(f.program, f.platform).ok());
  EXPECT_EQ(f.sound.beeps, first + 1);
}

TEST_F(ChatTest, AFailedOrBrokenReplyLeavesTheGridAsItWas) {
  f.chat_http.SetReply(kDocumentUrl, Document(kChat));
  ASSERT_TRUE(UpdateChat(f.program, f.platform).ok());
  const std::string shown = Grid().Text(1, 1);
  const int beeps = f.sound.beeps;
  struct Case {
    const char* name;
    std::function<void(platform::FakeHttpClient&)> reply;
    // Whether the read waits 100 on the fake clock. It does after a connection failure or a 404,
    // and does not after a reply that arrived but is no usable chat.
    bool slept;
  };
  const std::vector<Case> cases = {
      {"no connection", [](auto& http) { http.SetFailure(kDocumentUrl, "Connection refused"); },
       true},
      {"not found", [](auto& http) { http.SetReply(kDocumentUrl, "No such league", 404); }, true},
      {"no XML", [](auto& http) { http.SetReply(kDocumentUrl, "Intruder Alert\r\n"); }, false},
      {"no root element",
       [](auto& http) { http.SetReply(kDocumentUrl, "<?xml version=\"1.0\"?>"); }, false},
      {"cut short", [](auto& http) { http.SetReply(kDocumentUrl, Document(kChat).substr(0, 90)); },
       false},
  };
  for (const Case& c : cases) {
    // Sleeps are cleared per case so each case sees only its own wait.
    f.clock.sleeps.clear();
    c.reply(f.chat_http);
    EXPECT_FALSE(UpdateChat(f.program, f.platform).ok()) << c.name;
    // The three rows of the good read stay, as do the shown text and the beep count.
    EXPECT_EQ(Grid().RowCount(), 3) << c.name;
    EXPECT_EQ(Grid().Text(1, 1), shown) << c.name;
    EXPECT_EQ(f.sound.beeps, beeps) << c.name;
    EXPECT_FALSE(base::FileExists(ChatFile())) << c.name;
    EXPECT_EQ(f.clock.sleeps, c.slept ? std::vector<int>{100} : std::vector<int>{}) << c.name;
  }
}

TEST_F(ChatTest, AnotherLeaguesChatDoesNotStayOnScreen) {
  f.chat_http.SetReply(kDocumentUrl, Document(kChat));
  ASSERT_TRUE(UpdateChat(f.program, f.platform).ok());
  // Switching league after a good read makes the read for 10002 fail. The grid and held messages
  // are emptied rather than left showing league 10001's chat.
  f.program.session.league.settings.league_id = "10002";
  EXPECT_FALSE(UpdateChat(f.program, f.platform).ok());
  EXPECT_EQ(Grid().RowCount(), 0);
  EXPECT_TRUE(f.program.chat.messages.empty());
}

TEST_F(ChatTest, AMessageHoldingMarkupShowsAsItsText) {
  const std::string text =
      "<font color=\"clRed\">red</font> <b>bold</b> <a href=\"http://x\">link</a> "
      "<img src='http://evil.example/smilies/smile.gif' alt=':-)'/> "
      "<img src='http://srv:1/smilies/wink.gif' alt=';-)'/>";
  // Escapes <, > and " as an XML attribute needs, so parsing gives back the raw markup as the
  // message text.
  std::string escaped;
  for (char c : text) {
    escaped += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : std::string(1, c);
  }
  f.chat_http.SetReply(kDocumentUrl, Document({{0, 1, escaped, "09/09/2025"}}));
  ASSERT_TRUE(UpdateChat(f.program, f.platform).ok());
  const std::string cell = Grid().Text(1, 1);
  // The one tag in the cell is our own picture of the host's smiley.
  EXPECT_EQ(base::ReplaceAll(cell, "<IMG src=\"wink.gif\">", "").find('<'), std::string::npos)
      << cell;
  // The picture stands for the smiley whose source is on the league host; the image from another
  // host stays text.
  EXPECT_NE(cell.find("<IMG src=\"wink.gif\">"), std::string::npos);
  // With the picture turned back into its alt text, the cell's plain text equals the message with
  // that one image replaced by ";-)". So every other tag shows as written.
  EXPECT_EQ(views::PlainText(base::ReplaceAll(cell, "<IMG src=\"wink.gif\">", ";-)")),
            base::ReplaceAll(text, "<img src='http://srv:1/smilies/wink.gif' alt=';-)'/>", ";-)"));
}

TEST_F(ChatTest, TheFirstPostLogsInAndLaterPostsSendTheCookie) {
  // The answer holds a space and an ampersand to show that the login address form-encodes the
  // password.
  f.prompts.passwords = {"p w&"};
  // The tests expect the held cookie to be the name=value pair ending in ";", without the Path
  // attribute.
  f.chat_http.SetReply(std::string(kLoginBase) + "p+w%26", "Logged in\r\n", 200,
                       {"Content-Type: text/plain", "Set-Cookie: SCRIMLET_CHAT=tok; Path=/"});
  f.chat_http.SetReply(std::string(kPostBase) + "ab+%21%E9", "Message saved\r\n");
  f.chat_http.SetReply(std::string(kPostBase) + "again", "Message saved\r\n");
  f.chat_http.SetReply(kDocumentUrl, Document(kChat));

  // With no cookie held, the first post asks once for the password, naming Bears. It then makes
  // three requests: login, post and read back.
  EXPECT_EQ(Post("ab !\xE9"), ChatPostOutcome::kSaved);
  EXPECT_EQ(f.prompts.questions, std::vector<std::string>{"Enter Password:|Password for Bears:"});
  EXPECT_EQ(f.program.chat_cookie, "SCRIMLET_CHAT=tok;");
  ASSERT_EQ(Requests().size(), 3u);
  // The login itself carries no cookie; the post after it does.
  EXPECT_EQ(Requests()[0].cookie, "");
  EXPECT_EQ(Requests()[1].url, std::string(kPostBase) + "ab+%21%E9");
  EXPECT_EQ(Requests()[1].cookie, "SCRIMLET_CHAT=tok;");
  // The post is read back at once.
  EXPECT_EQ(Requests()[2].url, kDocumentUrl);
  EXPECT_EQ(Grid().RowCount(), 3);

  // The second post reuses the held cookie with no new question and no login, so request 3 is the
  // post.
  EXPECT_EQ(Post("again"), ChatPostOutcome::kSaved);
  EXPECT_EQ(f.prompts.questions.size(), 1u);
  EXPECT_EQ(Requests()[3].cookie, "SCRIMLET_CHAT=tok;");
  EXPECT_TRUE(f.prompts.errors.empty());
}

TEST_F(ChatTest, ARefusedPostForgetsTheCookieAndAsksAgainNextTime) {
  // A stale cookie is held from the start.
  f.program.chat_cookie = "SCRIMLET_CHAT=old;";
  f.chat_http.SetReply(std::string(kPostBase) + "hi", kRefusal);
  f.chat_http.SetReply(kDocumentUrl, Document(kChat));

  // A refusal clears the cookie and shows the error, with neither a login nor a read back.
  EXPECT_EQ(Post("hi"), ChatPostOutcome::kRefused);
  EXPECT_EQ(f.prompts.errors,
            std::vector<std::string>{"Invalid password - unable to post chat message."});
  EXPECT_EQ(f.program.chat_cookie, "");
  ASSERT_EQ(Requests().size(), 1u);  // no login, no read
  EXPECT_EQ(Requests()[0].cookie, "SCRIMLET_CHAT=old;");

  // A wrong password: the league host answers the login without a cookie.
  f.prompts.passwords = {"wrong"};
  // A 403 with no Set-Cookie header leaves no cookie to hold.
  f.chat_http.SetReply(std::string(kLoginBase) + "wrong", "Invalid login\r\n", 403);
  // With no cookie, the post asks again and logs in but gets no cookie. It posts without one and
  // is refused, adding a second error.
  EXPECT_EQ(Post("hi"), ChatPostOutcome::kRefused);
  EXPECT_EQ(f.prompts.questions.size(), 1u);
  EXPECT_EQ(Requests().back().cookie, "");
  EXPECT_EQ(f.prompts.errors.size(), 2u);
}

TEST_F(ChatTest, CancellingThePasswordStillPostsWithoutACookie) {
  // f.prompts.passwords is left empty, so the password question goes unanswered.
  f.chat_http.SetReply(std::string(kPostBase) + "hi", kRefusal);
  EXPECT_EQ(Post("hi"), ChatPostOutcome::kRefused);
  EXPECT_EQ(f.prompts.questions.size(), 1u);
  ASSERT_EQ(Requests().size(), 1u);
  // The only request is the post; no login was tried.
  EXPECT_EQ(Requests()[0].url, std::string(kPostBase) + "hi");
  EXPECT_EQ(Requests()[0].cookie, "");
}

TEST_F(ChatTest, APostThatGotNoReplyChangesNothing) {
  f.program.chat_cookie = "SCRIMLET_CHAT=tok;";
  // No reply is set for the post, and the fake fails it with the reason "Connection refused".
  const ChatPostResult result = PostResult("hi");
  EXPECT_EQ(result.outcome, ChatPostOutcome::kFailed);
  EXPECT_EQ(result.reason, "Connection refused");
  // A failed post keeps the cookie and shows no error box; the reason goes to the status panel
  // instead.
  EXPECT_EQ(f.program.chat_cookie, "SCRIMLET_CHAT=tok;");
  EXPECT_TRUE(f.prompts.errors.empty());
  EXPECT_EQ(f.status.panels[platform::kStatusPanel], "Chat message not sent: Connection refused");
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(ChatTest, ChoosingAnotherFranchiseForgetsTheCookie) {
  f.program.chat_cookie = "SCRIMLET_CHAT=tok;";
  // Picking franchise 3 drops the cookie, so the next post asks for a password again, and makes 3
  // the owner's franchise.
  SelectFranchise(f.program, f.platform, 3);
  EXPECT_EQ(f.program.chat_cookie, "");
  EXPECT_EQ(f.program.session.league.settings.my_franchise, 3);
}

TEST_F(ChatTest, ThePasswordAndTheCookieAreNeverShownOrStored) {
  const std::string password = "hunter2";
  const std::string login = std::string(kLoginBase) + password;
  // A client that words its failure with the address it was given.
  f.chat_http.SetFailure(login, "Invalid address: " + login);
  // First round: the login fails with a reason quoting the whole login address, password included,
  // and the post fails too.
  f.chat_http.SetFailure(std::string(kPostBase) + "hi", "Connection reset by peer");
  f.prompts.passwords = {password};
  EXPECT_EQ(Post("hi"), ChatPostOutcome::kFailed);

  // Second round: the login succeeds with a cookie and the post is refused, so the cookie is held
  // and then dropped.
  f.prompts.passwords = {password};
  f.chat_http.SetReply(login, "Logged in", 200, {"Set-Cookie: SCRIMLET_CHAT=s3cr3tcookie; Path=/"});
  f.chat_http.SetReply(std::string(kPostBase) + "hi", kRefusal);
  EXPECT_EQ(Post("hi"), ChatPostOutcome::kRefused);

  // Collects everything a user could see or that stays on disk: error and info boxes, memo lines,
  // every status panel text set and each file under the home folder.
  std::vector<std::string> shown = f.prompts.errors;
  shown.insert(shown.end(), f.prompts.infos.begin(), f.prompts.infos.end());
  shown.insert(shown.end(), f.status.memo.begin(), f.status.memo.end());
  for (const auto& [panel, text] : f.status.panel_history) shown.push_back(text);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(f.home.path())) {
    if (!entry.is_regular_file()) continue;
    std::string contents;
    ASSERT_TRUE(base::ReadFile(entry.path().string(), contents).ok());
    shown.push_back(contents);
  }
  // Keeps the check from passing on nothing; at least the refusal error is here.
  ASSERT_FALSE(shown.empty());
  for (const std::string& text : shown) {
    EXPECT_EQ(text.find(password), std::string::npos) << text;
    EXPECT_EQ(text.find("s3cr3tcookie"), std::string::npos) << text;
  }
}

TEST_F(ChatTest, EnableLeagueChatShowsAndHidesTheChatTab) {
  // Turning the chat off hides the tab and moves off the Chat page.
  ChangeOption(f.program, f.platform, &Options::enable_league_chat, false);
  EXPECT_FALSE(f.program.screen.page_visible[kChatPage]);
  // Off the Chat page; with no league in the list, onto Get League.
  EXPECT_EQ(f.program.screen.active_page, kGetLeaguePage);

  // Turning it back on shows the tab but neither returns to the Chat page nor reads the chat.
  ChangeOption(f.program, f.platform, &Options::enable_league_chat, true);
  EXPECT_TRUE(f.program.screen.page_visible[kChatPage]);
  EXPECT_EQ(f.program.screen.active_page, kGetLeaguePage);
  EXPECT_TRUE(Requests().empty());
}

}  // namespace
}  // namespace scrimlet::app
