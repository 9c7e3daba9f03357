/*
 * Turns words, team and player ids, and numbers into clip words. ClipName filters a word down to
 * file-name characters. TeamWord lower-cases a team's name from nfldata::ProTeam. IdWords picks a
 * team word or a player's decimal id. NumberWords splits a number into a hundreds clip and a rest
 * clip.
 */
#include "announce/clip_words.h"

#include <cmath>

#include "nfldata/teams.h"

namespace scrimlet::announce {

namespace {

// Numbers whose magnitude reaches this give no words.
constexpr double kLargestNumber = 1e9;

bool IsClipCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

std::string ClipName(std::string_view word) {
  if (word == kNoWord) return std::string();
  std::string name;
  for (char c : word) {
    if (IsClipCharacter(c)) name += c;
  }
  return name;
}

std::string TeamWord(int team, bool nickname) {
  const nfldata::ProTeamEntry& entry = nfldata::ProTeam(team);
  std::string word;
  for (char c : nickname ? entry.nickname : entry.name) {
    if (c == ' ' || c == '.') continue;
    // Only ASCII capitals are lowered; other characters stay as they are.
    word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return word;
}

std::vector<std::string> IdWords(int id, bool nickname, int teams) {
  if (id <= 0) return {};
  if (id <= teams) return {TeamWord(id, nickname)};
  return {std::to_string(id)};
}

std::vector<std::string> NumberWords(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= kLargestNumber) return {};
  std::vector<std::string> words;
  // 350 gives (ceil(3.5) - 1) * 100 = 300 and rest 50, so "300" "50". 250.5 gives 200, then "50"
  // and "point". Negative values skip this step and truncate toward zero.
  if (value > 100) {
    // Whole hundreds that leave more than 0 and at most 100.
    const double hundreds = (std::ceil(value / 100) - 1) * 100;
    value -= hundreds;
    words.push_back(std::to_string(static_cast<long long>(hundreds)));
  }
  const double whole = std::trunc(value);
  words.push_back(std::to_string(static_cast<long long>(whole)));
  if (value != whole) words.push_back("point");
  return words;
}

}  // namespace scrimlet::announce
