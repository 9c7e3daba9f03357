/*
 * Decides, from one cycle of the owner's matchups to the next, which ones raise a swing, close or
 * decided alert, and words those alerts for display. Update resets all memory when the season or
 * week changes. On the first live cycle it only records and raises nothing. After that it compares
 * each matchup with the Seen record kept under its league id and matchup index, and Remember
 * overwrites those records after every compared cycle. The close and decided sets are not touched
 * by Remember, so within a week each matchup raises those two kinds at most once.
 */
#include "app/alert_rules.h"

#include <cmath>

namespace scrimlet::app {

namespace {

// A chance computed twice from the same numbers may differ in its last
// bits; a move of exactly the threshold counts.
constexpr double kSlack = 1e-9;

// Rounds to the nearest whole percent, halves away from zero: 0.625 gives 62.5, which becomes
// "63%". It is also used for the playing time left.
std::string Percent(double chance) { return std::to_string(std::lround(chance * 100)) + "%"; }

}  // namespace

// The time bound is strict and the chance bounds are inclusive: 0.25 of the time left is not
// close, while a chance of exactly 0.35 is.
bool IsClose(const MatchupState& state) {
  return state.time_left < kCloseTimeLeft && state.chance >= kCloseLowest &&
         state.chance <= kCloseHighest;
}

// A chance counts as decided either way, at 0.99 or more, or at 1 - 0.99 or less.
bool IsDecided(const MatchupState& state) {
  return state.time_left <= 0 || state.chance >= kDecidedChance ||
         state.chance <= 1 - kDecidedChance;
}

// League "L7" with matchup 3 gives the key "L7#3".
std::string AlertRules::KeyOf(const MatchupState& state) {
  return state.league_id + "#" + std::to_string(state.matchup);
}

void AlertRules::Remember(const AlertCycle& cycle) {
  for (const MatchupState& state : cycle.matchups) {
    // Overwrites the record of each matchup in the cycle; keys missing from this cycle keep their
    // older record.
    seen_[KeyOf(state)] = {state.chance, IsClose(state), IsDecided(state)};
  }
}

std::vector<Alert> AlertRules::Update(const AlertCycle& cycle) {
  std::vector<Alert> alerts;
  if (!cycle.live_week) {
    // Dropping the priming means the next live cycle only records states, so stale chances are
    // never compared across the pause.
    primed_ = false;
    return alerts;
  }
  if (cycle.season != season_ || cycle.week != week_) {
    // The once-only sets are cleared too, so a new week can raise close and decided again.
    seen_.clear();
    close_raised_.clear();
    decided_raised_.clear();
    season_ = cycle.season;
    week_ = cycle.week;
    primed_ = false;
  }
  if (!primed_) {
    Remember(cycle);
    primed_ = true;
    return alerts;
  }
  for (const MatchupState& state : cycle.matchups) {
    const std::string key = KeyOf(state);
    auto found = seen_.find(key);
    // A league new to the list starts quiet, as the first cycle does.
    if (found == seen_.end()) continue;
    const Seen& before = found->second;
    Alert alert{AlertKind::kSwing, state, before.chance};
    bool raise = false;
    // insert().second is true only on the first insert, and the && order touches the set only when
    // the matchup just became decided. A decided alert already raised falls through to the close
    // and swing tests.
    if (IsDecided(state) && !before.decided && decided_raised_.insert(key).second) {
      alert.kind = AlertKind::kDecided;
      raise = true;
    } else if (IsClose(state) && !before.close && close_raised_.insert(key).second) {
      alert.kind = AlertKind::kClose;
      raise = true;
    } else if (std::fabs(state.chance - before.chance) * 100 >= swing_points_ - kSlack) {
      raise = true;
    }
    // The once-only sets are filled before this test, so a league with alerts off still uses up
    // its close and decided alerts.
    if (raise && state.alerts) alerts.push_back(std::move(alert));
  }
  Remember(cycle);
  return alerts;
}

std::string AlertText(const Alert& alert) {
  const MatchupState& s = alert.state;
  const std::string where = s.league_name + ": ";
  switch (alert.kind) {
    case AlertKind::kSwing:
      return where + "your chance against " + s.opponent + " went from " + Percent(alert.before) +
             " to " + Percent(s.chance);
    case AlertKind::kClose:
      return where + "close game against " + s.opponent + ", your chance " + Percent(s.chance) +
             " with " + Percent(s.time_left) + " of the playing time left";
    case AlertKind::kDecided:
      if (s.time_left <= 0) {
        const char* result = s.chance > 0.5 ? "won" : s.chance < 0.5 ? "lost" : "tied";
        return where + result + " against " + s.opponent;
      }
      return where + (s.chance >= 0.5 ? "as good as won against " : "as good as lost against ") +
             s.opponent + " (" + Percent(s.chance) + ")";
  }
  return where;
}

std::string AlertsTitle(const std::vector<Alert>& alerts) {
  if (alerts.size() == 1) return "Scrimlet: " + alerts.front().state.league_name;
  return "Scrimlet: " + std::to_string(alerts.size()) + " alerts";
}

}  // namespace scrimlet::app
