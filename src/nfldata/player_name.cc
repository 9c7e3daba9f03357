/*
 * Formats a stored player name for display. PlayerName splits a "Last,First" name at its first
 * comma and has PersonName arrange it in the chosen style. A name without a comma is a team entry:
 * it may be swapped for the team's city, then cased by the style's parity. The jersey suffix and
 * the width fitting come last, in that order.
 */
#include "nfldata/player_name.h"

#include "base/seasons.h"
#include "base/text.h"
#include "nfldata/teams.h"

namespace scrimlet::nfldata {

namespace {

// Lower case with the first letter of the text and every letter after a
// blank in upper case.
std::string Capitalised(const std::string& text) {
  std::string out = base::LowerCase(text);
  bool word_start = true;
  for (char& c : out) {
    // Capitalised lowercased the text first, so subtracting 32 turns an ASCII letter to upper
    // case; "o'neil" gives "O'neil".
    if (word_start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    word_start = c == ' ';
  }
  return out;
}

std::string PersonName(const std::string& name, size_t comma, int style) {
  // Splits at the first comma: "Smith,John" has comma 5, so last is "Smith" and first is "John".
  const std::string last = name.substr(0, comma);
  const std::string first = name.substr(comma + 1);
  const std::string last_up = base::UpperCase(last);
  const std::string first_up = base::UpperCase(first);
  // Empty when nothing follows the comma, so "Smith," in style 5 gives "Smith,".
  const std::string initial = first.substr(0, 1);
  switch (style) {
    case kNameLastFirstUpper:
      return last_up + "," + first_up;
    case kNameLastFirst:
      return last + "," + first;
    case kNameFirstLastUpper:
      return first_up + " " + last_up;
    case kNameFirstLast:
      return first + " " + last;
    case kNameLastInitialUpper:
      return last_up + "," + initial;
    case kNameLastInitial:
      return last + "," + initial;
    case kNameInitialLastUpper:
      return initial + "." + last_up;
    case kNameInitialLast:
      return initial + "." + last;
    case kNameLastOnlyUpper:
      return last_up;
    case kNameLastOnly:
      return last;
    case kNameLastCommaFirstUpper:
      return last_up + ", " + first_up;
    case kNameLastCommaFirst:
      return last + ", " + first;
    default:
      return name;
  }
}

}  // namespace

std::string PlayerName(const PlayerTable& players, int id, int style, int width, bool jersey,
                       bool city, bool rookie) {
  const ProPlayer& p = players[id];
  std::string text;
  if (const size_t comma = p.name.find(','); comma != std::string::npos) {
    text = PersonName(p.name, comma, style);
    if (rookie && p.rookie_season == base::kCurrentSeason) text += "(R)";
  } else {
    text = p.name;
    if (city && id >= 0 && id < kFirstLeaguePlayerId) text = ProTeam(id % kTeamBaseStep).city;
    // The city is chosen before this line, so the style's casing applies to it too.
    text = style % 2 == 0 ? base::UpperCase(text) : Capitalised(text);
  }
  // Appended after the casing and before the width fitting, so a narrow width can cut the number
  // off.
  if (jersey && p.jersey != 0) text += " #" + std::to_string(p.jersey);
  if (width <= 0) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
  } else {
    // For example, width 8 turns "J.Smith #12" into "J.Smith ".
    text.resize(static_cast<size_t>(width), ' ');
  }
  return text;
}

}  // namespace scrimlet::nfldata
