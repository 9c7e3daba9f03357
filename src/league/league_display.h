// What the screen and the terminal show of a loaded league: the
// franchise selector's rows and a plain-text summary.
// Texts are Windows-1252 like the league's own.

#ifndef SCRIMLET_LEAGUE_LEAGUE_DISPLAY_H_
#define SCRIMLET_LEAGUE_LEAGUE_DISPLAY_H_

#include <string>
#include <vector>

#include "league/league.h"

namespace scrimlet::league {

// The printf format of the points in the data grids: "%.<precision>f",
// the precision kept within 0..15.
std::string GridFloatFormat(int precision);

struct FranchiseSelectorRows {
  std::vector<std::string> items;  // "(Select Franchise)", then franchises 1..N
  int index = 0;                   // the selected row
};

// The franchise selector after a load: row 0, then every franchise's
// name. `listed_franchises` are the franchise numbers the league list
// keeps for this league, in list order; the last one that names a row
// is selected. Numbers naming no franchise are passed over.
FranchiseSelectorRows FranchiseSelectorFor(const League& league,
                                           const std::vector<int>& listed_franchises);

// The league's name, franchises, head-to-head mode, lineup rules per
// position and the matchups of `week`, as lines of text.
std::string LeagueSummary(const League& league, int week);

}  // namespace scrimlet::league

#endif  // SCRIMLET_LEAGUE_LEAGUE_DISPLAY_H_
