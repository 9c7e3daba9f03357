/*
 * Checks that ChatLines keeps only messages addressed to everyone, names each poster from a
 * franchise list whose first entry is a placeholder, and turns message text into markup. It also
 * checks that LoginCookie takes the cookie from the last Set-Cookie header and that IsRefusedPost
 * spots a refusal page.
 */
#include "chat/chat_lines.h"

#include <gtest/gtest.h>

#include "chat/chat_protocol.h"

namespace scrimlet::chat {
namespace {

// Entry 0 is the placeholder, so franchise IDs 1 to 3 index their names directly: ID 3 is "Colts".
const std::vector<std::string> kFranchiseBox = {"(Select Franchise)", "Aces", "Bears", "Colts"};

TEST(ChatLinesTest, ShowsTheMessagesForEveryoneWithTheirPosters) {
  // As the expectations show, each message gives recipient, poster franchise, text and posted
  // time; the one to franchise 2 is dropped and the other four keep their order.
  const std::vector<ChatMessage> messages = {
      {0, 3, "third", "09/08/2025 08:11:09 PM"},
      {2, 1, "only for the Bears", "09/08/2025 08:00:00 PM"},
      {0, 0, "from the commissioner", "09/07/2025"},
      {0, -4, "negative franchise", "09/07/2025"},
      {0, 9, "no such franchise", "09/06/2025"},
  };
  const std::vector<views::ChatLine> lines =
      ChatLines(messages, kFranchiseBox, "http://h/smilies/");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].franchise, "Colts");
  EXPECT_EQ(lines[0].message, "third");
  EXPECT_EQ(lines[0].posted, "09/08/2025 08:11:09 PM");
  // Franchise 0 and the negative ID -4 both show as the commissioner, while ID 9, past the end of
  // the four-entry list, shows an empty name.
  EXPECT_EQ(lines[1].franchise, "Commissioner");
  EXPECT_EQ(lines[2].franchise, "Commissioner");
  EXPECT_EQ(lines[3].franchise, "");
}

TEST(ChatLinesTest, TheMessageIsMarkupOfItsText) {
  const std::vector<views::ChatLine> lines =
      ChatLines({{0, 1, "<i>hi</i> <img src='http://h/smilies/smile.gif' alt=':-)'/>", "x"}},
                kFranchiseBox, "http://h/smilies/");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].message, "&lt;i&gt;hi&lt;/i&gt; <IMG src=\"smile.gif\">");
}

TEST(ChatProtocolTest, TheCookieIsTheLastSetCookieLinesSecondField) {
  struct Case {
    const char* name;
    std::vector<std::string> headers;
    std::string cookie;
  };
  // The cookie is the second space-separated field of the last Set-Cookie header, matched in any
  // letter case, so its semicolon stays and Path is dropped. A control byte or a non-ASCII byte
  // gives no cookie at all. The DEL literal is split so that b is not read as another hex digit of
  // the escape.
  const std::vector<Case> cases = {
      {"one cookie", {"Content-Type: text/plain", "Set-Cookie: S=abc; Path=/"}, "S=abc;"},
      {"any letter case", {"SET-COOKIE: S=abc"}, "S=abc"},
      {"the last one wins", {"set-cookie: A=1; Path=/", "Set-Cookie: B=2; Path=/"}, "B=2;"},
      {"none", {"Content-Length: 10"}, ""},
      {"no value", {"Set-Cookie:"}, ""},
      {"a character no header may carry",
       {"Set-Cookie: S=a\x7F"
        "b;"},
       ""},
      {"a byte above ASCII", {"Set-Cookie: S=caf\xE9;"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LoginCookie(c.headers), c.cookie) << c.name;
}

TEST(ChatProtocolTest, ARefusalSaysIntruderAlert) {
  EXPECT_TRUE(IsRefusedPost("<html><body><h1>Intruder Alert</h1></body></html>"));
  EXPECT_TRUE(IsRefusedPost("line one\r\nIntruder Alert!\r\n"));
  EXPECT_FALSE(IsRefusedPost("Message saved\r\n"));
  // The marker is matched case-sensitively, anywhere in the reply.
  EXPECT_FALSE(IsRefusedPost("intruder alert"));
}

}  // namespace
}  // namespace scrimlet::chat
