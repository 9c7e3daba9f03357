// The demo leagues the league host serves, each in the line form of the
// host's download replies: settings and schedule, scoring rules, score
// adjustments, the league's own players and every franchise with its
// roster and weekly lineups. Rosters are drafted from the generated
// player database and lineups start the players who play that week.
//
//   10001  12 franchises head to head; points per reception, a team
//          defense and a kicker, per-play and bonus rules, play-off byes
//   10002  10 franchises on total points; best lineup, bench points and a
//          minimum franchise score
//   10003  14 franchises head to head and against the league average;
//          individual defensive players in the DT+DE and CB+S groups,
//          home-field advantage, backups, a taxi squad and reserve lists

#ifndef SCRIMLET_TOOLS_DEMO_SERVER_DEMO_LEAGUES_H_
#define SCRIMLET_TOOLS_DEMO_SERVER_DEMO_LEAGUES_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "league/league_file.h"
#include "nfl_world.h"

namespace scrimlet::demo {

struct DemoFranchise {
  std::string name;
  std::string password;            // for the chat login
  std::vector<std::string> lines;  // the FRANCHISEnnnn reply
};

struct DemoLeague {
  std::string id;
  std::string name;
  int weeks = 0;                               // weeks per season
  std::vector<std::string> settings;           // LINFO reply, schedule included
  std::vector<std::string> rules;              // RULES reply
  std::vector<std::string> score_adjustments;  // PLAYER_ADJUSTMENTS reply
  std::vector<std::string> players;            // PLAYERS reply
  std::vector<DemoFranchise> franchises;       // franchise n at n - 1

  // The franchise with this number, or null.
  const DemoFranchise* Franchise(int number) const;
  // The schedule lines of a week ("H2Hww ..."); none for weeks without
  // matchups and for a total-points league.
  std::vector<std::string> MatchupLines(int week) const;
  // The league file an import of this league writes.
  league::LeagueFileSections FileSections(const std::string& server_label) const;
};

// The three demo leagues, the same for the same world and seed.
std::vector<DemoLeague> MakeDemoLeagues(const NflWorld& world, uint64_t seed);

// League 10004: 16 franchises head to head under the Gridiron league's
// rules, a round robin every week. Made for timing a late-season home;
// the server does not serve it.
DemoLeague MakeSeasonLeague(const NflWorld& world, uint64_t seed);

}  // namespace scrimlet::demo

#endif  // SCRIMLET_TOOLS_DEMO_SERVER_DEMO_LEAGUES_H_
