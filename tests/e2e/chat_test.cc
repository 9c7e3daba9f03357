// The league chat of the demo server: the document at the dynamic-content
// address, login with a franchise password, and posting with the cookie.

#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "e2e/demo_server_fixture.h"

namespace scrimlet::e2e {
namespace {

struct ChatMessage {
  int to = 0;
  int franchise = 0;
  std::string message;  // UTF-8
  std::string posted;
};

class ChatTest : public DemoServerTest {
 protected:
  std::string PlainBase(const std::string& id) { return LeagueHostBase(id); }
  std::string MainBase(const std::string& id) {
    const std::string label = PlainBase(id).substr(7, PlainBase(id).size() - 12);
    return base::BuildLeagueHostUrl(config_, label, 2025, true, false);
  }
  std::string DynamicBase(const std::string& id) {
    const std::string label = PlainBase(id).substr(7, PlainBase(id).size() - 12);
    return base::BuildLeagueHostUrl(config_, label, 2025, true, true);
  }

  // The root element's children, as the chat page reads them.
  std::vector<ChatMessage> ReadChat(const std::string& id, std::string* root = nullptr) {
    platform::HttpResponse reply = Get(base::ChatDocumentUrl(DynamicBase(id), id));
    EXPECT_EQ(reply.status_code, 200);
    QXmlStreamReader xml(QByteArray::fromStdString(reply.body));
    std::vector<ChatMessage> messages;
    int depth = 0;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement()) {
        ++depth;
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
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
  }

  // The password of a franchise from the demo's configuration file.
  static std::string Password(const std::string& league, int franchise) {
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
    platform::HttpResponse reply = Get(base::ChatLoginUrl(PlainBase(id), id, franchise, password));
    std::string cookie;
    for (const std::string& line : reply.header_lines) {
      if (!base::Contains(base::LowerCase(line), "set-cookie")) continue;
      std::string rest = line;
      base::NextField(rest, ' ');
      cookie = base::NextField(rest, ' ');
    }
    return cookie;
  }

  std::string PostMessage(const std::string& id, const std::string& cookie,
                          const std::string& text) {
    client_.SetCookie(cookie);
    platform::HttpResponse reply = Get(base::ChatPostUrl(MainBase(id), id, text));
    client_.SetCookie("");
    EXPECT_EQ(reply.status_code, 200);
    return reply.body;
  }
};

TEST_F(ChatTest, TheDocumentHoldsMessagesWithTheHostsSmileyTags) {
  std::string root;
  const std::vector<ChatMessage> messages = ReadChat("10002", &root);
  EXPECT_EQ(root, "chat");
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
  EXPECT_TRUE(base::Contains(PostMessage("10001", "", "hello"), "Intruder Alert"));
  EXPECT_EQ(Login("10001", 4, "wrong password"), "");
  EXPECT_EQ(Login("10001", 40, Password("10001", 4)), "");

  const std::string cookie = Login("10001", 4, Password("10001", 4));
  ASSERT_TRUE(base::StartsWith(cookie, "SCRIMLET_CHAT=")) << cookie;
  // Windows-1252 text, form encoded as the chat page sends it.
  EXPECT_FALSE(
      base::Contains(PostMessage("10001", cookie, "Touchdown & caf\xE9!"), "Intruder Alert"));
  const std::vector<ChatMessage> messages = ReadChat("10001");
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front().franchise, 4);
  EXPECT_EQ(messages.front().to, 0);
  EXPECT_EQ(messages.front().message, base::Cp1252ToUtf8("Touchdown & caf\xE9!"));

  // The session belongs to its league.
  EXPECT_TRUE(base::Contains(PostMessage("10003", cookie, "hi"), "Intruder Alert"));
  EXPECT_TRUE(
      base::Contains(PostMessage("10001", "SCRIMLET_CHAT=forged;", "hi"), "Intruder Alert"));
}

}  // namespace
}  // namespace scrimlet::e2e
