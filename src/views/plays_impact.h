// The Plays panel of the My Leagues page: every scoring play of the week
// that touched a starter of the owner or of his opponent in any of his
// leagues, newest first, with what it did to him in each league.

#ifndef SCRIMLET_VIEWS_PLAYS_IMPACT_H_
#define SCRIMLET_VIEWS_PLAYS_IMPACT_H_

#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "league/league.h"
#include "nfldata/nfl_data.h"
#include "nfldata/season_stats.h"
#include "scoring/scoring_rules.h"
#include "views/grid_model.h"

namespace scrimlet::views {

// One league as the panel reads it: its rules and the two lineups of the
// week. Starters are player (or team unit) ids.
struct LeagueStarters {
  std::string league_id;
  std::string league_name;
  int precision = 0;  // the league's PRECISION, for the texts
  scoring::ScoringRuleList rules;
  std::vector<int> mine;    // the owner's starters
  std::vector<int> theirs;  // his opponent's starters; empty without a matchup
};

// A league of the list as the panel reads it: its parsed rules, and the
// starters of `franchise` and of his opponent in `week` as the league
// file's lineups give them (a franchise without lineup entries that week
// keeps those of the last earlier week that has some).
LeagueStarters StartersOf(const league::League& league, int franchise, int week);

// What one play did in one league.
struct LeagueEffect {
  int league = 0;     // index into the leagues given
  double mine = 0;    // points it gave the owner's starters
  double theirs = 0;  // points it gave the opponent's starters
  std::vector<int> my_players;
  std::vector<int> their_players;

  double net() const { return mine - theirs; }
};

struct PlayImpact {
  nfldata::ScoringPlay play;
  std::vector<LeagueEffect> effects;  // leagues it touched, in the order given
  double net = 0;                     // the sum of the effects' nets
};

// When a play happened, as near as the statistics tell: its game's
// kickoff plus its game time stretched to the wall clock.
base::DateTime PlayMoment(base::DateTime kickoff, int game_time);

// When the program first saw each scoring play of a week: plays of games
// played at the same time are told apart only by when they arrived. Plays
// that arrived together (all of them, at start-up) are ordered by
// PlayMoment.
class PlayArrivals {
 public:
  // Notes every play of `week` not seen before as arrived at `now`; a
  // new week forgets the last one's.
  void Note(const nfldata::SeasonStats& stats, int week, base::DateTime now);
  // When the play was first noted; 0 when never.
  base::DateTime ArrivalOf(const nfldata::ScoringPlay& play) const;

 private:
  int week_ = 0;
  std::vector<std::pair<nfldata::ScoringPlay, base::DateTime>> seen_;
};

// The week's counted plays (missed kicks left out) that moved the points
// of a starter on either side in some league, newest first by
// PlayMoment. A play can move a starter's points when it names him, or
// when it is his team unit's play or scored on his team unit; a league
// whose rules give it no points for him is not one it touched. Each play is valued at the totals as
// they stood right after it (scoring::LaterPlays), so its effect does not change as later plays
// arrive. With `arrivals`, plays are ordered by when they arrived first. REQUIRES: `stats` hold the
// week; nfl.week_games is the week's table, indexed by team.
std::vector<PlayImpact> ComputePlayImpacts(const nfldata::NflData& nfl,
                                           const nfldata::SeasonStats& stats, int season, int week,
                                           const std::vector<LeagueStarters>& leagues,
                                           const PlayArrivals* arrivals = nullptr);

// Columns of the Plays grid.
enum PlaysColumn {
  kPlTimeColumn = 0,    // "Time": "2nd Qtr 05:12"
  kPlTeamColumn = 1,    // "Team"
  kPlPlayColumn = 2,    // "Play": as the Touchdowns page words it
  kPlNetColumn = 3,     // "Net": the effects added up, green when ahead, red when behind
  kPlEffectColumn = 4,  // "Effect": "+7.6 in Gridiron League (yours), ..."
  kPlColumns = 5,
};

// "35 yd Passing TD: Joe Flacco to Ja'Marr Chase, XP Make Evan McPherson".
std::string PlayWords(const nfldata::PlayerTable& players, const nfldata::ScoringPlay& play);

// "+7.6 in Gridiron League (yours)", "-6.0 in Sunday League (opponent's
// QB)", "+1.0 in Sunday League (yours and opponent's TE)".
std::string EffectText(const nfldata::PlayerTable& players, const LeagueStarters& league,
                       const LeagueEffect& effect);

// The header row, then a row per play; one empty row when there is none.
void BuildPlaysGrid(const nfldata::PlayerTable& players, const std::vector<LeagueStarters>& leagues,
                    const std::vector<PlayImpact>& impacts, GridModel& grid);

}  // namespace scrimlet::views

#endif  // SCRIMLET_VIEWS_PLAYS_IMPACT_H_
