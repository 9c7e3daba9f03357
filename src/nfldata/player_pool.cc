#include "nfldata/player_pool.h"

#include <algorithm>
#include <vector>

#include "base/calendar.h"
#include "base/seasons.h"
#include "nfldata/player_database.h"

namespace scrimlet::nfldata {

namespace {

constexpr int kLastLeagueIdCleared = 898;
constexpr int kExcludedSeason = 9999;
constexpr int16_t kLeaguePlayerRookieSeason = 1988;

bool IsPlayerId(int id) { return id >= 1 && id <= kMaxPlayerId; }

bool IsLeagueId(int id) { return id >= kFirstLeaguePlayerId && id <= kLastLeaguePlayerId; }

// A team number outside the table is an unknown code and counts as none.
uint8_t KnownTeamOrNone(uint8_t team) { return team <= kMaxTeams ? team : 0; }

const PositionRule& RuleOf(const PoolRules& rules, int position) {
  static const PositionRule kNone;
  if (position < 1 || position > kLastPosition) return kNone;
  return rules.positions[static_cast<size_t>(position)];
}

bool UsedByLeague(const PoolRules& rules, int position) {
  const PositionRule& rule = RuleOf(rules, position);
  return rule.limited || rule.team_position;
}

// Whether the league rosters the team-level entries of a position: always
// for the positions that are teams by nature once the league uses them;
// for individual positions only when the league scores them as a team.
bool UsesTeamGroup(const PoolRules& rules, int position) {
  if (IsTeamPosition(position)) return UsedByLeague(rules, position);
  return RuleOf(rules, position).team_position;
}

// The positions whose team-level entries the pool can hold, in the order
// they are added.
constexpr Position kTeamGroups[] = {kTeamUnit,         kTeamDefense, kSpecialTeams, kTeamOffense,
                                    kQuarterback,      kKicker,      kPunter,       kTightEnd,
                                    kDefensiveLineman, kLinebacker,  kDefensiveBack};

class PoolMembers {
 public:
  explicit PoolMembers(const std::vector<int>& pool) : member_(kPlayerTableSize, false) {
    for (int id : pool) {
      if (PlayerTable::ValidId(id)) member_[static_cast<size_t>(id)] = true;
    }
  }
  bool Has(int id) const { return member_[static_cast<size_t>(id)]; }
  void Add(int id) { member_[static_cast<size_t>(id)] = true; }

 private:
  std::vector<bool> member_;
};

void ApplyLeaguePlayers(NflData& data, const PoolRules& rules) {
  PoolMembers members(data.player_pool);
  for (const LeaguePlayer& lp : rules.league_players) {
    if (!IsPlayerId(lp.id)) continue;
    ProPlayer& p = data.players[lp.id];
    p.position = lp.position;
    p.scoring_position = lp.position;
    p.league_defined = true;
    p.lineup_position = static_cast<uint8_t>(LineupAlias(rules, lp.position));
    if (IsLeagueId(lp.id)) p.nfl_team = lp.nfl_team;
    if (!members.Has(lp.id) && data.player_pool.size() < kMaxPoolSize) {
      data.player_pool.push_back(lp.id);
      members.Add(lp.id);
      data.pool_sort = PoolSortKind::kUnsorted;
    }
  }
}

unsigned char Upper(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 32) : u;
}

// Case-insensitive, as people read names.
int CompareNames(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char ca = Upper(a[i]);
    const unsigned char cb = Upper(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// The week of a status date, and the start of its season.
struct StatusWeek {
  base::DateTime start = 0;
  base::DateTime end = 0;
  base::DateTime season_start = 0;
};

// The season calendar's week that holds `date`.
StatusWeek StatusWeekOf(base::DateTime date) {
  const base::SeasonCalendar& calendar = base::SeasonCalendar::Get();
  const base::SeasonWeek at = calendar.WeekOfDate(date);
  return StatusWeek{calendar.WeekStart(at.season, at.week), calendar.WeekEnd(at.season, at.week),
                    calendar.SeasonStart(at.season)};
}

// No team (league-defined players aside), healthy and without an injury
// text: what a player is before the transactions and injuries say more.
void ClearPlayerStatus(PlayerTable& players) {
  // A cleared record is so already.
  players.ForEachUsed(kFirstPlayerId, [](int id, ProPlayer& p) {
    if (!IsLeagueId(id)) p.nfl_team = 0;
    p.injury_status = kHealthy;
    p.injury_text.clear();
  });
}

// Applies a move (signing, release, trade, reserve) to the player's team
// and reserve status. Reserve moves before the season do not count.
void ApplyMove(const NflTransaction& t, bool in_season, ProPlayer& p) {
  switch (t.type) {
    case kSigned:
    case kClaimed:
      p.nfl_team = KnownTeamOrNone(t.team);
      p.injury_status = kHealthy;
      break;
    case kReleased:
    case kWaived:
      p.nfl_team = 0;
      break;
    case kPlacedOnInjuredReserve:
      if (in_season) p.injury_status = kInjuredReserve;
      break;
    case kActivatedFromInjuredReserve:
      if (in_season) p.injury_status = kHealthy;
      break;
    case kTraded:
    case kAssigned:
      p.nfl_team = KnownTeamOrNone(t.team);
      break;
    default:
      break;
  }
}

// Applies a transaction made by `date`; of the later ones only a move to
// injured reserve within the status week counts.
void ApplyTransaction(const NflTransaction& t, base::DateTime date, const StatusWeek& week,
                      PlayerTable& players) {
  if (!IsPlayerId(t.player_id)) return;
  ProPlayer& p = players[t.player_id];
  const bool in_season = t.date >= week.season_start;
  if (t.date <= date) {
    ApplyMove(t, in_season, p);
  } else if (t.type == kPlacedOnInjuredReserve && t.date <= week.end && in_season) {
    // Placed on reserve later in the same week: out for the whole week.
    p.injury_status = kInjuredReserve;
  }
}

// The injury reports of the status week, except for players on reserve;
// a status code outside the known ones counts as healthy.
void ApplyInjuries(const std::vector<InjuryRecord>& injuries, const StatusWeek& week,
                   PlayerTable& players) {
  for (const InjuryRecord& injury : injuries) {
    if (!IsPlayerId(injury.player_id)) continue;
    if (injury.date < week.start || injury.date > week.end) continue;
    ProPlayer& p = players[injury.player_id];
    if (p.injury_status == kInjuredReserve) continue;
    p.injury_status = injury.status <= kInjuredReserve ? injury.status : uint8_t{kHealthy};
    p.injury_text = injury.text;
  }
}

// Sets each position's flags and the no-lineup-limits flag from the rules.
void SetPositionFlags(NflData& data, const PoolRules& rules) {
  bool any_limit = false;
  data.position_flags = {};
  for (int p = 1; p <= kLastPosition; ++p) {
    const PositionRule& rule = rules.positions[static_cast<size_t>(p)];
    PositionFlags& flags = data.position_flags[static_cast<size_t>(p)];
    flags.used_by_league = rule.limited || rule.team_position;
    flags.starter_position = (rule.limited && rule.lineup_group == 0) || rule.team_position;
    any_limit = any_limit || rule.limited || rule.team_position;
  }
  data.no_lineup_limits = !any_limit;
}

// Adds the team-level entries of every group the league rosters (every
// group with `all_positions`), team by team.
void AddTeamEntries(const PoolRules& rules, bool all_positions, std::vector<int>& pool) {
  const int teams = base::TeamsInSeason(0);
  for (Position group : kTeamGroups) {
    if (!all_positions && !UsesTeamGroup(rules, group)) continue;
    const int base_id = PositionOf(group).team_base;
    for (int team = 1; team <= teams; ++team) pool.push_back(base_id + team);
  }
}

// Adds the named individual players who play this season or played last
// season, at a position the league uses (any with `all_positions`).
void AddIndividualPlayers(const PlayerTable& players, const PoolRules& rules, bool all_positions,
                          std::vector<int>& pool) {
  const int season = base::kCurrentSeason;
  // A cleared record has no name.
  players.ForEachUsed(kFirstIndividualId, [&](int id, const ProPlayer& p) {
    const bool active =
        p.last_season == 0 || (p.last_season >= season - 1 && p.last_season != kExcludedSeason);
    const bool started = p.rookie_season == 0 || p.rookie_season <= season;
    // The database position decides: a position left over from another
    // league's adjustments must not.
    const bool position = all_positions || UsedByLeague(rules, p.database_position);
    if (active && started && position && !p.name.empty()) pool.push_back(id);
  });
}

// Clears the league-defined records, writes the league's own players
// into them and adds them to the pool; a full pool gives up its last
// entry to each.
void AddLeagueDefinedPlayers(const PoolRules& rules, PlayerTable& players, std::vector<int>& pool) {
  for (int id = kFirstLeaguePlayerId; id <= kLastLeagueIdCleared; ++id) players[id].id = 0;
  PoolMembers members(pool);
  for (const LeaguePlayer& lp : rules.league_players) {
    if (!IsLeagueId(lp.id)) continue;
    ProPlayer& p = players[lp.id];
    p.id = static_cast<int16_t>(lp.id);
    p.name = lp.name.substr(0, kPlayerNameCapacity);
    p.nfl_team = lp.nfl_team;
    p.second_team = lp.nfl_team;
    p.database_position = lp.position;
    p.scoring_position = lp.position;
    p.rookie_season = kLeaguePlayerRookieSeason;
    if (members.Has(lp.id)) continue;  // listed twice by the league
    if (pool.size() >= kMaxPoolSize) {
      pool.back() = lp.id;
    } else {
      pool.push_back(lp.id);
    }
    members.Add(lp.id);
  }
}

// Every player's positions back to the database's, his lineup position
// (ids from the league-defined ones up) through the league's alias.
void ResetPositions(const PoolRules& rules, PlayerTable& players) {
  // A cleared record has position 0 throughout, which no alias changes.
  players.ForEachUsed(kFirstPlayerId, [&rules](int id, ProPlayer& p) {
    p.position = p.database_position;
    p.scoring_position = p.database_position;
    p.league_defined = false;
    p.lineup_position = p.position;
    if (id >= kFirstLeaguePlayerId) {
      p.lineup_position = static_cast<uint8_t>(LineupAlias(rules, p.position));
    }
  });
}

}  // namespace

int LineupAlias(const PoolRules& rules, int position) {
  const int group = RuleOf(rules, position).lineup_group;
  return group >= 1 && group <= kLastPosition ? group : position;
}

void ApplyPlayerStatus(NflData& data, const PoolRules& rules, bool force, base::DateTime date,
                       base::DateTime now) {
  if (date == 0) date = now;
  if (!force && data.last_status_date && *data.last_status_date == date) return;
  const StatusWeek week = StatusWeekOf(date);
  ClearPlayerStatus(data.players);
  for (const NflTransaction& transaction : data.transactions) {
    ApplyTransaction(transaction, date, week, data.players);
  }
  ApplyLeaguePlayers(data, rules);
  ApplyInjuries(data.injuries, week, data.players);
  data.last_status_date = date;
}

void BuildPlayerPool(NflData& data, const PoolRules& rules, bool all_positions) {
  data.player_pool.clear();
  data.pool_sort = PoolSortKind::kUnsorted;
  SetPositionFlags(data, rules);
  AddTeamEntries(rules, all_positions, data.player_pool);
  AddIndividualPlayers(data.players, rules, all_positions, data.player_pool);
  AddLeagueDefinedPlayers(rules, data.players, data.player_pool);
  ResetPositions(rules, data.players);
  ApplyLeaguePlayers(data, rules);
}

void SortPlayerPool(NflData& data, PoolSortKind kind, bool ascending, bool force) {
  if (kind == PoolSortKind::kUnsorted) return;
  if (!force && data.pool_sort == kind && data.pool_sort_ascending == ascending) return;
  const PlayerTable& players = data.players;
  auto by_name = [&players](int a, int b) {
    const int c = CompareNames(players[a].name, players[b].name);
    return c != 0 ? c < 0 : a < b;
  };
  if (kind == PoolSortKind::kName) {
    std::sort(data.player_pool.begin(), data.player_pool.end(), by_name);
  } else {
    std::sort(data.player_pool.begin(), data.player_pool.end(), [&](int a, int b) {
      const int oa = PositionOf(players[a].position).display_order;
      const int ob = PositionOf(players[b].position).display_order;
      return oa != ob ? oa < ob : by_name(a, b);
    });
  }
  if (!ascending) std::reverse(data.player_pool.begin(), data.player_pool.end());
  data.pool_sort = kind;
  data.pool_sort_ascending = ascending;
}

void BuildNflTeamRosters(NflData& data, const PoolRules& rules, int team, base::DateTime date,
                         base::DateTime now) {
  if (team < 1 || team > kMaxTeams) return;
  NflTeamRoster& roster = data.team_rosters[static_cast<size_t>(team)];
  roster.player_ids.clear();
  ApplyPlayerStatus(data, rules, false, date, now);
  SortPlayerPool(data, PoolSortKind::kPosition, true, false);
  for (int id : data.player_pool) {
    const ProPlayer& p = data.players[id];
    if (p.nfl_team != team || !UsedByLeague(rules, p.position)) continue;
    // The list holds 80; the positions listed last (offensive linemen)
    // are the ones left out.
    if (roster.player_ids.size() >= NflTeamRoster::kCapacity) break;
    roster.player_ids.push_back(id);
  }
}

int RosterSlot(const NflTeamRoster& roster, int player_id) {
  for (size_t i = 0; i < roster.player_ids.size(); ++i) {
    if (roster.player_ids[i] == player_id) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace scrimlet::nfldata
