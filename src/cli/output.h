// Helpers the commands share for what they print: the terminal wants
// UTF-8 where the program keeps Windows-1252, and tables want columns.

#ifndef SCRIMLET_CLI_OUTPUT_H_
#define SCRIMLET_CLI_OUTPUT_H_

#include <cstddef>
#include <string>

#include "app/program.h"

namespace scrimlet::cli {

// What a command that only reads says when the home folder lacks the files
// it needs: which command fetches them.
inline constexpr const char* kNoDatabases =
    "no NFL databases yet: run `scrimlet-cli update` (or `import`, which fetches them)";
inline constexpr const char* kNoStatistics = "no statistics yet: run `scrimlet-cli live --once`";

// A text of the program (Windows-1252) as UTF-8 for the terminal: control
// characters (C0, DEL and C1) become "?", so a name from a server can
// neither move the cursor nor retitle or clear the terminal. JSON output
// keeps texts as they are (the JSON writer escapes them).
std::string Utf8(const std::string& cp1252);

// The same for a text of several lines (a summary, a report): line breaks
// and tabs stay, every other control character becomes "?".
std::string Utf8Text(const std::string& cp1252);

// `utf8` filled with blanks to `width` characters (not bytes); a longer
// text is returned whole.
std::string PadRight(std::string utf8, size_t width);

// The team's abbreviation without blanks ("KC"); empty for no team.
std::string TeamAbbreviation(int team);

// A franchise's players whose games are in progress and not started, as
// the Fantasy Games page counts them; zeros for a franchise it does not
// show.
struct PlayerCounts {
  int in_progress = 0;
  int not_started = 0;
};
PlayerCounts FranchisePlayerCounts(const app::Program& program, int franchise);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_OUTPUT_H_
