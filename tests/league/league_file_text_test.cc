/*
 * Checks the league file text reader: how it splits text into bracketed sections and lines, and
 * how it looks up keyed values. It also checks the helpers that turn a value into a flag, an
 * integer, a real number, a starter range or a list of player ids. FieldReader is checked against
 * repeated base::NextField, which serves as the reference for every case.
 */
#include "league/league_file_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"

namespace scrimlet::league {
namespace {

// Both LINFO headers feed one section in order, and its blank line is kept. The stray line before
// the first header stays out of LINFO.
TEST(LeagueFileTextTest, SectionsAndKeys) {
  LeagueFileText file(
      "stray line before any section\r\n"
      "[LINFO]\r\n"
      "QB 1-2\r\n"
      "QB   3  \r\n"
      "QBX 9\r\n"
      "LEAGUE_NAME\r\n"
      "\r\n"
      "[RULES]\r\n"
      "QB\r\n"
      "PY 0-999 1/25\r\n"
      "[LINFO]\r\n"
      "H2H YES\r\n");
  EXPECT_EQ(file.Lines("LINFO"), (std::vector<std::string>{"QB 1-2", "QB   3  ", "QBX 9",
                                                           "LEAGUE_NAME", "", "H2H YES"}));
  // With the key QB given twice, the last line wins, and the blanks around its value are dropped.
  EXPECT_EQ(file.Value("LINFO", "QB"), "3");
  // Keys match as whole words, so QB does not pick up the QBX line.
  EXPECT_EQ(file.Value("LINFO", "QBX"), "9");
  EXPECT_EQ(file.Value("LINFO", "H2H"), "YES");
  // A key needs its blank; a missing key and a missing section read empty.
  EXPECT_EQ(file.Value("LINFO", "LEAGUE_NAME"), "");
  EXPECT_EQ(file.Value("LINFO", "Q"), "");
  EXPECT_EQ(file.Value("PLAYERS", "QB"), "");
  EXPECT_FALSE(file.HasLines("PLAYERS"));
  EXPECT_EQ(file.Lines("RULES"), (std::vector<std::string>{"QB", "PY 0-999 1/25"}));
}

// A bare \r, a bare \n and \r\n each end a line. A header with text after its bracket still opens
// LINFO.
TEST(LeagueFileTextTest, LineEndsAndHeaders) {
  LeagueFileText file(
      "[LINFO]\n"
      "A 1\r"
      "B 2\r\n"
      "[LINFO] trailing text\n"
      "C 3\n"
      "[BROKEN\n"
      "D 4\n"
      "[]\n"
      "E 5");
  EXPECT_EQ(file.Value("LINFO", "A"), "1");
  EXPECT_EQ(file.Value("LINFO", "B"), "2");
  EXPECT_EQ(file.Value("LINFO", "C"), "3");
  // A header without its bracket ends the section before it.
  EXPECT_EQ(file.Value("LINFO", "D"), "");
  // The header "[]" opens a section whose name is empty.
  EXPECT_EQ(file.Value("", "E"), "5");
}

// Bytes above 0x7F pass through lookup unchanged.
TEST(LeagueFileTextTest, BytesAreKept) {
  LeagueFileText file("[LINFO]\r\nLEAGUE_NAME M\xFCller \x80 Liga\r\n");
  EXPECT_EQ(file.Value("LINFO", "LEAGUE_NAME"), "M\xFCller \x80 Liga");
}

TEST(FieldReaderTest, GivesWhatRepeatedNextFieldGives) {
  for (const char* text : {"1,2,3", "1,2,", ",", "", " a , b ", "\"x,y\",z", "a\"b,c\"d,e",
                           "\"unclosed,a,b", "\",\"", ",,x,,", "\"\"", " \" q \" ,r"}) {
    SCOPED_TRACE(text);
    std::vector<std::string> expected;
    std::string rest = text;
    while (!rest.empty()) expected.push_back(base::NextField(rest, ','));
    std::vector<std::string> fields;
    for (FieldReader reader(text, ','); !reader.Done();) fields.push_back(reader.Next());
    EXPECT_EQ(fields, expected);
  }
}

TEST(ValueKindTest, FlagsAndNumbers) {
  // Only the whole word YES counts, in any case.
  EXPECT_TRUE(FlagValue("YES"));
  EXPECT_TRUE(FlagValue("yes"));
  EXPECT_FALSE(FlagValue("Y"));
  EXPECT_FALSE(FlagValue(""));

  EXPECT_EQ(IntegerValue("12"), 12);
  EXPECT_EQ(IntegerValue("-3"), -3);
  // Integers must fill the whole text. Trailing junk, a decimal point or an overflow each give 0.
  EXPECT_EQ(IntegerValue("12x"), 0);
  EXPECT_EQ(IntegerValue("1.5"), 0);
  EXPECT_EQ(IntegerValue(""), 0);
  // The default is used only for an empty value. Text that does not parse still gives 0.
  EXPECT_EQ(IntegerValue("", "17"), 17);
  EXPECT_EQ(IntegerValue("abc", "17"), 0);
  EXPECT_EQ(IntegerValue("99999999999"), 0);

  EXPECT_EQ(RealValue("2.5"), 2.5);
  EXPECT_EQ(RealValue("-0.25"), -0.25);
  // Only a dot marks the decimal point, and nan reads as 0.
  EXPECT_EQ(RealValue("2,5"), 0);
  EXPECT_EQ(RealValue("nan"), 0);
  EXPECT_EQ(RealValue(""), 0);
}

// The name both labels the case in failure output and forms the suffix of the generated test name.
struct RangeCase {
  const char* name;
  const char* value;
  StarterRange range;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class RangeValueTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeValueTest, ReadsMinAndMax) {
  EXPECT_EQ(RangeValue(GetParam().value), GetParam().range);
}

// Worked cases: "1-3-5" reads the rest "3-5" as one number, which fails, so the max falls back to
// the min of 1. "x-3" gives {0,0}, because the max is not read once the min has failed.
INSTANTIATE_TEST_SUITE_P(Table, RangeValueTest,
                         testing::Values(RangeCase{"single", "2", {2, 2}},
                                         RangeCase{"min_and_max", "1-3", {1, 3}},
                                         RangeCase{"leading_minus_is_zero_to", "-2", {0, 2}},
                                         RangeCase{"open_end_is_min", "9-", {9, 9}},
                                         RangeCase{"blanks_around_parts", "1 - 4", {1, 4}},
                                         RangeCase{"bad_max_keeps_min", "3-x", {3, 3}},
                                         RangeCase{"bad_min_is_zero", "x-3", {0, 0}},
                                         RangeCase{"empty", "", {0, 0}},
                                         RangeCase{"rest_taken_whole", "1-3-5", {1, 1}}),
                         [](const auto& row) { return row.param.name; });

TEST(ValueKindTest, IdListsKeepOnlyPlayerIds) {
  EXPECT_EQ(IdListValue("101,102, 103"), (std::vector<int>{101, 102, 103}));
  // Only ids 1 through 19999 are kept, in order. 0, negatives, 20000, words, empty fields and
  // decimals are dropped, and the blanks around digits are allowed.
  EXPECT_EQ(IdListValue("0,-5,20000,19999,1,abc,,7.5,42"), (std::vector<int>{19999, 1, 42}));
  EXPECT_EQ(IdListValue(""), std::vector<int>{});
  // The quoted "5,6" is read as one field, which is not an id, so only 7 remains.
  EXPECT_EQ(IdListValue("\"5,6\",7"), std::vector<int>{7});
}

}  // namespace
}  // namespace scrimlet::league
