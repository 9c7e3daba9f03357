// The owner's list of leagues, kept in "leagues2025.vrl" in the home
// folder: key=value lines, the last database check first, then five lines
// per league.

#ifndef SCRIMLET_LEAGUE_LEAGUE_LIST_H_
#define SCRIMLET_LEAGUE_LEAGUE_LIST_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace scrimlet::league {

inline constexpr const char* kLeagueListFile = "leagues2025.vrl";
// The list has room for 99 leagues.
inline constexpr size_t kMaxLeagues = 99;

struct LeagueRecord {
  std::string league_id;
  std::string league_name;
  int franchise = 0;             // the owner's franchise; 0 (or 1) when not chosen yet
  std::string last_update;       // "mm/dd/yyyy hh:mmam/pm" of the last import
  int64_t league_timestamp = 0;  // Unix seconds of the last import
};

struct LeagueList {
  std::vector<LeagueRecord> leagues;  // in list order; selector item i is leagues[i - 1]
  int64_t last_database_check = 0;    // TIME_STAMP, Unix seconds
};

// Reads the list from the file's text. Keys are compared exactly; a value
// that is not an integer gives `now` for the time stamps and 1 for the
// franchise, and so does a negative franchise; lines before the first league's ID and unknown keys
// are passed over; leagues past the 99th are dropped.
LeagueList ParseLeagueList(std::string_view text, int64_t now);

// The file's text; CR LF line ends.
std::string FormatLeagueList(const LeagueList& list);

// Reads the list file of the home folder; a missing file gives an empty
// list (and leaves the database check as it was).
LeagueList LoadLeagueList(const std::string& home, int64_t now, int64_t last_database_check);

// Writes the list file atomically.
base::Status SaveLeagueList(const std::string& home, const LeagueList& list);

// The league selector: "(select league)", then "ID- name" per league.
std::vector<std::string> LeagueSelectorItems(const LeagueList& list);

// The 1-based position of the last league with this ID, or 0.
int FindLeague(const LeagueList& list, std::string_view league_id);

}  // namespace scrimlet::league

#endif  // SCRIMLET_LEAGUE_LEAGUE_LIST_H_
