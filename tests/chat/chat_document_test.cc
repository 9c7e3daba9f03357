/*
 * Tests ReadChatDocument and ReadChatFile, which turn a league chat XML reply into ChatMessage
 * values. The messages are the root's direct children in document order, with to, franchise_id,
 * message and posted read from attributes. Text ends in Windows-1252 on one line. At most
 * kMaxChatMessages are kept. A broken or hostile document fails and leaves the caller's list as it
 * was, and ReadChatFile deletes its file whether or not the read succeeded.
 */
#include "chat/chat_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/files.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace scrimlet::chat {
namespace {

// Newest first, as the league host sends it: a private message, the
// commissioner without a franchise, and attributes that are no numbers.
const char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<chat league_id=\"10001\">\r\n"
    "<message to=\"0\" franchise_id=\"3\" message=\"Monday night &lt;b&gt;comeback&lt;/b&gt;\""
    " posted=\"09/08/2025 08:11:09 PM\"/>\r\n"
    "<message to=\"3\" franchise_id=\"1\" message=\"Trade offer sent\""
    " posted=\"09/07/2025 03:05:44 PM\"/>\r\n"
    "<message message=\"Welcome!\" posted=\"09/01/2025 09:15:00 AM\"><note to=\"7\"/></message>\r\n"
    "<message to=\"x\" franchise_id=\" 12\" extra=\"y\" message=\"caf\xC3\xA9\"/>\r\n"
    "</chat>\r\n";

// Element names are not checked; any direct child of the root is a message. A number that does not
// parse ("x") reads 0, a leading space (" 12") still reads 12, and an unknown attribute is
// ignored. Entities in the message are decoded.
TEST(ChatDocumentTest, ReadsTheRootsChildrenInOrder) {
  std::vector<ChatMessage> messages;
  ASSERT_TRUE(ReadChatDocument(kDocument, messages).ok());
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0].to, 0);
  EXPECT_EQ(messages[0].franchise_id, 3);
  EXPECT_EQ(messages[0].message, "Monday night <b>comeback</b>");
  EXPECT_EQ(messages[0].posted, "09/08/2025 08:11:09 PM");
  EXPECT_EQ(messages[1].to, 3);
  EXPECT_EQ(messages[1].franchise_id, 1);
  // Missing attributes read 0 and empty; a grandchild is no message.
  EXPECT_EQ(messages[2].to, 0);
  EXPECT_EQ(messages[2].franchise_id, 0);
  EXPECT_EQ(messages[2].message, "Welcome!");
  EXPECT_EQ(messages[3].to, 0);
  EXPECT_EQ(messages[3].franchise_id, 12);
  EXPECT_EQ(messages[3].message, "caf\xE9");  // Windows-1252
  EXPECT_EQ(messages[3].posted, "");
}

// A character with no Windows-1252 form becomes '?'. Line feed, carriage return and tab each
// become a space.
TEST(ChatDocumentTest, EncodingsEndInWindows1252OnOneLine) {
  struct Case {
    const char* name;
    std::string xml;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"windows-1252 declared",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?><c><m message=\"\x80 5 caf\xE9\"/></c>",
       "\x80 5 caf\xE9"},
      {"latin-1 declared",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><c><m message=\"caf\xE9\"/></c>", "caf\xE9"},
      {"no Windows-1252 character", "<c><m message=\"\xE2\x9C\x93 ok\"/></c>", "? ok"},
      {"line breaks and tabs", "<c><m message=\"a&#10;b&#13;c&#9;d\"/></c>", "a b c d"},
  };
  for (const Case& c : cases) {
    std::vector<ChatMessage> messages;
    ASSERT_TRUE(ReadChatDocument(c.xml, messages).ok()) << c.name;
    ASSERT_EQ(messages.size(), 1u) << c.name;
    EXPECT_EQ(messages[0].message, c.message) << c.name;
  }
}

// With kMaxChatMessages + 5 children, the first kMaxChatMessages in document order are kept, which
// are the newest because the host lists newest first. The last one kept has franchise_id
// kMaxChatMessages - 1.
TEST(ChatDocumentTest, KeepsTheNewestMessagesOfALongChat) {
  std::string xml = "<chat>";
  for (size_t i = 0; i < kMaxChatMessages + 5; ++i) {
    xml += "<m franchise_id=\"" + std::to_string(i) + "\"/>";
  }
  xml += "</chat>";
  std::vector<ChatMessage> messages;
  ASSERT_TRUE(ReadChatDocument(xml, messages).ok());
  ASSERT_EQ(messages.size(), kMaxChatMessages);
  EXPECT_EQ(messages.back().franchise_id, static_cast<int>(kMaxChatMessages) - 1);
}

struct BrokenCase {
  std::string name;
  std::string xml;
};

// Gives depth nested <a> elements, so Nested(3) is <a><a><a></a></a></a>.
std::string Nested(int depth) {
  std::string xml;
  for (int i = 0; i < depth; ++i) xml += "<a>";
  for (int i = 0; i < depth; ++i) xml += "</a>";
  return xml;
}

// Appends messages of about 1 KiB each until the text passes kMaxChatDocumentBytes, then closes
// the root.
std::string Huge() {
  std::string xml = "<chat>";
  const std::string message = "<m message=\"" + std::string(1000, 'x') + "\"/>";
  while (xml.size() <= kMaxChatDocumentBytes) xml += message;
  return xml + "</chat>";
}

class BrokenChatDocumentTest : public ::testing::TestWithParam<BrokenCase> {};

// Whatever the reply, a broken one changes nothing of what was read before.
TEST_P(BrokenChatDocumentTest, FailsAndKeepsTheMessages) {
  // The list starts with one message so the test can check that a failed read leaves it untouched.
  std::vector<ChatMessage> messages = {{0, 2, "kept", "09/01/2025"}};
  EXPECT_FALSE(ReadChatDocument(GetParam().xml, messages).ok());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, "kept");
}

// Empty input, HTML, plain text, a declaration with no root, a cut document, two roots, an unknown
// encoding, entity expansion, an external entity, depth one past the limit and size past the cap
// must all fail.
INSTANTIATE_TEST_SUITE_P(
    Replies, BrokenChatDocumentTest,
    ::testing::Values(
        BrokenCase{"empty", ""},
        BrokenCase{"an html refusal", "<html><body><h1>Intruder Alert</h1><p>Log in</body></html>"},
        BrokenCase{"plain text", "Intruder Alert\r\n"},
        BrokenCase{"declaration only", "<?xml version=\"1.0\"?>\r\n<!-- no chat -->\r\n"},
        BrokenCase{"cut in the middle", std::string(kDocument).substr(0, 200)},
        BrokenCase{"two roots", "<chat/><chat/>"},
        BrokenCase{"unknown encoding", "<?xml version=\"1.0\" encoding=\"x-klingon\"?><c/>"},
        BrokenCase{"entity expansion",
                   "<?xml version=\"1.0\"?><!DOCTYPE c [<!ENTITY a \"aaaaaaaaaa\">"
                   "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><c><m message=\"&b;\"/></c>"},
        BrokenCase{"external entity",
                   "<?xml version=\"1.0\"?><!DOCTYPE c [<!ENTITY e SYSTEM \"/etc/passwd\">]>"
                   "<c><m message=\"&e;\"/></c>"},
        BrokenCase{"nested too deeply", Nested(kMaxChatDepth + 1)},
        BrokenCase{"larger than the cap", Huge()}),
    testing_support::CaseName());

TEST(ChatDocumentTest, NestingUpToTheLimitIsAChat) {
  std::vector<ChatMessage> messages;
  // At exactly kMaxChatDepth the outer <a> is the root and its one child <a> is one message.
  EXPECT_TRUE(ReadChatDocument(Nested(kMaxChatDepth), messages).ok());
  EXPECT_EQ(messages.size(), 1u);
}

// Every case, good or bad, must leave no file behind. Reading again once the file is gone fails.
TEST(ChatFileTest, TheFileIsGoneAfterReadingWhateverItHeld) {
  testing_support::TempDir dir;
  const std::string path = dir.File("vrl-chat.xml");
  struct Case {
    const char* name;
    std::string contents;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"a chat", kDocument, true},
      {"no XML", "Intruder Alert", false},
      {"too large", Huge(), false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(base::WriteFileAtomically(path, c.contents).ok());
    std::vector<ChatMessage> messages;
    EXPECT_EQ(ReadChatFile(path, messages).ok(), c.ok) << c.name;
    EXPECT_FALSE(base::FileExists(path)) << c.name;
  }
  std::vector<ChatMessage> messages;
  EXPECT_FALSE(ReadChatFile(path, messages).ok());
}

}  // namespace
}  // namespace scrimlet::chat
