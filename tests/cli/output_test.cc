#include "cli/output.h"

#include <gtest/gtest.h>

#include "cli/json_output.h"

namespace scrimlet::cli {
namespace {

TEST(TerminalTextTest, ControlCharactersInNamesCannotReachTheTerminal) {
  const struct {
    const char* name;
    std::string cp1252;
    std::string shown;
  } kCases[] = {
      {"plain", "M\xFCller's Marauders", "M\xC3\xBCller's Marauders"},
      {"retitle", "\x1b]0;owned\x07Goats", "?]0;owned?Goats"},
      {"clear screen", "\x1b[2JGoats", "?[2JGoats"},
      {"line breaks and delete", "A\r\nB\x7F", "A??B?"},
      // Windows-1252 0x9D is undefined and would be U+009D, a C1 control
      // some terminals read as the start of a command.
      {"c1 control", std::string("A\x9D") + "B", "A?B"},
      {"euro sign stays",
       "\x80"
       "5",
       "\xE2\x82\xAC"
       "5"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Utf8(c.cp1252), c.shown) << c.name;
}

TEST(TerminalTextTest, TextOfSeveralLinesKeepsItsLayoutOnly) {
  const struct {
    const char* name;
    std::string cp1252;
    std::string shown;
  } kCases[] = {
      {"lines and tabs", "League 1:\tGoats\nFranchises: 2\n", "League 1:\tGoats\nFranchises: 2\n"},
      {"windows line end", "A\r\nB", "A\nB"},
      {"lone carriage return", "A\rB", "A?B"},
      {"escape", "\x1b[2JGoats\n", "?[2JGoats\n"},
      {"c1 control", std::string("A\x9D\n"), "A?\n"},
  };
  // A carriage return survives only as part of a CR LF pair; on its own it becomes '?'.
  for (const auto& c : kCases) EXPECT_EQ(Utf8Text(c.cp1252), c.shown) << c.name;
}

TEST(TerminalTextTest, JsonKeepsTheTextAndEscapesIt) {
  EXPECT_EQ(JsonText("\x1b]0;x\x07").dump(), "\"\\u001b]0;x\\u0007\"");
}

}  // namespace
}  // namespace scrimlet::cli
