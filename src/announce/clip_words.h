// The words the announcer speaks. Every word is one recorded clip of the
// chosen voice: fixed words ("touchdown"), numbers ("23", "100"), yardages
// ("45-yards"), team names in lower case without blanks and full stops
// ("buffalobills", "bills") and players by their id ("12345").

#ifndef SCRIMLET_ANNOUNCE_CLIP_WORDS_H_
#define SCRIMLET_ANNOUNCE_CLIP_WORDS_H_

#include <string>
#include <string_view>
#include <vector>

namespace scrimlet::announce {

// The word that plays nothing.
inline constexpr std::string_view kNoWord = "(none)";

// The clip file name of a word, without ".wav": its ASCII letters, digits
// and "-" in order, everything else dropped, so that no word can name a
// file outside the voice folder. Empty (no clip) for kNoWord and for a
// word with none of those characters.
std::string ClipName(std::string_view word);

// A team's name as a clip word: its full name, or with `nickname` the
// last word of it, in lower case without blanks and full stops.
std::string TeamWord(int team, bool nickname);

// The word of a team or player id: ids 1 to `teams` are teams (TeamWord),
// others players by their id in decimal. An id of 0 or below names no one
// and gives no word.
std::vector<std::string> IdWords(int id, bool nickname, int teams);

// A number as words: the hundreds first ("100", "200", ... for the part
// above 100), then the rest truncated to an integer, then "point" when it
// had a fraction (whose digits are not spoken). So 123 is "100" "23",
// 100 is "100", 200 is "100" "100" and 23.5 is "23" "point". A number
// that is not finite or not below a billion gives no words.
std::vector<std::string> NumberWords(double value);

}  // namespace scrimlet::announce

#endif  // SCRIMLET_ANNOUNCE_CLIP_WORDS_H_
