// The league's scoring rules: the rule language, its parser and the
// evaluation of one rule for one statistic value.
//
// The rules text is a list of lines. A blank line ends a position group;
// the first non-blank line of the text and the first after every blank
// line is a position header, every other line a rule of the last header:
//
//   CODE RANGE POINTS [BONUS] [CONDITION]
//
// CODE is a catalogue code or an expression of codes ("KY+UY", "PC/PA",
// "OPP#TD", "TMRY"); RANGE is LOW-HIGH; POINTS is N (fixed), *N (per
// unit) or P/U (P points per U units); BONUS is a number added to the
// points, or on a ratio code the least value of the denominator; CONDITION
// is A, A&&B or A||B with comparisons CODE OP NUMBER.
//
// Rule lines come from the league host: any text must parse and evaluate
// without harm. Unknown codes count 0, numbers that do not read leave 0,
// malformed conditions are false.

#ifndef SCRIMLET_SCORING_SCORING_RULES_H_
#define SCRIMLET_SCORING_SCORING_RULES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "nfldata/players.h"
#include "nfldata/positions.h"
#include "nfldata/season_stats.h"
#include "nfldata/stat_values.h"
#include "scoring/stat_points.h"

namespace scrimlet::scoring {

struct ScoreBook;

// The longest texts a rule keeps; longer text is cut.
inline constexpr size_t kRulePositionsLength = 40;
inline constexpr size_t kRuleTokenLength = 20;
inline constexpr size_t kRuleConditionLength = 25;

enum RuleKind : uint8_t {
  kFixedPoints = 0,  // N
  kPerUnit = 1,      // *N
  kPerNUnits = 2,    // P/U
};

// How a quotient of units is rounded when the league keeps decimals.
enum PerUnitRounding : int {
  kExactUnits = 0,
  kNearestUnits = 1,         // halves to even
  kWholeUnitsFromOneUp = 2,  // whole units when U >= 1, else exact
};

// One step of a compiled code expression.
struct ExpressionStep {
  enum Op : uint8_t {
    kStat,      // add the statistic `category` of the subject
    kOwnTeam,   // "TM": the subject becomes the team
    kOpponent,  // "OPP": team and subject become the team's opponent
    kNothing,   // "TOT": the rest of the term adds nothing
  };
  Op op = kStat;
  int16_t category = 0;
};

// A code expression made ready for evaluation: terms separated by "/",
// each a sequence of steps.
struct StatExpression {
  std::vector<ExpressionStep> steps;
  std::vector<uint32_t> term_starts;  // index of each term's first step
};

enum CompareOp : uint8_t {
  kNoOperator = 0,  // never true
  kLess,
  kLessOrEqual,
  kEqual,
  kGreater,
  kGreaterOrEqual,
};

// One comparison CODE OP NUMBER. `op` is kNoOperator when the text has no
// operator or its right side is not a number.
struct Comparison {
  int category = 0;  // 0: an unknown code, which compares as 0
  CompareOp op = kNoOperator;
  double number = 0;
};

struct CompiledCondition {
  enum Connective : uint8_t { kNone, kSingle, kAnd, kOr };
  Connective connective = kNone;
  Comparison first;
  Comparison second;
};

// What EvaluateRule and the per-player loop read, derived from a rule's
// fields by CompileRule.
struct RuleProgram {
  StatExpression expression;
  CompiledCondition condition;   // after the ratio qualifier
  bool counts_from_low = false;  // units are counted from LOW
  double bonus = 0;              // the bonus added (0 for a ratio qualifier)
  // A zero value is still evaluated (points against, turnovers...).
  bool zero_value_counts = false;
  // Skipped in the first half of the player's game when the league delays
  // points and yards against.
  bool waits_for_second_half = false;
};

// One parsed rule line.
struct ScoringRule {
  std::string positions;      // the group's header, at most 40 characters
  uint8_t play_category = 0;  // catalogue index of a per-play code, else 0
  std::string code;           // at most 20 characters, as all texts below
  std::string low_text;
  std::string high_text;
  std::string points_text;  // N, or P of P/U
  std::string per_text;     // U of P/U
  std::string bonus_text;   // "-" is kept as empty
  double low = 0;
  double high = 0;
  double points = 0;
  uint8_t kind = kFixedPoints;
  double per = 0;  // U; 1 when U is empty, 0 when it is not a number
  double bonus = 0;
  std::string condition;  // at most 25 characters

  // Filled by CompileRule from the fields above.
  RuleProgram program;
};

// The parsed rules in line order, and for every scoring position the rules
// whose header names it.
struct ScoringRuleList {
  std::vector<ScoringRule> rules;
  std::array<std::vector<int>, nfldata::kPositionCount> by_position;

  bool empty() const { return rules.empty(); }
  void Clear();
  // Indices into `rules` for a scoring position; positions outside 0-23
  // count as position 0.
  const std::vector<int>& RulesFor(int scoring_position) const;
};

// Parses the rules text into `list`, replacing what it held.
void ParseScoringRules(const std::vector<std::string>& rules_text, ScoringRuleList& list);

// Whether rules text from the league host is a league's rules, before it
// replaces the rules held: it holds at least one rule; every header names a
// scoring position and comes once; every rule line names known statistics,
// has a range and points that read as numbers, and comes once in its
// group (a repeated rule would count twice). The message says which line
// is wrong. ParseScoringRules itself takes any text.
base::Status CheckRulesText(const std::vector<std::string>& rules_text);

// One rule line (upper-cased here) under a position header.
ScoringRule ParseRuleLine(std::string_view line, std::string_view header);

// Derives rule.program from the rule's fields. The parser calls it; a
// caller that changes the fields of a parsed rule calls it again.
void CompileRule(ScoringRule& rule);

// Whether a header names a scoring position: it contains the position's
// code, case-sensitively; for a safety ("S") the header's first "S" must
// not begin its first "ST".
bool HeaderNamesPosition(std::string_view positions, int scoring_position);

// The number in a rule token: the usual decimal syntax read completely,
// else 0.
double RuleNumber(std::string_view text);

// What evaluating rules reads besides the rule.
struct RuleContext {
  const nfldata::SeasonStats& stats;
  const nfldata::StatContext& stat_context;
  // The fantasy points a rule or condition can name (StatValueOf).
  const ScoreBook& book;
  const nfldata::PlayerTable& players;
  int precision = 0;  // the league's PRECISION
  int per_unit_rounding_mode = kWholeUnitsFromOneUp;
};

// Evaluates a rule for one value of a player (or team unit) in a week and
// appends a rule line to `out` when the rule scores or the value is not 0.
// Values outside the rule's range, and values or points that are not
// finite, record nothing. Returns true when a line was appended.
bool EvaluateRule(const ScoringRule& rule, int player, int week, double value,
                  const RuleContext& context, StatPointArray& out);

// One comparison "CODE OP NUMBER" for a player in a week. The operator is
// found by priority ("<=", "<", ">=", ">", "="), not by position; no
// operator, or a right side that is not a number, gives false.
bool TestRuleCondition(std::string_view text, int player, int week, const RuleContext& context);

// The value of a code expression for a subject (player or team-unit id)
// whose NFL team is `team`, in a week. "/" divides (right-grouped, a zero
// divisor counts as 1), "TM" reads the team's line, "OPP" the opponent's,
// "TOT" adds nothing, "+" adds.
double EvaluateStatExpression(std::string_view expression, int subject, int team, int week,
                              const RuleContext& context);
double EvaluateStatExpression(const StatExpression& expression, int subject, int team, int week,
                              const RuleContext& context);

// Compiles a code expression; any text gives a valid expression.
StatExpression CompileStatExpression(std::string_view expression);

}  // namespace scrimlet::scoring

#endif  // SCRIMLET_SCORING_SCORING_RULES_H_
