#include "nfldata/stat_values.h"

#include <algorithm>
#include <cmath>
#include <span>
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

double ComputedStatValue(int category, const StatLine& line, int lineup_position) {
  const bool individual = !IsTeamPosition(lineup_position);
  auto s = [&line](int slot) { return static_cast<double>(line.Slot(slot)); };
  auto total_yards = [&] {
    return s(kSlotPassingYards) + s(kSlotRushingYards) + s(kSlotPuntReturnYards) +
           s(kSlotKickoffReturnYards) + (individual ? s(kSlotReceivingYards) : 0);
  };
  auto touches = [&] {
    return s(kSlotCompletions) + s(kSlotRushes) + s(kSlotPuntReturns) + s(kSlotKickoffReturns) +
           (individual ? s(kSlotReceptions) : 0);
  };
  auto return_yards = [&] {
    return s(kSlotPuntReturnYards) + s(kSlotKickoffReturnYards) + s(kSlotInterceptionYards) +
           s(kSlotFumbleRecoveryYards);
  };
  switch (category) {
    case kAvgPassingYards:
      return Ratio(s(kSlotPassingYards), s(kSlotCompletions));
    case kCompletionPct:
      return Percentage(s(kSlotCompletions), s(kSlotPassAttempts));
    case kIncompletePasses:
      return s(kSlotPassAttempts) - s(kSlotCompletions);
    case kPasserRating:
      return PasserRating(line.Slot(kSlotPassAttempts), line.Slot(kSlotCompletions),
                          line.Slot(kSlotPassingYards), line.Slot(kSlotPassingTds),
                          line.Slot(kSlotInterceptionsThrown));
    case kAvgRushingYards:
      return Ratio(s(kSlotRushingYards), s(kSlotRushes));
    case kAvgReceivingYards:
      return Ratio(s(kSlotReceivingYards), s(kSlotReceptions));
    case kTotalYards:
      return total_yards();
    case kTotalTouches:
      return touches();
    case kAvgYardsPerTouch:
      // Total yards over total touches, both as their own entries count
      // them; the entry has no code, so only views and scoring detail read
      // it.
      return Ratio(total_yards(), touches());
    case kRushRecYards:
      return s(kSlotRushingYards) + s(kSlotReceivingYards);
    case kPassRushYards:
      return s(kSlotPassingYards) + s(kSlotRushingYards);
    case kScrimmageYards:
      return s(kSlotPassingYards) + s(kSlotRushingYards) +
             (individual ? s(kSlotReceivingYards) : 0);
    case kFieldGoalAttempts:
      return s(kSlotFieldGoalsMade) + s(kSlotFieldGoalsMissed);
    case kFieldGoalPct:
      return Percentage(s(kSlotFieldGoalsMade), s(kSlotFieldGoalsMade) + s(kSlotFieldGoalsMissed));
    case kExtraPointAttempts:
      return s(kSlotExtraPointsMade) + s(kSlotExtraPointsMissed);
    case kExtraPointPct:
      return Percentage(s(kSlotExtraPointsMade),
                        s(kSlotExtraPointsMade) + s(kSlotExtraPointsMissed));
    case kAvgPuntYards:
      return Ratio(s(kSlotPuntingYards), s(kSlotPunts));
    case kAvgPuntReturnYards:
      return Ratio(s(kSlotPuntReturnYards), s(kSlotPuntReturns));
    case kAvgKickReturnYards:
      return Ratio(s(kSlotKickoffReturnYards), s(kSlotKickoffReturns));
    case kTotalReturnYards:
      return return_yards();
    case kAvgReturnYards:
      return Ratio(return_yards(), s(kSlotPuntReturns) + s(kSlotKickoffReturns) +
                                       s(kSlotInterceptions) + s(kSlotFumbleRecoveries));
    case kTurnoverRecoveries:
      return s(kSlotFumbleRecoveries) + s(kSlotInterceptions);
    case kDefensiveTackles:
      return s(kSlotDefensiveTackles);
    case kTackles:
      return s(kSlotDefensiveTackles) + s(kSlotOtherTackles) + s(kSlotMoreTackles);
    case kAssists:
      return s(kSlotDefensiveAssists) + s(kSlotOtherAssists) + s(kSlotMoreAssists);
    case kSacks:
      return individual ? s(kSlotSacks) / 2 : s(kSlotSacks);
    case kSackYardage:
      return individual ? s(kSlotSackYards) / 2 : s(kSlotSackYards);
    case kTacklesForLoss:
      return individual ? s(kSlotTacklesForLoss) / 2 : s(kSlotTacklesForLoss);
    case kTimeOfPossession:
      return line.Slot(kSlotTimeOfPossession) / 60;  // whole minutes
    case kThirdDownsFailed:
      return s(kSlotThirdDownAttempts) - s(kSlotThirdDownsConverted);
    case kFourthDownsFailed:
      return s(kSlotFourthDownAttempts) - s(kSlotFourthDownsConverted);
    default:
      // The per-play entries (their rules read the plays themselves) and
      // the four custom placeholders have no whole-game value. They count
      // 0 like an unknown code, so a condition or sum naming one cannot
      // score from a made-up number.
      return 0;
  }
}

double StatValue(const SeasonStats& stats, const StatContext& context, int player_id, int line,
                 int week, int category) {
  const int w = week == 0 ? context.current_week : week;
  if (!stats.ValidWeek(w)) return 0;
  const StatArray& lines = stats.weeks[static_cast<size_t>(w)];
  int b = line;
  if (player_id <= stats.teams && b == 0) b = player_id;
  if (b == 0) {
    b = lines.FindPlayerLine(player_id, stats.teams);
    // A team line may carry another id; the backward search of the lines
    // reaches the team lines last.
    for (int t = std::min(stats.teams, lines.line_count()); b == 0 && t >= 1; --t) {
      if (lines[t].id == player_id) b = t;
    }
    if (b == 0 && player_id >= kFirstTeamUnitId && player_id <= kLastTeamUnitId &&
        context.players != nullptr) {
      b = (*context.players)[player_id].nfl_team;
    }
  }
  if (b <= 0 || b > lines.line_count()) return 0;

  const StatLine& l = lines[b];
  const int teams = std::min(stats.teams, lines.line_count());
  const bool has_opponent = l.opponent >= 1 && l.opponent <= teams;
  const StatLine& o = has_opponent ? lines[l.opponent] : EmptyLine();
  const StatLine& m = (l.team >= 1 && l.team <= teams) ? lines[l.team] : EmptyLine();
  const int position =
      context.players != nullptr ? (*context.players)[player_id].lineup_position : 0;
  const bool team_position = IsTeamPosition(position);

  const StatCategoryInfo& info = StatCategory(category);
  const int slot = info.stat_slot;
  if ((slot >= 1 && slot <= kLastMainSlot && info.is_derived == 0) ||
      (slot >= kFirstExtraSlot && slot <= kLastExtraSlot)) {
    return l.Slot(slot);
  }

  auto os = [&o](int s) { return static_cast<double>(o.Slot(s)); };
  static constexpr int kOffenseTypes[] = {kPlayPassingTd, kPlayRushingTd, kPlayReceivingTd,
                                          kPlayOwnFumbleRecoveryTd, kPlayFieldGoal};
  static constexpr int kOpponentOffenseTypes[] = {kPlayPassingTd, kPlayRushingTd, kPlayFieldGoal};
  static constexpr int kReturnTypes[] = {kPlayPuntReturnTd, kPlayKickoffReturnTd,
                                         kPlayMissedFgReturnTd};
  static constexpr int kBlockedKickTypes[] = {kPlayBlockedFgTd, kPlayBlockedPuntTd};
  const int opponent = has_opponent ? l.opponent : 0;

  switch (category) {
    case kPointDifferential:
      return m.Slot(kSlotPointsScored) - os(kSlotPointsScored);
    case kPointsAgainst:
      return os(kSlotPointsScored);
    case kYardsAgainst:
      return os(kSlotPassingYards) + os(kSlotRushingYards) +
             (team_position ? 0 : os(kSlotReceivingYards));
    case kPassingYardsAgainst:
      return os(kSlotPassingYards);
    case kRushingYardsAgainst:
      return os(kSlotRushingYards);
    case kTdsAgainst:
      return os(kSlotPassingTds) + os(kSlotRushingTds) + os(kSlotOwnFumbleRecoveryTds);
    case kOffensiveTdsAgainst:
      return os(kSlotPassingTds) + os(kSlotRushingTds);
    case kFirstDownsAgainst:
      return os(kSlotFirstDowns);
    case kForcedPunts:
      return os(kSlotPunts);
    case kPrevented2Pt:
      return os(kSlotFailed2Pt);
    case kAllowed2Pt:
      return os(kSlotTwoPointConversions);
    case kSpecialTeamTdsAgainst:
      return os(kSlotPuntReturnTds) + os(kSlotKickoffReturnTds);
    case kRushingTdsAgainst:
      return os(kSlotRushingTds);
    case kPassingTdsAgainst:
      return os(kSlotPassingTds);
    case kPrevented4thDowns:
      return os(kSlotFourthDownAttempts) - os(kSlotFourthDownsConverted);
    case kAllowed4thDowns:
      return os(kSlotFourthDownsConverted);
    case kPuntReturnYardsAgainst:
      return os(kSlotPuntReturnYards);
    case kKickReturnYardsAgainst:
      return os(kSlotKickoffReturnYards);
    case kOffensivePoints:
      return PlayPoints(stats, l.team, w, kOffenseTypes, true);
    case kOffensivePointsAgainst:
      return PlayPoints(stats, opponent, w, kOpponentOffenseTypes, true);
    case kSpecialTeamPointsAgainst:
      return PlayPoints(stats, opponent, w, kReturnTypes, false);
    case kBlockedKickPointsAgainst:
      return PlayPoints(stats, opponent, w, kBlockedKickTypes, false);
    case kForcedFumbles:
      return l.Slot(kSlotForcedFumbles);
    case kDefensiveTds:
      return l.Slot(kSlotInterceptionReturnTds) + l.Slot(kSlotDefFumbleRecoveryTds);
    case kDefSpecTds:
      return l.Slot(kSlotInterceptionReturnTds) + l.Slot(kSlotDefFumbleRecoveryTds) +
             l.Slot(kSlotPuntReturnTds) + l.Slot(kSlotKickoffReturnTds) +
             l.Slot(kSlotBlockedFieldGoalTds) + l.Slot(kSlotBlockedPuntTds) +
             l.Slot(kSlotMissedFgReturnTds);
    // Without a game (a bye) there is no result: neither won, lost nor
    // tied.
    case kGamesWon:
      return has_opponent && m.Slot(kSlotPointsScored) > o.Slot(kSlotPointsScored) ? 1 : 0;
    case kGamesLost:
      return has_opponent && m.Slot(kSlotPointsScored) < o.Slot(kSlotPointsScored) ? 1 : 0;
    case kGamesTied:
      return has_opponent && m.Slot(kSlotPointsScored) == o.Slot(kSlotPointsScored) ? 1 : 0;
    case kFantasyPoints:
      return context.week_points ? context.week_points(l.id, context.season, w) : 0;
    case kAvgFantasyPoints: {
      if (l.Slot(kSlotGamesPlayed) < 1 || !context.week_points) return 0;
      return context.week_points(l.id, context.season, w) / l.Slot(kSlotGamesPlayed);
    }
    case kStarterPoints:
      return context.players != nullptr ? (*context.players)[player_id].starter_points : 0;
    default:
      return ComputedStatValue(category, l, position);
  }
}

std::string ScoringPlayCodes(const SeasonStats& stats, int week, int player_id, int play_type,
                             int category, bool include_against) {
  std::string codes;
  auto add = [&codes](const char* prefix, int yards) {
    if (!codes.empty()) codes += ',';
    codes += prefix;
    codes += std::to_string(yards);
  };
  for (const ScoringPlay& play : stats.plays) {
    if (play.week != week) continue;
    if (play_type != 0 && play.play_type != play_type) continue;
    const bool scorer = IsPlayerOfPlay(play, player_id);
    const int yards = play.scorer_yards;
    if (play_type == 0 && category == kDefensiveTds) {
      if (!scorer) continue;
      if (play.play_type == kPlayInterceptionReturnTd) add("IR", yards);
      if (play.play_type == kPlayFumbleRecoveryTd) add("FR", yards);
      continue;
    }
    if (play_type == 0 && category == kDefSpecTds) {
      if (!scorer) continue;
      switch (play.play_type) {
        case kPlayPuntReturnTd:
          add("PR", yards);
          break;
        case kPlayKickoffReturnTd:
          add("KR", yards);
          break;
        case kPlayInterceptionReturnTd:
          add("IR", yards);
          break;
        case kPlayFumbleRecoveryTd:
          add("FR", yards);
          break;
        case kPlayBlockedFgTd:
          add("BF", yards);
          break;
        case kPlayBlockedPuntTd:
          add("BP", yards);
          break;
        case kPlayMissedFgReturnTd:
          add("FGR", yards);
          break;
        default:
          break;
      }
      continue;
    }
    const bool receiver = IsReceiver(play, player_id);
    switch (play.play_type) {
      case kPlayPassingTd:
        if (scorer) {
          add("P", yards);
        } else if (receiver) {
          add("C", play.receiver_yards);
        }
        break;
      case kPlayRushingTd:
        if (scorer) add("R", yards);
        break;
      case kPlayPuntReturnTd:
        if (scorer) add("PR", yards);
        break;
      case kPlayKickoffReturnTd:
        if (scorer) add("KR", yards);
        break;
      case kPlayInterceptionReturnTd:
        if (scorer) {
          add("IR", yards);
        } else if (include_against && receiver) {
          add("HIR", play.receiver_yards);
        }
        break;
      case kPlayFumbleRecoveryTd:
        if (scorer) {
          add("FR", yards);
        } else if (include_against && receiver) {
          add("HFR", play.receiver_yards);
        }
        break;
      case kPlayOwnFumbleRecoveryTd:
        if (scorer) add("OFR", yards);
        break;
      case kPlayBlockedFgTd:
        if (scorer) add("BF", yards);
        break;
      case kPlayBlockedPuntTd:
        if (scorer) add("BP", yards);
        break;
      case kPlayMissedFgReturnTd:
        if (scorer) add("FGR", yards);
        break;
      default:
        break;
    }
  }
  return codes;
}

std::string FieldGoalList(const SeasonStats& stats, int week, int player_id, bool colour) {
  std::string list;
  for (const ScoringPlay& play : stats.plays) {
    if (play.week != week || play.play_type != kPlayFieldGoal) continue;
    if (!IsPlayerOfPlay(play, player_id)) continue;
    std::string distance = std::to_string(play.scorer_yards);
    if (colour && play.scorer_yards < 0) {
      distance = "<font color=\"clRed\">" + distance + "</font>";
    }
    if (!list.empty()) list += ',';
    list += distance;
  }
  return list.empty() ? list : "FGs:" + list;
}

}  // namespace scrimlet::nfldata
