/*
 * Turns the league's scoring rule text into ScoringRule records and applies them to statistic
 * values. ParseScoringRules reads blocks made of a position header followed by rule lines.
 * ParseRuleLine splits each line into code, range, points, bonus and condition, and CompileRule
 * compiles the code into a StatExpression and the condition into a CompiledCondition.
 * CheckRulesText runs the same parse to report the first header or line that does not read.
 * EvaluateRule turns one value into points and a detail line, reading the condition's statistics
 * through StatValueOf.
 */
#include "scoring/scoring_rules.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>

#include "base/text.h"
#include "nfldata/stat_catalogue.h"
#include "scoring/stat_values.h"

namespace scrimlet::scoring {

namespace {

// Per-play entries beyond this index are not looked for in rule codes.
constexpr int kLastPerPlayCandidate = 167;

// Codes whose value is worth scoring even when it is 0: a shutout, no
// turnovers, no sacks allowed.
constexpr std::string_view kZeroValueCodes[] = {"TPA",  "TPS",  "IN",  "SK",     "FL",    "FLO",
                                                "FLS",  "FLD",  "TSK", "TSY",    "OPA",   "OTA",
                                                "STTA", "STPA", "DIF", "OPPOPS", "OPPTPS"};

// Codes that describe what the opponent has done so far: while a game is
// in its first half they would reward a defense for a score that is still
// open.
constexpr std::string_view kPointsAgainstCodes[] = {"TPA", "RYA",  "OPA",   "PYA",
                                                    "TYA", "STPA", "OPP#TD"};

// Keeps at most `length` characters; shorter text comes back whole.
std::string Cut(std::string_view text, size_t length) {
  return std::string(text.substr(0, std::min(text.size(), length)));
}

// Whether one of the "+"-separated parts of a code is in `codes`.
template <size_t N>
bool HasComponent(std::string_view code, const std::string_view (&codes)[N]) {
  // Splits on each '+', so "TPA+IN" tests "TPA" and then "IN". An empty part from "++" matches no
  // listed code.
  while (true) {
    const size_t plus = code.find('+');
    const std::string_view part = code.substr(0, plus);
    if (std::find(std::begin(codes), std::end(codes), part) != std::end(codes)) return true;
    if (plus == std::string_view::npos) return false;
    code.remove_prefix(plus + 1);
  }
}

// The catalogue index of a code in an expression or condition. An empty
// code (as in "RY++PY" or "<5") names nothing: the catalogue would answer
// with its first entry that has no code.
int CodeCategory(std::string_view code) {
  return code.empty() ? 0 : nfldata::FindStatCategory(code);
}

// The operators are tried in this order so that "<=" and ">=" are taken before "<", ">" and "=".
// For example, "RY>=100" gives the category of "RY", kGreaterOrEqual and 100. The first symbol
// found decides; if no number follows it, the default comparison comes back.
Comparison CompileComparison(std::string_view text) {
  static constexpr std::pair<std::string_view, CompareOp> kOperators[] = {
      {"<=", kLessOrEqual}, {"<", kLess}, {">=", kGreaterOrEqual}, {">", kGreater}, {"=", kEqual}};
  Comparison comparison;
  for (const auto& [symbol, op] : kOperators) {
    const size_t at = text.find(symbol);
    if (at == std::string_view::npos) continue;
    const std::optional<double> number = base::ParseReal(text.substr(at + symbol.size()));
    if (!number) return comparison;
    comparison.category = CodeCategory(text.substr(0, at));
    comparison.op = op;
    comparison.number = *number;
    return comparison;
  }
  return comparison;
}

// Only the first "&&", else the first "||", splits the text, and "&&" is looked for first. A third
// comparison therefore stays inside the second part's text.
CompiledCondition CompileCondition(std::string_view text) {
  CompiledCondition condition;
  if (text.empty()) return condition;
  for (const auto& [symbol, connective] :
       {std::pair<std::string_view, CompiledCondition::Connective>{"&&", CompiledCondition::kAnd},
        {"||", CompiledCondition::kOr}}) {
    const size_t at = text.find(symbol);
    if (at == std::string_view::npos) continue;
    condition.connective = connective;
    condition.first = CompileComparison(text.substr(0, at));
    condition.second = CompileComparison(text.substr(at + symbol.size()));
    return condition;
  }
  condition.connective = CompiledCondition::kSingle;
  condition.first = CompileComparison(text);
  return condition;
}

double SubjectValue(int subject, int week, int category, const RuleContext& context) {
  if (category == 0) return 0;
  return StatValueOf(context.book, context.players, context.stats, context.stat_context, subject, 0,
                     week, category);
}

bool Holds(const Comparison& comparison, int player, int week, const RuleContext& context) {
  // A comparison without an operator never holds.
  if (comparison.op == kNoOperator) return false;
  const double left = SubjectValue(player, week, comparison.category, context);
  const double right = comparison.number;
  switch (comparison.op) {
    case kLess:
      return left < right;
    case kLessOrEqual:
      return !(left > right);
    case kEqual:
      return left == right;
    case kGreater:
      return left > right;
    case kGreaterOrEqual:
      return left >= right;
    case kNoOperator:
      break;
  }
  return false;
}

bool Holds(const CompiledCondition& condition, int player, int week, const RuleContext& context) {
  // && and || short-circuit, so the second comparison's statistic is read only when it can change
  // the result.
  switch (condition.connective) {
    case CompiledCondition::kNone:
      return true;
    case CompiledCondition::kSingle:
      return Holds(condition.first, player, week, context);
    case CompiledCondition::kAnd:
      return Holds(condition.first, player, week, context) &&
             Holds(condition.second, player, week, context);
    case CompiledCondition::kOr:
      return Holds(condition.first, player, week, context) ||
             Holds(condition.second, player, week, context);
  }
  return false;
}

double TermValue(const StatExpression& expression, size_t term, int subject, int team, int week,
                 const RuleContext& context) {
  // A term is the run of steps from its own start to the next term's start. TM and OPP steps move
  // the subject for every later step of the term, so in "OPPRY+PY" both RY and PY are the
  // opponent's. A second OPP takes the opponent's opponent. TOT ends the term with the sum so far.
  const size_t begin = expression.term_starts[term];
  const size_t end = term + 1 < expression.term_starts.size() ? expression.term_starts[term + 1]
                                                              : expression.steps.size();
  double sum = 0;
  for (size_t i = begin; i < end; ++i) {
    const ExpressionStep& step = expression.steps[i];
    switch (step.op) {
      case ExpressionStep::kOwnTeam:
        subject = team;
        break;
      case ExpressionStep::kOpponent:
        team = nfldata::OpponentOf(context.stats, team, week);
        subject = team;
        break;
      case ExpressionStep::kNothing:
        return sum;
      case ExpressionStep::kStat:
        sum += SubjectValue(subject, week, step.category, context);
        break;
    }
  }
  return sum;
}

}  // namespace

double RuleNumber(std::string_view text) { return base::ParseReal(text).value_or(0); }

// Each '/'-separated term records where its steps begin, so at least one term is always recorded.
// Prefixes are read before each '+'-separated code: "TMRY+OPPPY" gives own-team, RY, opponent, PY.
// TOT drops the rest of the term. A trailing '+' adds nothing, but "RY++PY" adds a category-0 step
// for the empty code.
StatExpression CompileStatExpression(std::string_view text) {
  StatExpression expression;
  while (true) {
    const size_t slash = text.find('/');
    std::string_view term = text.substr(0, slash);
    expression.term_starts.push_back(static_cast<uint32_t>(expression.steps.size()));
    while (true) {
      if (term.starts_with("TM")) {
        expression.steps.push_back({ExpressionStep::kOwnTeam, 0});
        term.remove_prefix(2);
        continue;
      }
      if (term.starts_with("OPP")) {
        expression.steps.push_back({ExpressionStep::kOpponent, 0});
        term.remove_prefix(3);
        continue;
      }
      if (term.starts_with("TOT")) {
        expression.steps.push_back({ExpressionStep::kNothing, 0});
        break;
      }
      const size_t plus = term.find('+');
      expression.steps.push_back(
          {ExpressionStep::kStat, static_cast<int16_t>(CodeCategory(term.substr(0, plus)))});
      if (plus == std::string_view::npos || plus + 1 == term.size()) break;
      term.remove_prefix(plus + 1);
    }
    if (slash == std::string_view::npos) break;
    text.remove_prefix(slash + 1);
  }
  return expression;
}

double EvaluateStatExpression(const StatExpression& expression, int subject, int team, int week,
                              const RuleContext& context) {
  if (expression.term_starts.empty()) return 0;
  // "/" groups to the right: A/B/C is A / (B / C).
  size_t term = expression.term_starts.size() - 1;
  double value = TermValue(expression, term, subject, team, week, context);
  while (term > 0) {
    --term;
    // A zero divisor counts as 1. For "A/B/C" with A 10, B 6 and C 0: C gives 0, B / 1 gives 6,
    // then A / 6 gives 1.67.
    const double divisor = value == 0 ? 1 : value;
    value = TermValue(expression, term, subject, team, week, context) / divisor;
  }
  return value;
}

double EvaluateStatExpression(std::string_view expression, int subject, int team, int week,
                              const RuleContext& context) {
  return EvaluateStatExpression(CompileStatExpression(expression), subject, team, week, context);
}

// Reads a single comparison; "&&" and "||" are not taken as connectives here.
bool TestRuleCondition(std::string_view text, int player, int week, const RuleContext& context) {
  return Holds(CompileComparison(text), player, week, context);
}

void ScoringRuleList::Clear() {
  rules.clear();
  for (std::vector<int>& list : by_position) list.clear();
}

const std::vector<int>& ScoringRuleList::RulesFor(int scoring_position) const {
  // Positions outside 0 .. kLastPosition fall back to list 0.
  if (scoring_position < 0 || scoring_position > nfldata::kLastPosition) scoring_position = 0;
  return by_position[static_cast<size_t>(scoring_position)];
}

bool HeaderNamesPosition(std::string_view positions, int scoring_position) {
  // Matches by substring of the position's trimmed abbreviation. For kSafety, a header whose first
  // 'S' begins "ST" does not count, even if the abbreviation appears later in it.
  const std::string code = base::Trim(nfldata::PositionOf(scoring_position).display_abbreviation);
  if (positions.find(code) == std::string_view::npos) return false;
  if (scoring_position == nfldata::kSafety) {
    const size_t first_st = positions.find("ST");
    if (first_st != std::string_view::npos && positions.find('S') == first_st) return false;
  }
  return true;
}

void CompileRule(ScoringRule& rule) {
  RuleProgram& program = rule.program;
  program = RuleProgram{};
  program.expression = CompileStatExpression(rule.code);
  // A bonus, given by number or by text, makes units count from the range's low end. This still
  // holds on a ratio after the bonus has moved into the condition below.
  program.counts_from_low = rule.bonus != 0 || !rule.bonus_text.empty();
  program.bonus = rule.bonus;

  std::string condition = rule.condition;
  const size_t slash = rule.code.find('/');
  if (slash != std::string::npos && !rule.bonus_text.empty() && rule.bonus_text != "-") {
    // On a ratio the bonus is the least value of the denominator (or of the
    // numerator, written "20/"), so a 2-for-2 day cannot win a per-attempt
    // prize.
    const std::string_view code = rule.code;
    const std::string_view qualified =
        rule.bonus_text.back() == '/' ? code.substr(0, slash) : code.substr(slash + 1);
    std::string least = rule.bonus_text;
    least.erase(std::remove(least.begin(), least.end(), '/'), least.end());
    // The qualifying condition replaces any written one. On "A/B", bonus text "5" gives "B>=5",
    // and the bonus then adds no points.
    condition = Cut(std::string(qualified) + ">=" + least, kRuleConditionLength);
    program.bonus = 0;
  }
  program.condition = CompileCondition(condition);
  program.zero_value_counts =
      rule.code.starts_with("OPP") || HasComponent(rule.code, kZeroValueCodes);
  program.waits_for_second_half = HasComponent(rule.code, kPointsAgainstCodes);
}

ScoringRule ParseRuleLine(std::string_view line, std::string_view header) {
  ScoringRule rule;
  rule.positions = Cut(header, kRulePositionsLength);
  // The line is upper-cased and read as space-separated fields in order: code, range, points,
  // bonus, condition.
  std::string rest = base::UpperCase(base::Trim(line));

  rule.code = Cut(base::NextField(rest, ' '), kRuleTokenLength);
  int category = nfldata::FindStatCategory(rule.code);
  // An unknown code with an OPP prefix is looked up without the prefix. Only per-play categories
  // from 1 to kLastPerPlayCandidate are kept as play_category.
  if (category == 0 && rule.code.starts_with("OPP")) {
    category = nfldata::FindStatCategory(std::string_view(rule.code).substr(3));
  }
  if (category >= 1 && category <= kLastPerPlayCandidate && nfldata::IsPerPlayCategory(category)) {
    rule.play_category = static_cast<uint8_t>(category);
  }

  // A leading minus belongs to LOW: the separator is the first "-" after
  // the first character.
  const std::string range = base::NextField(rest, ' ');
  // Range "-5-10" finds its dash at index 2, giving low "-5" and high "10". Without a dash, only
  // low_text is set.
  const size_t dash = range.size() > 1 ? range.find('-', 1) : std::string::npos;
  rule.low_text = Cut(base::Trim(std::string_view(range).substr(0, dash)), kRuleTokenLength);
  if (dash != std::string::npos) {
    rule.high_text = Cut(base::Trim(std::string_view(range).substr(dash + 1)), kRuleTokenLength);
  }
  rule.low = RuleNumber(rule.low_text);
  rule.high = RuleNumber(rule.high_text);

  const std::string points = base::NextField(rest, ' ');
  const size_t slash = points.find('/');
  // Points come in three forms. "*6" is per unit and reads what lies between '*' and any '/'. "6"
  // is fixed. "6/25" is 6 points per 25 units, where "/25" means 1 point and "6/" means per 1.
  if (!points.empty() && points.front() == '*') {
    rule.kind = kPerUnit;
    rule.points_text = Cut(std::string_view(points).substr(
                               1, slash == std::string::npos ? std::string::npos : slash - 1),
                           kRuleTokenLength);
    rule.points = RuleNumber(rule.points_text);
  } else if (slash == std::string::npos) {
    rule.kind = kFixedPoints;
    rule.points_text = Cut(points, kRuleTokenLength);
    rule.points = RuleNumber(rule.points_text);
  } else {
    rule.kind = kPerNUnits;
    rule.points_text =
        slash == 0 ? "1" : Cut(std::string_view(points).substr(0, slash), kRuleTokenLength);
    rule.per_text = Cut(std::string_view(points).substr(slash + 1), kRuleTokenLength);
    rule.points = RuleNumber(rule.points_text);
    rule.per = rule.per_text.empty() ? 1.0 : RuleNumber(rule.per_text);
  }

  std::string bonus = base::NextField(rest, ' ');
  if (bonus == "-") bonus.clear();
  rule.bonus_text = Cut(bonus, kRuleTokenLength);
  rule.bonus = RuleNumber(rule.bonus_text);

  rule.condition = Cut(base::NextField(rest, ' '), kRuleConditionLength);
  CompileRule(rule);
  return rule;
}

// A blank line ends a block, and the next line is its header. Afterwards each position from 0 to
// kLastPosition lists, in rule order, the rules whose header names it, so one rule may apply to
// several positions.
void ParseScoringRules(const std::vector<std::string>& rules_text, ScoringRuleList& list) {
  list.Clear();
  bool expect_header = true;
  std::string header;
  for (const std::string& raw : rules_text) {
    const std::string line = base::Trim(raw);
    if (line.empty()) {
      expect_header = true;
      continue;
    }
    if (expect_header) {
      header = Cut(line, kRulePositionsLength);
      expect_header = false;
      continue;
    }
    list.rules.push_back(ParseRuleLine(line, header));
  }
  for (int position = 0; position <= nfldata::kLastPosition; ++position) {
    std::vector<int>& applying = list.by_position[static_cast<size_t>(position)];
    for (size_t i = 0; i < list.rules.size(); ++i) {
      if (HeaderNamesPosition(list.rules[i].positions, position)) {
        applying.push_back(static_cast<int>(i));
      }
    }
  }
}

namespace {

// Whether a rule's code names only statistics of the catalogue.
bool NamesKnownStatistics(const ScoringRule& rule) {
  const std::vector<ExpressionStep>& steps = rule.program.expression.steps;
  return std::none_of(steps.begin(), steps.end(), [](const ExpressionStep& step) {
    return step.op == ExpressionStep::kStat && step.category == 0;
  });
}

bool ReadsAsNumber(const std::string& text, bool may_be_empty) {
  return text.empty() ? may_be_empty : base::ParseReal(text).has_value();
}

// Whether the range and points of a rule read as numbers, where given.
bool ReadsAsRule(const ScoringRule& rule) {
  // The low end and the points must be given; the high end, per and bonus may be empty.
  return ReadsAsNumber(rule.low_text, false) && ReadsAsNumber(rule.high_text, true) &&
         ReadsAsNumber(rule.points_text, false) && ReadsAsNumber(rule.per_text, true) &&
         ReadsAsNumber(rule.bonus_text, true);
}

// A line of the rules as an error message quotes it.
std::string Quoted(const std::string& line) {
  constexpr size_t kShown = 60;
  return "\"" + (line.size() > kShown ? line.substr(0, kShown) + "..." : line) + "\"";
}

bool NamesAnyPosition(std::string_view header) {
  // Starts at position 1, so a header naming only position 0 does not count.
  for (int position = 1; position <= nfldata::kLastPosition; ++position) {
    if (HeaderNamesPosition(header, position)) return true;
  }
  return false;
}

}  // namespace

// Stops at the first problem: a header naming no position, a header repeated anywhere in the text
// (compared as written), a rule that does not read, a rule repeated within its block ignoring
// case, or no rule at all. Nothing parsed is kept.
base::Status CheckRulesText(const std::vector<std::string>& rules_text) {
  std::set<std::string> headers;
  std::set<std::string> group;
  std::string header;
  bool expect_header = true;
  int rules = 0;
  for (const std::string& raw : rules_text) {
    const std::string line = base::Trim(raw);
    if (line.empty()) {
      expect_header = true;
      continue;
    }
    if (expect_header) {
      expect_header = false;
      header = line;
      group.clear();
      if (!NamesAnyPosition(header)) {
        return base::Status::Error("the line " + Quoted(line) +
                                   " is neither a rule nor a position");
      }
      if (!headers.insert(header).second) {
        return base::Status::Error("the rules for " + Quoted(header) + " come twice");
      }
      continue;
    }
    const ScoringRule rule = ParseRuleLine(line, header);
    if (!NamesKnownStatistics(rule) || !ReadsAsRule(rule)) {
      return base::Status::Error("the rule " + Quoted(line) + " does not read");
    }
    if (!group.insert(base::UpperCase(line)).second) {
      return base::Status::Error("the rule " + Quoted(line) + " comes twice for " + Quoted(header));
    }
    ++rules;
  }
  if (rules == 0) return base::Status::Error("it holds no rules");
  return base::Status::Ok();
}

bool EvaluateRule(const ScoringRule& rule, int player, int week, double value,
                  const RuleContext& context, StatPointArray& out) {
  const double x = value;
  // Values that are not finite or lie outside [low, high] score nothing. Units are the value, or
  // the part above low when counts_from_low, divided by per; fixed points ignore units.
  if (!std::isfinite(x) || x < rule.low || x > rule.high) return false;
  const RuleProgram& program = rule.program;
  double units = program.counts_from_low ? x - rule.low : x;
  double points = rule.points;
  if (rule.kind != kFixedPoints) {
    if (rule.per != 0) {
      units /= rule.per;
      // With no precision, units are truncated. kNearestUnits rounds in the current floating-point
      // mode, ties to even by default. kWholeUnitsFromOneUp truncates only when per is at least 1;
      // any other case keeps the fraction. For 287.5 yards at 1 per 25, the 11.5 units truncate to
      // 11 or round to 12.
      if (context.precision <= 0) {
        units = std::trunc(units);
      } else if (context.per_unit_rounding_mode == kNearestUnits) {
        units = std::nearbyint(units);
      } else if (context.per_unit_rounding_mode == kWholeUnitsFromOneUp && rule.per >= 1) {
        units = std::trunc(units);
      }
    }
    points = units * rule.points;
  }
  if (program.bonus != 0) points += program.bonus;
  // A failed condition zeroes the points, bonus included, but the line is still kept when the
  // value is nonzero.
  if (!Holds(program.condition, player, week, context)) points = 0;
  if (!std::isfinite(points)) return false;
  // Only a zero value that scores nothing is dropped, so a fixed award on a value of 0 still adds
  // a line.
  if (points == 0 && x == 0) return false;
  out.Add(StatPoint{static_cast<int16_t>(player), rule.code, kRuleLine, x, points});
  return true;
}

}  // namespace scrimlet::scoring
