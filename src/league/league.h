// The league held in memory: its settings, lineup rules per position,
// franchises with their weekly results, head-to-head matchups, weekly
// lineup entries and the rosters of the week built from them, score
// adjustments, the league's own players and the division-to-conference
// lines; with the small operations that reset, fill and query them.
//
// Franchise numbers and weeks index their arrays directly (element 0 of
// the franchise and matchup arrays is never used). A league file is the
// only source of a League; nothing here writes one back.

#ifndef SCRIMLET_LEAGUE_LEAGUE_H_
#define SCRIMLET_LEAGUE_LEAGUE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/seasons.h"
#include "nfldata/positions.h"

namespace scrimlet::league {

// Weekly result blocks per franchise: weeks 0..23.
inline constexpr int kWeekBlocks = 24;
inline constexpr int kLastWeekBlock = kWeekBlocks - 1;
// Players a roster of the week holds.
inline constexpr int kRosterCapacity = 80;
// The first play-off week of every league.
inline constexpr int kFirstPlayoffWeek = 15;
// Schedule keys H2H01 .. H2H22.
inline constexpr int kScheduleWeeks = 22;
// Player ids a lineup or the league's player list may name.
inline constexpr int kFirstLineupPlayerId = 1;
inline constexpr int kLastLineupPlayerId = 19999;
// The most franchises a league file may declare; a larger count is cut to
// it. One more franchise number is reserved for the league average.
inline constexpr int kMaxFranchises = 10000;
inline constexpr int kMaxFranchiseNumber = kMaxFranchises + 1;
// The most matchups a week of the schedule keeps.
inline constexpr int kMaxMatchupsPerWeek = kMaxFranchises;

inline constexpr const char* kLeagueAverageName = "[League Average]";

// The per-unit rounding mode every loaded league uses.
inline constexpr int kLoadedPerUnitRoundingMode = 2;

enum PlayerLimitUnit : int {
  kLimitPerLeague = 0,
  kLimitPerConference = 1,
  kLimitPerDivision = 2,
};

enum LineupStatus : int {
  kNonStarter = 0,
  kStarter = 1,
  kFirstBackup = 2,  // 3, 4 ... are the next backups
};

// Lineup limits of one position code (1..23).
struct PositionLineupRule {
  bool limited = false;  // the league limits its starters (own key or group key)
  int roster_limit = 0;  // 0 = none
  int minimum_starters = 0;
  int maximum_starters = 0;
  int lineup_group = 0;        // 0, or the position whose limits this one shares
  bool team_position = false;  // scored as a team unit
  int bye_week_carryover = 0;
  bool minimum_score_given = false;
  double minimum_score = 0;
};

// The league's settings. Default-constructed it is all zero; ResetLeague
// gives the reset values.
struct NewFantasyLeague {
  std::string league_name;
  bool no_head_to_head = false;  // a total-points league
  int franchise_count = 0;       // N, including the league average when added
  int rosters_per_player = 0;
  int player_limit_unit = kLimitPerLeague;
  int start_week = 0;
  int weeks_per_season = 0;
  int first_playoff_week = 0;
  std::string league_id;
  std::string league_password;  // never filled: always empty
  bool league_loaded = false;
  int my_franchise = 0;  // 0 = none chosen
  // Index = position code; entry 0 is never used.
  std::array<PositionLineupRule, nfldata::kPositionCount> lineup_rules{};
  int roster_size = 0;
  int starters_minimum = 0;
  int starters_maximum = 0;
  bool delay_points_against = false;
  int precision = 0;  // decimals of fantasy points
  int per_unit_rounding_mode = 0;
  bool round_player_totals = false;
  bool minimum_franchise_score_given = false;
  double minimum_franchise_score = 0;
  int add_nonstarter_points = 0;  // percent
  double home_field_advantage = 0;
  bool subtract_defense = false;
  bool exclude_team_average = false;
  bool use_best_lineup = false;
  bool lineup_copy = false;  // any of PREV_COPY, PRELIM_COPY, FINAL_COPY
  bool hide_starters = false;
  int times_player_can_start = 0;
  int backup_players = 0;  // 0 disables backups

  // Read from the file but used nowhere else.
  int conference_count = 0;
  int division_count = 0;
  // The schedule names "AVG": franchise N is the league average.
  bool uses_league_average = false;
  // No position is limited and none is a team position (set by the player
  // pool builder).
  bool no_lineup_limits = false;
};

// One week of a franchise's results.
struct WeekResults {
  double starter_points = 0;
  double bench_points = 0;
  double backup_points = 0;
  double potential_points = 0;
  double bonus_points = 0;
  double offensive_points = 0;
  double defensive_points = 0;
  double week_points = 0;
};

struct FantasyTeam {
  int number = 0;  // equal to its index
  int division = 0;
  std::string name;
  bool league_average = false;
  std::array<WeekResults, kWeekBlocks> weeks{};  // index = week 0..23
  // The week points the league host published (index = week 0..23); kept
  // apart from `weeks`, which scoring overwrites with our own figures.
  std::array<std::optional<double>, kWeekBlocks> host_week_points{};
};

// Index = franchise number; element 0 is never used. Its size is at least
// N + 1 and may be larger: only franchises 1..N are meaningful.
using FantasyTeamsArray = std::vector<FantasyTeam>;

// A head-to-head pair of one week. Franchise 0 stands for a bye.
struct FantasyGame {
  int week = 0;
  int game_number = 0;     // 1 upwards within the week, in file order
  int home_franchise = 0;  // the second franchise of the pair
  int away_franchise = 0;  // the first franchise of the pair
  double home_score = 0;
  double away_score = 0;
};

// The matchups, 1-based, indexed by (week, game number) for FindMatchup.
// Week and game number are the keys: change them only by clearing.
class FantasyGameArray {
 public:
  FantasyGameArray() : games_(1) {}

  // The index of the matchup (week, game number); 0 when absent, unless
  // `create` is set: then a zeroed matchup with those keys is appended.
  int Find(int week, int game_number, bool create);
  void Clear();

  // Matchups 1..count().
  int count() const { return static_cast<int>(games_.size()) - 1; }
  FantasyGame& operator[](int index) { return games_.at(static_cast<size_t>(index)); }
  const FantasyGame& operator[](int index) const { return games_.at(static_cast<size_t>(index)); }
  auto begin() { return games_.begin() + 1; }
  auto end() { return games_.end(); }
  auto begin() const { return games_.begin() + 1; }
  auto end() const { return games_.end(); }

 private:
  std::vector<FantasyGame> games_;
  std::unordered_map<uint64_t, int> index_;
};

// A weekly lineup entry.
struct PlayerStarter {
  int week = 0;
  int franchise = 0;
  int player_id = 0;
  int lineup_status = kNonStarter;
  bool tiebreaker = false;
  bool injured_reserve = false;
  bool taxi_squad = false;
};

// The weekly lineup entries in the order they were made, indexed by
// (week, franchise, player) and by (week, franchise). At most one entry
// exists per (week, franchise, player).
class PlayerStartersArray {
 public:
  // The index of the entry, or -1.
  int Find(int week, int franchise, int player_id) const;
  // The index of the entry, appending a zeroed one when there is none.
  int FindOrAdd(int week, int franchise, int player_id);
  // Indices of the entries of one week and franchise, oldest first.
  const std::vector<int>& OfFranchiseWeek(int week, int franchise) const;
  void Clear();

  int size() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  // Week, franchise and player are the keys: change only the other fields.
  PlayerStarter& operator[](int index) { return entries_.at(static_cast<size_t>(index)); }
  const PlayerStarter& operator[](int index) const {
    return entries_.at(static_cast<size_t>(index));
  }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  struct Key {
    int week;
    int franchise;
    int player_id;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };

  std::vector<PlayerStarter> entries_;
  std::unordered_map<Key, int, KeyHash> by_player_;
  std::unordered_map<uint64_t, std::vector<int>> by_franchise_week_;
};

// One player on a roster of the week.
struct RosterEntry {
  int player_id = 0;
  int lineup_status = kNonStarter;
  bool injured_reserve = false;
  bool taxi_squad = false;
  bool tiebreaker = false;
  // Set while the rosters are rebuilt.
  bool present = false;
};

// A roster of the week: at most kRosterCapacity entries.
struct TeamRoster {
  std::vector<RosterEntry> entries;
  int count() const { return static_cast<int>(entries.size()); }
};

// Index = franchise number 0..N.
using TeamRostersArray = std::vector<TeamRoster>;

// target: a player id, or minus the franchise number for a whole franchise.
struct ScoreAdjustment {
  int target = 0;
  int week = 0;
  double points = 0;
  std::string description;
};
using ScoreAdjustmentArray = std::vector<ScoreAdjustment>;

// A player the league host knows and the player database may not.
struct LeaguePlayer {
  int player_id = 0;
  std::string name;  // at most 30 characters, "Last,First"
  int nfl_team = 0;  // team number
  int position = 0;  // position code
};
using CustomPlayersArray = std::vector<LeaguePlayer>;

inline constexpr size_t kLeaguePlayerNameLength = 30;

struct League {
  League() = default;
  League(const League&) = delete;
  League& operator=(const League&) = delete;
  League(League&&) = default;
  League& operator=(League&&) = default;

  NewFantasyLeague settings;
  std::string server_label;  // the file's SERVER line, for the league host requests
  // Grown by SetFranchiseCount to the franchises in use: a slot is about
  // 2 KB, and most leagues have a dozen or two.
  FantasyTeamsArray teams = FantasyTeamsArray(1);
  FantasyGameArray games;
  PlayerStartersArray starters;
  TeamRostersArray rosters;
  ScoreAdjustmentArray adjustments;
  CustomPlayersArray league_players;
  std::vector<std::string> rules_text;  // the RULES lines, unchanged
  // "DIVISION...", "CONFERENCE..." and "DIV_CONF..." lines of the settings.
  std::vector<std::string> division_conferences;
};

// Zero-fills the settings and sets the reset values (the league name
// "<season> Fantasy Football League", one roster per player, start week 1,
// 14 weeks, play-offs from week 15, roster size 16, 8 starters). With
// `default_lineup` also the default position limits and the DT+DE and
// CB+S group pointers. Franchises, lineups and the other arrays are left
// as they are.
void ResetLeague(League& league, bool default_lineup, int season = base::kCurrentSeason);

// -1 adds a franchise (N := N + 1, n := N). Grows the franchise array to
// reach n (no further) and resets franchises n up to its end (number := index,
// division 1, everything else empty). 0 also sets N := 0. Numbers below
// -1 or above kMaxFranchiseNumber change nothing.
void SetFranchiseCount(League& league, int n);

// Adds or updates the entry (week, franchise, player). Weeks outside
// 1..WeeksInSeason are ignored. A backup that becomes a non-starter lets
// the later backups of its week and franchise close up. A tiebreaker call
// keeps the status; every call sets all three flags.
void SetLineupEntry(League& league, int week, int franchise, int player_id, bool taxi_squad,
                    bool injured_reserve, bool tiebreaker, int lineup_status);

void ClearLineups(League& league);

// 1-based position of the player in the roster, 0 when absent.
int RosterSlot(const TeamRoster& roster, int player_id);
// The same in a franchise's roster of the week; 0 for an unknown franchise.
int RosterSlot(const League& league, int player_id, int franchise);

// See FantasyGameArray::Find.
int FindMatchup(League& league, int week, int game_number, bool create);
void ClearMatchups(League& league);

void AddScoreAdjustment(League& league, int target, int week, double points,
                        std::string description);
void ClearScoreAdjustments(League& league);

// Appends a zeroed league player and returns it.
LeaguePlayer& AddLeaguePlayer(League& league);
void ClearLeaguePlayers(League& league);

// The 1-based conference of a division, from the last "DIV_CONFdd v" line
// (dd = division - 1, two digits): v + 1, or 1 when there is no such line
// or v is not an integer.
int ConferenceOfDivision(const League& league, int division);

// Whether two franchises share the unit within which the player limit
// counts: always in a league-wide limit, same conference, same division;
// false for any other unit.
bool SameLimitUnit(const League& league, int franchise_a, int franchise_b);

// value + 1, staying at the largest int: 0-based numbers from a file
// become 1-based ones.
int PlusOne(int value);

// The position whose lineup limits a position uses: its group, or itself.
int LineupPositionOf(const NewFantasyLeague& settings, int position);

}  // namespace scrimlet::league

#endif  // SCRIMLET_LEAGUE_LEAGUE_H_
