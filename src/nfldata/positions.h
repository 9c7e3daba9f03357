// The position table: 24 positions with their abbreviations, display
// order, colours and the id bases of team-level entries.

#ifndef SCRIMLET_NFLDATA_POSITIONS_H_
#define SCRIMLET_NFLDATA_POSITIONS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace scrimlet::nfldata {

enum Position : uint8_t {
  kUnassigned = 0,
  kHeadCoach = 1,
  kQuarterback = 2,
  kRunningBack = 3,
  kWideReceiver = 4,
  kTightEnd = 5,
  kKicker = 6,
  kPunter = 7,
  kTeamOffense = 8,
  kSpecialTeams = 9,
  kTeamDefense = 10,
  kDefensiveLineman = 11,
  kLinebacker = 12,
  kDefensiveBack = 13,
  kFullback = 14,
  kCornerback = 15,
  kSafety = 16,
  kDefensiveTackle = 17,
  kDefensiveEnd = 18,
  kCenter = 19,
  kGuard = 20,
  kTackle = 21,
  kTeamUnit = 22,
  kKickReturner = 23,
};

inline constexpr int kPositionCount = 24;  // 0..23
inline constexpr int kLastPosition = 23;

// RGB colours as 0xRRGGBB.
enum Colour : uint32_t {
  kBlack = 0x000000,
  kMaroon = 0x800000,
  kGreen = 0x008000,
  kOlive = 0x808000,
  kNavy = 0x000080,
  kPurple = 0x800080,
  kTeal = 0x008080,
  kGray = 0x808080,
  kSilver = 0xC0C0C0,
  kRed = 0xFF0000,
  kLime = 0x00FF00,
  kYellow = 0xFFFF00,
  kBlue = 0x0000FF,
  kFuchsia = 0xFF00FF,
  kAqua = 0x00FFFF,
  kWhite = 0xFFFFFF,
};

struct PositionInfo {
  int id = 0;
  int display_order = 0;
  std::string name;                  // "Quarterback"
  std::string abbreviation;          // "QB"
  std::string display_abbreviation;  // "QB"; "Coach" for the head coach
  uint32_t colour = kBlack;
  int team_base = 0;  // id base of the position's team-level entries; 0 = none
};

// Entries 0..23, index = position code.
const std::array<PositionInfo, kPositionCount>& PositionTable();

// The entry, or entry 0 for a code outside 0-23.
const PositionInfo& PositionOf(int position);

// Position codes in display order (Unassigned, HC, QB, RB, FB, WR, ...).
const std::array<int, kPositionCount>& PositionsInDisplayOrder();

// Team offense, special teams, team defense and team unit: positions a
// league can score as a team.
constexpr bool IsTeamPosition(int position) {
  return position == kTeamOffense || position == kSpecialTeams || position == kTeamDefense ||
         position == kTeamUnit;
}

// Team defense and the individual defensive positions.
constexpr bool IsDefensivePosition(int position) {
  return (position >= kTeamDefense && position <= kDefensiveBack) ||
         (position >= kCornerback && position <= kDefensiveEnd);
}

// The position index of a code: detailed codes ("SLB", "K", "FS") map to
// their positions when `map_detailed` is set; without `keep_detailed`
// cornerback and safety become defensive back, tackle and end defensive
// lineman. Unknown codes give 0.
int PositionIndex(std::string_view code, bool map_detailed, bool keep_detailed);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_POSITIONS_H_
