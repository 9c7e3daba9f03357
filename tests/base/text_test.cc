/*
 * Checks the text helpers: NextField cutting fields off the front of a string, padding, comma
 * joining, and strict integer and real parsing. It also checks FormatFixed rounding, RoundAsShown
 * matching it, line splitting and the league id check. The parsers return optional values, so a
 * false result means the text was refused.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace scrimlet::base {
namespace {

struct NextFieldCase {
  const char* name;
  std::string input;
  char delimiter;
  int start;
  std::string field;
  std::string rest;
};

void PrintTo(const NextFieldCase& c, std::ostream* os) { *os << c.name; }

class NextFieldTest : public testing::TestWithParam<NextFieldCase> {};

// NextField returns the field and leaves in s only what follows its delimiter.
TEST_P(NextFieldTest, CutsOneField) {
  const NextFieldCase& c = GetParam();
  std::string s = c.input;
  EXPECT_EQ(NextField(s, c.delimiter, c.start), c.field);
  EXPECT_EQ(s, c.rest);
}

// The field is trimmed but the rest keeps its leading space. start is the 1-based position where
// the search for the delimiter begins, so start 2 lets a range keep its leading minus. A start
// past the end returns nothing and leaves the text as it was. Only quotes around a whole field are
// removed, while inner or lone quotes stay.
INSTANTIATE_TEST_SUITE_P(
    Table, NextFieldTest,
    testing::Values(NextFieldCase{"comma_leaves_blank", "a, b", ',', 1, "a", " b"},
                    NextFieldCase{"last_field_trimmed", " b", ',', 1, "b", ""},
                    NextFieldCase{"quoted_field_keeps_comma", "\"x,y\",z", ',', 1, "x,y", "z"},
                    NextFieldCase{"empty_text", "", ',', 1, "", ""},
                    NextFieldCase{"range_with_leading_minus", "-5-10", '-', 2, "-5", "10"},
                    NextFieldCase{"start_beyond_text_leaves_text", "ab", '-', 3, "", "ab"},
                    NextFieldCase{"inner_quotes_kept", "a\"b\"c,d", ',', 1, "a\"b\"c", "d"},
                    NextFieldCase{"lone_quote_kept", "\"", ',', 1, "\"", ""},
                    NextFieldCase{"control_characters_trimmed", "\tx\r\n", ',', 1, "x", ""},
                    NextFieldCase{"empty_field_between_delimiters", ",a", ',', 1, "", "a"}),
    [](const auto& row) { return row.param.name; });

TEST(NextFieldTest, RepeatedCallsConsumeTheText) {
  std::string s = "1,2,,3";
  std::vector<std::string> fields;
  while (!s.empty()) fields.push_back(NextField(s, ','));
  EXPECT_EQ(fields, (std::vector<std::string>{"1", "2", "", "3"}));
}

TEST(PaddingTest, ZeroPadAndTwoDigits) {
  EXPECT_EQ(ZeroPad(7, 4), "0007");
  // A number wider than the width is not cut.
  EXPECT_EQ(ZeroPad(12345, 4), "12345");
  EXPECT_EQ(TwoDigits(3), "03");
  EXPECT_EQ(TwoDigits(10), "10");
}

TEST(JoinCommaTest, AppendsOnlyNonEmpty) {
  std::string r;
  // The same string is passed as both base and result, and the comma goes in only between
  // non-empty parts.
  JoinComma(r, "a", r);
  JoinComma(r, "", r);
  JoinComma(r, "b", r);
  EXPECT_EQ(r, "a,b");
}

TEST(NumberTest, IntegersAreWholeTexts) {
  EXPECT_EQ(ParseInt("42"), 42);
  EXPECT_EQ(ParseInt("-7"), -7);
  // Leading spaces are allowed, but trailing text, a fraction or a value beyond 32 bits is
  // refused.
  EXPECT_EQ(ParseInt(" 5"), 5);
  EXPECT_FALSE(ParseInt(""));
  EXPECT_FALSE(ParseInt("5x"));
  EXPECT_FALSE(ParseInt("1.5"));
  EXPECT_FALSE(ParseInt("99999999999"));
  // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit in an int.
  EXPECT_EQ(ParseInt("-2147483648"), -2147483647 - 1);
}

TEST(NumberTest, RealsRejectGarbageAndNonFinite) {
  EXPECT_EQ(ParseReal("2.5"), 2.5);
  EXPECT_EQ(ParseReal("-.5"), -0.5);
  EXPECT_EQ(ParseReal("1e3"), 1000.0);
  // Incomplete exponents, words, NaN, infinity, overflow, hex and a lone dot are refused. A plus
  // sign, a trailing dot and leading spaces are accepted.
  EXPECT_FALSE(ParseReal("1e"));
  EXPECT_FALSE(ParseReal("abc"));
  EXPECT_FALSE(ParseReal("nan"));
  EXPECT_FALSE(ParseReal("inf"));
  EXPECT_FALSE(ParseReal("1e999"));
  EXPECT_FALSE(ParseReal("0x10"));
  EXPECT_FALSE(ParseReal("."));
  EXPECT_EQ(ParseReal("+3"), 3.0);
  EXPECT_EQ(ParseReal("5."), 5.0);
  EXPECT_EQ(ParseReal("  0.1"), 0.1);
  EXPECT_EQ(ParseReal("1e-400"), 0.0);  // underflow is a tiny number, not none
}

TEST(FormatFixedTest, RoundsTheShortestFormHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // Rounding goes by the shortest decimal text of the double, so 2.675 and 1.005 round up, and
  // halves go away from zero. A negative value that rounds to zero prints without its sign.
  // Decimals are capped at 15, a negative count means none, and NaN or infinity prints 0.
  const Case kCases[] = {
      {12.5, 2, "12.50"},
      {12.5, 0, "13"},
      {0.125, 2, "0.13"},
      {-0.001, 2, "0.00"},  // no "-0.00"
      {-2.5, 0, "-3"},
      {2.675, 2, "2.68"},  // the double is 2.67499999...; the reader wrote 2.675
      {1.005, 2, "1.01"},
      {9.995, 2, "10.00"},  // a carry through every digit
      {99.5, 0, "100"},
      {0.1 + 0.2, 1, "0.3"},
      {0.1 + 0.2, 17, "0.300000000000000"},  // at most 15 decimals
      {7, -1, "7"},
      {1e20, 2, "100000000000000000000.00"},
      {5e-324, 2, "0.00"},
      {-1234.5678, 3, "-1234.568"},
      {std::numeric_limits<double>::quiet_NaN(), 2, "0"},
      {std::numeric_limits<double>::infinity(), 2, "0"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
  }
}

TEST(RoundAsShownTest, IsTheNumberFormatFixedShows) {
  std::vector<double> values = {12.5,  0.125, -0.001,    -2.5,     2.675,  1.005,
                                9.995, 99.5,  0.1 + 0.2, 1e20,     5e-324, -1234.5678,
                                0.05,  0.15,  0.25,      1e9 + 0.5};
  // Fantasy points: tenths, hundredths, thousandths and sums of them.
  for (int k = -3000; k <= 30000; k += 7) {
    values.push_back(k / 1000.0);
    values.push_back(k * 0.1 + k * 0.04);
    values.push_back(k / 3.0);
  }
  for (double value : values) {
    for (int decimals : {0, 1, 2, 3}) {
      // RoundAsShown must equal the printed text read back, and a refused parse would count as 0.
      const double shown = ParseReal(FormatFixed(value, decimals)).value_or(0.0);
      EXPECT_EQ(RoundAsShown(value, decimals), shown) << value << " to " << decimals;
    }
  }
  EXPECT_EQ(RoundAsShown(std::numeric_limits<double>::quiet_NaN(), 2), 0.0);
  // A small negative value rounds to positive zero, matching the unsigned 0.00 text.
  EXPECT_FALSE(std::signbit(RoundAsShown(-0.001, 2)));
}

TEST(SplitLinesTest, AcceptsEveryLineEnd) {
  // A final line end adds no empty line, but an empty line between two others is kept.
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd\r\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(LeagueIdTest, OnlyShortAlphanumericIdsAreFileNames) {
  EXPECT_TRUE(IsValidLeagueId("10001"));
  EXPECT_TRUE(IsValidLeagueId("abcDEF1234"));
  EXPECT_FALSE(IsValidLeagueId(""));
  // Ids are one to ten letters or digits. Eleven characters, path parts, query characters and
  // spaces are refused.
  EXPECT_FALSE(IsValidLeagueId("12345678901"));
  EXPECT_FALSE(IsValidLeagueId("../etc"));
  EXPECT_FALSE(IsValidLeagueId("1&x=2"));
  EXPECT_FALSE(IsValidLeagueId("12 3"));
}

}  // namespace
}  // namespace scrimlet::base
