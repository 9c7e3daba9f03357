// Feeds arbitrary rules text to the rule parser, evaluates every rule on
// values taken from the input (NaN and infinities included) and scores a
// small week with the rules. Every detail line must hold finite numbers.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "league/league.h"
#include "nfldata/nfl_data.h"
#include "nfldata/positions.h"
#include "nfldata/season_stats.h"
#include "scoring/franchise_scores.h"
#include "scoring/player_points.h"
#include "scoring/score_book.h"
#include "scoring/scoring_rules.h"

namespace {

using namespace scrimlet;

// Every stat line, scoring play, game state and adjustment below is set in this week, and it is
// the week evaluated and scored.
constexpr int kWeek = 3;

// A fixed week shared by every run: two teams facing each other, one player per team at five
// positions, both teams' unit entries, and one scoring play per play type.
struct World {
  World() : nfl(std::make_unique<nfldata::NflData>()) {
    nfldata::ClearWeekLines(stats, kWeek);
    stats.weeks[kWeek][1].opponent = 2;
    stats.weeks[kWeek][2].opponent = 1;
    stats.weeks[kWeek][1].SetSlot(nfldata::kSlotPointsScored, 17);
    const int positions[] = {nfldata::kQuarterback, nfldata::kRunningBack, nfldata::kWideReceiver,
                             nfldata::kKicker, nfldata::kSafety};
    int id = 1001;
    for (int position : positions) {
      // Ids run from 1001 with team inside position: quarterbacks 1001 and 1002, running backs
      // 1003 and 1004, on to safeties 1009 and 1010.
      for (int team = 1; team <= 2; ++team, ++id) {
        nfldata::ProPlayer& p = nfl->players[id];
        p.position = p.scoring_position = p.lineup_position = static_cast<uint8_t>(position);
        p.nfl_team = static_cast<uint8_t>(team);
        nfldata::StatLine& line = stats.weeks[kWeek][nfldata::AddStatLine(stats, kWeek, id)];
        line.team = static_cast<uint8_t>(team);
        line.opponent = static_cast<uint8_t>(3 - team);
        for (int slot = 1; slot <= nfldata::kLastMainSlot; ++slot) {
          // Values fall in -5..55, so negative stats occur too; slot 1 of player 1001 gets (7 +
          // 1001) % 61 - 5 = 27.
          line.SetSlot(slot, (slot * 7 + id) % 61 - 5);
        }
      }
    }
    for (int unit : {nfldata::kTeamDefense, nfldata::kSpecialTeams}) {
      for (int team = 1; team <= 2; ++team) {
        nfldata::ProPlayer& p = nfl->players[nfldata::PositionOf(unit).team_base + team];
        p.position = p.scoring_position = p.lineup_position = static_cast<uint8_t>(unit);
        p.nfl_team = static_cast<uint8_t>(team);
      }
    }
    // Type 1 goes to team 2 with scorer 1002, receiver 1004 and length -31, so negative yardage is
    // covered; scorers cycle through the ten players.
    for (int type = 1; type < nfldata::kPlayTypeCount; ++type) {
      nfldata::ScoringPlay& play = stats.plays[static_cast<size_t>(nfldata::AddScoringPlay(stats))];
      play.week = kWeek;
      play.team = static_cast<uint8_t>(1 + type % 2);
      play.play_type = static_cast<uint8_t>(type);
      play.scorer = static_cast<int16_t>(1001 + type % 10);
      play.receiver = static_cast<int16_t>(1001 + (type * 3) % 10);
      play.length = play.scorer_yards = static_cast<int16_t>(type * 9 - 40);
      play.receiver_yards = static_cast<int16_t>(type * 5);
    }
    stats.game_states[1].week = kWeek;
    stats.game_states[1].period = 2;

    league::ResetLeague(league, true);
    league.settings.delay_points_against = true;
    for (int p = 1; p <= nfldata::kLastPosition; ++p) {
      league::PositionLineupRule& rule = league.settings.lineup_rules[static_cast<size_t>(p)];
      rule.limited = true;
      rule.lineup_group = 0;
      rule.team_position = nfldata::IsTeamPosition(p);
      rule.bye_week_carryover = 1;
      // Only even-numbered positions are given a minimum score, -1, so players both with and
      // without one get scored.
      rule.minimum_score_given = p % 2 == 0;
      rule.minimum_score = -1;
    }
    // Player 1001 is also the one every rule is evaluated for below.
    league::AddScoreAdjustment(league, 1001, kWeek, 2.5, "bonus");
  }

  std::unique_ptr<nfldata::NflData> nfl;
  nfldata::SeasonStats stats;
  league::League league;
  scoring::ScoreBook book;
};

// Built on the first call and kept for every later run, so the setup cost is paid once.
World& TheWorld() {
  static World world;
  return world;
}

// A NaN or infinite result stops the process at once, which the fuzzer reports as a crash.
void Check(double value) {
  if (!std::isfinite(value)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& world = TheWorld();
  // Byte 0: precision and rounding mode; then four values; the rest is
  // the rules text.
  if (size < 1 + 4 * sizeof(double)) return 0;
  // Precision falls in -1..3 and mode in 0..3; byte 0x37 gives 55 % 5 - 1 = -1 and 3 % 4 = 3.
  const int precision = data[0] % 5 - 1;
  const int mode = (data[0] >> 4) % 4;
  // The input fills four of the five values with raw bytes, so NaN and infinities come through;
  // the fifth stays 0.
  double values[5] = {0, 0, 0, 0, 0};
  std::memcpy(values, data + 1, 4 * sizeof(double));
  const std::string_view text(reinterpret_cast<const char*>(data + 1 + 4 * sizeof(double)),
                              size - 1 - 4 * sizeof(double));

  world.league.rules_text = base::SplitLines(text);
  world.league.settings.precision = precision;
  world.league.settings.per_unit_rounding_mode = mode;
  scoring::ScoreBook& book = world.book;
  // The book is shared across runs, so it is reset before this run's rules go into it.
  scoring::ResetScoreBook(book);
  scoring::ParseScoringRules(world.league.rules_text, book.rules);
  // Rules the import would take hold at least one rule.
  if (scoring::CheckRulesText(world.league.rules_text).ok() && book.rules.empty()) abort();

  const nfldata::StatContext stat_context =
      scoring::ScoringStatContext(world.nfl->players, 2025, kWeek);
  const scoring::RuleContext context{world.stats,        stat_context, book,
                                     world.nfl->players, precision,    mode};
  scoring::StatPointArray out;
  size_t evaluated = 0;
  for (const scoring::ScoringRule& rule : book.rules.rules) {
    // At most 200 rules are evaluated, keeping each run short however long the rules text is.
    if (++evaluated > 200) break;
    for (double value : values) scoring::EvaluateRule(rule, 1001, kWeek, value, context, out);
    Check(scoring::EvaluateStatExpression(rule.program.expression, 1001, 1, kWeek, context));
    scoring::TestRuleCondition(rule.condition, 1001, kWeek, context);
    scoring::RuleCodeText(rule.code);
  }
  for (const scoring::StatPoint& line : out.lines()) {
    Check(line.value);
    Check(line.points);
    scoring::StatPointText(line, world.league.adjustments);
  }

  // A full scoring pass of the week with the same book and league, whose results must be finite
  // too.
  scoring::ScoringEnvironment env(world.league, *world.nfl, world.stats);
  scoring::CalculateScores(book, env, 2025, kWeek, true);
  for (const scoring::StatPoint& line : book.stat_points.lines()) Check(line.points);
  for (const scoring::WeekScore& score : book.scores.Week(2025, kWeek)) Check(score.points);
  return 0;
}
