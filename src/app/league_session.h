// One league as the program follows it: the league file's contents with
// the owner's franchise, the rules parsed from it and every point computed
// under them. The league on screen is one session; My Leagues holds one
// for every league of the list, so looking at another league never loads
// a file into the one on screen.

#ifndef SCRIMLET_APP_LEAGUE_SESSION_H_
#define SCRIMLET_APP_LEAGUE_SESSION_H_

#include <string>

#include "base/files.h"
#include "league/league.h"
#include "scoring/score_book.h"

namespace scrimlet::app {

// Moved, never copied: its score book is not copyable.
struct LeagueSession {
  league::League league;  // its settings.my_franchise is the owner's franchise
  scoring::ScoreBook score_book;
  base::FileStamp file;  // the league file as read
  int loaded_week = 0;   // the week its rosters and lineups were made for

  const std::string& id() const { return league.settings.league_id; }
  bool loaded() const { return league.settings.league_loaded; }
  int my_franchise() const { return league.settings.my_franchise; }
};

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_LEAGUE_SESSION_H_
