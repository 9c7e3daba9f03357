/*
 * Checks ParseFlags against one fixed table of flags. Each good argument list must succeed and
 * read back, through Found, as the flags in declaration order, so the expected text does not
 * depend on the order the words were typed. Each bad list must fail with exactly the one message
 * listed. The last tests read typed values and fallbacks out of a parse, and check the synopsis
 * and help columns built from a flag table.
 */
#include "cli/flags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/date_time.h"

namespace scrimlet::cli {
namespace {

// The flags every table case parses against. --week sets no .max and the cases expect it to stop
// at 22, while --stat-week raises its limit to 23. --count is bounded 1 to 10, only --tag may
// repeat, and only --league is required. --once gives no kind or value name, and the cases expect
// it to take no value.
constexpr Flag kSpec[] = {
    {.name = "--league",
     .kind = FlagKind::kLeagueId,
     .value_name = "ID",
     .help = "the league",
     .required = true},
    {.name = "--week", .kind = FlagKind::kWeek, .value_name = "N", .help = "the week"},
    {.name = "--stat-week",
     .kind = FlagKind::kWeek,
     .value_name = "N",
     .help = "a week of the statistics",
     .max = 23},
    {.name = "--count",
     .kind = FlagKind::kInt,
     .value_name = "N",
     .help = "how many",
     .min = 1,
     .max = 10},
    {.name = "--date", .kind = FlagKind::kDate, .value_name = "YYYY-MM-DD", .help = "the day"},
    {.name = "--tag",
     .kind = FlagKind::kText,
     .value_name = "TAG",
     .help = "a tag",
     .repeats = true},
    {.name = "--name", .kind = FlagKind::kText, .value_name = "TEXT", .help = "a name"},
    {.name = "--once", .help = "once"},
};

// What a parse found, flag by flag in the order the flags are declared: "--flag=value,value"
// or "--switch"; "help" when help was asked for.
std::string Found(const ParsedArgs& parsed) {
  // Help is checked before any flag. In help_before_everything_else the parse succeeds and yields
  // only "help", although an unknown option and a week of 0 come before --help.
  if (parsed.help()) return "help";
  std::string found;
  // Walking kSpec instead of the arguments fixes the order: {"--once", "--week", "22", "--league",
  // "A1"} reads back as "--league=A1 --week=22 --once".
  for (const Flag& flag : kSpec) {
    if (!parsed.Has(flag.name)) continue;
    if (!found.empty()) found += " ";
    found += std::string(flag.name);
    if (flag.kind == FlagKind::kSwitch) continue;
    std::string values;
    // The first value follows "=" and later ones a comma, in the order given and with repeats
    // kept: --tag a, --tag=b, --tag a gives "=a,b,a".
    for (const std::string& value : parsed.Texts(flag.name)) {
      values += (values.empty() ? "=" : ",") + value;
    }
    found += values;
  }
  return found;
}

// One case that must parse: a name for the test and its output, the words after the command, and
// what Found must return.
struct GoodCase {
  const char* name;
  std::vector<std::string> args;
  const char* found;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class GoodFlagsTest : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodFlagsTest, Parses) {
  ParsedArgs parsed;
  const base::Status status = ParseFlags(kSpec, GetParam().args, parsed);
  ASSERT_TRUE(status.ok()) << status.message();
  EXPECT_EQ(Found(parsed), GetParam().found);
}

// Each instance is named after row.param.name, so the names must stay unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodFlagsTest,
    testing::Values(
        GoodCase{
            "value_after_a_space", {"--league", "77001", "--week", "5"}, "--league=77001 --week=5"},
        GoodCase{"value_after_an_equals_sign",
                 {"--league=77001", "--week=5"},
                 "--league=77001 --week=5"},
        GoodCase{"any_order",
                 {"--once", "--week", "22", "--league", "A1"},
                 "--league=A1 --week=22 --once"},
        GoodCase{"week_to_its_own_limit",
                 {"--league", "1", "--stat-week", "23"},
                 "--league=1 --stat-week=23"},
        GoodCase{"number_in_range", {"--league", "1", "--count", "10"}, "--league=1 --count=10"},
        GoodCase{"date", {"--league", "1", "--date", "2025-09-07"}, "--league=1 --date=2025-09-07"},
        GoodCase{"repeating_flag_keeps_every_value",
                 {"--league", "1", "--tag", "a", "--tag=b", "--tag", "a"},
                 "--league=1 --tag=a,b,a"},
        GoodCase{"equals_sign_inside_the_value",
                 {"--league", "1", "--name=a=b"},
                 "--league=1 --name=a=b"},
        GoodCase{"value_with_one_dash", {"--league", "1", "--name", "-x"}, "--league=1 --name=-x"},
        GoodCase{"help_before_everything_else", {"--bogus", "--week", "0", "--help"}, "help"},
        GoodCase{"short_help", {"-h"}, "help"}),
    [](const auto& row) { return row.param.name; });

// One case that must fail; error is the whole message, compared exactly.
struct BadCase {
  const char* name;
  std::vector<std::string> args;
  const char* error;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadFlagsTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadFlagsTest, OneLineSaysWhy) {
  ParsedArgs parsed;
  const base::Status status = ParseFlags(kSpec, GetParam().args, parsed);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.message(), GetParam().error);
}

// Some cases to note. --foo=1 is reported without its value. Both "5x" and a number past 32 bits
// get the range message. --week followed by --league counts as missing a value, although the good
// table takes a word with one dash as a value. An empty value after "=" counts as missing. A flag
// that does not repeat may not be given twice, even in the two spellings.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFlagsTest,
    testing::Values(
        BadCase{"unknown_option", {"--league", "1", "--foo"}, "unknown option --foo"},
        BadCase{"unknown_option_with_a_value", {"--foo=1"}, "unknown option --foo"},
        BadCase{"single_dash_option", {"-x"}, "unknown option -x"},
        BadCase{"word_without_a_flag", {"--league", "1", "extra"}, "unexpected argument \"extra\""},
        BadCase{"value_missing_at_the_end", {"--league", "1", "--week"}, "--week needs a value"},
        BadCase{"value_missing_before_a_flag", {"--week", "--league", "1"}, "--week needs a value"},
        BadCase{"empty_value_after_equals_sign", {"--league="}, "--league needs a value"},
        BadCase{"week_zero", {"--league", "1", "--week", "0"}, "--week takes a week from 1 to 22"},
        BadCase{"week_after_the_season",
                {"--league", "1", "--week", "23"},
                "--week takes a week from 1 to 22"},
        BadCase{"week_not_a_number",
                {"--league", "1", "--week", "5x"},
                "--week takes a week from 1 to 22"},
        BadCase{"week_past_its_own_limit",
                {"--league", "1", "--stat-week", "24"},
                "--stat-week takes a week from 1 to 23"},
        BadCase{"number_out_of_range",
                {"--league", "1", "--count", "11"},
                "--count takes a number from 1 to 10"},
        BadCase{"number_too_big_for_32_bits",
                {"--league", "1", "--count", "99999999999"},
                "--count takes a number from 1 to 10"},
        BadCase{"impossible_date",
                {"--league", "1", "--date", "2025-13-01"},
                "--date takes a date as YYYY-MM-DD"},
        BadCase{"date_with_a_time",
                {"--league", "1", "--date", "2025-09-07 13:00"},
                "--date takes a date as YYYY-MM-DD"},
        BadCase{"league_id_with_a_path",
                {"--league", "../x"},
                "--league takes 1 to 10 letters or digits"},
        BadCase{"league_id_too_long",
                {"--league", "12345678901"},
                "--league takes 1 to 10 letters or digits"},
        BadCase{"switch_with_a_value", {"--league", "1", "--once=yes"}, "--once takes no value"},
        BadCase{"flag_given_twice",
                {"--league", "1", "--week", "1", "--week=2"},
                "--week can be given only once"},
        BadCase{"required_flag_missing", {"--week", "5"}, "--league is required"}),
    [](const auto& row) { return row.param.name; });

// Reads a parse back by type. Int takes the fallback 3 for an absent --count, Text of an absent
// flag is empty, Texts of an absent repeating flag is an empty list, and Has is false for a switch
// not given.
TEST(ParsedArgsTest, ValuesByKindAndFallbacks) {
  ParsedArgs parsed;
  ASSERT_TRUE(
      ParseFlags(kSpec, {"--league", "77001", "--week", "5", "--date", "2025-09-07"}, parsed).ok());
  EXPECT_EQ(parsed.Text("--league"), "77001");
  EXPECT_EQ(parsed.Int("--week"), 5);
  EXPECT_EQ(parsed.Int("--count", 3), 3);
  // A date reads back as the value base::EncodeDate gives for the same day.
  EXPECT_EQ(parsed.Date("--date"), base::EncodeDate(2025, 9, 7));
  EXPECT_EQ(parsed.Text("--name"), "");
  EXPECT_TRUE(parsed.Texts("--tag").empty());
  EXPECT_FALSE(parsed.Has("--once"));
}

TEST(FlagTextTest, SynopsisAndHelpColumns) {
  // A table of its own, with --league as plain text, so only the layout is under test.
  constexpr Flag kFlags[] = {
      {.name = "--league",
       .kind = FlagKind::kText,
       .value_name = "ID",
       .help = "the league",
       .required = true},
      {.name = "--tag",
       .kind = FlagKind::kText,
       .value_name = "TAG",
       .help = "a tag",
       .repeats = true},
      {.name = "--once", .help = "one cycle"},
  };
  // A required flag is written bare and an optional one in brackets. A repeating one gets "..."
  // after its brackets, and a switch has no value name.
  EXPECT_EQ(FlagSynopsis(kFlags), "--league ID [--tag TAG]... [--once]");
  // Each line is indented two spaces, and the help starts two spaces after the widest name and
  // value, "--league ID" at 11 characters. So "--tag TAG" is padded with four blanks and "--once"
  // with seven.
  EXPECT_EQ(FlagHelp(kFlags),
            "  --league ID  the league\n"
            "  --tag TAG    a tag\n"
            "  --once       one cycle\n");
}

}  // namespace
}  // namespace scrimlet::cli
