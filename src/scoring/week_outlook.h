// What the projections of a week are made of and leave behind: the
// players' weekly points of the weeks before it, and for the week itself
// each franchise's projection and each matchup's chances. Kept in the
// ScoreBook; scoring/projections.h fills them.

#ifndef SCRIMLET_SCORING_WEEK_OUTLOOK_H_
#define SCRIMLET_SCORING_WEEK_OUTLOOK_H_

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "nfldata/positions.h"
#include "nfldata/teams.h"

namespace scrimlet::scoring {

// Weekly points added up: the games counted, their sum and the sum of
// their squares.
struct PointsTally {
  int games = 0;
  double sum = 0;
  double sum_squares = 0;

  void Add(double points) {
    ++games;
    sum += points;
    sum_squares += points * points;
  }
  double Mean() const { return games == 0 ? 0 : sum / games; }
  // The sample variance; 0 below two games.
  double Variance() const {
    if (games < 2) return 0;
    const double mean = Mean();
    return std::max(0.0, (sum_squares - games * mean * mean) / (games - 1));
  }
};

// The points of every player who played in the weeks of the season before
// `week`, under the league's rules, and the same by position.
struct SeasonHistory {
  bool built = false;
  int season = 0;
  int week = 0;  // the weeks 1 .. week - 1 are counted
  std::unordered_map<int, PointsTally> players;
  // Each player's points of the weeks he played, oldest first.
  std::unordered_map<int, std::vector<double>> player_weeks;
  // Index = scoring position.
  std::array<PointsTally, nfldata::kPositionCount> positions{};
  // What the players of each scoring position scored against each NFL
  // team, and the games each team played: index = team, then position.
  std::array<std::array<double, nfldata::kPositionCount>, nfldata::kMaxTeams + 1> allowed{};
  std::array<int, nfldata::kMaxTeams + 1> team_games{};
};

// A franchise's (or a matchup side's) score so far and what its starters'
// play still to come is expected to add.
struct FranchiseProjection {
  double points = 0;    // the score as it stands
  double rest = 0;      // expected points still to come
  double variance = 0;  // of the points still to come
  int starters_to_play = 0;
  int starters = 0;          // every starter, those done with the week too
  double share_to_play = 0;  // the parts of their games still to play, added up

  double Projection() const { return points + rest; }
  double Spread() const { return std::sqrt(variance); }
};

// The two sides of a head-to-head matchup, their projected matchup scores
// and the chance of each to finish ahead (a tie counts half for each).
struct MatchupProjection {
  bool valid = false;  // a matchup of the week with two sides
  FranchiseProjection away;
  FranchiseProjection home;
  double away_win = 0.5;
  double home_win = 0.5;

  // The part of both sides' starters' playing time still to come: 1
  // before any kickoff, 0 once every starter is done.
  double PlayingTimeLeft() const {
    const int all = away.starters + home.starters;
    return all == 0 ? 0 : (away.share_to_play + home.share_to_play) / all;
  }
};

// One starter's play still to come as his franchise's projection counts
// it; only starters with some of their game still to play.
struct StarterOutlook {
  int player = 0;
  int team = 0;            // his NFL team
  double share = 0;        // the part of his game still to play
  double rest = 0;         // expected points still to come
  double variance = 0;     // of the points still to come
  bool defensive = false;  // a defensive player (some leagues subtract them)

  double Spread() const { return std::sqrt(variance); }
};

struct WeekProjections {
  int season = 0;
  int week = 0;  // 0: nothing projected
  // Index = franchise number, on its week points; element 0 unused.
  std::vector<FranchiseProjection> franchises;
  // Index = franchise number: its starters still to play; element 0 unused.
  std::vector<std::vector<StarterOutlook>> starters;
  // Index = the matchup's index in the league's matchups; element 0
  // unused. Only matchups of `week` are valid.
  std::vector<MatchupProjection> games;
};

}  // namespace scrimlet::scoring

#endif  // SCRIMLET_SCORING_WEEK_OUTLOOK_H_
