// The league file: "<league ID>.vrl" in the home folder, written whole by
// the import and read back by the league loader. Format: league_file.md.
//
// Loading a league runs in steps that other subsystems interleave:
//   1. LoadLeagueFile: reset, read the settings, schedule, rules text,
//      adjustments, league players and franchises, add the league
//      average, mark the league loaded (the caller then parses the rules
//      and builds the player pool);
//   2. BuildFranchiseRosters(league, players, 0, end of the selected week);
//   3. CarryOverLineups for the selected week;
//   4. scoring and the screen (GridFloatFormat, FranchiseSelectorFor).

#ifndef SCRIMLET_LEAGUE_LEAGUE_FILE_H_
#define SCRIMLET_LEAGUE_LEAGUE_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/seasons.h"
#include "base/status.h"
#include "league/league.h"

namespace scrimlet::league {

// A league file larger than this is refused as damaged; real ones are a
// few hundred kilobytes.
inline constexpr uint64_t kMaxLeagueFileBytes = uint64_t{16} << 20;

// What a load depends on besides the file.
struct LeagueLoadOptions {
  int selected_week = 0;              // 1..22; the week the fallback lineup is made for
  bool delay_points_against = false;  // the option's check box
  int season = base::kCurrentSeason;  // names the league of a file without settings
};

// Builds a league from a league file's contents (steps 1 to 7 of a load,
// and the loaded mark). Never fails: damaged values read as 0, empty or
// skipped entries.
League LoadLeagueText(std::string_view contents, std::string_view league_id,
                      const LeagueLoadOptions& options);

// "<home>/<league ID>.vrl". Fails, without touching any file, for an ID
// that is not 1 to 10 ASCII letters or digits.
base::Status LeagueFilePath(const std::string& home, std::string_view league_id, std::string& path);

// Loads the league file of the ID into `league`, replacing all of it. On
// any failure (invalid ID, missing, unreadable or oversized file)
// `league` is left exactly as it was.
base::Status LoadLeagueFile(const std::string& home, std::string_view league_id,
                            const LeagueLoadOptions& options, League& league);

// Gives every franchise whose roster of the week is empty (rosters built
// for the selected week) the previous week's lineup entries as entries of
// the selected week; without lineup copy they come in as non-starters.
// Nothing happens for week 1 or below, or past the season's last week.
void CarryOverLineups(League& league, int selected_week);

// The text of a league file, section by section, as the import gathers it.
struct FranchiseSection {
  int number = 0;
  std::vector<std::string> lines;
};

struct LeagueFileSections {
  std::vector<std::string> leading;  // [LINFO] lines before the SERVER line
  std::string server_label;          // "SERVER " + label

  std::vector<std::string> settings;  // the other [LINFO] lines
  bool has_rules = false;             // [RULES] is written when set, even without lines
  std::vector<std::string> rules;
  std::vector<std::string> score_adjustments;  // [SCOREADJ], written when not empty
  std::vector<std::string> players;            // [PLAYERS], written when not empty
  std::vector<FranchiseSection> franchises;    // [FRANCHISEnnnn], in this order
};

// The file's bytes: sections in the order above, every section after the
// first preceded by one empty line, lines ended by CR LF, texts as the
// bytes they are. A line can never start a section of its own: line
// breaks inside a line become blanks, and a line that begins with "["
// gets a blank in front.
std::string FormatLeagueFile(const LeagueFileSections& sections);

// Writes the league file of the ID atomically: on failure the previous
// file, if any, is unchanged. Fails before touching any file for an
// invalid ID.
base::Status WriteLeagueFile(const std::string& home, std::string_view league_id,
                             const LeagueFileSections& sections);

}  // namespace scrimlet::league

#endif  // SCRIMLET_LEAGUE_LEAGUE_FILE_H_
