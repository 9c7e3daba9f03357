/*
 * Holds the small league operations: resetting the settings, sizing the franchise array, keeping
 * weekly lineup entries and matchups, and answering roster-slot, conference and limit-unit
 * queries. The matchup and lineup arrays each pair a vector of records with hash maps from packed
 * keys to vector indices. Records are only appended, so stored indices stay valid until Clear
 * drops vector and maps together. SetLineupEntry relies on FindOrAdd and OfFranchiseWeek to keep
 * backup numbers contiguous, and SameLimitUnit builds on DivisionOf and ConferenceOfDivision.
 */
#include "league/league.h"

#include <limits>
#include <utility>

#include "base/text.h"

namespace scrimlet::league {

namespace {

// Both halves keep their full 32 bits, so every pair has its own key.
uint64_t PairKey(int high, int low) {
  // Casting to uint32_t before widening stops a negative low half from sign-extending over the
  // high half; e.g. (2, 5) gives 0x0000000200000005.
  return (uint64_t{static_cast<uint32_t>(high)} << 32) | static_cast<uint32_t>(low);
}

// One row of the default lineup; ResetLeague copies each row into that position's rule and marks
// it limited.
struct PositionLimit {
  nfldata::Position position;
  int minimum;
  int maximum;
  int roster_limit;
};

constexpr PositionLimit kDefaultLimits[] = {
    {nfldata::kQuarterback, 1, 1, 3},  {nfldata::kRunningBack, 2, 2, 4},
    {nfldata::kWideReceiver, 2, 3, 5}, {nfldata::kTightEnd, 0, 1, 2},
    {nfldata::kKicker, 1, 1, 2},       {nfldata::kTeamDefense, 1, 1, 2},
};

}  // namespace

int PlusOne(int value) { return value < std::numeric_limits<int>::max() ? value + 1 : value; }

// With `create` the new matchup is appended, so the returned index equals count(), and the map
// entry makes later calls for the same pair return it. Slot 0 is never a matchup, which lets 0
// mean absent.
int FantasyGameArray::Find(int week, int game_number, bool create) {
  uint64_t key = PairKey(week, game_number);
  if (auto it = index_.find(key); it != index_.end()) return it->second;
  if (!create) return 0;
  FantasyGame game;
  game.week = week;
  game.game_number = game_number;
  games_.push_back(game);
  int index = static_cast<int>(games_.size()) - 1;
  index_.emplace(key, index);
  return index;
}

// Element 0 is kept, zeroed, so indices stay 1-based and count() drops to 0.
void FantasyGameArray::Clear() {
  games_.resize(1);
  games_[0] = FantasyGame();
  index_.clear();
}

// Mixes the player id into the packed (week, franchise) value with shifts and an added constant;
// equal keys always hash alike, and Key's defaulted == separates collisions.
size_t PlayerStartersArray::KeyHash::operator()(const Key& k) const {
  uint64_t h = PairKey(k.week, k.franchise);
  h ^= static_cast<uint32_t>(k.player_id) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return std::hash<uint64_t>()(h);
}

int PlayerStartersArray::Find(int week, int franchise, int player_id) const {
  auto it = by_player_.find(Key{week, franchise, player_id});
  return it == by_player_.end() ? -1 : it->second;
}

// A new entry is registered in both maps: by_player_ for exact lookup and the (week, franchise)
// list in creation order, which SetLineupEntry walks.
int PlayerStartersArray::FindOrAdd(int week, int franchise, int player_id) {
  int found = Find(week, franchise, player_id);
  if (found >= 0) return found;
  PlayerStarter entry;
  entry.week = week;
  entry.franchise = franchise;
  entry.player_id = player_id;
  entries_.push_back(entry);
  int index = static_cast<int>(entries_.size()) - 1;
  by_player_.emplace(Key{week, franchise, player_id}, index);
  by_franchise_week_[PairKey(week, franchise)].push_back(index);
  return index;
}

// An unknown pair returns a shared static empty list, so the query inserts no key into the map.
const std::vector<int>& PlayerStartersArray::OfFranchiseWeek(int week, int franchise) const {
  static const std::vector<int> kNone;
  auto it = by_franchise_week_.find(PairKey(week, franchise));
  return it == by_franchise_week_.end() ? kNone : it->second;
}

void PlayerStartersArray::Clear() {
  entries_.clear();
  by_player_.clear();
  by_franchise_week_.clear();
}

// Assigning a fresh struct zeroes every field not set below, including franchise_count and all
// lineup rules; without `default_lineup` no position is limited.
void ResetLeague(League& league, bool default_lineup, int season) {
  NewFantasyLeague& s = league.settings;
  s = NewFantasyLeague();
  s.league_name = std::to_string(season) + " Fantasy Football League";
  s.rosters_per_player = 1;
  s.player_limit_unit = kLimitPerLeague;
  s.start_week = 1;
  s.weeks_per_season = 14;
  s.first_playoff_week = kFirstPlayoffWeek;
  s.roster_size = 16;
  s.starters_minimum = 8;
  s.starters_maximum = 8;
  if (!default_lineup) return;

  for (const PositionLimit& limit : kDefaultLimits) {
    PositionLineupRule& rule = s.lineup_rules[limit.position];
    rule.limited = true;
    rule.minimum_starters = limit.minimum;
    rule.maximum_starters = limit.maximum;
    rule.roster_limit = limit.roster_limit;
  }
  // LineupPositionOf follows these pointers, so DT and DE share the DL limits and CB and S share
  // the DB limits.
  s.lineup_rules[nfldata::kDefensiveTackle].lineup_group = nfldata::kDefensiveLineman;
  s.lineup_rules[nfldata::kDefensiveEnd].lineup_group = nfldata::kDefensiveLineman;
  s.lineup_rules[nfldata::kCornerback].lineup_group = nfldata::kDefensiveBack;
  s.lineup_rules[nfldata::kSafety].lineup_group = nfldata::kDefensiveBack;
}

// Only -1 and 0 change the stored count; any other valid n just sizes and resets slots. E.g. count
// 12 with -1 gives n = 13 and count 13.
void SetFranchiseCount(League& league, int n) {
  int& count = league.settings.franchise_count;
  if (n == -1) {
    if (count >= kMaxFranchiseNumber) return;
    n = count + 1;
    count = n;
  }
  if (n < 0 || n > kMaxFranchiseNumber) return;
  FantasyTeamsArray& teams = league.teams;
  const size_t first = static_cast<size_t>(n);
  // Slots made here are new already; only the older ones need clearing.
  const size_t old_size = teams.size();
  // Growing to first + 1 makes index n exist; a larger array is left at its size.
  if (old_size <= first) teams.resize(first + 1);
  for (size_t i = first; i < teams.size(); ++i) {
    if (i < old_size) teams[i] = FantasyTeam();
    teams[i].number = static_cast<int>(i);
    teams[i].division = 1;
  }
  if (n == 0) count = 0;
}

void SetLineupEntry(League& league, int week, int franchise, int player_id, bool taxi_squad,
                    bool injured_reserve, bool tiebreaker, int lineup_status) {
  if (week < 1 || week > base::WeeksInSeason(0)) return;
  PlayerStartersArray& starters = league.starters;
  int index = starters.FindOrAdd(week, franchise, player_id);
  int current = starters[index].lineup_status;
  // Only a status that really changes closes the gap: a tiebreaker call
  // keeps the backup where it is, so the others must stay too.
  if (lineup_status == kNonStarter && current >= kFirstBackup && !tiebreaker) {
    // Trace: backups at 2, 3 and 4; the one at 2 becomes a non-starter, so the others drop to 2
    // and 3. Starters (1) and non-starters are never above a backup's status, so they stay.
    for (int other : starters.OfFranchiseWeek(week, franchise)) {
      if (other != index && starters[other].lineup_status > current) {
        --starters[other].lineup_status;
      }
    }
  }
  PlayerStarter& entry = starters[index];
  if (!tiebreaker) entry.lineup_status = lineup_status;
  entry.tiebreaker = tiebreaker;
  entry.injured_reserve = injured_reserve;
  entry.taxi_squad = taxi_squad;
}

void ClearLineups(League& league) { league.starters.Clear(); }

// Linear scan; the first match wins, and slots are 1-based so 0 means absent.
int RosterSlot(const TeamRoster& roster, int player_id) {
  for (size_t i = 0; i < roster.entries.size(); ++i) {
    if (roster.entries[i].player_id == player_id) return static_cast<int>(i) + 1;
  }
  return 0;
}

int RosterSlot(const League& league, int player_id, int franchise) {
  // Bounds the index by the rosters array itself, not by the franchise count.
  if (franchise < 0 || static_cast<size_t>(franchise) >= league.rosters.size()) return 0;
  return RosterSlot(league.rosters[static_cast<size_t>(franchise)], player_id);
}

int FindMatchup(League& league, int week, int game_number, bool create) {
  return league.games.Find(week, game_number, create);
}

void ClearMatchups(League& league) { league.games.Clear(); }

void AddScoreAdjustment(League& league, int target, int week, double points,
                        std::string description) {
  league.adjustments.push_back(ScoreAdjustment{target, week, points, std::move(description)});
}

void ClearScoreAdjustments(League& league) { league.adjustments.clear(); }

LeaguePlayer& AddLeaguePlayer(League& league) { return league.league_players.emplace_back(); }

void ClearLeaguePlayers(League& league) { league.league_players.clear(); }

// E.g. division 3 builds the key "DIV_CONF02 ". The backward scan makes the last matching line
// win; a value of 0 gives conference 1, and a value that does not parse also falls back to
// conference 1.
int ConferenceOfDivision(const League& league, int division) {
  std::string key = "DIV_CONF" + base::ZeroPad(int64_t{division} - 1, 2) + " ";
  const auto& lines = league.division_conferences;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (!base::StartsWith(*it, key)) continue;
    std::optional<int32_t> value =
        base::ParseInt(base::Trim(std::string_view(*it).substr(key.size())));
    return PlusOne(value.value_or(0));
  }
  return 1;
}

namespace {

// An out-of-range franchise reads as division 0, so under a per-division limit two such franchises
// compare equal.
int DivisionOf(const League& league, int franchise) {
  if (franchise < 0 || static_cast<size_t>(franchise) >= league.teams.size()) return 0;
  return league.teams[static_cast<size_t>(franchise)].division;
}

}  // namespace

bool SameLimitUnit(const League& league, int franchise_a, int franchise_b) {
  int a = DivisionOf(league, franchise_a);
  int b = DivisionOf(league, franchise_b);
  switch (league.settings.player_limit_unit) {
    case kLimitPerLeague:
      return true;
    case kLimitPerConference:
      return ConferenceOfDivision(league, a) == ConferenceOfDivision(league, b);
    case kLimitPerDivision:
      return a == b;
    default:
      return false;
  }
}

// Codes outside 1..kLastPosition return unchanged without touching the rules array. Only one group
// step is followed; e.g. after the default reset kSafety yields kDefensiveBack.
int LineupPositionOf(const NewFantasyLeague& settings, int position) {
  if (position < 1 || position > nfldata::kLastPosition) return position;
  int group = settings.lineup_rules[static_cast<size_t>(position)].lineup_group;
  return group != 0 ? group : position;
}

}  // namespace scrimlet::league
