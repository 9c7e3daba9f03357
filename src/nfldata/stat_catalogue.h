// The catalogue of statistics that scoring rules can name: rule code,
// label, the stat slot where the statistics model keeps the value, the
// display format, and reference data for rule editors.
//
// Catalogue indices are stable keys shared by scoring and the statistics
// model; the table is constant data built once and never changes.

#ifndef SCRIMLET_NFLDATA_STAT_CATALOGUE_H_
#define SCRIMLET_NFLDATA_STAT_CATALOGUE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace scrimlet::nfldata {

// Entries 0-200; 1-180 hold the catalogue, 0 means "no statistic".
inline constexpr int kStatTableSize = 201;
inline constexpr int kLastStatCategory = 180;

// Statistic families, for grouping in rule editors.
enum StatFamily : uint8_t {
  kGeneral = 0,
  kScoring = 1,
  kPassing = 2,
  kRushing = 3,
  kReceiving = 4,
  kKicking = 5,
  kPunting = 6,
  kReturns = 7,
  kFumbles = 8,
  kTackling = 9,
  kTakeaways = 10,
  kBlocks = 11,
  kConversions = 12,
  kDowns = 13,
  kAgainst = 14,   // team defence statistics against
  kTeamGame = 15,  // team and game statistics
};

enum StatKind : uint8_t {
  kQuantity = 0,
  kTouchdowns = 1,
  kYardage = 2,
  kPercent = 3,
  kPoints = 4,
  kAttempts = 5,
  kPlayLength = 6,  // the length of one play
  kAverageYards = 7,
};

struct StatCategoryInfo {
  std::string name;          // at most 39 characters; source of the default label
  std::string column_label;  // two-line caption, "~" breaks the line
  std::string label;         // detail texts: " Passing Yards", "yd Passing TD"
  std::string description;
  std::string code;  // rule code; empty when no rule line can name the entry
  std::string default_formula;
  uint8_t stat_slot = 0;   // 1-111 and 200-234 are stored slots; others are computed
  uint8_t is_derived = 0;  // 1: computed by its own rule although a slot is given
  uint8_t category = 0;    // StatFamily
  uint8_t kind = 0;        // StatKind
  std::string group_name;
  uint8_t width = 0;
  uint8_t decimals = 0;
  uint8_t lower_is_better = 0;
  double range_min = 0;
  double range_max = 0;
  double step = 0;
  double fine_step = 0;
  int32_t range_steps = 0;
  // A rule naming a per-play entry is evaluated once per matching scoring
  // play instead of once per game.
  bool per_play = false;
};

// Catalogue indices that the statistics model and scoring treat
// specially. Names follow the statistic, the comment gives the code.
enum StatCategoryIndex : int {
  kAvgPassingYards = 4,             // APY
  kCompletionPct = 7,               // PCP
  kPasserRating = 9,                // RATE
  kAvgRushingYards = 13,            // ARY
  kAvgReceivingYards = 18,          // ACY
  kTotalYards = 20,                 // TY
  kAvgYardsPerTouch = 21,           // no code
  kFieldGoalPct = 29,               // FGP
  kExtraPointPct = 32,              // EPP
  kAvgPuntYards = 35,               // ANY
  kAvgPuntReturnYards = 39,         // AUY
  kAvgKickReturnYards = 43,         // AKY
  kDefensiveTackles = 59,           // TKD
  kSacks = 61,                      // SK
  kPointDifferential = 64,          // DIF
  kTotalReturnYards = 69,           // KY+UY
  kAvgReturnYards = 70,             // no code
  kPointsAgainst = 71,              // TPA, also the answer for "OPPOPS"
  kYardsAgainst = 72,               // TYA
  kPassingYardsAgainst = 73,        // TYP
  kRushingYardsAgainst = 74,        // TYR
  kTdsAgainst = 75,                 // OPP#TD
  kFirstDownsAgainst = 76,          // OPPFD
  kForcedPunts = 77,                // OPP#N
  kSackYardage = 81,                // SKY
  kIncompletePasses = 82,           // INC
  kTotalTouches = 86,               // PA+RA+CC
  kPrevented2Pt = 87,               // OPPF2
  kOffensivePoints = 89,            // OPS
  kAllowed2Pt = 90,                 // OPPM2
  kSpecialTeamTdsAgainst = 95,      // STTA
  kForcedFumbles = 96,              // FF
  kRushingTdsAgainst = 98,          // OPP#R
  kPassingTdsAgainst = 100,         // OPP#P
  kPrevented4thDowns = 102,         // OPP4F
  kTurnoverRecoveries = 103,        // FC+IC
  kAllowed4thDowns = 104,           // OPP4D
  kPuntReturnYardsAgainst = 109,    // OPPUY
  kKickReturnYardsAgainst = 110,    // OPPKY
  kTimeOfPossession = 113,          // TIME
  kFieldGoalAttempts = 118,         // #A
  kExtraPointAttempts = 119,        // EA
  kTackles = 123,                   // TK
  kAssists = 124,                   // AS
  kGamesPlayed = 126,               // no code
  kFantasyPoints = 128,             // no code
  kAvgFantasyPoints = 129,          // no code
  kStarterPoints = 130,             // no code
  kOffensiveTdsAgainst = 140,       // OTA
  kSpecialTeamPointsAgainst = 141,  // STPA
  kOffensivePointsAgainst = 142,    // OPA
  kDefensiveTds = 143,              // #D
  kDefSpecTds = 145,                // #T
  kRushRecYards = 147,              // RCY
  kPassRushYards = 148,             // PRY
  kScrimmageYards = 149,            // TYS
  kThirdDownsFailed = 154,          // 3F
  kFourthDownsFailed = 156,         // 4F
  kBlockedKickPointsAgainst = 158,  // BKPA
  kGamesWon = 159,                  // W
  kGamesLost = 160,                 // L
  kGamesTied = 161,                 // T
  kTacklesForLoss = 164,            // TKL
};

// The whole table, entries 0-200.
const std::array<StatCategoryInfo, kStatTableSize>& StatCategoryTable();

// One entry; an index outside 0-200 gives the empty entry 0.
const StatCategoryInfo& StatCategory(int index);

// The catalogue index of a rule code, 0 when none. Only the text before
// the first blank counts; codes compare case-sensitively and the lowest
// index wins. "OPPOPS", which no entry carries, gives 71 (points against).
// An empty text gives the first entry without a code.
int FindStatCategory(std::string_view code);

// True for the entries whose rules are evaluated per scoring play.
bool IsPerPlayCategory(int index);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_STAT_CATALOGUE_H_
