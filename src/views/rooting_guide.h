// The rooting guide: for each NFL game not yet over, the owner's stake in
// each player of it who starts in one of his matchups, what each side is
// worth to him, and the games in the order they matter now.

#ifndef SCRIMLET_VIEWS_ROOTING_GUIDE_H_
#define SCRIMLET_VIEWS_ROOTING_GUIDE_H_

#include <span>
#include <string>
#include <vector>

#include "scoring/stakes.h"
#include "views/grid_model.h"
#include "views/nfl_games.h"
#include "views/view_helpers.h"

namespace scrimlet::views {

// A league of the guide as its rows name it.
struct RootingLeague {
  std::string id;
  std::string name;  // Windows-1252, unescaped
};

// A league's share of a player's stake.
struct RootingPart {
  size_t league = 0;  // index into RootingGuide::leagues
  bool for_owner = true;
  double stake = 0;
};

struct RootingPlayer {
  int player = 0;
  int team = 0;
  std::string name;      // "First Last", unescaped
  std::string position;  // "WR"
  double stake = 0;      // expected wins per point from now on, all leagues
  double swing = 0;      // expected wins per spread of his points to come
  std::vector<RootingPart> parts;
};

struct RootingTeam {
  int team = 0;
  std::string abbreviation;
  double stake = 0;  // its players' stakes added up: positive, cheer it on
};

struct RootingGame {
  RootingTeam away;
  RootingTeam home;
  NflGameState state = NflGameState::kNotStarted;
  std::string status;  // kickoff or quarter and clock, plain text
  // The sum of its players' absolute swings: the expected wins at play.
  double importance = 0;
  std::vector<RootingPlayer> players;  // largest swing first
};

struct RootingGuide {
  int week = 0;
  std::vector<RootingLeague> leagues;
  std::vector<RootingGame> games;  // most important first, then kickoff order
  double largest_stake = 0;        // of any player or team, for the bars' scale
};

// Groups the stakes by the NFL games of the selected week that are not
// over; games without a player at stake are left out. `leagues` names
// the leagues the stakes' parts index.
RootingGuide BuildRootingGuide(const ViewData& data, std::span<const scoring::PlayerStake> stakes,
                               std::vector<RootingLeague> leagues);

// A bar of up to `width` blocks for `value` against `largest`, green for
// a positive value, red for a negative one; at least one block for any
// value that is not zero. Markup.
std::string StakeBar(double value, double largest, int width);

// The guide's grid: per game a header row (the two teams, their stakes
// with bars, the game's status and importance), then a row per player
// (name, position, team, stake with its bar, the leagues and his side in
// each).
inline constexpr int kRgColumns = 6;
void PaintRootingGuide(const RootingGuide& guide, GridModel& grid);

}  // namespace scrimlet::views

#endif  // SCRIMLET_VIEWS_ROOTING_GUIDE_H_
