/*
 * Holds the position table and the lookups built on it, each made once on first use. PositionOf
 * guards the index, PositionsInDisplayOrder inverts the table's display_order column, and
 * PositionIndex turns a database code into a table index. It first maps detailed codes through
 * kDetailedCodes, then matches an abbreviation or a full name, then optionally folds the split
 * defensive positions.
 */
#include "nfldata/positions.h"

#include <algorithm>
#include <utility>

#include "base/text.h"

namespace scrimlet::nfldata {

namespace {

// Row i must have id i, because the lookups index the table by position code. The display_order
// values form a permutation of 0-23, which PositionsInDisplayOrder relies on.
std::array<PositionInfo, kPositionCount> BuildTable() {
  // clang-format off
  return {{
      {0, 0, "Unassigned", "? ", "XX", kBlack, 0},
      {1, 1, "Head Coach", "HC", "Coach", kMaroon, 0},
      {2, 2, "Quarterback", "QB", "QB", kRed, 650},
      {3, 3, "Running Back", "RB", "RB", kGreen, 200},
      {4, 5, "Wide Receiver", "WR", "WR", kBlue, 150},
      {5, 6, "Tight End", "TE", "TE", kPurple, 400},
      {6, 7, "Kicker", "PK", "PK", kFuchsia, 700},
      {7, 8, "Punter", "PN", "PN", kTeal, 750},
      {8, 10, "Team Offense", "Off", "Off", kBlack, 600},
      {9, 11, "Special Teams", "ST", "ST", kYellow, 550},
      {10, 12, "Team Defense", "Def", "Def", kLime, 500},
      {11, 14, "Defensive Lineman", "DL", "DL", kBlack, 250},
      {12, 17, "Linebacker", "LB", "LB", kBlack, 300},
      {13, 18, "Defensive Back", "DB", "DB", kBlack, 350},
      {14, 4, "Fullback", "FB", "FB", kOlive, 0},
      {15, 19, "Cornerback", "CB", "CB", kBlack, 0},
      {16, 20, "Safety", "S", "S", kBlack, 0},
      {17, 15, "Defensive Tackle", "DT", "DT", kBlack, 0},
      {18, 16, "Defensive End", "DE", "DE", kBlack, 0},
      {19, 21, "Center (Off Line)", "C", "C", kBlack, 0},
      {20, 22, "Guard (Off Line)", "G", "G", kBlack, 0},
      {21, 23, "Tackle (Off Line)", "T", "T", kBlack, 0},
      {22, 13, "Team Unit", "TM", "TM", kLime, 450},
      {23, 9, "Kick Returner", "KR", "KR", kAqua, 0},
  }};
  // clang-format on
}

// Maps detailed codes to table abbreviations. "FB" maps to "RB", so with map_detailed a fullback
// becomes a running back (3) rather than kFullback (14).
constexpr std::pair<std::string_view, std::string_view> kDetailedCodes[] = {
    {"OLB", "LB"}, {"ILB", "LB"}, {"MLB", "LB"}, {"LILB", "LB"}, {"RILB", "LB"}, {"WLB", "LB"},
    {"SLB", "LB"}, {"LDE", "DE"}, {"RDE", "DE"}, {"LDT", "DT"},  {"RDT", "DT"},  {"NT", "DT"},
    {"FS", "S"},   {"SS", "S"},   {"LCB", "CB"}, {"RCB", "CB"},  {"SCB", "CB"},  {"OG", "G"},
    {"LG", "G"},   {"RG", "G"},   {"OT", "T"},   {"LT", "T"},    {"RT", "T"},    {"LS", "C"},
    {"K", "PK"},   {"P", "PN"},   {"PU", "PN"},  {"FB", "RB"},
};

}  // namespace

const std::array<PositionInfo, kPositionCount>& PositionTable() {
  static const std::array<PositionInfo, kPositionCount> table = BuildTable();
  return table;
}

const PositionInfo& PositionOf(int position) {
  const auto& table = PositionTable();
  // Negative or too-large codes fall back to Unassigned rather than reading past the table.
  if (position < 0 || position > kLastPosition) return table[0];
  return table[static_cast<size_t>(position)];
}

const std::array<int, kPositionCount>& PositionsInDisplayOrder() {
  static const std::array<int, kPositionCount> order = [] {
    std::array<int, kPositionCount> o{};
    // Inverts the table, so o[display_order] = id. For example, Fullback has display order 4, so
    // o[4] = 14.
    for (const PositionInfo& p : PositionTable()) o[static_cast<size_t>(p.display_order)] = p.id;
    return o;
  }();
  return order;
}

int PositionIndex(std::string_view raw, bool map_detailed, bool keep_detailed) {
  // Matching is case-insensitive, but the raw code is not trimmed.
  std::string code = base::UpperCase(raw);
  if (map_detailed) {
    for (const auto& [detailed, general] : kDetailedCodes) {
      if (code == detailed) {
        code = general;
        break;
      }
    }
  }
  int found = 0;
  const auto& table = PositionTable();
  // The search runs from the last entry down, and both sides are trimmed, so "? " matches "?". A
  // code found nowhere leaves 0, indistinguishable from Unassigned.
  for (int i = kLastPosition; i >= 0; --i) {
    const PositionInfo& p = table[static_cast<size_t>(i)];
    if (base::UpperCase(base::Trim(p.abbreviation)) == code ||
        base::UpperCase(base::Trim(p.name)) == code) {
      found = i;
      break;
    }
  }
  // For example, "ss" becomes "SS", maps to "S" and is found at 16; without keep_detailed it
  // returns 13.
  if (!keep_detailed) {
    if (found == kCornerback || found == kSafety) return kDefensiveBack;
    if (found == kDefensiveTackle || found == kDefensiveEnd) return kDefensiveLineman;
  }
  return found;
}

}  // namespace scrimlet::nfldata
