// A seeded simulation of NFL games that fills SeasonStats with realistic
// statistics: player and team lines that agree with each other, scoring
// plays with their conversions, and the live state of every game.
//
// The same seed, week and games always give the same plays, and a game
// stopped earlier is a prefix of the same game stopped later, so a live
// simulator can ask for the week again and again as time passes.
//
// Team lines hold the sum of their players' lines for every box-score
// slot, except that players carry sacks, sack yards and tackles for loss
// doubled (a half sack is 1), the longest reception is a maximum, and the
// points scored, penalties, time of possession and down conversions are
// kept on the team line only.

#ifndef SCRIMLET_SIMULATION_STATS_GENERATOR_H_
#define SCRIMLET_SIMULATION_STATS_GENERATOR_H_

#include <cstdint>
#include <limits>
#include <vector>

#include "nfldata/season_stats.h"

namespace scrimlet::simulation {

struct GeneratorPlayer {
  int16_t id = 0;        // 1000 and above
  uint8_t team = 0;      // 1-32
  uint8_t position = 0;  // positions.h
};

// Game time stops here: play the game to its end.
inline constexpr int kWholeGame = std::numeric_limits<int>::max();

// Every game is over by this much game time: regulation and a ten-minute
// overtime. A game stopped here is the whole game.
inline constexpr int kLongestGame = 4 * nfldata::kSecondsPerQuarter + 600;

struct GeneratorGame {
  uint8_t away = 0;
  uint8_t home = 0;
  // Seconds of game time played so far: 0 not started, 3600 the end of
  // regulation, kWholeGame final (overtime included when needed).
  int elapsed = kWholeGame;
};

class StatsGenerator {
 public:
  // `players` are the rosters; a team without a player in a role still
  // gets its team statistics.
  StatsGenerator(std::vector<GeneratorPlayer> players, uint64_t seed);

  // Replaces `week` (lines, scoring plays and every team state) with its
  // games as they stand at each game's `elapsed` time, and recomputes the
  // derived slots. The week status is 2 once every game is final, else 1.
  void GenerateWeek(nfldata::SeasonStats& stats, int season, int week,
                    const std::vector<GeneratorGame>& games) const;

  // GenerateWeek for weeks 1 to weeks.size() - 1 (element 0 is unused).
  void GenerateSeason(nfldata::SeasonStats& stats, int season,
                      const std::vector<std::vector<GeneratorGame>>& weeks) const;

 private:
  std::vector<GeneratorPlayer> players_;
  uint64_t seed_;
};

// A 53-man roster for each team 1..teams with ids from `first_id` on:
// quarterbacks, backs, receivers, the lines, linebackers, the secondary,
// a kicker, a punter and a returner.
std::vector<GeneratorPlayer> SampleRosters(int teams, int first_id = 1000);

// Every team paired with another at random for each week 1..weeks, all
// games final; element 0 is empty.
std::vector<std::vector<GeneratorGame>> SampleSchedule(int teams, int weeks, uint64_t seed);

}  // namespace scrimlet::simulation

#endif  // SCRIMLET_SIMULATION_STATS_GENERATOR_H_
