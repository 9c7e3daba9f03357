/*
 * Checks the scoring-rule reader and evaluator against tables of expected results. The first half
 * feeds rule text to ParseRuleLine, ParseScoringRules, CheckRulesText and HeaderNamesPosition, and
 * compares each parsed field or refusal message. The second half builds one week through
 * ScoringFixture: teams 1 and 2 meet in week 3, a quarterback and a running back of team 1 get
 * stat lines, and both team lines get yards. EvaluateRule, TestRuleCondition and
 * EvaluateStatExpression then read those numbers through a RuleContext, so each expected value in
 * the later tables is worked out from the slots set in the EvaluateTest constructor.
 */
#include "scoring/scoring_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "nfldata/positions.h"
#include "scoring/player_points.h"
#include "scoring/scoring_fixture.h"

namespace scrimlet::scoring {
namespace {

using testing_support::ScoringFixture;

// ---------------------------------------------------------------------------
// Reading rule lines.

struct ParseCase {
  const char* name;
  const char* line;
  const char* code;
  // The range bounds; a range token without a dash fills only the low, leaving the high at 0.
  double low;
  double high;
  // The expected form of the points token: "a/b" gives kPerNUnits, a leading "*" gives kPerUnit, a
  // plain number gives kFixedPoints.
  int kind;
  double points;
  // Units per award for kPerNUnits; it stays 0 for the other kinds and when the text after the
  // slash is not a number.
  double per;
  // The raw fourth token, kept even when it does not read as a number ("X" stays "X" while bonus
  // stays 0); a lone "-" leaves both empty.
  const char* bonus_text;
  double bonus;
  const char* condition;
};

// Gives gtest the case name as its label instead of a byte dump of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class RuleLineTest : public testing::TestWithParam<ParseCase> {};

TEST_P(RuleLineTest, ReadsEveryField) {
  const ParseCase& c = GetParam();
  // Every case is read under the "QB" group; none of the expected fields depends on it.
  const ScoringRule rule = ParseRuleLine(c.line, "QB");
  EXPECT_EQ(rule.code, c.code);
  EXPECT_EQ(rule.low, c.low);
  EXPECT_EQ(rule.high, c.high);
  EXPECT_EQ(rule.kind, c.kind);
  EXPECT_EQ(rule.points, c.points);
  EXPECT_EQ(rule.per, c.per);
  EXPECT_EQ(rule.bonus_text, c.bonus_text);
  EXPECT_EQ(rule.bonus, c.bonus);
  EXPECT_EQ(rule.condition, c.condition);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RuleLineTest,
    testing::Values(
        ParseCase{"per n units", "PY 0-999 1/25", "PY", 0, 999, kPerNUnits, 1, 25, "", 0, ""},
        ParseCase{"negative low", "DIF -5-0 2", "DIF", -5, 0, kFixedPoints, 2, 0, "", 0, ""},
        ParseCase{"both negative", "DIF -10--1 -2", "DIF", -10, -1, kFixedPoints, -2, 0, "", 0, ""},
        ParseCase{"range without a dash is low only", "TPA 5 7", "TPA", 5, 0, kFixedPoints, 7, 0,
                  "", 0, ""},
        ParseCase{"range that is no number", "TPA A-B 7", "TPA", 0, 0, kFixedPoints, 7, 0, "", 0,
                  ""},
        ParseCase{"per unit ignores a slash", "RY 0-999 *3/10", "RY", 0, 999, kPerUnit, 3, 0, "", 0,
                  ""},
        ParseCase{"per unit negative", "IN 0-99 *-1", "IN", 0, 99, kPerUnit, -1, 0, "", 0, ""},
        ParseCase{"empty points mean one", "RY 0-999 /10", "RY", 0, 999, kPerNUnits, 1, 10, "", 0,
                  ""},
        ParseCase{"empty units mean one", "RY 0-999 5/", "RY", 0, 999, kPerNUnits, 5, 1, "", 0, ""},
        ParseCase{"units that are no number", "RY 0-999 5/X", "RY", 0, 999, kPerNUnits, 5, 0, "", 0,
                  ""},
        ParseCase{"tiered default formula is not a number", "PY 0-999 T,0,6,10,9,40,12,", "PY", 0,
                  999, kFixedPoints, 0, 0, "", 0, ""},
        ParseCase{"bonus", "PY 300-999 1/25 3", "PY", 300, 999, kPerNUnits, 1, 25, "3", 3, ""},
        ParseCase{"dash bonus is none", "PY 0-999 1/25 - PA>=10", "PY", 0, 999, kPerNUnits, 1, 25,
                  "", 0, "PA>=10"},
        ParseCase{"bonus that is no number", "PY 0-999 1 X", "PY", 0, 999, kFixedPoints, 1, 0, "X",
                  0, ""},
        ParseCase{"lower case is read upper case", "ry 100-149 2 - ry>=100&&#r>=1", "RY", 100, 149,
                  kFixedPoints, 2, 0, "", 0, "RY>=100&&#R>=1"},
        ParseCase{"quoted tokens", "\"PY\" \"0-999\" \"1/25\"", "PY", 0, 999, kPerNUnits, 1, 25, "",
                  0, ""},
        ParseCase{"two blanks give an empty token", "PY  0-999 1", "PY", 0, 0, kFixedPoints, 0, 0,
                  "1", 1, ""},
        ParseCase{"long code is cut to 20", "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0-1 1",
                  "ABCDEFGHIJKLMNOPQRST", 0, 1, kFixedPoints, 1, 0, "", 0, ""},
        ParseCase{"long condition is cut to 25", "PY 0-999 1 - PA>=1&&PC>=1234567890123456789",
                  "PY", 0, 999, kFixedPoints, 1, 0, "", 0, "PA>=1&&PC>=12345678901234"},
        ParseCase{"infinite numbers read as 0", "PY 1e999-999 1e999/1e-999 1e999", "PY", 0, 999,
                  kPerNUnits, 0, 0, "1E999", 0, ""}));

// Per-play codes get a nonzero category; "OPPFG" is looked up as "FG", yet "OPP#TD" and "#P" stay
// 0 like any code with no per-play category.
TEST(RuleLineTest, PerPlayCodesAreMarked) {
  EXPECT_EQ(ParseRuleLine("PS 0-99 *0.1", "QB").play_category, 2);
  EXPECT_EQ(ParseRuleLine("MG 0-99 -1", "PK").play_category, 28);
  // The opponent's plays: looked up without "OPP".
  EXPECT_EQ(ParseRuleLine("OPPFG 0-99 1", "Def").play_category, 26);
  EXPECT_EQ(ParseRuleLine("#P 0-99 *4", "QB").play_category, 0);
  EXPECT_EQ(ParseRuleLine("OPP#TD 0-0 5", "Def").play_category, 0);
}

TEST(ParseScoringRulesTest, HeadersBlankLinesAndGroups) {
  ScoringRuleList list;
  ParseScoringRules({"  QB  ", "PY 0-999 1/25", "#P 0-99 *4", "", "", "RB,WR,Te", "ry 0-999 1/10",
                     "", "PK", "\t", "Def Only", "TPA 0-0 10"},
                    list);
  // "  QB  " heads PY and #P, "RB,WR,Te" heads RY, "PK" gets none, and "Def Only" heads TPA; "\t"
  // counts as a blank line.
  ASSERT_EQ(list.rules.size(), 4u);
  EXPECT_EQ(list.rules[0].positions, "QB");
  EXPECT_EQ(list.rules[1].code, "#P");
  // Headers keep their case; rule lines are upper-cased.
  EXPECT_EQ(list.rules[2].positions, "RB,WR,Te");
  EXPECT_EQ(list.rules[2].code, "RY");
  // "PK" had no rule before the blank line: the next line is a header.
  EXPECT_EQ(list.rules[3].positions, "Def Only");

  // RulesFor gives indices into list.rules for each group whose header names the position.
  EXPECT_EQ(list.RulesFor(nfldata::kQuarterback), (std::vector<int>{0, 1}));
  EXPECT_EQ(list.RulesFor(nfldata::kWideReceiver), (std::vector<int>{2}));
  EXPECT_TRUE(list.RulesFor(nfldata::kTightEnd).empty());  // "Te" is not "TE"
  EXPECT_EQ(list.RulesFor(nfldata::kTeamDefense), (std::vector<int>{3}));
  // The "PK" header closed without rules, so nothing scores kickers.
  EXPECT_TRUE(list.RulesFor(nfldata::kKicker).empty());
}

// Rules from the league host replace the league's only when they are
// rules: what ParseScoringRules would take silently (and score as 0, or
// count twice) is refused with the line.
TEST(CheckRulesTextTest, RefusesWhatWouldScoreWrong) {
  // Each case lists the text and the message expected back, compared through the ternary below so
  // one check covers both outcomes.
  const struct {
    const char* name;
    std::vector<std::string> text;
    const char* message;  // empty: rules
  } kCases[] = {
      {"groups, ratios, conditions",
       {"QB", "PY 0-999 1/25", "PY/PA 8-99 2 20", "", "RB,WR,TE", "RY 100-999 2 - RA>=10",
        "OPP#TD 0-99 *-1"},
       ""},
      {"one rule in two groups", {"QB", "#P 0-99 *6", "", "RB", "#P 0-99 *6"}, ""},
      {"nothing", {}, "it holds no rules"},
      {"headers only", {"QB", "", "RB"}, "it holds no rules"},
      {"a header of no position",
       {"qwe rty", "asd fgh"},
       "the line \"qwe rty\" is neither a rule nor a position"},
      {"unknown statistic", {"QB", "ZZZ 0-99 *1"}, "the rule \"ZZZ 0-99 *1\" does not read"},
      {"range not a number", {"QB", "PY low-99 *1"}, "the rule \"PY low-99 *1\" does not read"},
      {"no points", {"QB", "PY 0-999"}, "the rule \"PY 0-999\" does not read"},
      {"a rule twice",
       {"QB", "PY 0-999 1/25", "py 0-999 1/25"},
       "the rule \"py 0-999 1/25\" comes twice for \"QB\""},
      {"a group twice",
       {"QB", "PY 0-999 1/25", "", "QB", "#P 0-99 *6"},
       "the rules for \"QB\" come twice"},
  };
  // The duplicate check compares upper-cased lines, so "PY" and "py" with the same range and
  // points are one rule twice, while the same rule under two groups is accepted.
  for (const auto& c : kCases) {
    const base::Status checked = CheckRulesText(c.text);
    // c.name labels a failing case, since the loop gives every case the same test name.
    EXPECT_EQ(checked.ok() ? "" : checked.message(), c.message) << c.name;
  }
}

// A second parse clears the list first: only the RB rule is left at index 0.
TEST(ParseScoringRulesTest, ReparsingReplacesTheRules) {
  ScoringRuleList list;
  ParseScoringRules({"QB", "PY 0-999 1/25", "#P 0-99 *4"}, list);
  ParseScoringRules({"RB", "RY 0-999 1/10"}, list);
  ASSERT_EQ(list.rules.size(), 1u);
  EXPECT_TRUE(list.RulesFor(nfldata::kQuarterback).empty());
  EXPECT_EQ(list.RulesFor(nfldata::kRunningBack), (std::vector<int>{0}));
}

TEST(ParseScoringRulesTest, HeaderIsCutTo40Characters) {
  ScoringRuleList list;
  // 38 dots, a space and "QB,RB" make 44; cut to 40 the header ends in " Q", which names neither
  // QB nor RB.
  const std::string header = std::string(38, '.') + " QB,RB";  // 44 characters
  ParseScoringRules({header, "PY 0-999 1/25"}, list);
  ASSERT_EQ(list.rules.size(), 1u);
  EXPECT_EQ(list.rules[0].positions, std::string(38, '.') + " Q");
  EXPECT_TRUE(list.RulesFor(nfldata::kQuarterback).empty());
  EXPECT_TRUE(list.RulesFor(nfldata::kRunningBack).empty());
}

struct HeaderCase {
  const char* header;
  int position;
  // Whether HeaderNamesPosition is expected to report the position as named by the header.
  bool names;
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
  *os << '"' << c.header << "\" position " << c.position;
}

class HeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTest, NamesThePosition) {
  EXPECT_EQ(HeaderNamesPosition(GetParam().header, GetParam().position), GetParam().names);
}

// Matching is case-sensitive and uses the names shown ("Coach", not "HC"); the last two cases show
// the answer for "S" also depends on where it stands beside "ST".
INSTANTIATE_TEST_SUITE_P(Headers, HeaderTest,
                         testing::Values(HeaderCase{"QB", nfldata::kQuarterback, true},
                                         HeaderCase{"qb", nfldata::kQuarterback, false},
                                         HeaderCase{"Coach", nfldata::kHeadCoach, true},
                                         HeaderCase{"HC", nfldata::kHeadCoach, false},
                                         HeaderCase{"Def", nfldata::kTeamDefense, true},
                                         HeaderCase{"ST", nfldata::kSpecialTeams, true},
                                         HeaderCase{"ST", nfldata::kSafety, false},
                                         HeaderCase{"S", nfldata::kSafety, true},
                                         HeaderCase{"CB,S", nfldata::kSafety, true},
                                         HeaderCase{"ST S", nfldata::kSafety, false},
                                         HeaderCase{"S ST", nfldata::kSafety, true}));

// ---------------------------------------------------------------------------
// Evaluating rules.

constexpr int kWeek = 3;
// Player ids for the fixture's table; Line fills their team and opponent from the game set up
// before it.
constexpr int kQb = 1001;
constexpr int kRb = 1002;

class EvaluateTest : public ScoringFixture {
 protected:
  EvaluateTest() {
    // The game must come first: Line copies the opponent from the team line that Game sets.
    Game(kWeek, 1, 2);
    Player(kQb, 1, nfldata::kQuarterback);
    Player(kRb, 1, nfldata::kRunningBack);
    nfldata::StatLine& qb = Line(kWeek, kQb);
    qb.SetSlot(nfldata::kSlotPassAttempts, 30);
    qb.SetSlot(nfldata::kSlotCompletions, 20);
    qb.SetSlot(nfldata::kSlotPassingYards, 300);
    qb.SetSlot(nfldata::kSlotRushingYards, 12);
    Line(kWeek, kRb).SetSlot(nfldata::kSlotRushingYards, 40);
    // Team 1's own yards (310 passing, 95 rushing) differ from the quarterback's, so TM and OPP
    // lookups show which line was read.
    TeamLine(kWeek, 1).SetSlot(nfldata::kSlotPassingYards, 310);
    TeamLine(kWeek, 1).SetSlot(nfldata::kSlotRushingYards, 95);
    TeamLine(kWeek, 2).SetSlot(nfldata::kSlotPassingYards, 180);
    TeamLine(kWeek, 2).SetSlot(nfldata::kSlotRushingYards, 60);
    // Built after all players and lines are in place, from the player table for this season and
    // week.
    stat_context_ = ScoringStatContext(nfl_->players, kSeason, kWeek);
  }

  // precision is the number of decimals kept; mode picks how partial units are counted.
  RuleContext Context(int precision = 0, int mode = kWholeUnitsFromOneUp) {
    return RuleContext{stats_, stat_context_, book_, nfl_->players, precision, mode};
  }

  // The points the rule records for the value, or nothing.
  std::optional<double> Evaluate(const std::string& line, double value, int precision = 0,
                                 int mode = kWholeUnitsFromOneUp) {
    const ScoringRule rule = ParseRuleLine(line, "QB");
    StatPointArray out;
    // A refused rule must leave out empty; an accepted one must record exactly one kRuleLine for
    // the quarterback with the rule's code and the raw value, and its points are returned.
    if (!EvaluateRule(rule, kQb, kWeek, value, Context(precision, mode), out)) {
      EXPECT_TRUE(out.empty());
      return std::nullopt;
    }
    EXPECT_EQ(out.count(), 1);
    const StatPoint& point = out.lines()[0];
    EXPECT_EQ(point.player, kQb);
    EXPECT_EQ(point.kind, kRuleLine);
    EXPECT_EQ(point.code, rule.code);
    EXPECT_EQ(point.value, value);
    return point.points;
  }

  nfldata::StatContext stat_context_;
};

struct EvaluateCase {
  const char* name;
  const char* line;
  double value;
  int precision;
  int mode;
  std::optional<double> points;  // nothing: no line recorded
};

void PrintTo(const EvaluateCase& c, std::ostream* os) { *os << c.name; }

class EvaluateRuleTest : public EvaluateTest, public testing::WithParamInterface<EvaluateCase> {};

// A recorded line of 0 points (failed condition, tiered formula) differs from no line at all (out
// of range, zero points, NaN or infinite value, overflowing points).
TEST_P(EvaluateRuleTest, RecordsThePoints) {
  const EvaluateCase& c = GetParam();
  EXPECT_EQ(Evaluate(c.line, c.value, c.precision, c.mode), c.points);
}

// Short names keep each table row on one or two lines.
constexpr int kMode = kWholeUnitsFromOneUp;
constexpr std::nullopt_t kNothing = std::nullopt;

// 324 yards at 1/25 is 12.96 units: whole units give 12, exact units 12.96, nearest 13, and 20 at
// 1/8 is 2.5, which rounds to even 2. Units count from the range's low: 350 over 300-999 is 2
// units plus the bonus 3, giving 5. Against PA 30 and PY 300, the qualifier 20 passes, 31 fails,
// and "300/" tests the numerator; "*1" over 7-99 at value 10 gives 10−7 = 3.
INSTANTIATE_TEST_SUITE_P(
    Rules, EvaluateRuleTest,
    testing::Values(
        EvaluateCase{"whole units", "PY 0-999 1/25", 324, 0, kMode, 12},
        EvaluateCase{"whole units with decimals kept", "PY 0-999 1/25", 324, 2, kMode, 12},
        EvaluateCase{"exact units", "PY 0-999 1/25", 324, 2, kExactUnits, 12.96},
        EvaluateCase{"nearest units", "PY 0-999 1/25", 324, 2, kNearestUnits, 13},
        EvaluateCase{"nearest units, half to even", "PY 0-999 1/8", 20, 2, kNearestUnits, 2},
        EvaluateCase{"units below one stay exact", "RY 0-999 1/0.5", 3.3, 2, kMode, 6.6},
        EvaluateCase{"units below one truncated without decimals", "RY 0-999 1/0.5", 3.3, 0, kMode,
                     6},
        EvaluateCase{"bonus counts units from low", "PY 300-999 1/25 3", 324, 0, kMode, 3},
        EvaluateCase{"bonus plus two units", "PY 300-999 1/25 3", 350, 0, kMode, 5},
        EvaluateCase{"below the range", "PY 300-999 1/25 3", 299, 0, kMode, kNothing},
        EvaluateCase{"zero value and zero points", "#P 0-99 *4", 0, 0, kMode, kNothing},
        EvaluateCase{"per unit negative", "IN 0-99 *-1", 2, 0, kMode, -2},
        EvaluateCase{"per unit keeps fractions", "SK 0-99 *2", 1.5, 0, kMode, 3},
        EvaluateCase{"per one unit truncates", "SK 0-99 2/1", 1.5, 0, kMode, 2},
        EvaluateCase{"per unit ignores the slash", "RY 0-999 *3/10", 5, 0, kMode, 15},
        EvaluateCase{"one per ten", "RY 0-999 /10", 57, 0, kMode, 5},
        EvaluateCase{"units not a number multiply", "RY 0-999 2/X", 7, 0, kMode, 14},
        EvaluateCase{"exactly zero scores", "TPA 0-0 10", 0, 0, kMode, 10},
        EvaluateCase{"inside a fixed range", "TPA 1-6 7", 6, 0, kMode, 7},
        EvaluateCase{"low bound inclusive", "RY 100-149 2", 100, 0, kMode, 2},
        EvaluateCase{"high bound inclusive", "RY 100-149 2", 149, 0, kMode, 2},
        EvaluateCase{"just past the high bound", "RY 100-149 2", 149.5, 0, kMode, kNothing},
        EvaluateCase{"past the high bound", "RY 100-149 2", 150, 0, kMode, kNothing},
        EvaluateCase{"range without dash", "TPA 5 7", 5, 0, kMode, kNothing},
        EvaluateCase{"tiered formula scores nothing but is listed", "PY 0-999 T,0,6,10,", 250, 0,
                     kMode, 0},
        EvaluateCase{"condition holds", "PY 0-999 1/25 - PA>=30", 324, 0, kMode, 12},
        EvaluateCase{"condition fails", "PY 0-999 1/25 - PA>=31", 324, 0, kMode, 0},
        EvaluateCase{"unknown condition code compares 0", "PY 0-999 1/25 - XX<1", 324, 0, kMode,
                     12},
        EvaluateCase{"and needs both", "PY 0-999 1 - PA>=30&&PC>=21", 324, 0, kMode, 0},
        EvaluateCase{"and with both", "PY 0-999 1 - PA>=30&&PC>=20", 324, 0, kMode, 1},
        EvaluateCase{"or needs one", "PY 0-999 1 - PA>=31||PC>=20", 324, 0, kMode, 1},
        EvaluateCase{"or with none", "PY 0-999 1 - PA>=31||PC>=21", 324, 0, kMode, 0},
        EvaluateCase{"one connective only", "PY 0-999 1 - PA>=1&&PC>=1||PY>=1", 324, 0, kMode, 0},
        EvaluateCase{"ratio qualifier met", "PY/PA 7-99 2 20", 10, 0, kMode, 2},
        EvaluateCase{"ratio qualifier not met", "PY/PA 7-99 2 31", 10, 0, kMode, 0},
        EvaluateCase{"ratio qualifier on the numerator", "PY/PA 7-99 2 300/", 10, 0, kMode, 2},
        EvaluateCase{"ratio qualifier adds no bonus", "PY/PA 7-99 *1 20", 10, 0, kMode, 3},
        EvaluateCase{"not a number", "PY 0-999 1", std::numeric_limits<double>::quiet_NaN(), 0,
                     kMode, kNothing},
        EvaluateCase{"infinite value", "PY -1e308-1e308 1", std::numeric_limits<double>::infinity(),
                     0, kMode, kNothing},
        EvaluateCase{"points overflow", "PY -1e308-1e308 *1e308", 1e308, 0, kMode, kNothing}));

// The stored condition PC>=99 would fail with PC at 20, so 2 points can only come from the
// qualifier 20 holding against PA 30.
TEST_F(EvaluateTest, RuleKeepsItsStoredFields) {
  const ScoringRule rule = ParseRuleLine("PY/PA 7-99 2 20 PC>=99", "QB");
  StatPointArray out;
  EvaluateRule(rule, kQb, kWeek, 10, Context(), out);
  EvaluateRule(rule, kQb, kWeek, 10, Context(), out);
  EXPECT_EQ(rule.bonus_text, "20");
  EXPECT_EQ(rule.bonus, 20);
  EXPECT_EQ(rule.condition, "PC>=99");
  // The qualifier replaced the line's own condition, both times.
  ASSERT_EQ(out.count(), 2);
  // The second call still scores 2, so the first left nothing behind in the rule.
  EXPECT_EQ(out.lines()[1].points, 2);
}

struct ConditionCase {
  const char* text;
  bool holds;
};

void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.text; }

class ConditionTest : public EvaluateTest, public testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, ComparesTheStatistic) {
  // Conditions are tested on the quarterback, whose constructor slots give PA 30.
  EXPECT_EQ(TestRuleCondition(GetParam().text, kQb, kWeek, Context()), GetParam().holds);
}

// PA is 30 for the quarterback.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, ConditionTest,
    testing::Values(ConditionCase{"PA<30", false}, ConditionCase{"PA<=30", true},
                    ConditionCase{"PA=30", true}, ConditionCase{"PA>30", false},
                    ConditionCase{"PA>=30", true}, ConditionCase{"PA>=29.5", true},
                    // The operator is found by priority: "<" before ">=".
                    ConditionCase{"PA>=31<", false}, ConditionCase{"PA=>30", false},
                    ConditionCase{"PA>=X", false}, ConditionCase{"PA", false},
                    ConditionCase{"", false}, ConditionCase{"TMPY>=300", false},
                    ConditionCase{"ZZ=0", true}));

struct ExpressionCase {
  const char* name;
  const char* expression;
  // The player whose line supplies unprefixed codes.
  int subject;
  double value;
};

void PrintTo(const ExpressionCase& c, std::ostream* os) { *os << c.name; }

class ExpressionTest : public EvaluateTest, public testing::WithParamInterface<ExpressionCase> {};

TEST_P(ExpressionTest, Evaluates) {
  const ExpressionCase& c = GetParam();
  EXPECT_DOUBLE_EQ(EvaluateStatExpression(c.expression, c.subject, 1, kWeek, Context()), c.value);
}

// PY/PA/PC is 300/(30/20) = 200; PY/IN divides by 1 since IN is 0. For the running back, TM covers
// both later terms: 40 + 95 + 310 = 445. OPPPY/PA is 180/30 = 6 with PA read from the quarterback,
// and two OPP prefixes return to team 1's 310.
INSTANTIATE_TEST_SUITE_P(
    Expressions, ExpressionTest,
    testing::Values(
        ExpressionCase{"one code", "PY", kQb, 300}, ExpressionCase{"sum", "PY+RY", kQb, 312},
        ExpressionCase{"ratio", "PY/PA", kQb, 10},
        ExpressionCase{"zero divisor counts as one", "PY/IN", kQb, 300},
        ExpressionCase{"slash groups to the right", "PY/PA/PC", kQb, 300 / (30.0 / 20.0)},
        ExpressionCase{"own team", "TMPY", kQb, 310},
        ExpressionCase{"team prefix runs to the end of the sum", "RY+TMRY+PY", kRb, 40 + 95 + 310},
        ExpressionCase{"opponent", "OPPPY+RY", kQb, 180 + 60},
        ExpressionCase{"prefix stops at the slash", "OPPPY/PA", kQb, 180.0 / 30},
        ExpressionCase{"opponent of the opponent", "OPPOPPPY", kQb, 310},
        ExpressionCase{"total adds nothing", "RY+TOTPY", kQb, 12},
        ExpressionCase{"unknown code", "XYZ", kQb, 0},
        ExpressionCase{"player without a line", "PY", 1999, 0}));

TEST_F(EvaluateTest, HostileExpressionsStayBounded) {
  // Deep nesting is evaluated without recursion.
  EXPECT_EQ(EvaluateStatExpression(std::string(200000, '/'), kQb, 1, kWeek, Context()), 0);
  // A code 50001 characters long followed by 30000 plus signs; the test expects the whole sum to
  // be 0.
  const double chain = EvaluateStatExpression(
      std::string(50000, 'P') + "Y+" + std::string(30000, '+'), kQb, 1, kWeek, Context());
  EXPECT_EQ(chain, 0);
  std::string prefixes;
  // 20000 copies, each holding one OPP and one TM.
  for (int i = 0; i < 20000; ++i) prefixes += "OPPTM";
  // An even number of "OPP" comes back to the player's own team.
  EXPECT_EQ(EvaluateStatExpression(prefixes + "PY", kQb, 1, kWeek, Context()), 310);
  // A long line keeps only what its fields hold.
  const ScoringRule rule = ParseRuleLine(std::string(100000, '/') + " 0-1 1", "QB");
  // The code field is cut to 20 characters, as in the "long code" case of the rule-line table.
  EXPECT_EQ(rule.code, std::string(20, '/'));
}

}  // namespace
}  // namespace scrimlet::scoring
