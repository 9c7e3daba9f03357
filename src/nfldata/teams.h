// The NFL team table: numbers 1-32 (0 means no team), names,
// abbreviations, conferences and divisions, and the team lookup from
// free text.

#ifndef SCRIMLET_NFLDATA_TEAMS_H_
#define SCRIMLET_NFLDATA_TEAMS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scrimlet::nfldata {

inline constexpr int kMaxTeams = 32;

enum Conference : uint8_t { kAfc = 1, kNfc = 2 };
enum Division : uint8_t { kEast = 1, kNorth = 2, kSouth = 3, kWest = 4 };

struct ProTeamEntry {
  uint8_t number = 0;
  uint8_t conference = 1;
  uint8_t division = 1;
  std::string name;                    // full name, "Buffalo Bills"
  std::string abbreviation;            // two-letter codes end with a blank: "NE "
  std::string nickname;                // after the last blank: "Bills"
  std::string city;                    // before the last blank: "Buffalo"
  std::string division_name;           // "AFC East"
  std::string display_abbreviation;    // "NEP"
  std::string alternate_abbreviation;  // also accepted by FindTeam
};

// Entries 0..32, index = team number.
const std::array<ProTeamEntry, kMaxTeams + 1>& ProTeams();

// The team entry, or entry 0 for a number outside 1-32.
const ProTeamEntry& ProTeam(int team);

// "AFC", "NFC".
const std::string& ConferenceName(int conference);

// "AFC East" ... "NFC West", by conference and division.
const std::string& DivisionName(int conference, int division);

// The bye week of a team in a season from the static table; only
// Buffalo's 1994-2010 byes are known, everything else is 0. The current
// season's byes come from the schedule.
int HistoricalByeWeek(int team, int season);

enum class FindTeamMode {
  kFullName = 0,
  kCity = 1,
  kNickname = 2,
  kAny = 3,  // name, nickname, city, then (prefix only) the abbreviations
};

// The team named in `text`, or 0. With `prefix_only` a candidate must
// stand at the start of the text, otherwise anywhere in it.
int FindTeam(std::string_view text, bool prefix_only, FindTeamMode mode);

enum class TeamSortKind { kName = 0, kCity = 1, kNickname = 2, kAbbreviation = 3 };

struct TeamOrder {
  std::vector<int> sorted;  // team numbers 0..T in order
  std::vector<int> rank;    // rank[team] = position in `sorted`
};

// Orders team numbers 0..TeamsInSeason(season) by the chosen text.
TeamOrder SortTeams(TeamSortKind kind, int season = 0);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_TEAMS_H_
