/*
 * Turns a week's statistics and scoring plays into fantasy points for each player. CalculateScores
 * drives the work. It first computes the earlier weeks that a bye-week carry-over averages. Then
 * CalculateStatPoints rebuilds the book's detail lines: adjustment lines, plus one rule line per
 * applied rule through WeekRules. StoreRuleTotals sums these lines into the week's scores, and the
 * carry-over, minimum scores and adjustments follow in that order. The detail lines hold one
 * (season, week) at a time, so computing another week replaces them. PlayPoints credits a single
 * scoring play by evaluating rules with and without its contribution.
 */
#include "scoring/player_points.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "base/text.h"
#include "nfldata/players.h"
#include "nfldata/positions.h"
#include "nfldata/stat_catalogue.h"

namespace scrimlet::scoring {

namespace {

// kScorer looks at the scorer fields of the play and its team's plays; kReceiver looks at the
// receiver fields, including the opponent's plays.
enum class PlaySide { kScorer, kReceiver };

// Each listed type sets its own bit, so a type must be below 32 to fit the mask; CountsType checks
// the same range on lookup.
constexpr uint32_t Types(std::initializer_list<int> types) {
  uint32_t mask = 0;
  for (int type : types) mask |= 1u << type;
  return mask;
}

// Which scoring plays a per-play code counts, and which player of the play
// it credits.
struct PlayRule {
  // Matched against a rule's play_category; a per-play rule whose category is not in kPlayRules
  // adds nothing.
  int category;
  uint32_t types;  // bit n: play type n
  PlaySide side;
};

// FG and MG both accept field-goal plays; they are told apart only by the sign of the yards in the
// per-play code below.
constexpr PlayRule kPlayRules[] = {
    {2, Types({nfldata::kPlayPassingTd}), PlaySide::kScorer},                 // PS
    {11, Types({nfldata::kPlayRushingTd}), PlaySide::kScorer},                // RS
    {16, Types({nfldata::kPlayPassingTd}), PlaySide::kReceiver},              // RC
    {26, Types({nfldata::kPlayFieldGoal}), PlaySide::kScorer},                // FG
    {28, Types({nfldata::kPlayFieldGoal}), PlaySide::kScorer},                // MG
    {37, Types({nfldata::kPlayPuntReturnTd}), PlaySide::kScorer},             // PR
    {41, Types({nfldata::kPlayKickoffReturnTd}), PlaySide::kScorer},          // KO
    {48, Types({nfldata::kPlayFumbleRecoveryTd}), PlaySide::kScorer},         // DR
    {52, Types({nfldata::kPlayInterceptionReturnTd}), PlaySide::kScorer},     // IR
    {55, Types({nfldata::kPlayBlockedFgTd}), PlaySide::kScorer},              // BF
    {58, Types({nfldata::kPlayBlockedPuntTd}), PlaySide::kScorer},            // BP
    {112, Types({nfldata::kPlayOwnFumbleRecoveryTd}), PlaySide::kScorer},     // FR
    {115, Types({nfldata::kPlayInterceptionReturnTd}), PlaySide::kReceiver},  // IT
    {117, Types({nfldata::kPlayFumbleRecoveryTd}), PlaySide::kReceiver},      // FT
    {144,  // DD: the defense's own touchdowns
     Types({nfldata::kPlayInterceptionReturnTd, nfldata::kPlayFumbleRecoveryTd,
            nfldata::kPlayBlockedFgTd, nfldata::kPlayBlockedPuntTd}),
     PlaySide::kScorer},
    {146,  // TT: defense and special teams touchdowns
     Types({nfldata::kPlayPuntReturnTd, nfldata::kPlayKickoffReturnTd,
            nfldata::kPlayInterceptionReturnTd, nfldata::kPlayFumbleRecoveryTd,
            nfldata::kPlayBlockedFgTd, nfldata::kPlayBlockedPuntTd,
            nfldata::kPlayMissedFgReturnTd}),
     PlaySide::kScorer},
    {163, Types({nfldata::kPlayMissedFgReturnTd}), PlaySide::kScorer},  // MF
};

// A miss is stored with negative yards: a 45-yard miss holds -45, which becomes a value of 45,
// while made kicks are skipped for MG.
constexpr int kMissedFieldGoal = 28;  // MG: counts only the misses

// Linear search over the table; returns nullptr for an unknown category.
const PlayRule* PlayRuleOf(int category) {
  for (const PlayRule& rule : kPlayRules) {
    if (rule.category == category) return &rule;
  }
  return nullptr;
}

// The range guard keeps the shift defined for play types outside 0..31, which never match.
bool CountsType(const PlayRule& rule, int play_type) {
  return play_type >= 0 && play_type < 32 && (rule.types >> play_type & 1u) != 0;
}

// Holds a busy section when there is a counter.
class OptionalBusy {
 public:
  // A null counter makes the object do nothing; otherwise every BeginBusy is matched by EndBusy on
  // scope exit, whichever way the scope is left.
  explicit OptionalBusy(base::BusyCounter* counter) : counter_(counter) {
    if (counter_ != nullptr) counter_->BeginBusy();
  }
  ~OptionalBusy() {
    if (counter_ != nullptr) counter_->EndBusy();
  }
  OptionalBusy(const OptionalBusy&) = delete;
  OptionalBusy& operator=(const OptionalBusy&) = delete;

 private:
  base::BusyCounter* counter_;
};

// Reports one step of the computation for as long as it lives.
class ProgressStep {
 public:
  // Started and Finished bracket the object's lifetime, so early returns still report the step as
  // finished.
  ProgressStep(const ScoringEnvironment& env, ScoringStep step, int season, int week)
      : progress_(env.progress), step_(step) {
    if (progress_ != nullptr) progress_->Started(step, season, week);
  }
  ~ProgressStep() {
    if (progress_ != nullptr) progress_->Finished(step_);
  }
  ProgressStep(const ProgressStep&) = delete;
  ProgressStep& operator=(const ProgressStep&) = delete;

 private:
  ScoringProgress* progress_;
  ScoringStep step_;
};

const league::PositionLineupRule& LineupRuleOf(const league::NewFantasyLeague& settings,
                                               int position) {
  // Positions outside 1..kLastPosition get this default rule instead of indexing past
  // lineup_rules.
  static const league::PositionLineupRule kNone;
  if (position < 1 || position > nfldata::kLastPosition) return kNone;
  return settings.lineup_rules[static_cast<size_t>(position)];
}

// One week's rule application.
class WeekRules {
 public:
  // Members are initialized in declaration order, and context_ takes stat_context_, so
  // stat_context_ must stay declared before context_.
  WeekRules(ScoreBook& book, const ScoringEnvironment& env, int season, int week)
      : book_(book),
        env_(env),
        players_(env.nfl.players),
        week_(week),
        lines_(env.stats.weeks[static_cast<size_t>(week)]),
        stat_context_(ScoringStatContext(env.nfl.players, season, week)),
        context_{env.stats,
                 stat_context_,
                 book,
                 env.nfl.players,
                 env.league.settings.precision,
                 env.league.settings.per_unit_rounding_mode},
        plays_by_team_(256) {
    // Indices are pushed in ascending order, which the receiver-side merge in ApplyPerPlayRule
    // relies on to visit plays in list order.
    for (size_t i = 0; i < env.stats.plays.size(); ++i) {
      const nfldata::ScoringPlay& play = env.stats.plays[i];
      if (play.week == week) plays_by_team_[play.team].push_back(static_cast<int>(i));
    }
  }

  void Run();

 private:
  void ApplyPlayerRules(int player, int line);
  void ApplyPerPlayRule(const ScoringRule& rule, int player, bool team_unit, int team);
  // The player's game is in its first half and the league waits for the
  // second half to score points and yards against.
  bool InFirstHalf(int nfl_team) const;

  ScoreBook& book_;
  const ScoringEnvironment& env_;
  const nfldata::PlayerTable& players_;
  int week_;
  const nfldata::StatArray& lines_;
  nfldata::StatContext stat_context_;
  RuleContext context_;
  // 256 slots, indexed by NFL team number.
  std::vector<std::vector<int>> plays_by_team_;  // indices into the plays, in list order
};

void WeekRules::Run() {
  const league::NewFantasyLeague& settings = env_.league.settings;
  const int teams = std::min(env_.stats.teams, lines_.line_count());

  // Player lines by lineup position, each in line order.
  std::vector<std::vector<int>> by_position(nfldata::kPositionCount);
  // A player line without an opponent had no game and is never scored.
  for (int i = teams + 1; i <= lines_.line_count(); ++i) {
    const nfldata::StatLine& line = lines_[i];
    if (line.opponent == 0) continue;
    const int position = players_[line.id].lineup_position;
    if (position >= 1 && position <= nfldata::kLastPosition) {
      by_position[static_cast<size_t>(position)].push_back(i);
    }
  }

  for (int p = 1; p <= nfldata::kLastPosition; ++p) {
    const league::PositionLineupRule& rule = LineupRuleOf(settings, p);
    // Only starter positions are scored: a limited position outside any lineup group, or a team
    // position.
    const bool starter_position = (rule.limited && rule.lineup_group == 0) || rule.team_position;
    if (!starter_position) continue;
    // Team units have no line of their own; the unit of team t has id t + team_base and is scored
    // from team line t.
    if (nfldata::IsTeamPosition(p)) {
      const int base_id = nfldata::PositionOf(p).team_base;
      for (int t = 1; t <= teams; ++t) {
        if (lines_[t].opponent != 0) ApplyPlayerRules(t + base_id, t);
      }
    } else if (p == nfldata::kHeadCoach) {
      // Head coaches are found through the team lines' ids, and only where that record's lineup
      // position really is head coach.
      for (int t = 1; t <= teams; ++t) {
        const int id = lines_[t].id;
        if (lines_[t].opponent == 0 || players_[id].lineup_position != nfldata::kHeadCoach) {
          continue;
        }
        // Ids below kFirstIndividualId are scored under a non-team position only when the rule
        // allows team positions.
        if (id < nfldata::kFirstIndividualId && !rule.team_position) continue;
        ApplyPlayerRules(id, t);
      }
    } else {
      for (int i : by_position[static_cast<size_t>(p)]) {
        const int id = lines_[i].id;
        if (id < nfldata::kFirstIndividualId && !rule.team_position) continue;
        ApplyPlayerRules(id, i);
      }
    }
  }
}

// Always false unless the league delays points against, and false for team numbers outside the
// state table.
bool WeekRules::InFirstHalf(int nfl_team) const {
  if (!env_.league.settings.delay_points_against) return false;
  if (nfl_team < 1 || nfl_team > nfldata::kMaxTeams) return false;
  const nfldata::TeamGameState& state = env_.stats.game_states[static_cast<size_t>(nfl_team)];
  // The states describe the games being played now; an earlier week's
  // points are final whatever quarter today's game is in.
  if (state.week != week_) return false;
  // Periods 1 and 2 are the first half; any other period, including one past the game, lets the
  // delayed rules count.
  return state.period == 1 || state.period == 2;
}

void WeekRules::ApplyPlayerRules(int player, int line) {
  const nfldata::ProPlayer& record = players_[player];
  const int scoring_position = record.scoring_position;
  const bool team_unit = nfldata::IsTeamPosition(scoring_position);
  const int team = lines_[line].team;
  // Rules are looked up by the scoring position, which can differ from the lineup position used to
  // choose who is scored.
  for (int index : book_.rules.RulesFor(scoring_position)) {
    const ScoringRule& rule = book_.rules.rules[static_cast<size_t>(index)];
    if (rule.play_category != 0) {
      ApplyPerPlayRule(rule, player, team_unit, team);
      continue;
    }
    // Only rules marked as waiting are held back, and only while the player's current NFL team is
    // mid first half in this week's game.
    if (rule.program.waits_for_second_half && InFirstHalf(record.nfl_team)) continue;
    const double value =
        EvaluateStatExpression(rule.program.expression, player, team, week_, context_);
    // A zero value adds no detail line unless the rule says zero counts, for example a bonus for
    // allowing no points.
    if (value == 0 && !rule.program.zero_value_counts) continue;
    EvaluateRule(rule, player, week_, value, context_, book_.stat_points);
  }
}

void WeekRules::ApplyPerPlayRule(const ScoringRule& rule, int player, bool team_unit, int team) {
  const PlayRule* play_rule = PlayRuleOf(rule.play_category);
  if (play_rule == nullptr) return;
  const nfldata::SeasonStats& stats = env_.stats;
  // An OPP code counts the opponent's plays; a team without a game this week gets whatever
  // OpponentOf returns.
  const int of_interest =
      rule.code.starts_with("OPP") ? nfldata::OpponentOf(stats, team, week_) : team;
  auto evaluate = [&](double value) {
    EvaluateRule(rule, player, week_, value, context_, book_.stat_points);
  };

  if (play_rule->side == PlaySide::kScorer) {
    // Each matching play is evaluated on its own, so two rushing touchdowns give two rule lines;
    // the mask keeps the index inside the 256 slots.
    for (int index : plays_by_team_[static_cast<size_t>(of_interest & 0xFF)]) {
      const nfldata::ScoringPlay& play = stats.plays[static_cast<size_t>(index)];
      if (play.team != of_interest || !CountsType(*play_rule, play.play_type)) continue;
      if (!team_unit && play.scorer != player && play.scorer2 != player) continue;
      // Team units take the play's length and individuals their own yards on the play; a negative
      // value is a missed field goal.
      int value = team_unit ? play.length : play.scorer_yards;
      if (rule.play_category == kMissedFieldGoal) {
        if (value >= 0) continue;
        value = -value;
      } else if (value < 0) {
        continue;
      }
      evaluate(value);
    }
    return;
  }

  // The receiver side: a receiver of the team's own plays, or the player
  // who gave the ball away on the opponent's return.
  const int opponent = nfldata::OpponentOf(stats, of_interest, week_);
  const std::vector<int>& own = plays_by_team_[static_cast<size_t>(of_interest & 0xFF)];
  const std::vector<int> none;
  const std::vector<int>& theirs =
      opponent != of_interest ? plays_by_team_[static_cast<size_t>(opponent & 0xFF)] : none;
  size_t a = 0;
  size_t b = 0;
  while (a < own.size() || b < theirs.size()) {
    int index;
    // Merging by index keeps the two teams' plays in their original list order.
    if (b >= theirs.size() || (a < own.size() && own[a] < theirs[b])) {
      index = own[a++];
    } else {
      index = theirs[b++];
    }
    const nfldata::ScoringPlay& play = stats.plays[static_cast<size_t>(index)];
    if (!CountsType(*play_rule, play.play_type)) continue;
    const bool received = play.receiver == player || play.receiver2 == player;
    // A team unit is credited on its own team's plays even when none of its players is named as
    // receiver.
    if (!received && !(team_unit && play.team == of_interest)) continue;
    evaluate(play.receiver_yards);
  }
}

// Example at precision 1: 12.25 becomes 12.26, times 10 is 122.6, which rounds to 123 and gives
// 12.3. Without the nudge, 122.5 would round to even, giving 122 under the default rounding mode.
// Other precisions return the sum unrounded.
double RoundedTotal(double sum, const league::NewFantasyLeague& settings) {
  if (!settings.round_player_totals) return sum;
  // The small nudge makes a sum that is a hair below a half (12.25 held
  // as 12.2499...) round up, as the league host rounds.
  switch (settings.precision) {
    case 1:
      return std::nearbyint((sum + 0.01) * 10) / 10;
    case 2:
      return std::nearbyint((sum + 0.001) * 100) / 100;
    case 3:
      return std::nearbyint((sum + 0.0001) * 1000) / 1000;
    default:
      return sum;
  }
}

// Zero when no position carries points over, which switches off both the carry-over and the
// pre-computation of earlier weeks.
int LargestCarryOver(const league::NewFantasyLeague& settings) {
  int largest = 0;
  for (int p = 1; p <= nfldata::kLastPosition; ++p) {
    largest = std::max(largest, LineupRuleOf(settings, p).bye_week_carryover);
  }
  return largest;
}

// Stores the averaged points of the players whose team has its bye this
// week.
void CarryOverByeWeek(ScoreBook& book, const ScoringEnvironment& env, int season, int week) {
  const league::NewFantasyLeague& settings = env.league.settings;
  const nfldata::PlayerTable& players = env.nfl.players;
  std::vector<WeekScore> carried;
  // A cleared record has no team; the ids come in order, as the merge
  // below needs.
  players.ForEachUsed(nfldata::kFirstPlayerId, [&](int id, const nfldata::ProPlayer& player) {
    const int weeks_back = LineupRuleOf(settings, player.lineup_position).bye_week_carryover;
    if (weeks_back < 1 || player.nfl_team == 0) return;
    if (nfldata::ByeWeek(env.nfl, player.nfl_team, season) != week) return;
    // Example: a carry-over of 3 in week 5 averages weeks 2 to 4 and divides by 3; in week 2 it
    // starts at week 1 and divides by 1.
    const int first = std::max(week - weeks_back, 1);
    double sum = 0;
    for (int w = first; w < week; ++w) sum += PlayerWeekPoints(book, players, id, season, w);
    // The max keeps the divisor at least 1; PlayerWeekPoints reads earlier weeks, which
    // CalculateScores computes before calling this.
    double average = sum / std::max(week - first, 1);
    // With no decimals in the league, the average is rounded to a whole point.
    if (settings.precision <= 0) average = std::round(average);
    carried.push_back(WeekScore{static_cast<int16_t>(id), static_cast<uint16_t>(season),
                                static_cast<uint8_t>(week), average});
  });
  if (carried.empty()) return;
  // One merge instead of an insertion per player: both lists are sorted.
  std::vector<WeekScore>& scores = *book.scores.MutableWeek(season, week);
  std::vector<WeekScore> merged;
  merged.reserve(scores.size() + carried.size());
  size_t a = 0;
  size_t b = 0;
  while (a < scores.size() || b < carried.size()) {
    if (b >= carried.size() || (a < scores.size() && scores[a].player < carried[b].player)) {
      merged.push_back(scores[a++]);
    } else if (a < scores.size() && scores[a].player == carried[b].player) {
      merged.push_back(carried[b++]);
      ++a;
    } else {
      merged.push_back(carried[b++]);
    }
  }
  scores = std::move(merged);
}

// Stores each player's sum of rule lines of the week, rounded as the league
// says. REQUIRES: the detail lines of (season, week) are in the book.
void StoreRuleTotals(ScoreBook& book, const league::NewFantasyLeague& settings, int season,
                     int week) {
  // Walks runs of equal player, so it needs the lines grouped by player, which the Sort in
  // CalculateStatPoints gives.
  const std::vector<StatPoint>& lines = book.stat_points.lines();
  for (size_t i = 0; i < lines.size();) {
    const int player = lines[i].player;
    double sum = 0;
    for (; i < lines.size() && lines[i].player == player; ++i) {
      // Adjustment lines add nothing here but still give their player a stored total, which
      // ApplyScoreAdjustments needs to find.
      if (lines[i].kind == kRuleLine) sum += lines[i].points;
    }
    StoreWeekScore(book, player, season, week, RoundedTotal(sum, settings));
  }
}

// Raises every score below its position's minimum (where the league gives
// one) to that minimum.
void ApplyMinimumScores(std::vector<WeekScore>& scores, const league::NewFantasyLeague& settings,
                        const nfldata::PlayerTable& players) {
  // Returns at once when no position gives a minimum, sparing the lookups for every score.
  bool any_minimum = false;
  for (int p = 1; p <= nfldata::kLastPosition; ++p) {
    any_minimum = any_minimum || LineupRuleOf(settings, p).minimum_score_given;
  }
  if (!any_minimum) return;
  for (WeekScore& score : scores) {
    const league::PositionLineupRule& rule =
        LineupRuleOf(settings, players[score.player].lineup_position);
    if (rule.minimum_score_given && score.points < rule.minimum_score) {
      score.points = rule.minimum_score;
    }
  }
}

// Adds the week's player adjustments to the stored scores of players who
// have one; `scores` are sorted by player.
void ApplyScoreAdjustments(std::vector<WeekScore>& scores,
                           const league::ScoreAdjustmentArray& adjustments, int week) {
  for (const league::ScoreAdjustment& adjustment : adjustments) {
    if (adjustment.week != week || adjustment.target <= 0 ||
        adjustment.target > nfldata::kLastPlayerId) {
      continue;
    }
    const auto target = static_cast<int16_t>(adjustment.target);
    // Binary search needs the scores sorted by player; an adjustment whose player has no stored
    // score is dropped, and several for one player add up.
    auto found = std::lower_bound(
        scores.begin(), scores.end(), target,
        [](const WeekScore& score, int16_t player) { return score.player < player; });
    if (found != scores.end() && found->player == target) found->points += adjustment.points;
  }
}

// Catalogue indices of the single statistics a play adds to.
enum PlayStat : int {
  // Only these categories get a nonzero delta from PlayStatDelta; any other statistic is treated
  // as untouched by a play.
  kStatPassingTds = 1,         // #P
  kStatPassingYards = 3,       // PY
  kStatCompletions = 6,        // PC
  kStatRushingTds = 10,        // #R
  kStatRushingYards = 12,      // RY
  kStatReceivingTds = 15,      // #C
  kStatReceivingYards = 17,    // CY
  kStatReceptions = 19,        // CC
  kStatPassingTwo = 22,        // P2
  kStatRushingTwo = 23,        // R2
  kStatReceivingTwo = 24,      // C2
  kStatFieldGoals = 25,        // #F
  kStatFieldGoalsMissed = 27,  // #M
  kStatExtraPoints = 30,       // EP
  kStatPuntReturnTds = 36,     // #UT
  kStatKickoffReturnTds = 40,  // #KT
  kStatPointsAgainst = 71,     // TPA
  kStatTotalTds = 88,          // #TD
  kStatDefensiveTds = 143,     // #D
  kStatDefSpecTds = 145,       // #T
  kStatFieldGoalYards = 157,   // FGY
};

bool IsDefensiveTd(int play_type) {
  return play_type == nfldata::kPlayInterceptionReturnTd ||
         play_type == nfldata::kPlayFumbleRecoveryTd || play_type == nfldata::kPlayBlockedFgTd ||
         play_type == nfldata::kPlayBlockedPuntTd;
}

bool IsReturnTd(int play_type) {
  return IsDefensiveTd(play_type) || play_type == nfldata::kPlayPuntReturnTd ||
         play_type == nfldata::kPlayKickoffReturnTd || play_type == nfldata::kPlayMissedFgReturnTd;
}

// The points on the board a play gives its team.
int BoardPoints(const nfldata::ScoringPlay& play) {
  // A made field goal gives 3 and a miss (negative yards) 0; a touchdown with a made extra point
  // gives 6 + 1 = 7, and with a two-point pass or rush 8.
  if (play.play_type == nfldata::kPlayFieldGoal) return play.scorer_yards >= 0 ? 3 : 0;
  if (play.play_type == nfldata::kPlaySafety || play.play_type == nfldata::kPlayTwoPointReturn) {
    return 2;
  }
  if (play.play_type == nfldata::kPlayNone) return 0;
  int points = 6;
  if (play.conversion == nfldata::kXpMade) points += 1;
  if (play.conversion == nfldata::kTwoPointPass || play.conversion == nfldata::kTwoPointRush) {
    points += 2;
  }
  return points;
}

// How much the play added to one statistic of the player.
double PlayStatDelta(int category, const nfldata::ScoringPlay& play, int player, int team,
                     int scoring_position, int week, const nfldata::SeasonStats& stats) {
  // Player 0 matches no role, so only the team-defense branch below can add for it.
  const bool scorer = player != 0 && (play.scorer == player || play.scorer2 == player);
  const bool receiver = player != 0 && (play.receiver == player || play.receiver2 == player);
  const int type = play.play_type;
  double delta = 0;
  if (scorer) {
    switch (category) {
      case kStatPassingTds:
      case kStatCompletions:
        delta += type == nfldata::kPlayPassingTd ? 1 : 0;
        break;
      case kStatPassingYards:
        delta += type == nfldata::kPlayPassingTd ? play.scorer_yards : 0;
        break;
      case kStatRushingTds:
        delta += type == nfldata::kPlayRushingTd ? 1 : 0;
        break;
      case kStatRushingYards:
        delta += type == nfldata::kPlayRushingTd ? play.scorer_yards : 0;
        break;
      case kStatFieldGoals:
        delta += type == nfldata::kPlayFieldGoal && play.scorer_yards >= 0 ? 1 : 0;
        break;
      case kStatFieldGoalYards:
        delta += type == nfldata::kPlayFieldGoal && play.scorer_yards >= 0 ? play.scorer_yards : 0;
        break;
      case kStatFieldGoalsMissed:
        delta += type == nfldata::kPlayFieldGoal && play.scorer_yards < 0 ? 1 : 0;
        break;
      case kStatPuntReturnTds:
        delta += type == nfldata::kPlayPuntReturnTd ? 1 : 0;
        break;
      case kStatKickoffReturnTds:
        delta += type == nfldata::kPlayKickoffReturnTd ? 1 : 0;
        break;
      case kStatTotalTds:
        // The scorer of a passing touchdown gets no total touchdown; that one goes to the receiver
        // in the branch below.
        delta += type == nfldata::kPlayRushingTd || IsReturnTd(type) ? 1 : 0;
        break;
      default:
        break;
    }
  }
  if (receiver && type == nfldata::kPlayPassingTd) {
    switch (category) {
      case kStatReceivingTds:
      case kStatReceptions:
      case kStatTotalTds:
        delta += 1;
        break;
      case kStatReceivingYards:
        delta += play.receiver_yards;
        break;
      default:
        break;
    }
  }
  // Conversion credit comes from the conversion fields, not the scorer fields, so a kicker's extra
  // point counts even on a touchdown he did not score.
  if (player != 0) {
    const bool converted = play.conversion_player == player || play.conversion_player2 == player;
    const bool caught = play.conversion_receiver == player || play.conversion_receiver2 == player;
    if (category == kStatExtraPoints && converted && play.conversion == nfldata::kXpMade)
      delta += 1;
    if (category == kStatPassingTwo && converted && play.conversion == nfldata::kTwoPointPass) {
      delta += 1;
    }
    if (category == kStatRushingTwo && converted && play.conversion == nfldata::kTwoPointRush) {
      delta += 1;
    }
    if (category == kStatReceivingTwo && caught && play.conversion == nfldata::kTwoPointPass) {
      delta += 1;
    }
  }
  if (scoring_position == nfldata::kTeamDefense) {
    // Points against counts plays scored by this defense's opponent of the week, worth their board
    // points.
    if (category == kStatPointsAgainst && team != play.team &&
        nfldata::OpponentOf(stats, play.team, week) == team) {
      delta += BoardPoints(play);
    }
    if (team == play.team && ((category == kStatDefensiveTds && IsDefensiveTd(type)) ||
                              (category == kStatDefSpecTds && IsReturnTd(type)))) {
      delta += 1;
    }
  }
  return delta;
}

// The points of one rule at one value, as the week's scoring would give.
double RulePointsAt(const ScoringRule& rule, int player, int week, double value,
                    const RuleContext& context) {
  // Mirrors the zero-value skip in ApplyPlayerRules, so a play is credited exactly as the week's
  // scoring would credit it.
  if (value == 0 && !rule.program.zero_value_counts) return 0;
  // A scratch array, so the book's detail lines are left alone.
  StatPointArray lines;
  if (!EvaluateRule(rule, player, week, value, context, lines)) return 0;
  double points = 0;
  for (const StatPoint& line : lines.lines()) points += line.points;
  return points;
}

// The value a per-play rule is evaluated for on this play, when it counts
// the play for the player at all.
std::optional<double> PerPlayValue(const ScoringRule& rule, const nfldata::ScoringPlay& play,
                                   int player, bool team_unit, int team, int week,
                                   const nfldata::SeasonStats& stats) {
  // The one-play form of ApplyPerPlayRule, with the same value rules: length for units, own yards
  // for individuals, and misses only for MG.
  const PlayRule* play_rule = PlayRuleOf(rule.play_category);
  if (play_rule == nullptr || !CountsType(*play_rule, play.play_type)) return std::nullopt;
  const int of_interest =
      rule.code.starts_with("OPP") ? nfldata::OpponentOf(stats, team, week) : team;
  if (play_rule->side == PlaySide::kScorer) {
    if (play.team != of_interest) return std::nullopt;
    if (!team_unit && play.scorer != player && play.scorer2 != player) return std::nullopt;
    int value = team_unit ? play.length : play.scorer_yards;
    if (rule.play_category == kMissedFieldGoal) {
      if (value >= 0) return std::nullopt;
      value = -value;
    } else if (value < 0) {
      return std::nullopt;
    }
    return value;
  }
  const int opponent = nfldata::OpponentOf(stats, of_interest, week);
  // The receiver side accepts plays by the team of interest or by its opponent, as the merged
  // lists do in ApplyPerPlayRule.
  if (play.team != of_interest && play.team != opponent) return std::nullopt;
  const bool received = play.receiver == player || play.receiver2 == player;
  if (!received && !(team_unit && play.team == of_interest)) return std::nullopt;
  return play.receiver_yards;
}

}  // namespace

nfldata::StatContext ScoringStatContext(const nfldata::PlayerTable& players, int season,
                                        int current_week) {
  nfldata::StatContext context;
  context.players = &players;
  context.current_week = current_week;
  context.season = season;
  return context;
}

void ApplyRulesToWeek(ScoreBook& book, const ScoringEnvironment& env, int season, int week) {
  // Rules are parsed on first use and then kept in the book.
  if (book.rules.empty()) ParseScoringRules(env.league.rules_text, book.rules);
  if (!env.stats.ValidWeek(week)) return;
  WeekRules(book, env, season, week).Run();
}

void CalculateStatPoints(ScoreBook& book, const ScoringEnvironment& env, int season, int week) {
  StatPointArray& lines = book.stat_points;
  // The detail lines cache one (season, week); asking for another week clears them and rebuilds.
  if (lines.HasKey(season, week)) return;
  lines.Clear();
  ProgressStep step(env, ScoringStep::kStatPoints, season, week);
  {
    OptionalBusy busy(env.busy);
    if (season == env.current_season) {
      const league::ScoreAdjustmentArray& adjustments = env.league.adjustments;
      for (size_t n = 0; n < adjustments.size(); ++n) {
        const league::ScoreAdjustment& adjustment = adjustments[n];
        if (adjustment.week != week || adjustment.target <= 0 ||
            adjustment.target > nfldata::kLastPlayerId) {
          continue;
        }
        // The value holds the 1-based index of the adjustment, which StatPointText uses to find
        // its description.
        lines.Add(StatPoint{static_cast<int16_t>(adjustment.target), std::string(), kAdjustmentLine,
                            static_cast<double>(n + 1), adjustment.points});
      }
    }
    ApplyRulesToWeek(book, env, season, week);
    // Sorting before SetKey leaves the lines grouped by player for StoreRuleTotals.
    lines.Sort();
    lines.SetKey(season, week);
  }
}

void CalculateScores(ScoreBook& book, const ScoringEnvironment& env, int season, int week,
                     bool clear_first) {
  // Clearing drops both the detail lines and the stored scores, so the Computed check below lets
  // the week be redone.
  if (clear_first) {
    book.stat_points.Clear();
    RemoveWeekScores(book, season, week);
  }
  // Keys without a place could never be found again; computing them would
  // only repeat on every call.
  if (week == 0 || !ScoreArray::HasPlace(season, week) || book.scores.Computed(season, week)) {
    return;
  }
  const league::NewFantasyLeague& settings = env.league.settings;
  ProgressStep step(env, ScoringStep::kScores, season, week);
  OptionalBusy busy(env.busy);

  const int carry_over = LargestCarryOver(settings);
  if (carry_over >= 1 && week > 1) {
    // Earlier weeks are computed before this week's detail lines are built, because each of them
    // replaces the single-week detail cache. Done later, they would leave StoreRuleTotals reading
    // another week's lines.
    for (int w = std::max(week - carry_over, 1); w < week; ++w) {
      if (!book.scores.Computed(season, w)) CalculateScores(book, env, season, w, false);
    }
  }
  CalculateStatPoints(book, env, season, week);
  StoreRuleTotals(book, settings, season, week);
  // Comes after StoreRuleTotals so that the averages replace the rule totals of players on bye.
  if (carry_over >= 1 && week > 1) CarryOverByeWeek(book, env, season, week);

  std::vector<WeekScore>& scores = *book.scores.MutableWeek(season, week);
  ApplyMinimumScores(scores, settings, env.nfl.players);
  // Adjustments come after the minimum: a correction of a player held at
  // the minimum still counts.
  if (season == env.current_season) ApplyScoreAdjustments(scores, env.league.adjustments, week);
  // Set on every computed week so that callers can tell the stored scores changed.
  book.scores_changed = true;
}

std::string StatPointText(const StatPoint& line, const league::ScoreAdjustmentArray& adjustments) {
  if (line.kind == kAdjustmentLine) {
    // Truncation recovers the 1-based index stored by CalculateStatPoints; indices outside the
    // list, or an empty description, fall back to the fixed text.
    const double number = std::trunc(line.value);
    if (number >= 1 && number <= static_cast<double>(adjustments.size())) {
      const std::string& description = adjustments[static_cast<size_t>(number) - 1].description;
      if (!description.empty()) return description;
    }
    return " Score Adjustment Entry";
  }
  return base::FormatFixed(line.value, StatPointDecimals(line.code)) + " " +
         RuleCodeText(line.code);
}

int StatPointDecimals(std::string_view code) {
  const int category = nfldata::FindStatCategory(code);
  if (category != 0) return nfldata::StatCategory(category).decimals;
  // Codes not in the catalogue get 3 decimals when they are ratios (they contain '/') and 0
  // otherwise.
  return code.find('/') != std::string_view::npos ? 3 : 0;
}

std::string RuleCodeText(std::string_view code) {
  // Everything after the first blank is ignored.
  const size_t blank = code.find(' ');
  if (blank != std::string_view::npos) code = code.substr(0, blank);
  std::string text;
  size_t at = 0;
  // Splits at each '+' or '/': "RY/PY" gives RY's label, " per", then PY's label. An unknown part
  // adds no label but still keeps its joiner.
  while (at < code.size()) {
    const size_t end = code.find_first_of("+/", at);
    std::string_view part = code.substr(at, end == std::string_view::npos ? end : end - at);
    if (part.starts_with("OPP")) {
      text += "Opponent ";
      part.remove_prefix(3);
    }
    // An empty part (as in "RY++PY") names nothing.
    const int category = part.empty() ? 0 : nfldata::FindStatCategory(part);
    if (category != 0) text += nfldata::StatCategory(category).label;
    if (end == std::string_view::npos) break;
    text += code[end] == '+' ? " plus" : " per";
    at = end + 1;
  }
  return text;
}

namespace {

double PlayPointsWith(const ScoringRuleList& rules, const RuleContext& context,
                      const nfldata::ScoringPlay& play, int player, int team, LaterPlays* later) {
  // Invalid player ids score nothing.
  if (!nfldata::PlayerTable::ValidId(player)) return 0;
  const int scoring_position = context.players[player].scoring_position;
  const bool team_unit = nfldata::IsTeamPosition(scoring_position);
  const int week = play.week;
  double points = 0;
  for (int index : rules.RulesFor(scoring_position)) {
    const ScoringRule& rule = rules.rules[static_cast<size_t>(index)];
    if (rule.play_category != 0) {
      if (std::optional<double> value =
              PerPlayValue(rule, play, player, team_unit, team, week, context.stats)) {
        points += RulePointsAt(rule, player, week, *value, context);
      }
      continue;
    }
    const StatExpression& expression = rule.program.expression;
    // Only rules reading one statistic can be split by play; rules with compound expressions give
    // a play no points here.
    if (expression.steps.size() != 1 || expression.steps[0].op != ExpressionStep::kStat) continue;
    const int category = expression.steps[0].category;
    const double delta =
        PlayStatDelta(category, play, player, team, scoring_position, week, context.stats);
    if (delta == 0) continue;
    // The value starts from the statistic's week total for the player.
    double value = EvaluateStatExpression(expression, player, team, week, context);
    if (later != nullptr) {
      // Subtracting what committed plays added evaluates the rule as if those plays had not
      // happened. The delta is only staged, so the other rules of this call see the same base.
      value -= later->Of(category, player, team);
      later->Stage(category, player, team, delta);
    }
    // The play's points are the rule's difference with and without it. For a total of 80 and plays
    // of 25 then 30, each committed in turn: the first call scores f(80) - f(55), and the second
    // scores f(55) - f(25).
    points += RulePointsAt(rule, player, week, value, context) -
              RulePointsAt(rule, player, week, value - delta, context);
  }
  return points;
}

}  // namespace

double PlayPoints(const ScoringRuleList& rules, const RuleContext& context,
                  const nfldata::ScoringPlay& play, int player, int team) {
  return PlayPointsWith(rules, context, play, player, team, nullptr);
}

double PlayPoints(const ScoringRuleList& rules, const RuleContext& context,
                  const nfldata::ScoringPlay& play, int player, int team, LaterPlays& later) {
  return PlayPointsWith(rules, context, play, player, team, &later);
}

// Returns 0 for keys that no committed play has touched.
double LaterPlays::Of(int category, int player, int team) const {
  const auto it = totals_.find(Key{category, player, team});
  return it == totals_.end() ? 0 : it->second;
}

// Assignment, not addition: several rules on one statistic stage the same delta in one call, and
// it must be committed once.
void LaterPlays::Stage(int category, int player, int team, double delta) {
  staged_[Key{category, player, team}] = delta;
}

// Moves the staged deltas into the totals; call it once per play, after all that play's PlayPoints
// calls.
void LaterPlays::Commit() {
  for (const auto& [key, delta] : staged_) totals_[key] += delta;
  staged_.clear();
}

}  // namespace scrimlet::scoring
