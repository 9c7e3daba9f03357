// One league as the program follows it: the league file's contents with
// the owner's franchise, the rules parsed from it and every point computed
// under them. The league on screen is one session; My Leagues holds one
// for every league of the list, so looking at another league never loads
// a file into the one on screen.

#ifndef SCRIMLET_APP_LEAGUE_SESSION_H_
#define SCRIMLET_APP_LEAGUE_SESSION_H_

#include <cstdint>
#include <string>

#include "league/league.h"
#include "scoring/score_book.h"

namespace scrimlet::app {

// What tells one version of a file from another: a file replaced through
// a rename is a new inode even when its size and time match.
struct FileStamp {
  uint64_t inode = 0;
  int64_t modified_ns = 0;
  int64_t size = -1;  // -1: no such file

  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`; size -1 when it cannot be read.
FileStamp StampOfFile(const std::string& path);

struct LeagueSession {
  LeagueSession() = default;
  LeagueSession(const LeagueSession&) = delete;
  LeagueSession& operator=(const LeagueSession&) = delete;
  LeagueSession(LeagueSession&&) = default;
  LeagueSession& operator=(LeagueSession&&) = default;

  league::League league;  // its settings.my_franchise is the owner's franchise
  scoring::ScoreBook score_book;
  FileStamp file;       // the league file as read
  int loaded_week = 0;  // the week its rosters and lineups were made for

  const std::string& id() const { return league.settings.league_id; }
  bool loaded() const { return league.settings.league_loaded; }
  int my_franchise() const { return league.settings.my_franchise; }
};

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_LEAGUE_SESSION_H_
