#include "nfldata/stat_values.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "nfldata/positions.h"
#include "nfldata/stat_catalogue.h"

namespace scrimlet::nfldata {

namespace {

// The plays of one week grouped by scoring team, each group in list
// order. Built once per recomputed week, so a line costs only the plays
// of its own and its opponent's team instead of a pass over the season.
class WeekPlays {
 public:
  WeekPlays(const std::vector<ScoringPlay>& plays, int week) {
    std::array<int, 257> counts{};
    for (const ScoringPlay& play : plays) {
      if (play.week == week) ++counts[play.team + 1];
    }
    for (size_t t = 1; t < counts.size(); ++t) counts[t] += counts[t - 1];
    start_ = counts;
    order_.resize(static_cast<size_t>(counts.back()));
    for (size_t i = 0; i < plays.size(); ++i) {
      if (plays[i].week == week) order_[static_cast<size_t>(counts[plays[i].team]++)] = &plays[i];
    }
  }

  std::span<const ScoringPlay* const> OfTeam(int team) const {
    if (team < 0 || team > 255) return {};
    const auto begin = static_cast<size_t>(start_[static_cast<size_t>(team)]);
    const auto end = static_cast<size_t>(start_[static_cast<size_t>(team) + 1]);
    return std::span<const ScoringPlay* const>(order_.data() + begin, end - begin);
  }

 private:
  std::array<int, 257> start_{};
  std::vector<const ScoringPlay*> order_;
};

int ConversionPoints(int conversion) {
  if (conversion == kXpMade) return 1;
  if (conversion == kTwoPointPass || conversion == kTwoPointRush) return 2;
  return 0;
}

bool IsScorer(const ScoringPlay& play, int id) { return play.scorer == id || play.scorer2 == id; }
bool IsReceiver(const ScoringPlay& play, int id) {
  return play.receiver == id || play.receiver2 == id;
}
bool IsConversionPlayer(const ScoringPlay& play, int id) {
  return play.conversion_player == id || play.conversion_player2 == id;
}
bool IsConversionReceiver(const ScoringPlay& play, int id) {
  return play.conversion_receiver == id || play.conversion_receiver2 == id;
}

// The slot a scorer's touchdown count goes to, 0 for none.
int ScorerSlot(int play_type) {
  switch (play_type) {
    case kPlayPassingTd:
      return kSlotPassingTds;
    case kPlayRushingTd:
      return kSlotRushingTds;
    case kPlayPuntReturnTd:
      return kSlotPuntReturnTds;
    case kPlayKickoffReturnTd:
      return kSlotKickoffReturnTds;
    case kPlayInterceptionReturnTd:
      return kSlotInterceptionReturnTds;
    case kPlayFumbleRecoveryTd:
      return kSlotDefFumbleRecoveryTds;
    case kPlayOwnFumbleRecoveryTd:
      return kSlotOwnFumbleRecoveryTds;
    case kPlayBlockedFgTd:
      return kSlotBlockedFieldGoalTds;
    case kPlayBlockedPuntTd:
      return kSlotBlockedPuntTds;
    case kPlayMissedFgReturnTd:
      return kSlotMissedFgReturnTds;
    case kPlaySafety:
      return kSlotSafeties;
    default:
      return 0;
  }
}

int ConversionSlot(int conversion) {
  switch (conversion) {
    case kXpMade:
      return kSlotExtraPointsMade;
    case kXpMissed:
      return kSlotExtraPointsMissed;
    case kTwoPointPass:
      return kSlotPassing2Pt;
    case kTwoPointPassFailed:
    case kTwoPointRushFailed:
      return kSlotFailed2Pt;
    case kTwoPointRush:
      return kSlotRushing2Pt;
    default:
      return 0;
  }
}

// Points a player scores himself on a play (his conversion aside).
int ScorerPoints(const ScoringPlay& play) {
  switch (play.play_type) {
    case kPlayPassingTd:
    case kPlayRushingTd:
    case kPlayPuntReturnTd:
    case kPlayKickoffReturnTd:
    case kPlayInterceptionReturnTd:
    case kPlayFumbleRecoveryTd:
    case kPlayOwnFumbleRecoveryTd:
    case kPlayBlockedFgTd:
    case kPlayBlockedPuntTd:
    case kPlayMissedFgReturnTd:
      return 6;
    case kPlaySafety:
      return 2;
    case kPlayFieldGoal:
      return play.length > 0 ? 3 : 0;
    default:
      return 0;
  }
}

void CreditPlay(const ScoringPlay& play, StatLine& line, bool team_line) {
  const int id = line.id;
  if (team_line) {
    int slot = 0;
    if (play.play_type == kPlayPassingTd || play.play_type == kPlayRushingTd ||
        play.play_type == kPlayOwnFumbleRecoveryTd) {
      slot = kSlotOffensivePoints;
    } else if (play.play_type == kPlayPuntReturnTd || play.play_type == kPlayKickoffReturnTd) {
      slot = kSlotSpecialTeamsPoints;
    }
    if (slot != 0) line.AddToSlot(slot, 6 + ConversionPoints(play.conversion));
    if (play.play_type == kPlayFieldGoal && play.length >= 0)
      line.AddToSlot(kSlotOffensivePoints, 3);
  }

  if (team_line || IsScorer(play, id)) {
    if (play.play_type == kPlayFieldGoal) {
      if (play.scorer_yards < 0) {
        line.AddToSlot(kSlotFieldGoalsMissed, 1);
      } else {
        line.AddToSlot(kSlotFieldGoalsMade, 1);
        line.AddToSlot(kSlotFieldGoalYards, play.scorer_yards);
      }
    } else if (const int slot = ScorerSlot(play.play_type); slot != 0) {
      line.AddToSlot(slot, 1);
    }
  }

  if (!team_line && IsReceiver(play, id)) {
    if (play.play_type == kPlayPassingTd) line.AddToSlot(kSlotReceivingTds, 1);
    if (play.play_type == kPlaySafety) line.AddToSlot(kSlotSafeties, 1);
  }

  if (team_line || IsConversionPlayer(play, id)) {
    if (const int slot = ConversionSlot(play.conversion); slot != 0) line.AddToSlot(slot, 1);
  }

  if (team_line) return;
  if (play.conversion == kTwoPointPass && IsConversionReceiver(play, id)) {
    line.AddToSlot(kSlotReceiving2Pt, 1);
  }
  int points = 0;
  if (IsScorer(play, id)) points += ScorerPoints(play);
  if (play.play_type == kPlayPassingTd && IsReceiver(play, id)) points += 6;
  if (IsConversionPlayer(play, id)) points += ConversionPoints(play.conversion);
  if (points != 0) line.AddToSlot(kSlotPointsScored, points);
}

void CreditOpponentPlay(const ScoringPlay& play, StatLine& line) {
  if (!IsReceiver(play, line.id)) return;
  if (play.play_type == kPlayInterceptionReturnTd) line.AddToSlot(kSlotInterceptionsReturnedTds, 1);
  if (play.play_type == kPlayFumbleRecoveryTd) line.AddToSlot(kSlotLostFumbleReturnedTds, 1);
}

void RecomputeWeek(SeasonStats& stats, int week) {
  StatArray& lines = stats.weeks[static_cast<size_t>(week)];
  const WeekPlays plays(stats.plays, week);
  const int teams = std::min(stats.teams, lines.line_count());
  for (int i = 1; i <= lines.line_count(); ++i) {
    StatLine& line = lines[i];
    const bool team_line = i <= stats.teams;
    if (!team_line) line.main_slots[kSlotPointsScored] = 0;
    std::fill(line.main_slots.begin() + kFirstDerivedSlot, line.main_slots.end(), 0);

    if (team_line && line.opponent >= 1 && line.opponent <= teams) {
      const StatLine& opponent = lines[line.opponent];
      line.main_slots[kSlotSacks] = opponent.main_slots[kSlotTimesSacked];
      line.main_slots[kSlotSackYards] = opponent.main_slots[kSlotSackYardsLost];
      line.main_slots[kSlotFieldGoalsHadBlocked] = opponent.main_slots[kSlotBlockedFieldGoals];
      line.main_slots[kSlotPuntsHadBlocked] = opponent.main_slots[kSlotBlockedPunts];
      line.main_slots[kSlotExtraPointsHadBlocked] = opponent.main_slots[kSlotBlockedExtraPoints];
    }

    for (const ScoringPlay* play : plays.OfTeam(line.team)) CreditPlay(*play, line, team_line);
    if (!team_line) {
      for (const ScoringPlay* play : plays.OfTeam(line.opponent)) CreditOpponentPlay(*play, line);
    }

    auto& s = line.main_slots;
    s[kSlotTwoPointConversions] =
        static_cast<int16_t>(s[kSlotPassing2Pt] + s[kSlotRushing2Pt] + s[kSlotReceiving2Pt]);
    s[kSlotTotalTds] = static_cast<int16_t>(
        s[kSlotPassingTds] + s[kSlotRushingTds] + s[kSlotReceivingTds] + s[kSlotPuntReturnTds] +
        s[kSlotKickoffReturnTds] + s[kSlotInterceptionReturnTds] + s[kSlotDefFumbleRecoveryTds] +
        s[kSlotOwnFumbleRecoveryTds] + s[kSlotBlockedFieldGoalTds] + s[kSlotBlockedPuntTds]);
  }
}

const StatLine& EmptyLine() {
  static const StatLine kEmpty;
  return kEmpty;
}

// Points of the plays of `team` in `week` whose type is listed.
template <size_t N>
int PlayPoints(const SeasonStats& stats, int team, int week, const int (&types)[N],
               bool counting_only) {
  if (team < 1 || team > 255) return 0;
  int points = 0;
  for (const ScoringPlay& play : stats.plays) {
    if (play.team != team || play.week != week) continue;
    if (std::find(std::begin(types), std::end(types), play.play_type) == std::end(types)) continue;
    if (counting_only && play.length < 0) continue;
    points += (play.play_type == kPlayFieldGoal ? 3 : 6) + ConversionPoints(play.conversion);
  }
  return points;
}

bool IsPlayerOfPlay(const ScoringPlay& play, int id) {
  return IsScorer(play, id) || play.team == id;
}

}  // namespace

void RecomputeDerivedSlots(SeasonStats& stats, int season, int week) {
  if (week == 0) {
    const int weeks = std::min(base::WeeksInSeason(season), kStatWeeks);
    for (int w = 1; w <= weeks; ++w) RecomputeWeek(stats, w);
  } else if (stats.ValidWeek(week)) {
    RecomputeWeek(stats, week);
  }
}

double Ratio(double a, double b) { return b == 0 ? 0 : a / b; }

double Percentage(double a, double b) { return b == 0 ? 0 : a / b * 100; }

double PasserRating(int attempts, int completions, int yards, int touchdowns, int interceptions) {
  if (attempts <= 0) return 0;
  const double n = attempts;
  auto limit = [](double v) { return std::clamp(v, 0.0, 2.375); };
  const double a = limit((completions / n - 0.3) / 0.2);
  const double b = limit((yards / n - 3) / 4);
  const double c = limit((touchdowns / n) / 0.05);
  const double d = limit((0.095 - interceptions / n) / 0.04);
  // nearbyint rounds halves to even in the default rounding mode.
  return std::nearbyint((a + b + c + d) * 100 / 6 * 10) / 10;
}

int OpponentOf(const SeasonStats& stats, int team, int week) {
  const int line = FindStatLine(stats, team, week);
  if (line < 1 || line > stats.teams) return 0;
  return stats.weeks[static_cast<size_t>(week)][line].opponent;
}

namespace {

// A slot as a real, so that sums and ratios of slots are reals.
double SlotValue(const StatLine& line, int slot) { return line.Slot(slot); }

// Passing plus rushing yards, and receiving yards for an individual: a
// team's receiving yards repeat its passing.
double ScrimmageYards(const StatLine& line, bool individual) {
  return SlotValue(line, kSlotPassingYards) + SlotValue(line, kSlotRushingYards) +
         (individual ? SlotValue(line, kSlotReceivingYards) : 0);
}

// Scrimmage and kick return yards, counted like ScrimmageYards.
double TotalYards(const StatLine& line, bool individual) {
  return ScrimmageYards(line, individual) + SlotValue(line, kSlotPuntReturnYards) +
         SlotValue(line, kSlotKickoffReturnYards);
}

// The plays with the ball that TotalYards counts yards of.
double Touches(const StatLine& line, bool individual) {
  return SlotValue(line, kSlotCompletions) + SlotValue(line, kSlotRushes) +
         SlotValue(line, kSlotPuntReturns) + SlotValue(line, kSlotKickoffReturns) +
         (individual ? SlotValue(line, kSlotReceptions) : 0);
}

// Yards of punt, kickoff, interception and fumble returns.
double ReturnYards(const StatLine& line) {
  return SlotValue(line, kSlotPuntReturnYards) + SlotValue(line, kSlotKickoffReturnYards) +
         SlotValue(line, kSlotInterceptionYards) + SlotValue(line, kSlotFumbleRecoveryYards);
}

// The returns whose yards ReturnYards adds.
double Returns(const StatLine& line) {
  return SlotValue(line, kSlotPuntReturns) + SlotValue(line, kSlotKickoffReturns) +
         SlotValue(line, kSlotInterceptions) + SlotValue(line, kSlotFumbleRecoveries);
}

// Made plus missed kicks of one kind.
double KickAttempts(const StatLine& line, int made_slot, int missed_slot) {
  return SlotValue(line, made_slot) + SlotValue(line, missed_slot);
}

// The share of a kind of kick that was made, in percent.
double KickPercentage(const StatLine& line, int made_slot, int missed_slot) {
  return Percentage(SlotValue(line, made_slot), KickAttempts(line, made_slot, missed_slot));
}

// The first slot minus the second: attempts that failed, and the like.
double Difference(const StatLine& line, int slot, int subtracted_slot) {
  return SlotValue(line, slot) - SlotValue(line, subtracted_slot);
}

// Sacks and tackles for loss of an individual are stored doubled, so that
// a shared one counts half.
double SharedCount(const StatLine& line, int slot, bool individual) {
  return individual ? SlotValue(line, slot) / 2 : SlotValue(line, slot);
}

// The passer rating of the line's passing.
double PasserRatingOf(const StatLine& line) {
  return PasserRating(line.Slot(kSlotPassAttempts), line.Slot(kSlotCompletions),
                      line.Slot(kSlotPassingYards), line.Slot(kSlotPassingTds),
                      line.Slot(kSlotInterceptionsThrown));
}

// The computed passing, rushing, receiving and yardage entries; nullopt
// for any other entry.
std::optional<double> OffenseValue(int category, const StatLine& line, bool individual) {
  switch (category) {
    case kAvgPassingYards:
      return Ratio(SlotValue(line, kSlotPassingYards), SlotValue(line, kSlotCompletions));
    case kCompletionPct:
      return Percentage(SlotValue(line, kSlotCompletions), SlotValue(line, kSlotPassAttempts));
    case kIncompletePasses:
      return Difference(line, kSlotPassAttempts, kSlotCompletions);
    case kPasserRating:
      return PasserRatingOf(line);
    case kAvgRushingYards:
      return Ratio(SlotValue(line, kSlotRushingYards), SlotValue(line, kSlotRushes));
    case kAvgReceivingYards:
      return Ratio(SlotValue(line, kSlotReceivingYards), SlotValue(line, kSlotReceptions));
    case kTotalYards:
      return TotalYards(line, individual);
    case kTotalTouches:
      return Touches(line, individual);
    case kAvgYardsPerTouch:
      // Total yards over total touches, both as their own entries count
      // them; the entry has no code, so only views and scoring detail read
      // it.
      return Ratio(TotalYards(line, individual), Touches(line, individual));
    case kRushRecYards:
      return SlotValue(line, kSlotRushingYards) + SlotValue(line, kSlotReceivingYards);
    case kPassRushYards:
      return SlotValue(line, kSlotPassingYards) + SlotValue(line, kSlotRushingYards);
    case kScrimmageYards:
      return ScrimmageYards(line, individual);
    default:
      return std::nullopt;
  }
}

// The computed kicking, punting and return entries; nullopt for any other
// entry.
std::optional<double> KickingValue(int category, const StatLine& line) {
  switch (category) {
    case kFieldGoalAttempts:
      return KickAttempts(line, kSlotFieldGoalsMade, kSlotFieldGoalsMissed);
    case kFieldGoalPct:
      return KickPercentage(line, kSlotFieldGoalsMade, kSlotFieldGoalsMissed);
    case kExtraPointAttempts:
      return KickAttempts(line, kSlotExtraPointsMade, kSlotExtraPointsMissed);
    case kExtraPointPct:
      return KickPercentage(line, kSlotExtraPointsMade, kSlotExtraPointsMissed);
    case kAvgPuntYards:
      return Ratio(SlotValue(line, kSlotPuntingYards), SlotValue(line, kSlotPunts));
    case kAvgPuntReturnYards:
      return Ratio(SlotValue(line, kSlotPuntReturnYards), SlotValue(line, kSlotPuntReturns));
    case kAvgKickReturnYards:
      return Ratio(SlotValue(line, kSlotKickoffReturnYards), SlotValue(line, kSlotKickoffReturns));
    case kTotalReturnYards:
      return ReturnYards(line);
    case kAvgReturnYards:
      return Ratio(ReturnYards(line), Returns(line));
    default:
      return std::nullopt;
  }
}

// The computed defensive, possession and down entries; 0 for any other
// entry.
double DefenseValue(int category, const StatLine& line, bool individual) {
  switch (category) {
    case kTurnoverRecoveries:
      return SlotValue(line, kSlotFumbleRecoveries) + SlotValue(line, kSlotInterceptions);
    case kDefensiveTackles:
      return SlotValue(line, kSlotDefensiveTackles);
    case kTackles:
      return SlotValue(line, kSlotDefensiveTackles) + SlotValue(line, kSlotOtherTackles) +
             SlotValue(line, kSlotMoreTackles);
    case kAssists:
      return SlotValue(line, kSlotDefensiveAssists) + SlotValue(line, kSlotOtherAssists) +
             SlotValue(line, kSlotMoreAssists);
    case kSacks:
      return SharedCount(line, kSlotSacks, individual);
    case kSackYardage:
      return SharedCount(line, kSlotSackYards, individual);
    case kTacklesForLoss:
      return SharedCount(line, kSlotTacklesForLoss, individual);
    case kTimeOfPossession:
      return line.Slot(kSlotTimeOfPossession) / 60;  // whole minutes
    case kThirdDownsFailed:
      return Difference(line, kSlotThirdDownAttempts, kSlotThirdDownsConverted);
    case kFourthDownsFailed:
      return Difference(line, kSlotFourthDownAttempts, kSlotFourthDownsConverted);
    default:
      // The per-play entries (their rules read the plays themselves) and
      // the four custom placeholders have no whole-game value. They count
      // 0 like an unknown code, so a condition or sum naming one cannot
      // score from a made-up number.
      return 0;
  }
}

// The number of a subject's line among a week's `lines` (see SubjectLine);
// `teams` is the number of team lines a week holds. 0 when none.
int SubjectLineNumber(const StatArray& lines, int teams, const StatContext& context, int player_id,
                      int line) {
  if (line != 0) return line;
  if (player_id != 0 && player_id <= teams) return player_id;  // a team: its own line
  int found = lines.FindPlayerLine(player_id, teams);
  // A team line may carry another id; the backward search of the lines
  // reaches the team lines last.
  for (int team = std::min(teams, lines.line_count()); found == 0 && team >= 1; --team) {
    if (lines[team].id == player_id) found = team;
  }
  if (found == 0 && player_id >= kFirstTeamUnitId && player_id <= kLastTeamUnitId &&
      context.players != nullptr) {
    found = (*context.players)[player_id].nfl_team;
  }
  return found;
}

// What a subject's value reads besides its own line.
struct GameLines {
  const StatLine& team;      // the line of its NFL team; empty when it has none
  const StatLine& opponent;  // the opponent's team line; empty without a game
  int opponent_team;         // 0 without a game
};

// REQUIRES: `own` is one of `lines`.
GameLines GameLinesOf(const StatArray& lines, int teams, const StatLine& own) {
  const int team_lines = std::min(teams, lines.line_count());
  const bool has_opponent = own.opponent >= 1 && own.opponent <= team_lines;
  const bool has_team = own.team >= 1 && own.team <= team_lines;
  return GameLines{has_team ? lines[own.team] : EmptyLine(),
                   has_opponent ? lines[own.opponent] : EmptyLine(),
                   has_opponent ? own.opponent : 0};
}

// The "against" entries: the opponent's figures seen from the defence.
// `team_position` leaves out the receiving yards that repeat a team's
// passing. nullopt for any other entry.
std::optional<double> AgainstValue(int category, const StatLine& opponent, bool team_position) {
  switch (category) {
    case kPointsAgainst:
      return SlotValue(opponent, kSlotPointsScored);
    case kYardsAgainst:
      return ScrimmageYards(opponent, !team_position);
    case kPassingYardsAgainst:
      return SlotValue(opponent, kSlotPassingYards);
    case kRushingYardsAgainst:
      return SlotValue(opponent, kSlotRushingYards);
    case kTdsAgainst:
      return SlotValue(opponent, kSlotPassingTds) + SlotValue(opponent, kSlotRushingTds) +
             SlotValue(opponent, kSlotOwnFumbleRecoveryTds);
    case kOffensiveTdsAgainst:
      return SlotValue(opponent, kSlotPassingTds) + SlotValue(opponent, kSlotRushingTds);
    case kFirstDownsAgainst:
      return SlotValue(opponent, kSlotFirstDowns);
    case kForcedPunts:
      return SlotValue(opponent, kSlotPunts);
    case kPrevented2Pt:
      return SlotValue(opponent, kSlotFailed2Pt);
    case kAllowed2Pt:
      return SlotValue(opponent, kSlotTwoPointConversions);
    case kSpecialTeamTdsAgainst:
      return SlotValue(opponent, kSlotPuntReturnTds) + SlotValue(opponent, kSlotKickoffReturnTds);
    case kRushingTdsAgainst:
      return SlotValue(opponent, kSlotRushingTds);
    case kPassingTdsAgainst:
      return SlotValue(opponent, kSlotPassingTds);
    case kPrevented4thDowns:
      return Difference(opponent, kSlotFourthDownAttempts, kSlotFourthDownsConverted);
    case kAllowed4thDowns:
      return SlotValue(opponent, kSlotFourthDownsConverted);
    case kPuntReturnYardsAgainst:
      return SlotValue(opponent, kSlotPuntReturnYards);
    case kKickReturnYardsAgainst:
      return SlotValue(opponent, kSlotKickoffReturnYards);
    default:
      return std::nullopt;
  }
}

enum class GameResult { kNoGame, kWon, kLost, kTied };

// Without a game (a bye) there is no result: neither won, lost nor tied.
GameResult ResultOf(const GameLines& game) {
  if (game.opponent_team == 0) return GameResult::kNoGame;
  const int scored = game.team.Slot(kSlotPointsScored);
  const int allowed = game.opponent.Slot(kSlotPointsScored);
  if (scored == allowed) return GameResult::kTied;
  return scored > allowed ? GameResult::kWon : GameResult::kLost;
}

// Touchdowns of the defense: interception and fumble returns.
double DefensiveTds(const StatLine& line) {
  return SlotValue(line, kSlotInterceptionReturnTds) + SlotValue(line, kSlotDefFumbleRecoveryTds);
}

// Touchdowns of the defense and the special teams.
double DefenseAndSpecialTeamTds(const StatLine& line) {
  return DefensiveTds(line) + SlotValue(line, kSlotPuntReturnTds) +
         SlotValue(line, kSlotKickoffReturnTds) + SlotValue(line, kSlotBlockedFieldGoalTds) +
         SlotValue(line, kSlotBlockedPuntTds) + SlotValue(line, kSlotMissedFgReturnTds);
}

constexpr int kOffenseTypes[] = {kPlayPassingTd, kPlayRushingTd, kPlayReceivingTd,
                                 kPlayOwnFumbleRecoveryTd, kPlayFieldGoal};
constexpr int kOpponentOffenseTypes[] = {kPlayPassingTd, kPlayRushingTd, kPlayFieldGoal};
constexpr int kReturnTypes[] = {kPlayPuntReturnTd, kPlayKickoffReturnTd, kPlayMissedFgReturnTd};
constexpr int kBlockedKickTypes[] = {kPlayBlockedFgTd, kPlayBlockedPuntTd};

// The entries read from the game rather than from the own line alone:
// the result, the points of the week's scoring plays and the touchdowns
// the plays credit. nullopt for any other entry.
std::optional<double> GameValue(const SeasonStats& stats, const StatLine& own,
                                const GameLines& game, int week, int category) {
  switch (category) {
    case kPointDifferential:
      return SlotValue(game.team, kSlotPointsScored) - SlotValue(game.opponent, kSlotPointsScored);
    case kGamesWon:
      return ResultOf(game) == GameResult::kWon ? 1 : 0;
    case kGamesLost:
      return ResultOf(game) == GameResult::kLost ? 1 : 0;
    case kGamesTied:
      return ResultOf(game) == GameResult::kTied ? 1 : 0;
    case kOffensivePoints:
      return PlayPoints(stats, own.team, week, kOffenseTypes, true);
    case kOffensivePointsAgainst:
      return PlayPoints(stats, game.opponent_team, week, kOpponentOffenseTypes, true);
    case kSpecialTeamPointsAgainst:
      return PlayPoints(stats, game.opponent_team, week, kReturnTypes, false);
    case kBlockedKickPointsAgainst:
      return PlayPoints(stats, game.opponent_team, week, kBlockedKickTypes, false);
    case kForcedFumbles:
      return SlotValue(own, kSlotForcedFumbles);
    case kDefensiveTds:
      return DefensiveTds(own);
    case kDefSpecTds:
      return DefenseAndSpecialTeamTds(own);
    default:
      return std::nullopt;
  }
}

// Whether an entry is read straight from its stored slot.
bool ReadsStoredSlot(const StatCategoryInfo& info) {
  const int slot = info.stat_slot;
  return (slot >= 1 && slot <= kLastMainSlot && info.is_derived == 0) ||
         (slot >= kFirstExtraSlot && slot <= kLastExtraSlot);
}

// The subject's lineup position; 0 (an individual) without a player table.
int LineupPositionOf(const StatContext& context, int player_id) {
  return context.players != nullptr ? (*context.players)[player_id].lineup_position : 0;
}

// Which of the player's scoring plays a code list names.
enum class CodeFilter {
  kAll,
  kDefensive,                // defensive touchdowns he scored
  kDefensiveOrSpecialTeams,  // defensive and special-team touchdowns he scored
};

// The filter of a code list: categories 143 (#D) and 145 (#T) narrow a
// list of every play type.
CodeFilter CodeFilterOf(int play_type, int category) {
  if (play_type != 0) return CodeFilter::kAll;
  if (category == kDefensiveTds) return CodeFilter::kDefensive;
  if (category == kDefSpecTds) return CodeFilter::kDefensiveOrSpecialTeams;
  return CodeFilter::kAll;
}

// Whether the filter lists a scorer's play of this type.
bool PassesFilter(CodeFilter filter, int play_type) {
  switch (filter) {
    case CodeFilter::kDefensive:
      return play_type == kPlayInterceptionReturnTd || play_type == kPlayFumbleRecoveryTd;
    case CodeFilter::kDefensiveOrSpecialTeams:
      return play_type == kPlayPuntReturnTd || play_type == kPlayKickoffReturnTd ||
             play_type == kPlayInterceptionReturnTd || play_type == kPlayFumbleRecoveryTd ||
             play_type == kPlayBlockedFgTd || play_type == kPlayBlockedPuntTd ||
             play_type == kPlayMissedFgReturnTd;
    case CodeFilter::kAll:
    default:
      return true;
  }
}

// The code of a play for its scorer ("P", "KR" ...), null for a play type
// the list leaves out.
const char* ScorerCode(int play_type) {
  switch (play_type) {
    case kPlayPassingTd:
      return "P";
    case kPlayRushingTd:
      return "R";
    case kPlayPuntReturnTd:
      return "PR";
    case kPlayKickoffReturnTd:
      return "KR";
    case kPlayInterceptionReturnTd:
      return "IR";
    case kPlayFumbleRecoveryTd:
      return "FR";
    case kPlayOwnFumbleRecoveryTd:
      return "OFR";
    case kPlayBlockedFgTd:
      return "BF";
    case kPlayBlockedPuntTd:
      return "BP";
    case kPlayMissedFgReturnTd:
      return "FGR";
    default:
      return nullptr;
  }
}

// The code of a play for its receiver: the catch of a touchdown pass, and
// with `include_against` the interception or fumble returned for a TD.
// Null for the other plays.
const char* ReceiverCode(int play_type, bool include_against) {
  if (play_type == kPlayPassingTd) return "C";
  if (!include_against) return nullptr;
  if (play_type == kPlayInterceptionReturnTd) return "HIR";
  if (play_type == kPlayFumbleRecoveryTd) return "HFR";
  return nullptr;
}

// Appends "<code><yards>" to the comma-separated list.
void AppendCode(std::string& codes, const char* code, int yards) {
  if (!codes.empty()) codes += ',';
  codes += code;
  codes += std::to_string(yards);
}

}  // namespace

int StatWeek(const StatContext& context, int week) {
  return week == 0 ? context.current_week : week;
}

const StatLine* SubjectLine(const SeasonStats& stats, const StatContext& context, int player_id,
                            int line, int week) {
  const int stat_week = StatWeek(context, week);
  if (!stats.ValidWeek(stat_week)) return nullptr;
  const StatArray& lines = stats.weeks[static_cast<size_t>(stat_week)];
  const int number = SubjectLineNumber(lines, stats.teams, context, player_id, line);
  if (number <= 0 || number > lines.line_count()) return nullptr;
  return &lines[number];
}

double ComputedStatValue(int category, const StatLine& line, int lineup_position) {
  const bool individual = !IsTeamPosition(lineup_position);
  if (const std::optional<double> value = OffenseValue(category, line, individual)) return *value;
  if (const std::optional<double> value = KickingValue(category, line)) return *value;
  return DefenseValue(category, line, individual);
}

double StatValue(const SeasonStats& stats, const StatContext& context, int player_id, int line,
                 int week, int category) {
  const StatLine* own = SubjectLine(stats, context, player_id, line, week);
  if (own == nullptr) return 0;
  const StatCategoryInfo& info = StatCategory(category);
  if (ReadsStoredSlot(info)) return own->Slot(info.stat_slot);

  const int stat_week = StatWeek(context, week);
  const GameLines game =
      GameLinesOf(stats.weeks[static_cast<size_t>(stat_week)], stats.teams, *own);
  const int position = LineupPositionOf(context, player_id);
  if (const std::optional<double> value =
          AgainstValue(category, game.opponent, IsTeamPosition(position))) {
    return *value;
  }
  if (const std::optional<double> value = GameValue(stats, *own, game, stat_week, category)) {
    return *value;
  }
  switch (category) {
    case kFantasyPoints:
    case kAvgFantasyPoints:
      return 0;  // the score book's, not the statistics'
    case kStarterPoints:
      return context.players != nullptr ? (*context.players)[player_id].starter_points : 0;
    default:
      return ComputedStatValue(category, *own, position);
  }
}

std::string ScoringPlayCodes(const SeasonStats& stats, int week, int player_id, int play_type,
                             int category, bool include_against) {
  return ScoringPlayCodes(stats.plays, week, player_id, play_type, category, include_against);
}

std::string ScoringPlayCodes(std::span<const ScoringPlay> plays, int week, int player_id,
                             int play_type, int category, bool include_against) {
  const CodeFilter filter = CodeFilterOf(play_type, category);
  std::string codes;
  for (const ScoringPlay& play : plays) {
    if (play.week != week || (play_type != 0 && play.play_type != play_type)) continue;
    if (IsPlayerOfPlay(play, player_id)) {
      const char* code =
          PassesFilter(filter, play.play_type) ? ScorerCode(play.play_type) : nullptr;
      if (code != nullptr) AppendCode(codes, code, play.scorer_yards);
    } else if (filter == CodeFilter::kAll && IsReceiver(play, player_id)) {
      const char* code = ReceiverCode(play.play_type, include_against);
      if (code != nullptr) AppendCode(codes, code, play.receiver_yards);
    }
  }
  return codes;
}

std::vector<int> FieldGoalDistances(std::span<const ScoringPlay> plays, int week, int player_id) {
  std::vector<int> distances;
  for (const ScoringPlay& play : plays) {
    if (play.week != week || play.play_type != kPlayFieldGoal) continue;
    if (IsPlayerOfPlay(play, player_id)) distances.push_back(play.scorer_yards);
  }
  return distances;
}

std::string FieldGoalList(const SeasonStats& stats, int week, int player_id) {
  std::string list;
  for (int distance : FieldGoalDistances(stats.plays, week, player_id)) {
    list += (list.empty() ? "FGs:" : ",") + std::to_string(distance);
  }
  return list;
}

}  // namespace scrimlet::nfldata
