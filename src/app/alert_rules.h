// When the owner's matchups deserve an alert. Each update cycle hands over
// every matchup of the owner's leagues with his chance and the playing
// time left; the rules compare it with the cycle before and say which
// alerts to raise:
//   - a swing: the chance moved by at least the threshold's percentage
//     points since the last update;
//   - close: under a quarter of the starters' playing time left and the
//     chance between 35% and 65%, where it was not before;
//   - decided: a chance of 99% or more either way, or no playing time
//     left, where it was not before.
// A matchup raises close and decided once each, and at most one alert a
// cycle (decided before close before a swing). Nothing is raised on the
// first cycle, on the first after a change of week, nor while the week
// followed is not the one being played; a league switched off raises
// nothing but is followed all the same.

#ifndef SCRIMLET_APP_ALERT_RULES_H_
#define SCRIMLET_APP_ALERT_RULES_H_

#include <map>
#include <set>
#include <string>
#include <vector>

namespace scrimlet::app {

inline constexpr double kCloseTimeLeft = 0.25;
inline constexpr double kCloseLowest = 0.35;
inline constexpr double kCloseHighest = 0.65;
inline constexpr double kDecidedChance = 0.99;

// One of the owner's matchups as an update left it.
struct MatchupState {
  std::string league_id;
  std::string league_name;  // Windows-1252
  int matchup = 0;          // its index in the league's matchups
  std::string opponent;     // the opponent's name, Windows-1252
  double chance = 0.5;      // the owner's chance to finish ahead, 0 to 1
  // The part of both sides' starters' playing time still to come, 0 to 1.
  double time_left = 1;
  bool alerts = true;  // the league's alerts are on
};

bool IsClose(const MatchupState& state);
bool IsDecided(const MatchupState& state);

enum class AlertKind { kSwing, kClose, kDecided };

struct Alert {
  AlertKind kind = AlertKind::kSwing;
  MatchupState state;   // as it stands now
  double before = 0.5;  // the owner's chance at the update before
};

// What one update knew.
struct AlertCycle {
  int season = 0;
  int week = 0;
  bool live_week = false;  // the week followed is being played
  std::vector<MatchupState> matchups;
};

class AlertRules {
 public:
  explicit AlertRules(int swing_points = 10) : swing_points_(swing_points) {}

  void set_swing_points(int points) { swing_points_ = points; }

  // The alerts the cycle raises, in the order of its matchups; the
  // cycle's states become those the next one is compared with.
  std::vector<Alert> Update(const AlertCycle& cycle);

 private:
  struct Seen {
    double chance = 0.5;
    bool close = false;
    bool decided = false;
  };
  static std::string KeyOf(const MatchupState& state);
  void Remember(const AlertCycle& cycle);

  int swing_points_;
  bool primed_ = false;  // a cycle of this week was seen
  int season_ = 0;
  int week_ = 0;
  std::map<std::string, Seen> seen_;
  std::set<std::string> close_raised_;
  std::set<std::string> decided_raised_;
};

// The text of one alert, one line, Windows-1252: "Gridiron: your chance
// against Pylon Pirates went from 48% to 63%".
std::string AlertText(const Alert& alert);

// The title of a cycle's notification: the league's name for one alert,
// else how many there are.
std::string AlertsTitle(const std::vector<Alert>& alerts);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_ALERT_RULES_H_
