// Player names as the views show them.

#ifndef SCRIMLET_NFLDATA_PLAYER_NAME_H_
#define SCRIMLET_NFLDATA_PLAYER_NAME_H_

#include <string>

#include "nfldata/players.h"

namespace scrimlet::nfldata {

// Styles of a stored "Last,First" name (LAST/FIRST upper case, I the
// first character of First). Even styles upper-case team names, odd
// styles capitalise each word.
enum PlayerNameStyle : int {
  kNameLastFirstUpper = 0,        // LAST,FIRST
  kNameLastFirst = 1,             // Last,First
  kNameFirstLastUpper = 2,        // FIRST LAST
  kNameFirstLast = 3,             // First Last
  kNameLastInitialUpper = 4,      // LAST,I
  kNameLastInitial = 5,           // Last,I
  kNameInitialLastUpper = 6,      // I.LAST
  kNameInitialLast = 7,           // I.Last
  kNameLastOnlyUpper = 8,         // LAST
  kNameLastOnly = 9,              // Last
  kNameLastCommaFirstUpper = 10,  // LAST, FIRST
  kNameLastCommaFirst = 11,       // Last, First
};

// The name of player `id` (entry 0, "(None)", for ids outside the table)
// in `style` (another style gives the stored name). With `rookie`, a
// player whose rookie season is the current season gets "(R)". A name
// without a comma is a team entry: with `city` and an id below 800 it
// becomes the city of team id mod 50. With `jersey`, a known jersey
// number is appended as " #n". Width 0 removes trailing blanks; another
// width cuts or pads the text with blanks to exactly that width.
std::string PlayerName(const PlayerTable& players, int id, int style, int width, bool jersey,
                       bool city, bool rookie);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_PLAYER_NAME_H_
