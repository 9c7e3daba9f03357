/*
 * Generates simulated football statistics for a week or a season by playing each scheduled game as
 * a sequence of randomly drawn plays. StatsGenerator::GenerateWeek clears the week, builds a Side
 * for each team from the roster, and runs a GameSim seeded from the generator seed, the week and
 * both team numbers, so the same inputs always give the same week. GameSim keeps the game state
 * (clock, possession, ball spot, down, distance, score) and writes every credit through Box, which
 * adds each amount to the player's line and to his team's line for that week. When all games have
 * run, the week's status is set, scoring plays are sorted and derived slots are recomputed.
 * SampleRosters and SampleSchedule build inputs of the shape GenerateWeek and GenerateSeason
 * expect.
 */
#include "simulation/stats_generator.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "nfldata/positions.h"
#include "nfldata/stat_values.h"
#include "simulation/split_mix.h"

namespace scrimlet::simulation {

// The generator speaks the statistics model's language throughout.
using namespace nfldata;  // NOLINT(google-build-using-namespace)

namespace {

using Rng = SplitMix64;

// Each game's seed mixes the week and both team numbers into separate shifted bit ranges, so
// swapping away and home gives a different game. For week 3, away 5, home 9 the seed is XORed with
// 3<<40, 5<<20 and 9. The first draw is discarded and the second is returned.
uint64_t GameSeed(uint64_t seed, int week, int away, int home) {
  Rng rng(seed ^ (static_cast<uint64_t>(week) << 40) ^ (static_cast<uint64_t>(away) << 20) ^
          static_cast<uint64_t>(home));
  rng.Next();
  return rng.Next();
}

// Regulation is four quarters of seconds; overtime is whatever kLongestGame leaves beyond that, so
// the clock never passes kLongestGame.
constexpr int kRegulation = 4 * kSecondsPerQuarter;
constexpr int kOvertimeLength = kLongestGame - kRegulation;

// Chances of the rarest plays, drawn from a stream of their own.
constexpr double kLooseBallInEndZone = 0.004;  // a teammate recovers: own recovery TD
// Both probabilities are drawn only from the rare_ stream: the first in LooseBallInEndZone and the
// second in Conversion, after a failed two-point try.
constexpr double kConversionReturned = 0.04;   // a failed two-point try returned for 2

// The team-level id that also counts for a player's plays: the team base
// of his position group plus his team.
int16_t TeamLevelId(int position, int team) {
  // Defensive line variants share the generic lineman's team base, and defensive back variants
  // share the generic back's base. A base of 0 yields 0, which means no team-level id. For
  // example, a base of 200 and team 7 give 207.
  int base = 0;
  switch (position) {
    case kDefensiveLineman:
    case kDefensiveTackle:
    case kDefensiveEnd:
      base = PositionOf(kDefensiveLineman).team_base;
      break;
    case kDefensiveBack:
    case kCornerback:
    case kSafety:
      base = PositionOf(kDefensiveBack).team_base;
      break;
    default:
      base = PositionOf(position).team_base;
      break;
  }
  return base == 0 ? int16_t{0} : static_cast<int16_t>(base + team);
}

// One team's roles in a game.
struct Side {
  int team = 0;
  // The quarterback, kicker, punter and returner are the first matching player in roster order; 0
  // means the team has none.
  int16_t qb = 0;
  std::vector<int16_t> backs;  // running backs, then the fullback
  std::vector<int16_t> receivers;
  std::vector<int16_t> tight_ends;
  int16_t kicker = 0;
  int16_t punter = 0;
  int16_t returner = 0;
  std::vector<int16_t> line;  // defensive line
  std::vector<int16_t> linebackers;
  std::vector<int16_t> secondary;
  // Every player of the team, whatever his position, including positions with no role here. It is
  // used to open lines and to stamp the game status.
  std::vector<int16_t> all;
};

// Scans the whole roster for this team. Fullbacks are gathered apart and appended after the
// running backs, so backs[0] is a running back whenever the team has one; Runner and Target depend
// on that order.
Side MakeSide(int team, const std::vector<GeneratorPlayer>& players) {
  Side side;
  side.team = team;
  std::vector<int16_t> fullbacks;
  for (const GeneratorPlayer& p : players) {
    if (p.team != team) continue;
    side.all.push_back(p.id);
    switch (p.position) {
      case kQuarterback:
        if (side.qb == 0) side.qb = p.id;
        break;
      case kRunningBack:
        side.backs.push_back(p.id);
        break;
      case kFullback:
        fullbacks.push_back(p.id);
        break;
      case kWideReceiver:
        side.receivers.push_back(p.id);
        break;
      case kTightEnd:
        side.tight_ends.push_back(p.id);
        break;
      case kKicker:
        if (side.kicker == 0) side.kicker = p.id;
        break;
      case kPunter:
        if (side.punter == 0) side.punter = p.id;
        break;
      case kKickReturner:
        if (side.returner == 0) side.returner = p.id;
        break;
      case kDefensiveLineman:
      case kDefensiveTackle:
      case kDefensiveEnd:
        side.line.push_back(p.id);
        break;
      case kLinebacker:
        side.linebackers.push_back(p.id);
        break;
      case kDefensiveBack:
      case kCornerback:
      case kSafety:
        side.secondary.push_back(p.id);
        break;
      default:
        break;
    }
  }
  side.backs.insert(side.backs.end(), fullbacks.begin(), fullbacks.end());
  // Without a dedicated returner, the fourth receiver returns, or else the last defensive back. If
  // neither exists the returner stays 0: Kickoff then always gives a touchback, and punt credits
  // go to the team only.
  if (side.returner == 0) {
    if (side.receivers.size() > 3) {
      side.returner = side.receivers[3];
    } else if (!side.secondary.empty()) {
      side.returner = side.secondary.back();
    }
  }
  return side;
}

// Writes credits into the week: a player's line and his team's line.
class Box {
 public:
  // Box keeps a reference to the stats, so the stats must outlive it. Every credit goes to the
  // week given here.
  Box(SeasonStats& stats, int week) : stats_(stats), week_(week) {}

  StatLine& TeamLine(int team) { return stats_.weeks[static_cast<size_t>(week_)][team]; }
  // Ids of 0 or less have no line. A 0 returned by FindStatLine also means no line, so the credit
  // falls only on the team, or nowhere.
  StatLine* PlayerLine(int16_t id) {
    if (id <= 0) return nullptr;
    const int line = FindStatLine(stats_, id, week_, true);
    return line == 0 ? nullptr : &stats_.weeks[static_cast<size_t>(week_)][line];
  }

  // The player (when there is one) and his team.
  void Add(int16_t id, int team, int slot, int amount) {
    // The team line is credited even when the player has no line.
    if (StatLine* line = PlayerLine(id)) line->AddToSlot(slot, amount);
    TeamLine(team).AddToSlot(slot, amount);
  }
  // Used where the player's amount differs from the team's, such as sack shares doubled for the
  // player and counted once for the team.
  void AddPlayer(int16_t id, int slot, int amount) {
    if (StatLine* line = PlayerLine(id)) line->AddToSlot(slot, amount);
  }
  void AddTeam(int team, int slot, int amount) { TeamLine(team).AddToSlot(slot, amount); }
  // Keeps the larger of the stored value and the new one rather than summing them, for "longest"
  // slots.
  void Longest(int16_t id, int team, int slot, int value) {
    if (StatLine* line = PlayerLine(id))
      line->SetSlot(slot, std::max<int>(line->Slot(slot), value));
    StatLine& t = TeamLine(team);
    t.SetSlot(slot, std::max<int>(t.Slot(slot), value));
  }

  // Appends a scoring play and returns it for the caller to fill.
  ScoringPlay& AddPlay() {
    AddScoringPlay(stats_);
    return stats_.plays.back();
  }

  SeasonStats& stats() { return stats_; }
  int week() const { return week_; }

 private:
  SeasonStats& stats_;
  int week_;
};

class GameSim {
 public:
  // Two streams come from one seed: rng_ drives every ordinary play and rare_ drives only the
  // rarest ones. A coin toss picks the first receiver, and the other side kicks off first.
  GameSim(Box& box, const Side& away, const Side& home, uint64_t seed,
          const std::vector<uint8_t>& positions)
      : box_(box),
        sides_{&away, &home},
        rng_(seed),
        rare_(seed ^ 0x5DEECE66DULL),
        positions_(positions) {
    first_receiver_ = rng_.Chance(0.5) ? 0 : 1;
    kicker_side_ = 1 - first_receiver_;
  }

  // Plays until the game is over or the clock reaches `elapsed` game seconds, which lets a game be
  // left in progress. A play can carry the clock past `elapsed`, because Advance stops only at
  // period ends. With `elapsed` of 0 or less the game stays not started and no lines are opened.
  // PeriodEnds gets the time before each play so it can see a boundary being crossed.
  void Run(int elapsed) {
    if (elapsed <= 0) return;
    started_ = true;
    OpenLines();
    while (!over_ && time_ < elapsed) {
      const int before = time_;
      if (kickoff_pending_) {
        Kickoff();
      } else {
        Scrimmage();
      }
      PeriodEnds(before);
    }
  }

  // Stamps the opponent and status on both team lines, and on player lines once the game has
  // started, then rebuilds each team's TeamGameState from scratch. The time left counts down
  // within the current quarter or overtime. For example, with 900-second quarters and time_ 1000,
  // the period is 2 and 800 seconds are left, written "13:20".
  void WriteState() {
    SeasonStats& stats = box_.stats();
    const int week = box_.week();
    const uint8_t status = !started_ ? kGameNotStarted : over_ ? kGameFinal : kGameInProgress;
    for (int s = 0; s < 2; ++s) {
      const Side& side = *sides_[s];
      StatLine& line = box_.TeamLine(side.team);
      line.opponent = static_cast<uint8_t>(sides_[1 - s]->team);
      line.game_status = status;
      if (started_) {
        for (int16_t id : side.all) {
          if (StatLine* player = box_.PlayerLine(id)) player->game_status = status;
        }
      }
      TeamGameState& state = stats.game_states[static_cast<size_t>(side.team)];
      state = TeamGameState();
      state.week = static_cast<uint8_t>(week);
      int left = kSecondsPerQuarter;
      if (over_) {
        state.period = kPeriodFinal;
        left = 0;
      } else if (started_) {
        if (time_ < kRegulation) {
          state.period = static_cast<uint8_t>(std::max(1, QuarterOf(time_)));
          left = state.period * kSecondsPerQuarter - time_;
        } else {
          state.period = kPeriodOvertime;
          left = kRegulation + kOvertimeLength - time_;
        }
        // While a kickoff is pending, the receiving side is shown with the ball, and down,
        // distance and spot are left at their defaults.
        const bool has_ball = (kickoff_pending_ ? 1 - kicker_side_ : offense_) == s;
        state.possession = has_ball ? 1 : 0;
        if (!kickoff_pending_) {
          // `ball` is measured from this side's own goal. The yard line folds to 0..50, and
          // field_side names the team whose half holds the ball. With ball_ 70 the offense is at
          // the defense's 30: yard_line is 30 and field_side is the defense's team. Goal to go is
          // shown when the first-down marker reaches the goal line.
          const int ball = s == offense_ ? ball_ : 100 - ball_;
          state.down = static_cast<uint8_t>(down_);
          state.to_go = static_cast<uint8_t>(ball_ + togo_ >= 100 ? kGoalToGo : togo_);
          state.yard_line = static_cast<uint8_t>(ball <= 50 ? ball : 100 - ball);
          const int own_half_side = ball_ <= 50 ? offense_ : 1 - offense_;
          state.field_side = static_cast<uint8_t>(sides_[own_half_side]->team);
        }
      }
      state.period_seconds = left;
      char clock[16];
      std::snprintf(clock, sizeof clock, "%02d:%02d", left / 60, left % 60);
      state.clock = clock;
    }
  }

 private:
  // Both follow offense_, which flips in ChangePossession. A method that captured Off() earlier
  // keeps the side it captured.
  const Side& Off() const { return *sides_[offense_]; }
  const Side& Def() const { return *sides_[1 - offense_]; }

  // Team games played is added while the player slot is set, so the player count stays 1 on a
  // second call but the team's would grow. Lines also get the team and opponent here.
  void OpenLines() {
    for (int s = 0; s < 2; ++s) {
      const Side& side = *sides_[s];
      const auto opponent = static_cast<uint8_t>(sides_[1 - s]->team);
      box_.AddTeam(side.team, kSlotGamesPlayed, 1);
      for (int16_t id : side.all) {
        StatLine* line = box_.PlayerLine(id);
        if (line == nullptr) continue;
        line->team = static_cast<uint8_t>(side.team);
        line->opponent = opponent;
        line->SetSlot(kSlotGamesPlayed, 1);
      }
    }
  }

  bool InOvertime() const { return overtime_; }

  // Moves the clock, never past the end of the period, and credits the
  // offense with the time of possession.
  void Advance(int seconds) {
    // Within regulation, play stops at the next quarter boundary; in overtime it stops at the end
    // of the game. For example, with 900-second quarters, time_ 880 and 40 seconds asked, the
    // clock stops at 900 and 20 seconds are credited. Possession time goes to whoever is Off()
    // when this is called, which is why Kickoff sets offense_ to the kicking side first.
    const int period_end = time_ < kRegulation
                               ? (time_ / kSecondsPerQuarter + 1) * kSecondsPerQuarter
                               : kRegulation + kOvertimeLength;
    const int next = std::min(time_ + seconds, period_end);
    box_.AddTeam(Off().team, kSlotTimeOfPossession, next - time_);
    time_ = next;
  }

  // A boundary is detected by `before` being under it and time_ at or past it. At the half, the
  // side that received first kicks. At the end of regulation the game ends unless the score is
  // tied; a tie starts overtime with a fresh coin toss for the kicker. A drive under way when a
  // boundary is crossed is abandoned, because the pending kickoff resets the ball.
  void PeriodEnds(int before) {
    if (over_) return;
    if (before < 2 * kSecondsPerQuarter && time_ >= 2 * kSecondsPerQuarter) {
      kickoff_pending_ = true;
      kicker_side_ = first_receiver_;
    }
    if (before < kRegulation && time_ >= kRegulation) {
      if (score_[0] != score_[1]) {
        over_ = true;
        return;
      }
      overtime_ = true;
      kickoff_pending_ = true;
      kicker_side_ = rng_.Chance(0.5) ? 0 : 1;
    }
    if (time_ >= kRegulation + kOvertimeLength) over_ = true;
  }

  // `ball` is the spot from the new offense's own goal, held to 1..99. The distance to gain is
  // capped by the distance to the goal: at 95 it is 5, goal to go.
  void ChangePossession(int ball) {
    offense_ = 1 - offense_;
    ball_ = std::clamp(ball, 1, 99);
    down_ = 1;
    togo_ = std::min(10, 100 - ball_);
  }

  void Score(int side, int points) {
    score_[side] += points;
    box_.AddTeam(sides_[side]->team, kSlotPointsScored, points);
  }

  // Position code from the table built in GenerateWeek; 0 for ids of 0 or less.
  int16_t Position(int16_t id) const {
    return id > 0 ? positions_[static_cast<size_t>(id)] : int16_t{0};
  }

  // `line` and `backers` are cumulative shares of one uniform draw. With 0.35 and 0.45, a draw
  // below 0.35 takes the line, below 0.80 the linebackers, and anything else the secondary. An
  // empty group falls back to linebackers, then secondary, and Pick gives 0 when both are empty.
  // The static form takes the stream, so ConversionReturn can draw from rare_.
  int16_t Defender(const Side& side, double line, double backers) {
    return Defender(side, line, backers, rng_);
  }
  static int16_t Defender(const Side& side, double line, double backers, Rng& rng) {
    const double r = rng.Uniform();
    const std::vector<int16_t>& group = r < line             ? side.line
                                        : r < line + backers ? side.linebackers
                                                             : side.secondary;
    if (!group.empty()) return rng.Pick(group);
    if (!side.linebackers.empty()) return rng.Pick(side.linebackers);
    return rng.Pick(side.secondary);
  }

  // Shares of one draw: 8% the quarterback, 3% the first receiver (11% when there is no
  // quarterback), 61% the first back, 23% the second and 5% the third. Missing backs collapse onto
  // the last one present. With no backs at all the quarterback runs, and he may be 0.
  int16_t Runner(const Side& side) {
    const double r = rng_.Uniform();
    if (r < 0.08 && side.qb != 0) return side.qb;
    if (r < 0.11 && !side.receivers.empty()) return side.receivers[0];
    if (side.backs.empty()) return side.qb;
    if (r < 0.72 || side.backs.size() == 1) return side.backs[0];
    if (r < 0.95 || side.backs.size() == 2) return side.backs[1];
    return side.backs[2];
  }

  // Shares: 28% first receiver, 22% second, 12% third, 18% tight end, 12% first back, 8% second
  // back. A short group falls back to its first member, and an empty group gives 0.
  int16_t Target(const Side& side) {
    const double r = rng_.Uniform();
    auto nth = [](const std::vector<int16_t>& v, size_t i) {
      return v.size() > i ? v[i] : v.empty() ? int16_t{0} : v[0];
    };
    if (r < 0.28) return nth(side.receivers, 0);
    if (r < 0.50) return nth(side.receivers, 1);
    if (r < 0.62) return nth(side.receivers, 2);
    if (r < 0.80) return nth(side.tight_ends, 0);
    if (r < 0.92) return nth(side.backs, 0);
    return nth(side.backs, 1);
  }

  // Yards for a run: 12% a loss of 1 to 4, 26% 0 to 2, 42% 3 to 6, 13% 7 to 12, 6% 13 to 25 and 1%
  // 26 to 60.
  int RunYards() {
    const double r = rng_.Uniform();
    if (r < 0.12) return rng_.Between(-4, -1);
    if (r < 0.38) return rng_.Between(0, 2);
    if (r < 0.80) return rng_.Between(3, 6);
    if (r < 0.93) return rng_.Between(7, 12);
    if (r < 0.99) return rng_.Between(13, 25);
    return rng_.Between(26, 60);
  }

  // Yards for a completion: 10% -3 to 2, 47% 3 to 9, 27% 10 to 19, 12% 20 to 35 and 4% 36 to 75.
  int PassYards() {
    const double r = rng_.Uniform();
    if (r < 0.10) return rng_.Between(-3, 2);
    if (r < 0.57) return rng_.Between(3, 9);
    if (r < 0.84) return rng_.Between(10, 19);
    if (r < 0.96) return rng_.Between(20, 35);
    return rng_.Between(36, 75);
  }

  // Gains under 5 lean toward the line and linebackers, longer gains toward the secondary. An
  // assist follows 30% of tackles. On a loss the tackler gets 2 in tackles for loss, the same
  // doubled units Sack uses, and his team gets 1.
  void Tackle(int gain) {
    const Side& def = Def();
    const int16_t tackler = gain < 5 ? Defender(def, 0.35, 0.45) : Defender(def, 0.05, 0.35);
    box_.Add(tackler, def.team, kSlotDefensiveTackles, 1);
    if (rng_.Chance(0.3)) box_.Add(Defender(def, 0.3, 0.4), def.team, kSlotDefensiveAssists, 1);
    if (gain < 0) {
      box_.AddPlayer(tackler, kSlotTacklesForLoss, 2);
      box_.AddTeam(def.team, kSlotTacklesForLoss, 1);
    }
  }

  // Moves the ball after a play that kept possession.
  void Progress(int gain, int first_down_slot, int16_t receiver) {
    const Side& off = Off();
    ball_ += gain;
    togo_ -= gain;
    if (togo_ <= 0) {
      box_.AddTeam(off.team, kSlotFirstDowns, 1);
      box_.AddTeam(off.team, first_down_slot, 1);
      if (receiver != 0) box_.Add(receiver, off.team, kSlotReceivingFirstDowns, 1);
      if (down_ == 3) box_.AddTeam(off.team, kSlotThirdDownsConverted, 1);
      if (down_ == 4) box_.AddTeam(off.team, kSlotFourthDownsConverted, 1);
      down_ = 1;
      togo_ = std::min(10, 100 - ball_);
      return;
    }
    if (++down_ > 4) ChangePossession(100 - ball_);
  }

  // On fourth down the offense goes for it only with 2 or fewer to go from its own 40 or beyond,
  // and then only 45% of the time. Otherwise it kicks from 17 yards behind the goal-line distance:
  // at ball_ 70 that is a 47-yard try. Tries of 50 or less are always kicked, 51 to 56 in 35% of
  // cases, and longer ones become punts. A penalty (6%) takes the down before any attempt is
  // counted.
  void Scrimmage() {
    const Side& off = Off();
    if (down_ == 4) {
      const bool go = togo_ <= 2 && ball_ >= 40 && rng_.Chance(0.45);
      if (!go) {
        const int distance = 117 - ball_;
        if (distance <= 50 || (distance <= 56 && rng_.Chance(0.35))) {
          FieldGoal(distance);
        } else {
          Punt();
        }
        return;
      }
    }
    if (rng_.Chance(0.06)) {
      Penalty();
      return;
    }
    if (down_ == 3) box_.AddTeam(off.team, kSlotThirdDownAttempts, 1);
    if (down_ == 4) box_.AddTeam(off.team, kSlotFourthDownAttempts, 1);
    if (rng_.Chance(0.57) && off.qb != 0) {
      Pass();
    } else {
      Run();
    }
  }

  // Half of the table is 5 yards, a third 10 and a sixth 15. Offensive penalties stop at the
  // offense's own 1 and defensive ones at the 99. The down is not advanced. A defensive 15-yarder
  // always gives a first down, as does any defensive penalty that covers the distance.
  void Penalty() {
    static constexpr int kYards[] = {5, 5, 5, 10, 10, 15};
    const int yards = kYards[rng_.Between(0, 5)];
    const bool on_offense = rng_.Chance(0.5);
    const Side& guilty = on_offense ? Off() : Def();
    box_.AddTeam(guilty.team, kSlotPenalties, 1);
    box_.AddTeam(guilty.team, kSlotPenaltyYards, yards);
    Advance(5);
    if (on_offense) {
      const int lost = std::min(yards, ball_ - 1);
      ball_ -= lost;
      togo_ += lost;
      return;
    }
    const int gained = std::min(yards, 99 - ball_);
    ball_ += gained;
    togo_ -= gained;
    if (togo_ <= 0 || yards == 15) {
      box_.AddTeam(Off().team, kSlotFirstDowns, 1);
      box_.AddTeam(Off().team, kSlotPenaltyFirstDowns, 1);
      down_ = 1;
      togo_ = std::min(10, 100 - ball_);
    }
  }

  // The gain is capped at the goal. A loss that would pass the own goal line is cut to end exactly
  // at 0, which is then a safety: from ball_ 3, a loss of 4 becomes -3. The clock runs before the
  // result, so a score carries the play's time.
  void Run() {
    const Side& off = Off();
    const int16_t runner = Runner(off);
    int gain = std::min(RunYards(), 100 - ball_);
    Advance(rng_.Between(25, 42));
    if (ball_ + gain <= 0) gain = -ball_;
    box_.Add(runner, off.team, kSlotRushes, 1);
    box_.Add(runner, off.team, kSlotRushingYards, gain);
    if (gain >= 20) box_.Add(runner, off.team, kSlotRushes20, 1);
    if (gain >= 40) box_.Add(runner, off.team, kSlotRushes40, 1);
    if (ball_ + gain >= 100) {
      if (LooseBallInEndZone(runner)) return;
      Touchdown(offense_, kPlayRushingTd, runner, 0, gain);
      return;
    }
    if (ball_ + gain <= 0) {
      Safety(Defender(Def(), 0.5, 0.4));
      return;
    }
    if (rng_.Chance(0.012)) {
      Fumble(runner, gain, false);
      return;
    }
    Tackle(gain);
    Progress(gain, kSlotRushingFirstDowns, 0);
  }

  // A sack (6.5%) happens before a pass attempt is counted. A completed pass comes 65% of the time
  // after the interception check; the rest are incomplete and use a down with no gain. A
  // completion's loss stops at the own 1, so it never makes a safety: from ball_ 2, a loss of 3
  // becomes -1.
  void Pass() {
    const Side& off = Off();
    const Side& def = Def();
    if (rng_.Chance(0.065)) {
      Sack();
      return;
    }
    box_.Add(off.qb, off.team, kSlotPassAttempts, 1);
    const int16_t target = Target(off);
    box_.Add(target, off.team, kSlotTargets, 1);
    if (rng_.Chance(0.08)) box_.Add(Defender(def, 0.7, 0.3), def.team, kSlotQbHits, 1);
    if (rng_.Chance(0.024)) {
      Interception();
      return;
    }
    if (!rng_.Chance(0.65)) {
      Advance(rng_.Between(5, 8));
      if (rng_.Chance(0.18)) box_.Add(Defender(def, 0.1, 0.3), def.team, kSlotPassesDefensed, 1);
      Progress(0, kSlotPassingFirstDowns, 0);
      return;
    }
    int gain = std::min(PassYards(), 100 - ball_);
    if (ball_ + gain <= 0) gain = 1 - ball_;
    Advance(rng_.Between(20, 40));
    box_.Add(off.qb, off.team, kSlotCompletions, 1);
    box_.Add(off.qb, off.team, kSlotPassingYards, gain);
    box_.Add(target, off.team, kSlotReceptions, 1);
    box_.Add(target, off.team, kSlotReceivingYards, gain);
    box_.Longest(target, off.team, kSlotLongestReception, gain);
    static constexpr int kQbLong[][2] = {{20, kSlotCompletions20},
                                         {30, kSlotCompletions30},
                                         {40, kSlotCompletions40},
                                         {50, kSlotCompletions50}};
    // The thresholds are cumulative: a 45-yard completion counts in the 20, 30 and 40 slots.
    for (const auto& [yards, slot] : kQbLong) {
      if (gain >= yards) box_.Add(off.qb, off.team, slot, 1);
    }
    if (gain >= 20) box_.Add(target, off.team, kSlotReceptions20, 1);
    if (gain >= 40) box_.Add(target, off.team, kSlotReceptions40, 1);
    if (ball_ + gain >= 100) {
      if (LooseBallInEndZone(target)) return;
      Touchdown(offense_, kPlayPassingTd, off.qb, target, gain);
      return;
    }
    if (rng_.Chance(0.006)) {
      Fumble(target, gain, false);
      return;
    }
    Tackle(gain);
    Progress(gain, kSlotPassingFirstDowns, target);
  }

  // The loss is capped at the distance to the own goal, so a full loss ends at 0 and becomes a
  // safety. A sack has one sacker 80% of the time, with player shares of 2, or two sackers with 1
  // each. Either way the team's tackle for loss counts once. The fumble after a sack is not forced
  // again, because its forced fumble was already credited to the first sacker.
  void Sack() {
    const Side& off = Off();
    const Side& def = Def();
    Advance(rng_.Between(25, 40));
    const int loss = std::min(rng_.Between(2, 11), ball_);
    box_.Add(off.qb, off.team, kSlotTimesSacked, 1);
    box_.Add(off.qb, off.team, kSlotSackYardsLost, loss);
    const int16_t first = Defender(def, 0.6, 0.35);
    const bool shared = rng_.Chance(0.2);
    const int16_t second = shared ? Defender(def, 0.6, 0.35) : int16_t{0};
    // Shares are stored doubled: a full sack is 2, each half 1.
    const int share = shared ? 1 : 2;
    for (int16_t sacker : {first, second}) {
      if (sacker == 0) continue;
      box_.AddPlayer(sacker, kSlotSacks, share);
      box_.AddPlayer(sacker, kSlotSackYards, share * loss);
      box_.AddPlayer(sacker, kSlotTacklesForLoss, share);
      box_.Add(sacker, def.team, kSlotQbHits, 1);
    }
    box_.AddTeam(def.team, kSlotTacklesForLoss, 1);
    box_.Add(first, def.team, shared ? kSlotDefensiveAssists : kSlotDefensiveTackles, 1);
    if (shared) box_.Add(second, def.team, kSlotDefensiveAssists, 1);
    if (ball_ - loss <= 0) {
      Safety(first);
      return;
    }
    if (rng_.Chance(0.08)) {
      box_.Add(first, def.team, kSlotForcedFumbles, 1);
      Fumble(off.qb, -loss, false, /*forced=*/false);
      return;
    }
    Progress(-loss, kSlotPassingFirstDowns, 0);
  }

  // The ball is caught 5 to 30 yards past the line, no deeper than 99, and the return starts from
  // there, measured from the defense's goal. From ball_ 40, a catch 20 yards on gives start 40,
  // and a 10-yard return leaves the new offense at 50. Returns go the distance 5% of the time.
  void Interception() {
    const Side& off = Off();
    const Side& def = Def();
    Advance(rng_.Between(10, 25));
    box_.Add(off.qb, off.team, kSlotInterceptionsThrown, 1);
    const int16_t picker = Defender(def, 0.05, 0.25);
    box_.Add(picker, def.team, kSlotInterceptions, 1);
    box_.Add(picker, def.team, kSlotPassesDefensed, 1);
    const int spot = std::min(99, ball_ + rng_.Between(5, 30));
    const int start = 100 - spot;
    int ret = rng_.Chance(0.05) ? 100 - start : rng_.Between(0, 25);
    ret = std::min(ret, 100 - start);
    box_.Add(picker, def.team, kSlotInterceptionYards, ret);
    if (start + ret >= 100) {
      Touchdown(1 - offense_, kPlayInterceptionReturnTd, picker, off.qb, ret);
      return;
    }
    ChangePossession(start + ret);
  }

  // The carrier of the offense (or a returner, `special`) loses the ball
  // `gain` yards from the current spot.
  void Fumble(int16_t carrier, int gain, bool special, bool forced = true) {
    const Side& own = Off();
    const Side& other = Def();
    box_.Add(carrier, own.team, kSlotFumbles, 1);
    box_.Add(carrier, own.team, special ? kSlotFumblesSpecialTeams : kSlotFumblesOffense, 1);
    if (forced) box_.Add(Defender(other, 0.3, 0.4), other.team, kSlotForcedFumbles, 1);
    if (!rng_.Chance(0.55)) {
      box_.Add(carrier, own.team, kSlotOwnFumbleRecoveries, 1);
      if (!special) Progress(gain, kSlotRushingFirstDowns, 0);
      return;
    }
    box_.Add(carrier, own.team, kSlotFumblesLost, 1);
    box_.Add(carrier, own.team, special ? kSlotFumblesLostSpecialTeams : kSlotFumblesLostOffense,
             1);
    const int16_t recoverer = Defender(other, 0.4, 0.35);
    box_.Add(recoverer, other.team, kSlotFumbleRecoveries, 1);
    const int start = 100 - (ball_ + gain);
    const int ret = rng_.Chance(0.05) ? 100 - start : std::min(rng_.Between(0, 8), 100 - start);
    box_.Add(recoverer, other.team, kSlotFumbleRecoveryYards, ret);
    if (start + ret >= 100) {
      Touchdown(1 - offense_, kPlayFumbleRecoveryTd, recoverer, carrier, ret);
      return;
    }
    ChangePossession(start + ret);
  }

  // Misses and blocks are recorded too, with a negative length. Make rates: 98% under 30 yards,
  // 92% under 40, 82% under 50, 66% beyond.
  void FieldGoal(int distance) {
    const Side& off = Off();
    const Side& def = Def();
    Advance(rng_.Between(4, 7));
    const bool blocked = rng_.Chance(0.012);
    const double make = distance < 30 ? 0.98 : distance < 40 ? 0.92 : distance < 50 ? 0.82 : 0.66;
    const bool made = !blocked && rng_.Chance(make);
    ScoringPlay& play = box_.AddPlay();
    play.team = static_cast<uint8_t>(off.team);
    play.week = static_cast<uint8_t>(box_.week());
    play.play_type = kPlayFieldGoal;
    play.length = static_cast<int16_t>(made ? distance : -distance);
    play.scorer_yards = play.length;
    play.game_time = static_cast<int16_t>(time_);
    play.scorer = off.kicker;
    play.scorer2 = TeamLevelId(Position(off.kicker), off.team);
    if (made) {
      Score(offense_, 3);
      EndOfScore(offense_);
      return;
    }
    if (blocked) {
      const int16_t blocker = Defender(def, 0.8, 0.15);
      box_.Add(blocker, def.team, kSlotBlockedFieldGoals, 1);
      if (rng_.Chance(0.1)) {
        Touchdown(1 - offense_, kPlayBlockedFgTd, Defender(def, 0.2, 0.3), 0,
                  std::max(0, ball_ - 7));
        return;
      }
    } else if (distance >= 50 && rng_.Chance(0.02) && def.returner != 0) {
      Touchdown(1 - offense_, kPlayMissedFgReturnTd, def.returner, 0, rng_.Between(100, 109));
      return;
    }
    // After a miss the defense takes over at the kick spot, 7 yards behind the line, but never
    // inside its own 20. From ball_ 80 that is 27; from ball_ 90 it would be 17, so it becomes 20.
    ChangePossession(std::max(20, 107 - ball_));
  }

  // A blocked punt (0.6%) is returned for a touchdown a quarter of the time; otherwise the defense
  // gets the ball at the spot of the block, 8 yards behind the line. A punt reaching the end zone
  // is a touchback at the 20. Of the rest, 35% are fair caught, and returns break long in about 2%
  // of cases. The returner may be 0, leaving only team credits.
  void Punt() {
    const Side& off = Off();
    const Side& def = Def();
    Advance(rng_.Between(8, 12));
    if (rng_.Chance(0.006)) {
      box_.Add(Defender(def, 0.5, 0.4), def.team, kSlotBlockedPunts, 1);
      if (rng_.Chance(0.25)) {
        Touchdown(1 - offense_, kPlayBlockedPuntTd, Defender(def, 0.3, 0.4), 0,
                  std::max(0, ball_ - 8));
        return;
      }
      ChangePossession(std::min(99, 108 - ball_));
      return;
    }
    const int distance = rng_.Between(35, 56);
    box_.Add(off.punter, off.team, kSlotPunts, 1);
    box_.Add(off.punter, off.team, kSlotPuntingYards, distance);
    const int landing = ball_ + distance;
    if (landing >= 100) {
      box_.Add(off.punter, off.team, kSlotPuntTouchbacks, 1);
      ChangePossession(20);
      return;
    }
    if (landing >= 80) box_.Add(off.punter, off.team, kSlotPuntsInside20, 1);
    const int start = 100 - landing;
    const int16_t returner = def.returner;
    if (rng_.Chance(0.35)) {
      box_.Add(returner, def.team, kSlotFairCatches, 1);
      ChangePossession(start);
      return;
    }
    const double r = rng_.Uniform();
    int ret = r < 0.004 ? 100 - start : r < 0.02 ? rng_.Between(40, 60) : rng_.Between(0, 16);
    ret = std::min(ret, 100 - start);
    box_.Add(returner, def.team, kSlotPuntReturns, 1);
    box_.Add(returner, def.team, kSlotPuntReturnYards, ret);
    if (ret >= 40) box_.Add(returner, def.team, kSlotPuntReturns40, 1);
    if (start + ret >= 100) {
      Touchdown(1 - offense_, kPlayPuntReturnTd, returner, 0, ret);
      return;
    }
    ChangePossession(start + ret);
    if (rng_.Chance(0.015)) Fumble(returner, 0, true);
  }

  // offense_ is first set to the kicking side, so the kickoff time is credited to the kicker and
  // ChangePossession then hands the ball to the receiver. Touchbacks come in 60% of cases, and
  // always when there is no returner, at the 30. A return is measured from `depth` yards deep in
  // the end zone: depth 3 and a return of 25 put the ball at 22.
  void Kickoff() {
    kickoff_pending_ = false;
    const int receiving = 1 - kicker_side_;
    offense_ = kicker_side_;  // the kicking team is on the field first
    Advance(rng_.Between(4, 8));
    const Side& rec = *sides_[receiving];
    if (rng_.Chance(0.6) || rec.returner == 0) {
      ChangePossession(30);
      return;
    }
    const double r = rng_.Uniform();
    const int depth = rng_.Between(0, 5);
    int ret = r < 0.0035 ? 100 + depth : r < 0.03 ? rng_.Between(40, 70) : rng_.Between(15, 34);
    ret = std::min(ret, 100 + depth);
    box_.Add(rec.returner, rec.team, kSlotKickoffReturns, 1);
    box_.Add(rec.returner, rec.team, kSlotKickoffReturnYards, ret);
    if (ret >= 40) box_.Add(rec.returner, rec.team, kSlotKickoffReturns40, 1);
    if (ret - depth >= 100) {
      Touchdown(receiving, kPlayKickoffReturnTd, rec.returner, 0, ret);
      return;
    }
    ChangePossession(std::max(1, ret - depth));
    if (rng_.Chance(0.01)) Fumble(rec.returner, 0, true);
  }

  // A passing touchdown names the receiver with his team-level id. For returns, `receiver` is the
  // opposing player who threw or lost the ball, and he gets no team-level id. Overtime touchdowns
  // have no conversion, since EndOfScore then ends the game.
  void Touchdown(int side, int type, int16_t scorer, int16_t receiver, int yards) {
    const Side& scoring = *sides_[side];
    const Side& other = *sides_[1 - side];
    Score(side, 6);
    ScoringPlay& play = box_.AddPlay();
    play.team = static_cast<uint8_t>(scoring.team);
    play.week = static_cast<uint8_t>(box_.week());
    play.play_type = static_cast<uint8_t>(type);
    play.length = static_cast<int16_t>(yards);
    play.scorer_yards = static_cast<int16_t>(yards);
    play.game_time = static_cast<int16_t>(time_);
    play.scorer = scorer;
    play.scorer2 = TeamLevelId(Position(scorer), scoring.team);
    if (type == kPlayPassingTd) {
      play.receiver = receiver;
      play.receiver2 = TeamLevelId(Position(receiver), scoring.team);
      play.receiver_yards = static_cast<int16_t>(yards);
    } else if (receiver != 0) {
      // The player of the other team who threw the ball away or lost it.
      play.receiver = receiver;
      play.receiver_yards = static_cast<int16_t>(yards);
    }
    if (!overtime_) Conversion(side, play, other);
    EndOfScore(side);
  }

  // The kick is tried 93% of the time, and always when there is no quarterback. It is blocked 1%
  // of the time and otherwise good in 95.5% of cases. A two-point try succeeds in 48% of cases and
  // is a pass 55% of the time. Whether it succeeds is drawn before the player is chosen. A failed
  // try may be returned, drawn from rare_.
  void Conversion(int side, ScoringPlay& play, const Side& other) {
    const Side& scoring = *sides_[side];
    if (rng_.Chance(0.93) || scoring.qb == 0) {
      play.conversion_player = scoring.kicker;
      play.conversion_player2 = TeamLevelId(Position(scoring.kicker), scoring.team);
      if (rng_.Chance(0.01)) {
        box_.Add(Defender(other, 0.8, 0.2), other.team, kSlotBlockedExtraPoints, 1);
        play.conversion = kXpMissed;
      } else if (rng_.Chance(0.955)) {
        play.conversion = kXpMade;
        Score(side, 1);
      } else {
        play.conversion = kXpMissed;
      }
      return;
    }
    const bool success = rng_.Chance(0.48);
    if (rng_.Chance(0.55)) {
      const int16_t target = Target(scoring);
      play.conversion_player = scoring.qb;
      play.conversion_player2 = TeamLevelId(kQuarterback, scoring.team);
      play.conversion_receiver = target;
      play.conversion_receiver2 = TeamLevelId(Position(target), scoring.team);
      play.conversion = success ? kTwoPointPass : kTwoPointPassFailed;
    } else {
      const int16_t runner = Runner(scoring);
      play.conversion_player = runner;
      play.conversion_player2 = TeamLevelId(Position(runner), scoring.team);
      play.conversion = success ? kTwoPointRush : kTwoPointRushFailed;
    }
    if (success) {
      Score(side, 2);
    } else if (rare_.Chance(kConversionReturned)) {
      ConversionReturn(1 - side);
    }
  }

  // The ball carrier loses the ball as he reaches the end zone and a
  // teammate falls on it there. False when nothing happened (or there is
  // no teammate to recover).
  bool LooseBallInEndZone(int16_t carrier) {
    // The rare_ draw is skipped entirely for carrier 0. The recoverer comes from the backs,
    // receivers and tight ends other than the carrier. The touchdown is recorded with length 0 and
    // no second player.
    if (carrier == 0 || !rare_.Chance(kLooseBallInEndZone)) return false;
    const Side& off = Off();
    std::vector<int16_t> teammates;
    for (const std::vector<int16_t>* group : {&off.backs, &off.receivers, &off.tight_ends}) {
      for (int16_t id : *group) {
        if (id != carrier) teammates.push_back(id);
      }
    }
    if (teammates.empty()) return false;
    const int16_t recoverer = rare_.Pick(teammates);
    box_.Add(carrier, off.team, kSlotFumbles, 1);
    box_.Add(carrier, off.team, kSlotFumblesOffense, 1);
    box_.Add(recoverer, off.team, kSlotOwnFumbleRecoveries, 1);
    Touchdown(offense_, kPlayOwnFumbleRecoveryTd, recoverer, 0, 0);
    return true;
  }

  // The defense takes a failed two-point try back the length of the field
  // for two points of its own.
  void ConversionReturn(int side) {
    const Side& defense = *sides_[side];
    // Every draw here comes from rare_, so the ordinary stream sees no change from this play apart
    // from the score.
    const int16_t returner = Defender(defense, 0.1, 0.3, rare_);
    Score(side, 2);
    box_.Add(returner, defense.team, kSlotDefensiveConversionReturns, 1);
    ScoringPlay& play = box_.AddPlay();
    play.team = static_cast<uint8_t>(defense.team);
    play.week = static_cast<uint8_t>(box_.week());
    play.play_type = kPlayTwoPointReturn;
    play.length = static_cast<int16_t>(rare_.Between(95, 102));
    play.scorer_yards = play.length;
    play.game_time = static_cast<int16_t>(time_);
    play.scorer = returner;
    play.scorer2 = TeamLevelId(Position(returner), defense.team);
  }

  // The side on defense scores 2 and is credited with the play, and the offense that gave up the
  // safety kicks next. A safety in overtime ends the game.
  void Safety(int16_t defender) {
    const Side& def = Def();
    Score(1 - offense_, 2);
    ScoringPlay& play = box_.AddPlay();
    play.team = static_cast<uint8_t>(def.team);
    play.week = static_cast<uint8_t>(box_.week());
    play.play_type = kPlaySafety;
    play.game_time = static_cast<int16_t>(time_);
    play.scorer = defender;
    play.scorer2 = TeamLevelId(Position(defender), def.team);
    // The team that gave up the safety kicks.
    kickoff_pending_ = true;
    kicker_side_ = offense_;
    if (overtime_) over_ = true;
  }

  // The scoring side kicks off next. In overtime the first score of any kind ends the game.
  void EndOfScore(int side) {
    kickoff_pending_ = true;
    kicker_side_ = side;
    if (overtime_) over_ = true;
  }

  Box& box_;
  // Point to Sides owned by the caller, index 0 away and 1 home; the Sides must outlive the
  // simulation.
  const Side* sides_[2];
  Rng rng_;
  // The rarest plays draw from here, so adding them left the plays of
  // every seed as they were up to the first rare play.
  Rng rare_;
  // Position code by player id, sized so every valid id can be looked up.
  const std::vector<uint8_t>& positions_;
  // Game seconds since kickoff.
  int time_ = 0;
  // Index into sides_ of the team with the ball; score_, first_receiver_ and kicker_side_ use the
  // same indices.
  int offense_ = 0;
  int ball_ = 25;  // yards from the offense's own goal line
  int down_ = 1;
  int togo_ = 10;
  int score_[2] = {0, 0};
  int first_receiver_ = 0;
  int kicker_side_ = 0;
  bool kickoff_pending_ = true;
  bool started_ = false;
  bool overtime_ = false;
  bool over_ = false;
};

}  // namespace

StatsGenerator::StatsGenerator(std::vector<GeneratorPlayer> players, uint64_t seed)
    : players_(std::move(players)), seed_(seed) {}

void StatsGenerator::GenerateWeek(SeasonStats& stats, int season, int week,
                                  const std::vector<GeneratorGame>& games) const {
  // An invalid week is ignored without touching the stats.
  if (!stats.ValidWeek(week)) return;
  ClearWeekData(stats, week, 0);
  // Maps player id to position, for Position() and the team-level ids of scoring plays.
  std::vector<uint8_t> positions(kLastPlayerId + 1, 0);
  for (const GeneratorPlayer& p : players_) {
    if (p.id > 0) positions[static_cast<size_t>(p.id)] = p.position;
  }
  Box box(stats, week);
  // The week is final only when there is at least one game and every game that is played ends
  // final. Skipped games, those with bad teams or a team meeting itself, do not count.
  bool all_final = !games.empty();
  for (const GeneratorGame& game : games) {
    if (!stats.ValidTeam(game.away) || !stats.ValidTeam(game.home) || game.away == game.home) {
      continue;
    }
    const Side away = MakeSide(game.away, players_);
    const Side home = MakeSide(game.home, players_);
    GameSim sim(box, away, home, GameSeed(seed_, week, game.away, game.home), positions);
    sim.Run(game.elapsed);
    sim.WriteState();
    if (box.TeamLine(game.home).game_status != kGameFinal) all_final = false;
  }
  // Status 2 marks a final week and 1 one still under way.
  stats.weeks[static_cast<size_t>(week)].set_status(all_final ? 2 : 1);
  SortScoringPlays(stats);
  RecomputeDerivedSlots(stats, season, week);
}

void StatsGenerator::GenerateSeason(SeasonStats& stats, int season,
                                    const std::vector<std::vector<GeneratorGame>>& weeks) const {
  // Index 0 is skipped: weeks[w] holds the games of week w, as SampleSchedule lays them out.
  for (size_t week = 1; week < weeks.size(); ++week) {
    GenerateWeek(stats, season, static_cast<int>(week), weeks[week]);
  }
}

// Each team gets 53 players from this table, with consecutive ids starting at `first_id`, and no
// id beyond kLastPlayerId. With first_id 1, team 1 holds ids 1 to 53 and team 2 starts at 54.
std::vector<GeneratorPlayer> SampleRosters(int teams, int first_id) {
  static constexpr std::pair<uint8_t, int> kRoster[] = {
      {kQuarterback, 3},  {kRunningBack, 4},     {kFullback, 1},   {kWideReceiver, 6},
      {kTightEnd, 3},     {kCenter, 2},          {kGuard, 3},      {kTackle, 4},
      {kDefensiveEnd, 4}, {kDefensiveTackle, 4}, {kLinebacker, 6}, {kCornerback, 6},
      {kSafety, 4},       {kKicker, 1},          {kPunter, 1},     {kKickReturner, 1},
  };
  std::vector<GeneratorPlayer> players;
  int id = first_id;
  for (int team = 1; team <= teams; ++team) {
    for (const auto& [position, count] : kRoster) {
      for (int i = 0; i < count && id <= kLastPlayerId; ++i) {
        players.push_back({static_cast<int16_t>(id++), static_cast<uint8_t>(team), position});
      }
    }
  }
  return players;
}

std::vector<std::vector<GeneratorGame>> SampleSchedule(int teams, int weeks, uint64_t seed) {
  // Index 0 stays empty, so weeks are indexed from 1.
  std::vector<std::vector<GeneratorGame>> schedule(static_cast<size_t>(weeks) + 1);
  Rng rng(seed);
  std::vector<int> order(static_cast<size_t>(teams));
  for (int week = 1; week <= weeks; ++week) {
    for (int t = 0; t < teams; ++t) order[static_cast<size_t>(t)] = t + 1;
    // Each week the teams 1..teams are shuffled with one uniform swap per position from the end,
    // then paired in order: the first of each pair is away. With an odd number of teams, the last
    // one in the shuffled order sits out that week.
    for (int i = teams - 1; i > 0; --i) {
      std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(rng.Between(0, i))]);
    }
    for (int i = 0; i + 1 < teams; i += 2) {
      GeneratorGame game;
      game.away = static_cast<uint8_t>(order[static_cast<size_t>(i)]);
      game.home = static_cast<uint8_t>(order[static_cast<size_t>(i) + 1]);
      schedule[static_cast<size_t>(week)].push_back(game);
    }
  }
  return schedule;
}

}  // namespace scrimlet::simulation
