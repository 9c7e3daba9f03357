// The season's live NFL statistics in memory: each week's statistics
// lines of teams and players, the scoring plays and the live state of each
// team's current game.
//
// One SeasonStats is owned by the program; every operation takes it by
// reference. Values are read through stat_values.h; files are read and
// written by stats_file.h.

#ifndef SCRIMLET_NFLDATA_SEASON_STATS_H_
#define SCRIMLET_NFLDATA_SEASON_STATS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/page_block.h"
#include "nfldata/teams.h"

namespace scrimlet::nfldata {

inline constexpr int kStatWeeks = 23;  // weeks 1-23
inline constexpr int kLastMainSlot = 111;
inline constexpr int kFirstExtraSlot = 200;
inline constexpr int kLastExtraSlot = 234;
inline constexpr int kExtraSlotCount = kLastExtraSlot - kFirstExtraSlot + 1;
inline constexpr int kFirstDerivedSlot = 85;  // slots 85-111 come from the scoring plays
inline constexpr int kLastPlayerId = 32767;   // ids are 16-bit signed

// Game status of a line. The server may send other values too.
enum GameStatus : uint8_t {
  kGameNotStarted = 0,
  kGameInProgress = 1,
  // A further status the server sends; its meaning is not documented, so
  // each page says how it shows it.
  kGameOtherStatus = 2,
  kGameFinal = 10,
};

// Stat slots the computations read or write by number. The catalogue
// (nfldata/stat_catalogue.h) maps rule codes to these numbers.
enum StatSlot : int {
  kSlotGamesPlayed = 1,
  kSlotPointsScored = 2,  // TPS
  kSlotPassAttempts = 3,
  kSlotCompletions = 4,
  kSlotInterceptionsThrown = 5,
  kSlotPassingYards = 6,
  kSlotTimesSacked = 8,
  kSlotSackYardsLost = 9,
  kSlotRushes = 10,
  kSlotRushingYards = 11,
  kSlotReceptions = 13,
  kSlotReceivingYards = 14,
  kSlotLongestReception = 15,
  kSlotTargets = 16,
  kSlotDefensiveTackles = 17,
  kSlotDefensiveAssists = 18,
  kSlotOtherTackles = 19,
  kSlotOtherAssists = 20,
  kSlotMoreTackles = 21,
  kSlotMoreAssists = 22,
  kSlotSacks = 23,      // doubled on player lines
  kSlotSackYards = 24,  // doubled on player lines
  kSlotInterceptions = 25,
  kSlotInterceptionYards = 26,
  kSlotPassesDefensed = 28,
  kSlotFumbles = 29,
  kSlotFumblesLost = 30,
  kSlotFumbleRecoveries = 31,
  kSlotFumbleRecoveryYards = 32,
  kSlotOwnFumbleRecoveries = 35,
  kSlotOwnFumbleRecoveryYards = 36,
  kSlotForcedFumbles = 37,
  kSlotPunts = 40,
  kSlotPuntingYards = 41,
  kSlotPuntsInside20 = 43,
  kSlotPuntTouchbacks = 44,
  kSlotPuntReturns = 45,
  kSlotPuntReturnYards = 46,
  kSlotFairCatches = 48,
  kSlotKickoffReturns = 49,
  kSlotKickoffReturnYards = 50,
  kSlotBlockedFieldGoals = 52,
  kSlotBlockedPunts = 53,
  kSlotBlockedExtraPoints = 54,
  kSlotFieldGoalsHadBlocked = 55,
  kSlotPuntsHadBlocked = 56,
  kSlotExtraPointsHadBlocked = 57,
  kSlotPenalties = 58,
  kSlotPenaltyYards = 59,
  kSlotTimeOfPossession = 60,  // seconds
  kSlotFirstDowns = 61,
  kSlotPassingFirstDowns = 62,
  kSlotRushingFirstDowns = 63,
  kSlotPenaltyFirstDowns = 64,
  kSlotThirdDownsConverted = 65,
  kSlotThirdDownAttempts = 66,
  kSlotFourthDownsConverted = 67,
  kSlotFourthDownAttempts = 68,
  kSlotFumblesOffense = 73,
  kSlotFumblesDefense = 74,
  kSlotFumblesSpecialTeams = 75,
  kSlotFumblesLostOffense = 76,
  kSlotFumblesLostDefense = 77,
  kSlotFumblesLostSpecialTeams = 78,
  kSlotQbHits = 79,
  kSlotTacklesForLoss = 80,  // doubled on player lines
  kSlotLastFileSlot = 84,
  // Derived from the scoring plays.
  kSlotRushing2Pt = 85,
  kSlotReceiving2Pt = 86,
  kSlotTwoPointConversions = 87,
  kSlotFailed2Pt = 88,
  kSlotFieldGoalsMade = 89,
  kSlotFieldGoalsMissed = 90,
  kSlotExtraPointsMade = 91,
  kSlotExtraPointsMissed = 92,
  kSlotPuntReturnTds = 93,
  kSlotKickoffReturnTds = 94,
  kSlotDefFumbleRecoveryTds = 95,
  kSlotLostFumbleReturnedTds = 96,
  kSlotOwnFumbleRecoveryTds = 97,
  kSlotInterceptionReturnTds = 98,
  kSlotBlockedFieldGoalTds = 99,
  kSlotBlockedPuntTds = 100,
  kSlotSafeties = 101,
  kSlotOffensivePoints = 102,
  kSlotSpecialTeamsPoints = 103,
  kSlotFieldGoalYards = 104,
  kSlotMissedFgReturnTds = 105,
  kSlotPassingTds = 106,
  kSlotInterceptionsReturnedTds = 107,
  kSlotRushingTds = 108,
  kSlotReceivingTds = 109,
  kSlotTotalTds = 110,
  kSlotPassing2Pt = 111,
  // Extra slots.
  kSlotCompletions20 = 201,
  kSlotCompletions30 = 202,
  kSlotCompletions40 = 203,
  kSlotCompletions50 = 204,
  kSlotRushes20 = 205,
  kSlotRushes40 = 206,
  kSlotReceptions20 = 207,
  kSlotReceptions40 = 208,
  kSlotPuntReturns40 = 209,
  kSlotKickoffReturns40 = 210,
  kSlotReceivingFirstDowns = 218,
  kSlotDefensiveConversionReturns = 233,
};

// One player's or team's statistics of a week.
struct StatLine {
  int16_t id = 0;  // player id, or the team number on a team line
  uint8_t game_status = kGameNotStarted;
  int32_t reserved = 0;  // kept and written back unchanged
  uint8_t team = 0;
  uint8_t opponent = 0;                                 // 0 when the team has no game
  std::array<int16_t, kLastMainSlot + 1> main_slots{};  // slots 1-111; [0] unused
  std::array<int16_t, kExtraSlotCount> extra_slots{};   // slots 200-234

  // True for 1-111 and 200-234, the slots a line stores.
  static constexpr bool IsStoredSlot(int slot) {
    return (slot >= 1 && slot <= kLastMainSlot) ||
           (slot >= kFirstExtraSlot && slot <= kLastExtraSlot);
  }
  // The value of a slot; 0 for a slot a line does not store.
  int16_t Slot(int slot) const {
    if (slot >= 1 && slot <= kLastMainSlot) return main_slots[static_cast<size_t>(slot)];
    if (slot >= kFirstExtraSlot && slot <= kLastExtraSlot) {
      return extra_slots[static_cast<size_t>(slot - kFirstExtraSlot)];
    }
    return 0;
  }
  // Stores the low 16 bits of `value`; a slot a line does not store is
  // left alone.
  void SetSlot(int slot, int32_t value) {
    if (slot >= 1 && slot <= kLastMainSlot) {
      main_slots[static_cast<size_t>(slot)] = static_cast<int16_t>(value);
    } else if (slot >= kFirstExtraSlot && slot <= kLastExtraSlot) {
      extra_slots[static_cast<size_t>(slot - kFirstExtraSlot)] = static_cast<int16_t>(value);
    }
  }
  void AddToSlot(int slot, int32_t amount) { SetSlot(slot, Slot(slot) + amount); }

  bool operator==(const StatLine&) const = default;
};

// One week's lines. Line 0 is the header, whose only use is the week
// status; lines 1 to T are the team lines (line n is team n); player lines
// follow in order of first appearance.
//
// A line's id is fixed when the line is added; the id index depends on
// it. Team lines may carry another id (SetTeamLineId), player lines not.
class StatArray {
 public:
  StatArray() : lines_(1) {}

  int line_count() const { return static_cast<int>(lines_.size()) - 1; }

  // Line 0 (the header) to line_count().
  StatLine& operator[](int line) { return lines_[static_cast<size_t>(line)]; }
  const StatLine& operator[](int line) const { return lines_[static_cast<size_t>(line)]; }

  // The status number as the server sent it.
  int32_t status() const { return status_; }
  void set_status(int32_t status) { status_ = status; }

  // Room for `lines` lines without moving them again; in `block` when
  // there is one and it has the room.
  void Reserve(size_t lines, const std::shared_ptr<base::PageBlock>& block = nullptr);

  // Appends a zeroed line with this id and returns its number.
  int AddLine(int16_t id);
  // The last player line (after line `teams`) with this id, or 0.
  int FindPlayerLine(int id, int teams) const;
  void SetTeamLineId(int line, int16_t id) { lines_[static_cast<size_t>(line)].id = id; }
  // Keeps only the header and `teams` fresh team lines; status 1.
  void ResetToTeamLines(int teams);
  // No lines at all (line count 0); status 1.
  void Clear();
  // Removes the player lines (after line `teams`) whose team is `team`;
  // the last line takes each freed place.
  void RemovePlayerLinesOfTeam(int team, int teams);

  // Equal lines and status; the index follows from the lines.
  bool operator==(const StatArray& other) const {
    return status_ == other.status_ && lines_ == other.lines_;
  }

 private:
  void RebuildIndex();
  void IndexLine(int16_t id, int line);

  std::vector<StatLine, base::BlockAllocator<StatLine>> lines_;
  int32_t status_ = 1;
  // Line number of the last line with each positive id, up to the highest
  // id seen: weeks without players cost nothing, and a week of players
  // pays for the ids it uses, not for the whole 16-bit range.
  std::vector<int32_t> by_id_;
};

enum PlayType : uint8_t {
  kPlayNone = 0,
  kPlayPassingTd = 1,  // one play carries both passer (scorer) and receiver
  kPlayRushingTd = 2,
  kPlayReceivingTd = 3,  // a name only
  kPlayPuntReturnTd = 4,
  kPlayKickoffReturnTd = 5,
  kPlayInterceptionReturnTd = 6,
  kPlayFumbleRecoveryTd = 7,
  kPlayOwnFumbleRecoveryTd = 8,
  kPlayBlockedFgTd = 9,
  kPlayBlockedPuntTd = 10,
  kPlayMissedFgReturnTd = 11,
  kPlaySafety = 12,
  kPlayFieldGoal = 13,
  kPlayTwoPointReturn = 14,  // a defensive conversion return
};
inline constexpr int kPlayTypeCount = 15;

enum ConversionType : uint8_t {
  kNoConversion = 0,
  kXpMade = 1,
  kXpMissed = 2,
  kTwoPointPass = 3,
  kTwoPointPassFailed = 4,
  kTwoPointRush = 5,
  kTwoPointRushFailed = 6,
};
inline constexpr int kConversionTypeCount = 7;

// "none", "Passing TD", ... "2Pt Return"; empty for other numbers.
const std::string& PlayTypeName(int play_type);
// "none", "XP Make", ... "Miss Rush"; empty for other numbers.
const std::string& ConversionName(int conversion);

struct ScoringPlay {
  uint8_t team = 0;  // scoring team
  uint8_t week = 0;
  uint8_t play_type = kPlayNone;
  int16_t length = 0;        // negative: a play that does not count (a missed kick)
  int16_t scorer_yards = 0;  // the passer's yards, the kick's distance (negative when missed)
  int16_t receiver_yards = 0;
  int16_t game_time = 0;  // seconds from kickoff
  int16_t scorer = 0;     // passer, runner, returner or kicker
  // Receiver of a passing TD; for an interception or fumble return the
  // player who threw the interception or lost the fumble.
  int16_t receiver = 0;
  int16_t scorer2 = 0;
  int16_t receiver2 = 0;
  uint8_t conversion = kNoConversion;
  int16_t conversion_player = 0;
  int16_t conversion_receiver = 0;
  int16_t conversion_player2 = 0;
  int16_t conversion_receiver2 = 0;

  bool operator==(const ScoringPlay&) const = default;
};

// Game time helpers: quarter = ceiling(time / 900).
inline constexpr int kSecondsPerQuarter = 900;
int QuarterOf(int game_time);
// Seconds left in the quarter of the play.
int SecondsLeftInQuarter(int game_time);

enum Period : uint8_t {
  kPeriodNotStarted = 0,
  kPeriodOvertime = 5,
  kPeriodFinal = 9,  // final but unofficial
};

inline constexpr size_t kClockCapacity = 50;

// The live state of one team's game in the current week.
struct TeamGameState {
  uint8_t week = 0;  // 0: no state
  uint8_t period = kPeriodNotStarted;
  int32_t reserved = 0;
  std::string clock;           // "MM:SS" left in the period, at most 50 characters
  int32_t period_seconds = 0;  // left to play in the period, 0-900
  uint8_t possession = 0;      // non-zero when this team has the ball
  uint8_t down = 0;
  uint8_t to_go = 0;       // 100 = goal to go
  uint8_t yard_line = 0;   // 1-50, 50 = midfield
  uint8_t field_side = 0;  // team on whose half the ball is

  bool operator==(const TeamGameState&) const = default;
};
inline constexpr int kGoalToGo = 100;

// A game summary of the single-week file, tags 51-78, kept by tag.
// Nothing reads these; they are carried for completeness.
struct GameSummary {
  static constexpr int kFirstTag = 51;
  static constexpr int kLastTag = 78;
  std::array<int32_t, kLastTag - kFirstTag + 1> values{};

  int32_t Value(int tag) const { return values[static_cast<size_t>(tag - kFirstTag)]; }
  // Keeps the tag's memory width: a byte for tags 51, 52, 55 and 72-78.
  void Set(int tag, int32_t value);
  bool operator==(const GameSummary&) const = default;
};
// Every package adds its summaries and nothing reads them; the list stops
// growing here so a long session or a hostile file cannot exhaust memory.
inline constexpr size_t kMaxGameSummaries = 10000;

// The whole model. Weeks are indexed 1-23 and team states 1-32; element
// 0 of each is unused. Scoring plays count from 0.
struct SeasonStats {
  // `teams` is the number of teams of the season, at most 32.
  explicit SeasonStats(int teams = kMaxTeams);
  SeasonStats& operator=(const SeasonStats&) = delete;
  SeasonStats(SeasonStats&&) = default;
  SeasonStats& operator=(SeasonStats&&) = default;

  // A season runs to megabytes, so it is copied only when asked by name.
  SeasonStats Copy() const { return SeasonStats(*this); }

  int teams;
  std::array<StatArray, kStatWeeks + 1> weeks;  // AllStatsArray
  std::vector<ScoringPlay> plays;               // TDArray
  std::array<TeamGameState, kMaxTeams + 1> game_states;
  std::vector<GameSummary> game_summaries;
  int loaded_season = 0;  // 0: nothing loaded

  bool ValidWeek(int week) const { return week >= 1 && week <= kStatWeeks; }
  bool ValidTeam(int team) const { return team >= 1 && team <= teams; }

 private:
  SeasonStats(const SeasonStats&) = default;
};

// Every week empty (no lines) with status 1.
void ClearAllWeeks(SeasonStats& stats);

// The week gets exactly its team lines (line n: id n, team n, everything
// else 0) and status 1. Weeks outside 1-23 are ignored.
void ClearWeekLines(SeasonStats& stats, int week);

// Whether the week holds exactly what ClearWeekLines gives it.
bool IsClearedWeek(const SeasonStats& stats, int week);

// Appends a zeroed line with this id; returns its number, or 0 for a week
// outside 1-23. A week without team lines gets them first.
int AddStatLine(SeasonStats& stats, int week, int16_t id = 0);

// The line of an id in a week: for 1 <= id <= T the team line itself,
// otherwise the last player line with that id. When absent and `create`
// is set, a line is appended for the id (ids 1-32767 only). Returns 0 when
// there is none.
int FindStatLine(SeasonStats& stats, int id, int week, bool create);
int FindStatLine(const SeasonStats& stats, int id, int week);

// Team 0: the week's lines, its scoring plays and every team state. A
// team: its player lines, its scoring plays of that week and its team
// state; its team line is reset. Week 0: every week, every scoring play
// and every team state. Ends by sorting the scoring plays.
void ClearWeekData(SeasonStats& stats, int week, int team);

// The week's status when it is 1-4, else 1 (also for week 0).
int WeekStatus(const SeasonStats& stats, int week);

// Whether the week's games are being played, as far as its statistics
// tell: it holds lines, its status is 1, and not every team line with a
// game is final. A week never loaded, and a week whose games are all
// over, is not live.
bool WeekIsLive(const SeasonStats& stats, int week);

// Appends a zeroed scoring play and returns its index.
int AddScoringPlay(SeasonStats& stats);
void ClearScoringPlays(SeasonStats& stats);
// Orders by week, then game time.
void SortScoringPlays(SeasonStats& stats);
// Removes the plays of the week, of one team or of all teams (team 0).
void RemoveScoringPlays(SeasonStats& stats, int week, int team);

// Empties the team state table.
void ClearGameStates(SeasonStats& stats);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_SEASON_STATS_H_
