// The NFL schedule database ("sch2005.nfl" and its update "sch-2005.nfl"),
// the bye weeks of the current season derived from it, and the table of
// each team's game in one week.

#ifndef SCRIMLET_NFLDATA_SCHEDULE_H_
#define SCRIMLET_NFLDATA_SCHEDULE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "nfldata/database_file.h"
#include "nfldata/field_stream.h"
#include "nfldata/teams.h"

namespace scrimlet::nfldata {

inline constexpr std::string_view kScheduleFile = "sch2005.nfl";
inline constexpr std::string_view kScheduleUpdateFile = "sch-2005.nfl";
inline constexpr std::string_view kInvalidScheduleMessage = "Invalid Pro Schedule Database";
inline constexpr std::string_view kScheduleReadErrorMessage =
    "Error Reading Pro Schedule Database.";

// A hostile file must not grow the list without end; a season has fewer
// than 300 games.
inline constexpr size_t kMaxScheduleGames = 100000;

// Field tags of a schedule record.
enum ScheduleTag : int32_t {
  kScheduleSeasonTag = 1,
  kScheduleWeekTag = 2,
  kScheduleKickoffTag = 3,
  kScheduleSecondDateTimeTag = 4,
  kScheduleHomeTeamTag = 5,
  kScheduleAwayTeamTag = 6,
  kScheduleHomeValueTag = 7,
  kScheduleAwayValueTag = 8,
  kScheduleFlagTag = 11,
  kScheduleGameNumberTag = 12,
  kScheduleFlag2Tag = 13,
  kScheduleText3Tag = 14,
  kScheduleText1Tag = 15,
  kScheduleText2Tag = 16,
  kScheduleIdentifierTag = 17,
};

inline constexpr size_t kScheduleText1Capacity = 20;
inline constexpr size_t kScheduleIdentifierCapacity = 36;
inline constexpr size_t kScheduleText2Capacity = 40;
inline constexpr size_t kScheduleText3Capacity = 10;

// One game of the schedule. Fields marked "carried" are read, kept and
// compared when merging; nothing else needs them.
struct ScheduleGame {
  int16_t season = 0;                   // tag 1
  uint8_t week = 0;                     // tag 2
  int32_t game_number = 0;              // tag 12, carried into the week table
  std::string text1;                    // tag 15, 20 characters, carried
  std::string identifier;               // tag 17, 36 characters, carried
  base::DateTime kickoff = 0;           // tag 3, US Eastern time
  base::DateTime second_date_time = 0;  // tag 4, carried
  uint8_t flag = 0;                     // tag 11, carried into the week table
  uint8_t home_team = 0;                // tag 5, team number
  uint8_t away_team = 0;                // tag 6, team number
  uint8_t home_value = 0;               // tag 7, the home team's own value
  uint8_t away_value = 0;               // tag 8, the away team's own value
  std::string text2;                    // tag 16, 40 characters, carried
  std::string text3;                    // tag 14, 10 characters, carried
  uint8_t flag2 = 0;                    // tag 13, carried

  bool operator==(const ScheduleGame&) const = default;
};

// Reads one end-marked schedule record into `game` (cleared first); texts
// are cut to their capacities. Returns false when the data ended inside
// the record.
bool ReadScheduleGame(FieldReader& reader, ScheduleGame& game);

// Writes one record, zero fields left out, closed by the end marker.
void WriteScheduleGame(FieldWriter& writer, const ScheduleGame& game);

// The merge's equality: every field except the game number, text 1 and
// the identifier.
bool SameScheduleGame(const ScheduleGame& a, const ScheduleGame& b);

// A whole schedule file: header, then one record per game.
std::string EncodeSchedule(const DataFileHeader& header, const std::vector<ScheduleGame>& games);

// Loads the schedule database and its update file from `folder` into
// `schedule` (cleared first), keeping their versions and dates. Shows
// "Invalid Pro Schedule Database" for a database of version 0 and
// "Error Reading Pro Schedule Database." for a damaged file; records read
// before the damage stay. A missing database leaves the list empty and
// its version 0.
LoadReport LoadSchedule(const std::string& folder, std::vector<ScheduleGame>& schedule,
                        DatabaseVersions& versions);

// Everything LoadSchedule does once the files are in memory (`database`
// and `update` null for missing files), without messages.
LoadReport LoadScheduleImages(const std::string* database, const std::string* update,
                              std::vector<ScheduleGame>& schedule, DatabaseVersions& versions);

// Orders the schedule by kickoff, then by home team number.
void SortSchedule(std::vector<ScheduleGame>& schedule);

// Bye week per team number (element 0 unused); 0 = none known.
using ByeWeekTable = std::array<uint8_t, kMaxTeams + 1>;

// The current season's bye weeks: for each team, the last of the weeks
// 1-17 in which it has no game although the schedule has games in that
// week. A week without any game is nobody's bye, so a schedule that is
// missing or incomplete does not put every team on a bye.
ByeWeekTable CurrentSeasonByeWeeks(const std::vector<ScheduleGame>& schedule);

// One team's game of a week.
struct TeamWeekGame {
  uint8_t team = 0;
  uint8_t home = 0;  // 1 home, 0 away
  uint8_t opponent = 0;
  int32_t game_number = 0;
  uint8_t own_value = 0;
  uint8_t opponent_value = 0;
  base::DateTime kickoff = 0;
  uint8_t flag = 0;
  std::string time_slot;  // one letter, or empty
};

// Entries 1..32; element 0 is unused. Unsorted, entry n belongs to team
// n; sorted, entries 1..32 are in kickoff order.
using WeekGameTable = std::array<TeamWeekGame, kMaxTeams + 1>;

// The time-slot letter of a kickoff: Sunday before 14:00 "E", 14:00-17:59
// "L", from 18:00 "N"; Monday "M", Thursday "T", Friday "F", Saturday
// "S"; other days none.
std::string TimeSlotLetter(base::DateTime kickoff);

// Rebuilds `table` for the games of `week` of `season`: entries 1 to
// TeamsInSeason(season) get their team number, each game with both teams
// known fills the entries of both teams, and teams that did not exist in
// that season get their own number as opponent. With `sort`, entries
// 1..32 are then ordered by kickoff (stable, so teams without a game come
// first in team order).
void BuildWeekGames(const std::vector<ScheduleGame>& schedule, int season, int week, bool sort,
                    WeekGameTable& table);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_SCHEDULE_H_
