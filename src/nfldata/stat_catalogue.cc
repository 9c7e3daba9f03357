/*
 * Builds, on first use, one table of statistic categories indexed by category number, plus a map
 * from each category code to its number, and answers lookups against them. Each entry of the
 * constant kRows array fills one table position; Build then gives every position from 1 to
 * kLastStatCategory what its row leaves open: width 3, a label made from the name, and a group and
 * value range taken from the category's kind. The table lives in a function-local static inside
 * TheCatalogue, so the references the public functions return stay valid for the whole program.
 * Lookups by number fall back to entry 0, and lookups by code use only the text before the first
 * blank.
 */
#include "nfldata/stat_catalogue.h"

#include <unordered_map>

#include "base/text.h"

namespace scrimlet::nfldata {

namespace {

// Bits of Row::flags. Each is a distinct power of two, so one row can combine several with |, and
// Build tests each bit on its own.
enum RowFlag : unsigned {
  // Build turns this bit into is_derived = 1 on the entry.
  kDerived = 1,
  // Build turns this bit into per_play, the value IsPerPlayCategory reports.
  kPerPlay = 2,
  // Build turns this bit into lower_is_better = 1 on the entry.
  kLowerIsBetter = 4,
};

// A value range as a row writes it, copied field by field into the entry. A row that leaves min,
// max, step and steps all 0 takes its kind's range in Build; fine_step is not part of that test,
// so a row needs at least one of the other four non-zero for its own range to be kept.
struct Range {
  double min = 0;
  double max = 0;
  double step = 0;
  double fine_step = 0;
  // Copied to the entry's range_steps; the zero test in Build reads it there.
  int32_t steps = 0;
};

// One catalogue entry as written below. An empty label comes from the
// name; width 0 keeps the default format; an empty group and a zero range
// come from the kind.
// How the labels shorten "defense/special teams"; assembled from two
// pieces only so that the abbreviation reads as what it is in the source.
#define SCRIMLET_DEF_ST \
  "Def/Sp"              \
  "ec"

// One catalogue row, with fields in the order of the column list above the table. Build copies
// each field to the table position given by index; nothing checks for repeated indices, so a
// second row with the same index would overwrite the fields of the first.
struct Row {
  // Table position, and the number FindStatCategory returns for the row's code.
  int index;
  // Key in the by_code map; several rows leave it empty and are then reachable only by number.
  std::string_view code;
  // Kept exactly as written, leading blank or "yd" included; an empty label becomes a blank
  // followed by the name.
  std::string_view label;
  // Stat slot number, stored by Build as a uint8_t; the largest value in the rows is 233, so each
  // fits.
  int slot;
  unsigned flags;
  // 0 keeps the width 3 that Build sets first, unless the kind's default width is applied later.
  int width;
  // Taken only together with a non-zero width; with width 0 the row's decimals are ignored.
  int decimals;
  // Also the source of the label when the row's label is empty; only its first 38 characters are
  // used there.
  std::string_view name;
  std::string_view column_label;
  // Copied unchanged; Build does not read it.
  std::string_view default_formula;
  StatFamily category;
  // Chooses the defaults DefaultsOf returns: group, range and, for some kinds, width.
  StatKind kind;
  // Empty takes the kind's group.
  std::string_view group_name;
  std::string_view description;
  // Defaults to all zero, which Build replaces with the kind's range.
  Range range = {};
};

// clang-format off
// index, code, label, slot, flags, width, decimals, name, column label,
// default formula, category, kind, group, description[, range]
constexpr Row kRows[] = {
    {1, "#P", " Passing TDs", 106, 0, 0, 0, "Number of Passing TDs", "Pass~TDs", "*4", kPassing, kTouchdowns, "",
     "This is the total number of Passing TDs in a game by a player or team."},
    {2, "PS", "yd Passing TD", 0, kPerPlay, 0, 0, "Passing TD Length", "Pass TD~Yds", "", kPassing, kPlayLength, "",
     "This is the length in yards of each Passing TD thrown; a rule on it scores every such play."},
    {3, "PY", "", 6, 0, 0, 0, "Passing Yards", "Pass~Yds", "1/25", kPassing, kYardage, "",
     "This is the total number of Passing Yards in a game by a player or team."},
    {4, "APY", " Avg Passing Yards", 0, 0, 4, 2, "Average Passing Yards per Completion", "Avg~Pass", "", kPassing, kAverageYards, "",
     "This is the Passing Yards divided by the Completions in a game."},
    {5, "PA", "", 3, 0, 0, 0, "Pass Attempts", "Pass~Att", "", kPassing, kAttempts, "",
     "This is the total number of Pass Attempts in a game by a player or team."},
    {6, "PC", "", 4, 0, 0, 0, "Completions", "Pass~Comp", "", kPassing, kQuantity, "",
     "This is the total number of Completions in a game by a player or team."},
    {7, "PCP", "", 0, 0, 5, 1, "Completion Pct", "Comp~Pct", "", kPassing, kPercent, "",
     "This is the Completions divided by the Pass Attempts in a game, as a percentage."},
    {8, "IN", " Interceptions", 5, kLowerIsBetter, 0, 0, "Interceptions Thrown", "Int~Thrown", "*-2", kPassing, kQuantity, "",
     "This is the total number of Interceptions thrown in a game by a player or team."},
    {9, "RATE", "", 0, 0, 5, 1, "Passer Rating", "Pass~Rating", "", kPassing, kQuantity, "",
     "This is the NFL passer rating from attempts, completions, yards, TDs and interceptions in a game.", {0.0, 158.3, 0.1, 0.1, 10}},
    {10, "#R", " Rushing TDs", 108, 0, 0, 0, "Number of Rushing TDs", "Rush~TDs", "*6", kRushing, kTouchdowns, "",
     "This is the total number of Rushing TDs in a game by a player or team."},
    {11, "RS", "yd Rushing TD", 0, kPerPlay, 0, 0, "Rushing TD Length", "Rush TD~Yds", "", kRushing, kPlayLength, "",
     "This is the length in yards of each Rushing TD; a rule on it scores every such play."},
    {12, "RY", "", 11, 0, 0, 0, "Rushing Yards", "Rush~Yds", "1/10", kRushing, kYardage, "",
     "This is the total number of Rushing Yards in a game by a player or team."},
    {13, "ARY", " Avg Rushing Yards", 0, 0, 4, 2, "Average Rushing Yards per Carry", "Avg~Rush", "", kRushing, kAverageYards, "",
     "This is the Rushing Yards divided by the Rushes in a game."},
    {14, "RA", "", 10, 0, 0, 0, "Rushes", "Rush~Att", "", kRushing, kAttempts, "",
     "This is the total number of Rushes in a game by a player or team."},
    {15, "#C", " Receiving TDs", 109, 0, 0, 0, "Number of Receiving TDs", "Rec~TDs", "*6", kReceiving, kTouchdowns, "",
     "This is the total number of Receiving TDs in a game by a player or team."},
    {16, "RC", "yd Receiving TD", 0, kPerPlay, 0, 0, "Receiving TD Length", "Rec TD~Yds", "", kReceiving, kPlayLength, "",
     "This is the length in yards of each Receiving TD; a rule on it scores every such play."},
    {17, "CY", "", 14, 0, 0, 0, "Receiving Yards", "Rec~Yds", "1/10", kReceiving, kYardage, "",
     "This is the total number of Receiving Yards in a game by a player or team."},
    {18, "ACY", " Avg Receiving Yards", 0, 0, 4, 2, "Average Receiving Yards per Catch", "Avg~Rec", "", kReceiving, kAverageYards, "",
     "This is the Receiving Yards divided by the Receptions in a game."},
    {19, "CC", "", 13, 0, 0, 0, "Receptions", "Rec", "*1", kReceiving, kQuantity, "",
     "This is the total number of Receptions in a game by a player or team."},
    {20, "TY", "", 0, 0, 0, 0, "Total Yards", "Total~Yds", "1/20", kScoring, kYardage, "",
     "This is the sum of passing, rushing, return and (for individuals) receiving yards in a game."},
    {21, "", "", 0, 0, 4, 2, "Avg Yards per Touch", "Yds per~Touch", "", kScoring, kAverageYards, "",
     "This is the Total Yards divided by the Total Touches in a game."},
    {22, "P2", "", 111, 0, 0, 0, "Passing 2 Pointers", "Pass~2Pt", "*2", kConversions, kQuantity, "",
     "This is the total number of Passing 2 Pointers in a game by a player or team."},
    {23, "R2", "", 85, 0, 0, 0, "Rushing 2 Pointers", "Rush~2Pt", "*2", kConversions, kQuantity, "",
     "This is the total number of Rushing 2 Pointers in a game by a player or team."},
    {24, "C2", "", 86, 0, 0, 0, "Receiving 2 Pointers", "Rec~2Pt", "*2", kConversions, kQuantity, "",
     "This is the total number of Receiving 2 Pointers in a game by a player or team."},
    {25, "#F", "", 89, 0, 0, 0, "Field Goals Made", "FG~Made", "*3", kKicking, kQuantity, "",
     "This is the total number of Field Goals Made in a game by a player or team."},
    {26, "FG", "yd Field Goal", 0, kPerPlay, 0, 0, "Field Goal Length", "FG~Yds", "T,0,3,40,4,50,5,", kKicking, kPlayLength, "",
     "This is the distance in yards of each Field Goal made; a rule on it scores every such kick."},
    {27, "#M", "", 90, 0, 0, 0, "Field Goals Missed", "FG~Miss", "*-1", kKicking, kQuantity, "",
     "This is the total number of Field Goals Missed in a game by a player or team."},
    {28, "MG", "yd Field Goal Miss", 0, kPerPlay, 0, 0, "Missed Field Goal Length", "FG Miss~Yds", "", kKicking, kPlayLength, "",
     "This is the distance in yards of each missed Field Goal; a rule on it scores every such kick."},
    {29, "FGP", "", 0, 0, 5, 1, "Field Goal Pct", "FG~Pct", "", kKicking, kPercent, "",
     "This is the Field Goals Made divided by the Field Goals attempted in a game, as a percentage."},
    {30, "EP", "", 91, 0, 0, 0, "Extra Points", "XP~Made", "*1", kKicking, kQuantity, "",
     "This is the total number of Extra Points in a game by a player or team."},
    {31, "EM", "", 92, 0, 0, 0, "Missed Extra Points", "XP~Miss", "*-1", kKicking, kQuantity, "",
     "This is the total number of Missed Extra Points in a game by a player or team."},
    {32, "EPP", "", 0, 0, 5, 1, "Extra Point Pct", "XP~Pct", "", kKicking, kPercent, "",
     "This is the Extra Points made divided by the Extra Points attempted in a game, as a percentage."},
    {33, "#N", "", 40, 0, 0, 0, "Punts", "Punts", "", kPunting, kQuantity, "",
     "This is the total number of Punts in a game by a player or team."},
    {34, "PNY", "", 41, 0, 0, 0, "Punting Yards", "Punt~Yds", "1/40", kPunting, kYardage, "",
     "This is the total number of Punting Yards in a game by a player or team."},
    {35, "ANY", " Avg Yards per Punt", 0, 0, 4, 2, "Average Yards per Punt", "Avg~Punt", "", kPunting, kAverageYards, "",
     "This is the Punting Yards divided by the Punts in a game."},
    {36, "#UT", " Punt Return TDs", 93, 0, 0, 0, "Number of Punt Return TDs", "PR~TDs", "*6", kReturns, kTouchdowns, "",
     "This is the total number of Punt Return TDs in a game by a player or team."},
    {37, "PR", "yd Punt Return TD", 0, kPerPlay, 0, 0, "Punt Return TD Length", "PR TD~Yds", "", kReturns, kPlayLength, "",
     "This is the length in yards of each Punt Return TD; a rule on it scores every such play."},
    {38, "UY", "", 46, 0, 0, 0, "Punt Return Yards", "PR~Yds", "1/25", kReturns, kYardage, "",
     "This is the total number of Punt Return Yards in a game by a player or team."},
    {39, "AUY", " Avg Yards per Punt Return", 0, 0, 4, 2, "Average Yards per Punt Return", "Avg~PR", "", kReturns, kAverageYards, "",
     "This is the Punt Return Yards divided by the Punt Returns in a game."},
    {40, "#KT", " Kickoff Return TDs", 94, 0, 0, 0, "Number of Kickoff Return TDs", "KR~TDs", "*6", kReturns, kTouchdowns, "",
     "This is the total number of Kickoff Return TDs in a game by a player or team."},
    {41, "KO", "yd Kickoff Return TD", 0, kPerPlay, 0, 0, "Kickoff Return TD Length", "KR TD~Yds", "", kReturns, kPlayLength, "",
     "This is the length in yards of each Kickoff Return TD; a rule on it scores every such play."},
    {42, "KY", "", 50, 0, 0, 0, "Kickoff Return Yards", "KR~Yds", "1/25", kReturns, kYardage, "",
     "This is the total number of Kickoff Return Yards in a game by a player or team."},
    {43, "AKY", " Avg Yards per Kick Return", 0, 0, 4, 2, "Average Yards per Kickoff Return", "Avg~KR", "", kReturns, kAverageYards, "",
     "This is the Kickoff Return Yards divided by the Kickoff Returns in a game."},
    {44, "FU", "", 29, 0, 0, 0, "Fumbles", "Fum", "", kFumbles, kQuantity, "",
     "This is the total number of Fumbles in a game by a player or team."},
    {45, "FL", "", 30, 0, 0, 0, "Fumbles Lost to Opponent", "Fum~Lost", "*-2", kFumbles, kQuantity, "",
     "This is the total number of Fumbles Lost to Opponent in a game by a player or team."},
    {46, "FC", "", 31, 0, 0, 0, "Fumble Recoveries (from Opponent)", "Fum~Rec", "*2", kTakeaways, kQuantity, "",
     "This is the total number of Fumble Recoveries (from Opponent) in a game by a player or team."},
    {47, "#DR", " Defensive Fumble Recovery TDs", 95, 0, 0, 0, "Number of Defensive Fumble Recovery TDs", "Def FR~TDs", "*6", kTakeaways, kTouchdowns, "",
     "This is the total number of Defensive Fumble Recovery TDs in a game by a player or team."},
    {48, "DR", "yd Defensive Fumble Recovery TD", 0, kPerPlay, 0, 0, "Defensive Fumble Recovery TD Length", "Def FR TD~Yds", "", kTakeaways, kPlayLength, "",
     "This is the length in yards of each Defensive Fumble Recovery TD; a rule on it scores every such play."},
    {49, "IC", "", 25, 0, 0, 0, "Interception Returns", "Int", "*2", kTakeaways, kQuantity, "",
     "This is the total number of Interceptions made in a game by a player or team."},
    {50, "ICY", "", 26, 0, 0, 0, "Interception Return Yards", "Int~Yds", "1/25", kTakeaways, kYardage, "",
     "This is the total number of Interception Return Yards in a game by a player or team."},
    {51, "#IR", " Interception Return TDs", 98, 0, 0, 0, "Number of Interception Return TDs", "Int Ret~TDs", "*6", kTakeaways, kTouchdowns, "",
     "This is the total number of Interception Return TDs in a game by a player or team."},
    {52, "IR", "yd Interception Return TD", 0, kPerPlay, 0, 0, "Interception Return TD Length", "Int Ret TD~Yds", "", kTakeaways, kPlayLength, "",
     "This is the length in yards of each Interception Return TD; a rule on it scores every such play."},
    {53, "BLF", "", 52, 0, 0, 0, "Blocked Field Goals", "Blk~FG", "*2", kBlocks, kQuantity, "",
     "This is the total number of Blocked Field Goals in a game by a player or team."},
    {54, "#BF", " Blocked Field Goal TDs", 99, 0, 0, 0, "Number of Blocked Field Goal TDs", "Blk FG~TDs", "*6", kBlocks, kTouchdowns, "",
     "This is the total number of Blocked Field Goal TDs in a game by a player or team."},
    {55, "BF", " yd Blocked Field Goal TD", 0, kPerPlay, 0, 0, "Blocked Field Goal TD Length", "Blk FG TD~Yds", "", kBlocks, kPlayLength, "",
     "This is the length in yards of each Blocked Field Goal TD; a rule on it scores every such play."},
    {56, "BLP", "", 53, 0, 0, 0, "Blocked Punts", "Blk~Punt", "*2", kBlocks, kQuantity, "",
     "This is the total number of Blocked Punts in a game by a player or team."},
    {57, "#BP", " Blocked Punt TDs", 100, 0, 0, 0, "Number of Blocked Punt TDs", "Blk Punt~TDs", "*6", kBlocks, kTouchdowns, "",
     "This is the total number of Blocked Punt TDs in a game by a player or team."},
    {58, "BP", "yd Blocked Punt TD", 0, kPerPlay, 0, 0, "Blocked Punt TD Length", "Blk Punt TD~Yds", "", kBlocks, kPlayLength, "",
     "This is the length in yards of each Blocked Punt TD; a rule on it scores every such play."},
    {59, "TKD", "", 17, kDerived, 0, 0, "Defensive Tackles", "Def~Tkl", "*1", kTackling, kQuantity, "",
     "This is the total number of Defensive Tackles in a game by a player or team."},
    {60, "ASD", "", 18, 0, 0, 0, "Defensive Assists", "Def~Ast", "1/2", kTackling, kQuantity, "",
     "This is the total number of Defensive Assists in a game by a player or team."},
    {61, "SK", "", 23, kDerived, 4, 1, "Sacks", "Sacks", "*2", kTackling, kQuantity, "Sacks",
     "This is the total number of Sacks in a game by a player or team; half sacks count 0.5.", {0.0, 20.0, 0.5, 0.5, 2}},
    {62, "SF", "", 101, 0, 0, 0, "Safeties", "Safety", "*2", kTakeaways, kQuantity, "",
     "This is the total number of Safeties in a game by a player or team."},
    {63, "TPS", "", 2, 0, 0, 0, "NFL Points", "NFL~Pts", "", kScoring, kPoints, "",
     "This is the total number of points scored in a game by a player or team."},
    {64, "DIF", "", 121, kDerived, 0, 0, "Point Differential in Score", "Pt~Diff", "", kTeamGame, kPoints, "",
     "This is the team's points minus the opponent's points in the game.", {-99.0, 99.0, 1.0, 1.0, 1}},
    {65, "FD", "", 61, 0, 0, 0, "First Downs", "1st~Downs", "", kDowns, kQuantity, "",
     "This is the total number of First Downs in a game by a player or team."},
    {67, "M2", "", 87, 0, 0, 0, "Two Point Conversions", "2Pt~Conv", "*2", kConversions, kQuantity, "",
     "This is the total number of successful Two Point Conversions in a game by a player or team."},
    {68, "F2", "", 88, 0, 0, 0, "Missed 2 Pt. Conversions", "2Pt~Miss", "", kConversions, kQuantity, "",
     "This is the total number of Missed 2 Pt. Conversions in a game by a player or team."},
    {69, "KY+UY", "", 0, 0, 0, 0, "Total Return Yards", "Ret~Yds", "1/25", kReturns, kYardage, "",
     "This is the sum of kickoff, punt, interception and fumble return yards in a game."},
    {70, "", " Avg Return Yards", 0, 0, 4, 2, "Average Return Yards", "Avg~Ret", "", kReturns, kAverageYards, "",
     "This is the return yards divided by the returns of every kind in a game."},
    {71, "TPA", "", 122, kLowerIsBetter, 0, 0, "Points Against", "Pts~Allowed", "T,0,10,1,7,7,4,14,1,", kAgainst, kPoints, "",
     "This is the total number of points the opponent scored in the game."},
    {72, "TYA", "", 126, kLowerIsBetter, 0, 0, "Total Yards Against", "Yds~Allowed", "", kAgainst, kYardage, "",
     "This is the opponent's passing and rushing (and, for individuals, receiving) yards in the game."},
    {73, "TYP", "", 127, kLowerIsBetter, 0, 0, "Passing Yards Against", "Pass Yds~Allowed", "", kAgainst, kYardage, "",
     "This is the opponent's passing yards in the game."},
    {74, "TYR", "", 128, kLowerIsBetter, 0, 0, "Rushing Yards Against", "Rush Yds~Allowed", "", kAgainst, kYardage, "",
     "This is the opponent's rushing yards in the game."},
    {75, "OPP#TD", "", 129, kLowerIsBetter, 0, 0, "TDs Against", "TDs~Allowed", "", kAgainst, kTouchdowns, "",
     "This is the opponent's passing, rushing and offensive fumble recovery TDs in the game."},
    {76, "OPPFD", "", 115, kLowerIsBetter, 0, 0, "First Downs Against", "1st Downs~Allowed", "", kAgainst, kQuantity, "",
     "This is the opponent's first downs in the game."},
    {77, "OPP#N", "", 118, 0, 0, 0, "Forced Punts", "Forced~Punts", "", kAgainst, kQuantity, "",
     "This is the number of times the opponent punted in the game."},
    {78, "F", "", 58, 0, 0, 0, "Penalties", "Pen", "", kDowns, kQuantity, "",
     "This is the total number of Penalties in a game by a player or team."},
    {79, "FY", "", 59, 0, 0, 0, "Penalty Yards", "Pen~Yds", "", kDowns, kYardage, "",
     "This is the total number of Penalty Yards in a game by a player or team."},
    {80, "FCY", "", 32, 0, 0, 0, "Opponent Fumble Recovery Yards", "FumRec~Yds", "", kTakeaways, kYardage, "",
     "This is the yardage gained returning fumbles recovered from the opponent in a game."},
    {81, "SKY", "", 24, kDerived, 4, 1, "Sack Yardage", "Sack~Yds", "", kTackling, kYardage, "Sacks",
     "This is the yards the opponent's passers lost to Sacks in a game; half sacks share the yards.", {0.0, 200.0, 0.5, 0.5, 2}},
    {82, "INC", "", 0, 0, 0, 0, "Incomplete Passes", "Inc", "", kPassing, kQuantity, "",
     "This is the Pass Attempts minus the Completions in a game."},
    {83, "TSK", "", 8, kLowerIsBetter, 0, 0, "Sacks Against", "Times~Sacked", "", kPassing, kQuantity, "Sacks",
     "This is the number of times the passer or team was sacked in a game."},
    {84, "#U", "", 45, 0, 0, 0, "Punt Returns", "Punt~Ret", "", kReturns, kAttempts, "",
     "This is the total number of Punt Returns in a game by a player or team."},
    {85, "#K", "", 49, 0, 0, 0, "Kickoff Returns", "Kick~Ret", "", kReturns, kAttempts, "",
     "This is the total number of Kickoff Returns in a game by a player or team."},
    {86, "PA+RA+CC", "", 0, 0, 0, 0, "Total Touches", "Touches", "", kScoring, kAttempts, "",
     "This is the Completions, Rushes, returns and (for individuals) Receptions in a game."},
    {87, "OPPF2", "", 116, 0, 0, 0, "Prevented 2 Pt. Conversions", "2Pt~Stops", "", kAgainst, kQuantity, "",
     "This is the number of the opponent's failed Two Point Conversions in the game."},
    {88, "#TD", "", 110, 0, 0, 0, "Total TDs", "Total~TDs", "*6", kScoring, kTouchdowns, "",
     "This is the total number of TDs of every kind scored in a game by a player or team."},
    {89, "OPS", "", 102, kDerived, 0, 0, "Offensive Points Only", "Off~Pts", "", kScoring, kPoints, "",
     "This is the points a team scored with its offense: offensive TDs, their conversions and field goals."},
    {90, "OPPM2", "", 117, 0, 0, 0, "Allowed 2 Pt. Conversions", "2Pt~Allowed", "", kAgainst, kQuantity, "",
     "This is the number of the opponent's successful Two Point Conversions in the game."},
    {91, "TSY", "", 9, 0, 0, 0, "Sack Yards Lost", "Sack Yds~Lost", "", kPassing, kYardage, "",
     "This is the yards lost by the passer or team to Sacks in a game."},
    {92, "PI", "", 43, 0, 0, 0, "Punts Inside the 20", "Punts~In 20", "", kPunting, kQuantity, "",
     "This is the total number of Punts Inside the 20 in a game by a player or team."},
    {93, "BLE", "", 54, 0, 0, 0, "Blocked XPs", "Blk~XP", "*1", kBlocks, kQuantity, "",
     "This is the total number of Blocked XPs in a game by a player or team."},
    {94, "", "yd TD Against", 0, kPerPlay, 0, 0, "TD Against Length", "TD Agst~Yds", "", kAgainst, kPlayLength, "",
     "This is the length in yards of each TD the opponent scored."},
    {95, "STTA", "", 132, kLowerIsBetter, 0, 0, "Special Team TDs Against", "ST TDs~Allowed", "", kAgainst, kTouchdowns, "",
     "This is the opponent's punt and kickoff return TDs in the game."},
    {96, "FF", "", 37, kDerived, 0, 0, "Forced Fumbles", "Forced~Fum", "*2", kTackling, kQuantity, "",
     "This is the total number of Forced Fumbles in a game by a player or team."},
    {97, "PD", "", 28, 0, 0, 0, "Passes Defensed", "Pass~Def", "*1", kTackling, kQuantity, "",
     "This is the total number of Passes Defensed in a game by a player or team."},
    {98, "OPP#R", "", 131, kLowerIsBetter, 0, 0, "Rushing TDs Against", "Rush TDs~Allowed", "", kAgainst, kTouchdowns, "",
     "This is the opponent's Rushing TDs in the game."},
    {99, "", "yd Rushing TD Against", 0, kPerPlay, 0, 0, "Rushing TD Against Length", "Rush TD Agst~Yds", "", kAgainst, kPlayLength, "",
     "This is the length in yards of each Rushing TD the opponent scored."},
    {100, "OPP#P", "", 130, kLowerIsBetter, 0, 0, "Passing TDs Against", "Pass TDs~Allowed", "", kAgainst, kTouchdowns, "",
     "This is the opponent's Passing TDs in the game."},
    {101, "", "yd Passing TD Against", 0, kPerPlay, 0, 0, "Passing TD Against Length", "Pass TD Agst~Yds", "", kAgainst, kPlayLength, "",
     "This is the length in yards of each Passing TD the opponent scored."},
    {102, "OPP4F", "", 119, 0, 0, 0, "Prevented 4th Down Conversions", "4th Down~Stops", "", kAgainst, kQuantity, "",
     "This is the number of the opponent's failed Fourth Down attempts in the game."},
    {103, "FC+IC", "", 0, 0, 0, 0, "Total Turnover Recoveries", "Turnover~Rec", "*2", kTakeaways, kQuantity, "",
     "This is the Fumble Recoveries plus the Interception Returns in a game."},
    {104, "OPP4D", "", 120, 0, 0, 0, "Allowed 4th Down Conversions", "4th Down~Allowed", "", kAgainst, kQuantity, "",
     "This is the number of the opponent's converted Fourth Down attempts in the game."},
    {105, "", "", 0, 0, 0, 0, "Custom / Condition #1", "Custom~#1", "", kGeneral, kQuantity, "",
     "A placeholder a league can use for a condition of its own."},
    {106, "", "", 0, 0, 0, 0, "Custom / Condition #2", "Custom~#2", "", kGeneral, kQuantity, "",
     "A placeholder a league can use for a condition of its own."},
    {107, "", "", 0, 0, 0, 0, "Custom / Condition #3", "Custom~#3", "", kGeneral, kQuantity, "",
     "A placeholder a league can use for a condition of its own."},
    {108, "", "", 0, 0, 0, 0, "Custom / Condition #4", "Custom~#4", "", kGeneral, kQuantity, "",
     "A placeholder a league can use for a condition of its own."},
    {109, "OPPUY", "", 113, kLowerIsBetter, 0, 0, "Punt Return Yards Against", "PR Yds~Allowed", "", kAgainst, kYardage, "",
     "This is the opponent's punt return yards in the game."},
    {110, "OPPKY", "", 114, kLowerIsBetter, 0, 0, "Kickoff Return Yards Against", "KR Yds~Allowed", "", kAgainst, kYardage, "",
     "This is the opponent's kickoff return yards in the game."},
    {111, "#FR", " Offensive FumRec TDs", 97, 0, 0, 0, "Number of Offensive FumRec TDs", "Off FR~TDs", "*6", kFumbles, kTouchdowns, "",
     "This is the number of TDs scored by recovering a teammate's fumble in the end zone."},
    {112, "FR", "yd Offensive FumRec TD", 0, kPerPlay, 0, 0, "Offensive FumRec TD Length", "Off FR TD~Yds", "", kFumbles, kPlayLength, "",
     "This is the length in yards of each Offensive FumRec TD; a rule on it scores every such play."},
    {113, "TIME", "", 60, kDerived, 0, 0, "Time of Possession (in Minutes)", "Time of~Poss", "", kTeamGame, kQuantity, "",
     "This is the team's time of possession in the game, in whole minutes.", {0.0, 60.0, 1.0, 1.0, 1}},
    {114, "#IT", "", 107, 0, 0, 0, "Had Pass Int Returned TDs", "Int Ret~Against", "*-2", kPassing, kTouchdowns, "",
     "This is the number of the passer's interceptions that were returned for a TD."},
    {115, "IT", "yd Int Had Returned for TD", 0, kPerPlay, 0, 0, "Int Had Returned for TD Length", "Int TD Agst~Yds", "", kPassing, kPlayLength, "",
     "This is the length in yards of each of the passer's interceptions returned for a TD."},
    {116, "#FT", "", 96, 0, 0, 0, "Had Lost Fumble Returned for TD", "Fum Ret~Against", "*-2", kFumbles, kTouchdowns, "",
     "This is the number of the player's lost fumbles that were returned for a TD."},
    {117, "FT", "yd Lost Fumble Returned TD", 0, kPerPlay, 0, 0, "Lost Fumble Returned TD Length", "Fum TD Agst~Yds", "", kFumbles, kPlayLength, "",
     "This is the length in yards of each of the player's lost fumbles returned for a TD."},
    {118, "#A", "", 0, 0, 0, 0, "Field Goal Attempts", "FG~Att", "", kKicking, kAttempts, "",
     "This is the Field Goals Made plus the Field Goals Missed in a game."},
    {119, "EA", "", 0, 0, 0, 0, "Extra Points Attempted", "XP~Att", "", kKicking, kAttempts, "",
     "This is the Extra Points made plus the Extra Points missed in a game."},
    {120, "HBF", "", 55, 0, 0, 0, "Field Goals Had Blocked", "FG~Blocked", "", kBlocks, kQuantity, "",
     "This is the total number of Field Goals Had Blocked in a game by a player or team."},
    {121, "HBE", "", 57, 0, 0, 0, "Extra Points Had Blocked", "XP~Blocked", "", kBlocks, kQuantity, "",
     "This is the total number of Extra Points Had Blocked in a game by a player or team."},
    {122, "HBP", "", 56, 0, 0, 0, "Punts Had Blocked", "Punt~Blocked", "", kBlocks, kQuantity, "",
     "This is the total number of Punts Had Blocked in a game by a player or team."},
    {123, "TK", "", 0, kDerived, 0, 0, "Tackles", "Tkl", "*1", kTackling, kQuantity, "",
     "This is the total number of tackles of every kind in a game by a player or team."},
    {124, "AS", "", 0, 0, 0, 0, "Assists", "Ast", "1/2", kTackling, kQuantity, "",
     "This is the total number of assisted tackles of every kind in a game by a player or team."},
    {125, "OFC", "", 35, 0, 0, 0, "Own Fumble Recoveries", "Own~FumRec", "", kFumbles, kQuantity, "",
     "This is the total number of Own Fumble Recoveries in a game by a player or team."},
    {126, "", "", 1, 0, 0, 0, "Games Played", "Games", "", kGeneral, kQuantity, "",
     "This is 1 for every game the player or team took part in."},
    {128, "", "", 0, 0, 0, 0, "Fantasy Points", "Fant~Pts", "", kGeneral, kPoints, "",
     "This is the player's fantasy points of the week under the league's rules.", {-50.0, 200.0, 0.1, 0.01, 10}},
    {129, "", "", 0, 0, 0, 0, "Average Fantasy Points", "Avg~Fant Pts", "", kGeneral, kPoints, "",
     "This is the player's fantasy points of the week divided by his games played.", {-50.0, 200.0, 0.1, 0.01, 10}},
    {130, "", "", 0, 0, 0, 0, "Starter Points", "Starter~Pts", "", kGeneral, kPoints, "",
     "This is the player's starter points."},
    {131, "", "", 44, 0, 0, 0, "Punter Touchbacks", "Punt~TB", "", kPunting, kQuantity, "",
     "This is the total number of Punter Touchbacks in a game by a player or team."},
    {132, "UF", "", 48, 0, 0, 0, "Fair Catches", "Fair~Catch", "", kReturns, kQuantity, "",
     "This is the total number of Fair Catches in a game by a player or team."},
    {133, "OFCY", "", 36, 0, 0, 0, "Own Fumble Recovery Yards", "Own FumRec~Yds", "", kFumbles, kYardage, "",
     "This is the total number of Own Fumble Recovery Yards in a game by a player or team."},
    {134, "FUO", "", 73, 0, 0, 0, "Fumbles on Offense", "Off~Fum", "", kFumbles, kQuantity, "",
     "This is the total number of Fumbles on Offense in a game by a player or team."},
    {135, "FUS", "", 75, 0, 0, 0, "Fumbles on Special Teams", "ST~Fum", "", kFumbles, kQuantity, "",
     "This is the total number of Fumbles on Special Teams in a game by a player or team."},
    {136, "FUD", "", 74, 0, 0, 0, "Fumbles on Defense", "Def~Fum", "", kFumbles, kQuantity, "",
     "This is the total number of Fumbles on Defense in a game by a player or team."},
    {137, "FLO", "", 76, 0, 0, 0, "Fumbles Lost on Offense", "Off Fum~Lost", "*-2", kFumbles, kQuantity, "",
     "This is the total number of Fumbles Lost on Offense in a game by a player or team."},
    {138, "FLS", "", 78, 0, 0, 0, "Fumbles Lost on Special Teams", "ST Fum~Lost", "*-2", kFumbles, kQuantity, "",
     "This is the total number of Fumbles Lost on Special Teams in a game by a player or team."},
    {139, "FLD", "", 77, 0, 0, 0, "Fumbles Lost on Defense", "Def Fum~Lost", "*-2", kFumbles, kQuantity, "",
     "This is the total number of Fumbles Lost on Defense in a game by a player or team."},
    {140, "OTA", "", 112, kLowerIsBetter, 0, 0, "Offensive TDs Against", "Off TDs~Allowed", "", kAgainst, kTouchdowns, "",
     "This is the opponent's passing and rushing TDs in the game."},
    {141, "STPA", "", 124, kLowerIsBetter, 0, 0, "Special Team Points Against", "ST Pts~Allowed", "", kAgainst, kPoints, "",
     "This is the points the opponent scored on punt, kickoff and missed field goal returns, with their conversions."},
    {142, "OPA", "", 123, kLowerIsBetter, 0, 0, "Offensive Points Against", "Off Pts~Allowed", "", kAgainst, kPoints, "",
     "This is the points the opponent's offense scored: passing and rushing TDs, their conversions and field goals."},
    {143, "#D", "", 0, 0, 0, 0, "Defensive TDs", "Def~TDs", "*6", kTakeaways, kTouchdowns, "",
     "This is the Interception Return TDs plus the Defensive Fumble Recovery TDs in a game."},
    {144, "DD", " yd Defensive TD", 0, kPerPlay, 0, 0, "Defensive TD Length", "Def TD~Yds", "", kTakeaways, kPlayLength, "",
     "This is the length in yards of each defensive TD."},
    {145, "#T", "", 0, 0, 0, 0, SCRIMLET_DEF_ST " TDs", "D/ST~TDs", "*6", kTakeaways, kTouchdowns, "",
     "This is the defensive, return and blocked kick TDs of a player or team in a game."},
    {146, "TT", " yd " SCRIMLET_DEF_ST " TD", 0, kPerPlay, 0, 0, "Defense/Special Teams TD Length", "D/ST TD~Yds", "", kTakeaways, kPlayLength, "",
     "This is the length in yards of each defensive or special teams TD."},
    {147, "RCY", "", 0, 0, 0, 0, "Rush+Rec Yds", "Rush+Rec~Yds", "1/10", kReceiving, kYardage, "",
     "This is the Rushing Yards plus the Receiving Yards in a game."},
    {148, "PRY", "", 0, 0, 0, 0, "Pass+Rush Yds", "Pass+Rush~Yds", "1/25", kPassing, kYardage, "",
     "This is the Passing Yards plus the Rushing Yards in a game."},
    {149, "TYS", "", 0, 0, 0, 0, "Total Yards from Scrimmage", "Scrim~Yds", "1/10", kScoring, kYardage, "",
     "This is the passing and rushing (and, for individuals, receiving) yards in a game."},
    {150, "1P", "", 62, 0, 0, 0, "Passing First Downs", "Pass~1st Dn", "", kDowns, kQuantity, "",
     "This is the total number of Passing First Downs in a game by a player or team."},
    {151, "1R", "", 63, 0, 0, 0, "Rushing First Downs", "Rush~1st Dn", "", kDowns, kQuantity, "",
     "This is the total number of Rushing First Downs in a game by a player or team."},
    {152, "1F", "", 64, 0, 0, 0, "Penalty First Downs", "Pen~1st Dn", "", kDowns, kQuantity, "",
     "This is the total number of Penalty First Downs in a game by a player or team."},
    {153, "3D", " Third Downs", 65, 0, 0, 0, "Third Downs Converted", "3rd Down~Conv", "", kDowns, kQuantity, "",
     "This is the number of third downs converted in a game."},
    {154, "3F", "", 0, 0, 0, 0, "Third Downs Failed", "3rd Down~Fail", "", kDowns, kQuantity, "",
     "This is the number of third down attempts that failed in a game."},
    {155, "4D", " Fourth Downs", 67, 0, 0, 0, "Fourth Downs Converted", "4th Down~Conv", "", kDowns, kQuantity, "",
     "This is the number of fourth downs converted in a game."},
    {156, "4F", "", 0, 0, 0, 0, "Fourth Downs Failed", "4th Down~Fail", "", kDowns, kQuantity, "",
     "This is the number of fourth down attempts that failed in a game."},
    {157, "FGY", "", 104, 0, 0, 0, "Field Goal Yardage", "FG~Yds", "", kKicking, kYardage, "",
     "This is the total distance in yards of the Field Goals made in a game."},
    {158, "BKPA", "", 125, kLowerIsBetter, 0, 0, "Blocked Punt and FG Points Against", "Blk Pts~Allowed", "", kAgainst, kPoints, "",
     "This is the points the opponent scored on blocked punt and field goal returns, with their conversions."},
    {159, "W", "", 0, kDerived, 0, 0, "Games Won", "Won", "", kTeamGame, kQuantity, "Wins",
     "This is 1 when the team has more points than its opponent.", {0.0, 1.0, 1.0, 1.0, 1}},
    {160, "L", "", 0, kDerived, 0, 0, "Games Lost", "Lost", "", kTeamGame, kQuantity, "Losses",
     "This is 1 when the team has fewer points than its opponent.", {0.0, 1.0, 1.0, 1.0, 1}},
    {161, "T", "", 0, kDerived, 0, 0, "Games Tied", "Tied", "", kTeamGame, kQuantity, "Ties",
     "This is 1 when the team and its opponent have the same points.", {0.0, 1.0, 1.0, 1.0, 1}},
    {162, "#MF", "", 105, 0, 0, 0, "Missed FG Return TDs", "Miss FG~Ret TDs", "*6", kReturns, kTouchdowns, "",
     "This is the number of missed field goals returned for a TD."},
    {163, "MF", "yd Missed FG Return TD", 0, kPerPlay, 0, 0, "Missed FG Return TD Length", "Miss FG TD~Yds", "", kReturns, kPlayLength, "",
     "This is the length in yards of each Missed FG Return TD; a rule on it scores every such play."},
    {164, "TKL", "", 80, kDerived, 4, 1, "Tackles for Loss", "TFL", "1/2", kTackling, kQuantity, "TFLs",
     "This is the number of tackles for a loss in a game; shared ones count 0.5.", {0.0, 20.0, 0.5, 0.5, 2}},
    {165, "TGT", "", 16, 0, 0, 0, "Targets", "Tgts", "", kReceiving, kQuantity, "",
     "This is the number of passes thrown to the player or team."},
    {166, "C20", "", 207, 0, 0, 0, "Long 20+ Receptions", "Rec~20+", "", kReceiving, kQuantity, "",
     "This is the number of receptions of 20 yards or more."},
    {167, "C40", "", 208, 0, 0, 0, "Long 40+ Receptions", "Rec~40+", "", kReceiving, kQuantity, "",
     "This is the number of receptions of 40 yards or more."},
    {168, "R20", "", 205, 0, 0, 0, "Long 20+ Rushes", "Rush~20+", "", kRushing, kQuantity, "",
     "This is the number of rushes of 20 yards or more."},
    {169, "R40", "", 206, 0, 0, 0, "Long 40+ Rushes", "Rush~40+", "", kRushing, kQuantity, "",
     "This is the number of rushes of 40 yards or more."},
    {170, "P20", "", 201, 0, 0, 0, "Long 20+ Completions", "Comp~20+", "", kPassing, kQuantity, "",
     "This is the number of completions of 20 yards or more."},
    {171, "P30", "", 202, 0, 0, 0, "Long 30+ Completions", "Comp~30+", "", kPassing, kQuantity, "",
     "This is the number of completions of 30 yards or more."},
    {172, "P40", "", 203, 0, 0, 0, "Long 40+ Completions", "Comp~40+", "", kPassing, kQuantity, "",
     "This is the number of completions of 40 yards or more."},
    {173, "P50", "", 204, 0, 0, 0, "Long 50+ Completions", "Comp~50+", "", kPassing, kQuantity, "",
     "This is the number of completions of 50 yards or more."},
    {174, "U40", "", 209, 0, 0, 0, "Long 40+ Punt Returns", "PR~40+", "", kReturns, kQuantity, "",
     "This is the number of punt returns of 40 yards or more."},
    {175, "K40", "", 210, 0, 0, 0, "Long 40+ Kickoff Returns", "KR~40+", "", kReturns, kQuantity, "",
     "This is the number of kickoff returns of 40 yards or more."},
    {176, "1C", "", 218, 0, 0, 0, "Receiving First Downs", "Rec~1st Dn", "", kReceiving, kQuantity, "",
     "This is the total number of Receiving First Downs in a game by a player or team."},
    {179, "QH", "", 79, 0, 2, 0, "QB Hits", "QB~Hits", "", kTackling, kQuantity, "QHs",
     "This is the total number of QB Hits in a game by a player or team."},
    {180, "D2", "", 233, 0, 0, 0, "Defensive Conversion Returns", "Def 2Pt~Ret", "*2", kConversions, kQuantity, "",
     "This is the number of conversion attempts the defense returned for two points."},
};
#undef SCRIMLET_DEF_ST
// clang-format on

struct KindDefaults {
  // Group for entries whose row gives none; kPlayLength shares "Yardage" with kYardage.
  std::string_view group;
  // Used when a row's range is all zero and the decimal range does not apply.
  Range range;
  Range decimal_range;  // for yardage shown with decimals
  int width;            // 0: keep
  // Applied only together with a non-zero width.
  int decimals;
};

// Defaults for one kind. kPercent and kAverageYards also bring a width, 5 with 1 decimal and 4
// with 2, which Build applies only when it also applies the kind's range; the other listed kinds
// keep the width already set. A kind not listed gets an empty group and 0 to 999 in steps of 1.
KindDefaults DefaultsOf(uint8_t kind) {
  switch (kind) {
    case kQuantity:
      return {"Quantity", {0, 99, 1, 1, 1}, {}, 0, 0};
    case kTouchdowns:
      return {"Touchdowns", {0, 10, 1, 1, 1}, {}, 0, 0};
    case kYardage:
      // kYardage alone carries a second range, -10 to 100 in tenths with fine steps of hundredths,
      // chosen when the entry shows decimals.
      return {"Yardage", {-100, 999, 1, 1, 1}, {-10, 100, 0.1, 0.01, 10}, 0, 0};
    case kPercent:
      return {"Percent", {0, 100, 0.1, 0.01, 10}, {}, 5, 1};
    case kPoints:
      return {"Points", {0, 100, 1, 1, 1}, {}, 0, 0};
    case kAttempts:
      return {"Attempts", {0, 99, 1, 1, 1}, {}, 0, 0};
    case kPlayLength:
      return {"Yardage", {0, 110, 1, 1, 1}, {}, 0, 0};
    case kAverageYards:
      return {"Avg Yards", {-10, 100, 0.1, 0.01, 10}, {}, 4, 2};
    default:
      return {"", {0, 999, 1, 1, 1}, {}, 0, 0};
  }
}

// The built table, indexed by category number, and the index from code to number; both are filled
// once by Build and only read afterwards.
struct Catalogue {
  std::array<StatCategoryInfo, kStatTableSize> table;
  std::unordered_map<std::string, int> by_code;  // first index of each code
};

// Four passes, in an order the later ones rely on: widths default to 3, rows overwrite their
// positions, empty labels, groups and ranges are filled from name and kind, and only then are
// codes mapped, so the map sees every position's final code.
Catalogue Build() {
  Catalogue c;
  // Width 3 is set before the rows are copied so that a row with width 0 keeps it; entry 0 is left
  // as constructed.
  for (int i = 1; i <= kLastStatCategory; ++i) {
    c.table[static_cast<size_t>(i)].width = 3;
  }
  for (const Row& row : kRows) {
    StatCategoryInfo& e = c.table[static_cast<size_t>(row.index)];
    e.name = row.name;
    e.column_label = row.column_label;
    e.label = row.label;
    e.description = row.description;
    e.code = row.code;
    e.default_formula = row.default_formula;
    e.stat_slot = static_cast<uint8_t>(row.slot);
    // is_derived and lower_is_better are stored as 1 or 0, per_play as a bool.
    e.is_derived = (row.flags & kDerived) ? 1 : 0;
    e.per_play = (row.flags & kPerPlay) != 0;
    e.lower_is_better = (row.flags & kLowerIsBetter) ? 1 : 0;
    e.category = row.category;
    e.kind = row.kind;
    e.group_name = row.group_name;
    // A row with width 0 leaves both the width 3 and the entry's decimals as they were; QB Hits at
    // index 179 sets width 2 with 0 decimals.
    if (row.width != 0) {
      e.width = static_cast<uint8_t>(row.width);
      e.decimals = static_cast<uint8_t>(row.decimals);
    }
    // Copied even when all zero; the next pass recognizes that case and replaces it.
    e.range_min = row.range.min;
    e.range_max = row.range.max;
    e.step = row.range.step;
    e.fine_step = row.range.fine_step;
    e.range_steps = row.range.steps;
  }
  for (int i = 1; i <= kLastStatCategory; ++i) {
    StatCategoryInfo& e = c.table[static_cast<size_t>(i)];
    // "Passing Yards" at index 3 becomes " Passing Yards"; a name longer than 38 characters is cut
    // at 38.
    if (e.label.empty()) {
      e.label.assign(1, ' ');
      e.label.append(e.name, 0, 38);
    }
    if (e.group_name.empty()) e.group_name = DefaultsOf(e.kind).group;
    // fine_step is left out of the test, so a range with only fine_step set still takes the
    // default. For Completion Pct at index 7, kind kPercent, the range becomes 0 to 100 in tenths
    // with fine steps of hundredths, and the width becomes 5 with 1 decimal; for Passing TDs at
    // index 1, kind kTouchdowns, it becomes 0 to 10 in steps of 1, and the width stays 3.
    if (e.range_min == 0 && e.range_max == 0 && e.step == 0 && e.range_steps == 0) {
      const KindDefaults d = DefaultsOf(e.kind);
      // Rows that give their own range, such as Sack Yardage with 0 to 200 in halves, never reach
      // this choice; a yardage entry does so only when its range was left at zero.
      const Range& r = (e.kind == kYardage && e.decimals != 0) ? d.decimal_range : d.range;
      e.range_min = r.min;
      e.range_max = r.max;
      e.step = r.step;
      e.fine_step = r.fine_step;
      e.range_steps = r.steps;
      // The kind's width replaces what the row gave: a percent or average-yards entry with a
      // defaulted range ends with 5 and 1, or 4 and 2, whatever its row wrote.
      if (d.width != 0) {
        e.width = static_cast<uint8_t>(d.width);
        e.decimals = static_cast<uint8_t>(d.decimals);
      }
    }
  }
  // Indices without an entry (66, 127, 177, 178) keep an empty code, so
  // they are mapped here like the real entries without one; entry 21 is
  // the first of those and wins.
  for (int i = 1; i <= kLastStatCategory; ++i) {
    // emplace leaves an existing key in place, so each code maps to its lowest index.
    c.by_code.emplace(c.table[static_cast<size_t>(i)].code, i);
  }
  return c;
}

const Catalogue& TheCatalogue() {
  // Built on the first call; the language runs the initialization once even when several threads
  // make that first call together, and every later call returns the same object.
  static const Catalogue catalogue = Build();
  return catalogue;
}

}  // namespace

// The whole table, entry 0 and the positions without a row included.
const std::array<StatCategoryInfo, kStatTableSize>& StatCategoryTable() {
  return TheCatalogue().table;
}

const StatCategoryInfo& StatCategory(int index) {
  const auto& table = TheCatalogue().table;
  // Out-of-range numbers get entry 0, which no row and no default pass touches, so its fields are
  // as StatCategoryInfo constructs them.
  if (index < 0 || index >= kStatTableSize) return table[0];
  return table[static_cast<size_t>(index)];
}

int FindStatCategory(std::string_view code) {
  // Only the text before the first blank counts: "TPS 2" looks up "TPS" and finds 63. A code
  // without a blank, such as "PA+RA+CC", is looked up whole. Text that is empty or starts with a
  // blank gives an empty key, which finds the position the empty code was mapped to.
  const size_t blank = code.find(' ');
  std::string key =
      blank == std::string_view::npos ? std::string(code) : base::Trim(code.substr(0, blank));
  const auto& by_code = TheCatalogue().by_code;
  auto found = by_code.find(key);
  if (found != by_code.end()) return found->second;
  // "OPPOPS" is not a row code; it is tried only after the map misses and resolves to
  // kPointsAgainst. Any other unknown code gives 0.
  return key == "OPPOPS" ? kPointsAgainst : 0;
}

// Out-of-range numbers read entry 0's per_play.
bool IsPerPlayCategory(int index) { return StatCategory(index).per_play; }

}  // namespace scrimlet::nfldata
