/*
 * Checks the smiley handling of chat text: HostSmileyTag builds the picture tag the host writes
 * for a smiley from the smilies address, its name and its typed code, and MessageMarkup and
 * MessageWithCodes must recognise only tags built exactly that way. MessageMarkup escapes all
 * other text and swaps each such tag for a short local picture tag, while MessageWithCodes swaps
 * it for the typed code and leaves everything else untouched.
 */
#include "chat/smileys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/grid_model.h"

namespace scrimlet::chat {
namespace {

const char kAddress[] = "http://127.0.0.1:8642/smilies/";

// Builds the host's tag for the smiley of that name; an unknown name gives an empty string, which
// would leave a case testing plain text only.
std::string Tag(std::string_view name) {
  for (const Smiley& smiley : kSmileys) {
    if (smiley.name == name) return HostSmileyTag(kAddress, smiley);
  }
  return "";
}

TEST(SmileysTest, TheHostsTagIsMadeOfAddressNameAndCode) {
  EXPECT_EQ(Tag("smile"), "<img src='http://127.0.0.1:8642/smilies/smile.gif' alt=':-)'/>");
  // The typed code is escaped inside the alt attribute, so <_< appears as &lt;_&lt;.
  EXPECT_EQ(Tag("dry"), "<img src='http://127.0.0.1:8642/smilies/dry.gif' alt='&lt;_&lt;'/>");
}

TEST(SmileysTest, EveryHostSmileyBecomesOurPictureOfItsName) {
  for (const Smiley& smiley : kSmileys) {
    const std::string message = "a " + HostSmileyTag(kAddress, smiley) + " b";
    EXPECT_EQ(MessageMarkup(message, kAddress),
              "a <IMG src=\"" + std::string(smiley.name) + ".gif\"> b")
        << smiley.name;
    EXPECT_EQ(MessageWithCodes(message, kAddress), "a " + std::string(smiley.typed) + " b")
        << smiley.name;
  }
}

struct Case {
  const char* name;
  std::string message;
  std::string markup;
  std::string codes;
};

TEST(SmileysTest, OnlyTheHostsSmileysBecomeMarkup) {
  // The cases show the rules: &, <, >, double and single quotes are escaped in markup; a tag with
  // another address, a wrong code or the local form typed by hand stays text; and a smiley inside
  // other tags is still replaced.
  const std::vector<Case> cases = {
      {"every occurrence", Tag("wink") + Tag("wink") + "!" + Tag("cool"),
       "<IMG src=\"wink.gif\"><IMG src=\"wink.gif\">!<IMG src=\"cool.gif\">", ";-);-)!B-)"},
      {"markup in the text", "<b>bold</b> & <font color=\"red\">red</font>",
       "&lt;b&gt;bold&lt;/b&gt; &amp; &lt;font color=&quot;red&quot;&gt;red&lt;/font&gt;",
       "<b>bold</b> & <font color=\"red\">red</font>"},
      {"a picture from elsewhere", "<img src='http://evil.example/x.gif' alt=':-)'/>",
       "&lt;img src=&#39;http://evil.example/x.gif&#39; alt=&#39;:-)&#39;/&gt;",
       "<img src='http://evil.example/x.gif' alt=':-)'/>"},
      {"our own picture tag typed", "<IMG src=\"smile.gif\">",
       "&lt;IMG src=&quot;smile.gif&quot;&gt;", "<IMG src=\"smile.gif\">"},
      {"a smiley with the wrong code",
       "<img src='http://127.0.0.1:8642/smilies/smile.gif' alt=';-)'/>",
       "&lt;img src=&#39;http://127.0.0.1:8642/smilies/smile.gif&#39; alt=&#39;;-)&#39;/&gt;",
       "<img src='http://127.0.0.1:8642/smilies/smile.gif' alt=';-)'/>"},
      {"a tag around a smiley", "<a href='x'>" + Tag("sad") + "</a>",
       "&lt;a href=&#39;x&#39;&gt;<IMG src=\"sad.gif\">&lt;/a&gt;", "<a href='x'>:-(</a>"},
      {"entities stay text", "&lt;_&lt; &amp;", "&amp;lt;_&amp;lt; &amp;amp;", "&lt;_&lt; &amp;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageMarkup(c.message, kAddress), c.markup) << c.name;
    EXPECT_EQ(MessageWithCodes(c.message, kAddress), c.codes) << c.name;
  }
}

TEST(SmileysTest, TextWithoutSmileysShowsAsItself) {
  // Escaping must round-trip through PlainText, a byte above ASCII included.
  const std::string text = "Tom & Jerry's \"<script>\" > 3 \xE9";
  EXPECT_EQ(views::PlainText(MessageMarkup(text, kAddress)), text);
}

}  // namespace
}  // namespace scrimlet::chat
