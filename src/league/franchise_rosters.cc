#include "league/franchise_rosters.h"

#include <algorithm>
#include <vector>

#include "base/calendar.h"
#include "nfldata/positions.h"

namespace scrimlet::league {

void PlayerTableRosterPlayers::ApplyStatus(base::DateTime moment) {
  if (apply_status_) apply_status_(moment);
}

void PlayerTableRosterPlayers::ClearLeagueValues() {
  // A cleared record holds no values.
  players_.ForEachUsed(nfldata::kFirstPlayerId, [](int, nfldata::ProPlayer& player) {
    player.season_points = 0;
    player.league_values.fill(0);
  });
}

int PlayerTableRosterPlayers::DisplayOrder(int player_id) const {
  return nfldata::PositionOf(players_[player_id].lineup_position).display_order;
}

const std::string& PlayerTableRosterPlayers::Name(int player_id) const {
  return players_[player_id].name;
}

namespace {

void SortRoster(TeamRoster& roster, const RosterPlayers& players) {
  struct Keyed {
    int order;
    const std::string* name;
    RosterEntry entry;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(roster.entries.size());
  for (const RosterEntry& e : roster.entries) {
    keyed.push_back(Keyed{players.DisplayOrder(e.player_id), &players.Name(e.player_id), e});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.order != b.order) return a.order < b.order;
    return *a.name < *b.name;
  });
  for (size_t i = 0; i < keyed.size(); ++i) roster.entries[i] = keyed[i].entry;
}

// Adds the player (or finds him) and returns his entry; a full roster
// gives up its last entry to him.
RosterEntry& PlaceOnRoster(TeamRoster& roster, int player_id) {
  int slot = RosterSlot(roster, player_id);
  if (slot > 0) return roster.entries[static_cast<size_t>(slot - 1)];
  if (roster.count() < kRosterCapacity) {
    roster.entries.emplace_back();
  } else {
    roster.entries.back() = RosterEntry();
  }
  roster.entries.back().player_id = player_id;
  return roster.entries.back();
}

void RemoveAbsent(TeamRoster& roster) {
  std::vector<RosterEntry>& entries = roster.entries;
  for (size_t i = 0; i < entries.size();) {
    if (entries[i].present) {
      ++i;
      continue;
    }
    entries[i] = entries.back();
    entries.pop_back();
  }
}

// Empties the roster of `franchise`, or with 0 makes N + 1 empty rosters
// and clears the players' league values.
void ResetRosters(League& league, RosterPlayers& players, int franchise, int count) {
  TeamRostersArray& rosters = league.rosters;
  if (franchise == 0) {
    rosters.assign(static_cast<size_t>(count) + 1, TeamRoster());
    players.ClearLeagueValues();
    return;
  }
  if (rosters.size() < static_cast<size_t>(count) + 1) {
    rosters.resize(static_cast<size_t>(count) + 1);
  }
  rosters[static_cast<size_t>(franchise)] = TeamRoster();
}

// The season and week whose lineups a roster of `moment` shows: a moment
// in the days before the season's opening counts to the season before; a
// loaded league shows week 1 for the weeks before the season.
base::SeasonWeek RosterWeekOf(base::DateTime moment, const NewFantasyLeague& settings) {
  const base::SeasonCalendar& calendar = base::SeasonCalendar::Get();
  base::SeasonWeek at = calendar.WeekOfDate(moment);
  if (moment < calendar.OpeningReference(at.season) - 6) --at.season;
  if (settings.league_loaded && at.week == 0) at.week = 1;
  return at;
}

// The lineup entries of the week, of every franchise 0..N or of the one
// asked for, in the order they were made.
std::vector<int> EntriesOfWeek(const League& league, int franchise, int week, int count) {
  if (franchise != 0) return league.starters.OfFranchiseWeek(week, franchise);
  std::vector<int> concerned;
  for (int i = 0; i < league.starters.size(); ++i) {
    const PlayerStarter& e = league.starters[i];
    if (e.week == week && e.franchise >= 0 && e.franchise <= count) concerned.push_back(i);
  }
  return concerned;
}

// Puts the player of every entry on his franchise's roster, present, with
// his reserve, taxi and tiebreaker flags.
void PlaceEntries(League& league, const std::vector<int>& concerned) {
  for (int i : concerned) {
    const PlayerStarter& e = league.starters[i];
    RosterEntry& entry =
        PlaceOnRoster(league.rosters[static_cast<size_t>(e.franchise)], e.player_id);
    entry.present = true;
    entry.injured_reserve = e.injured_reserve;
    entry.taxi_squad = e.taxi_squad;
    entry.tiebreaker = e.tiebreaker;
  }
}

// Gives every rostered player his entry's lineup status and tiebreaker
// flag.
void SetLineupStatus(League& league, const std::vector<int>& concerned) {
  for (int i : concerned) {
    const PlayerStarter& e = league.starters[i];
    TeamRoster& roster = league.rosters[static_cast<size_t>(e.franchise)];
    const int slot = RosterSlot(roster, e.player_id);
    if (slot == 0) continue;
    RosterEntry& entry = roster.entries[static_cast<size_t>(slot - 1)];
    entry.lineup_status = e.lineup_status;
    entry.tiebreaker = e.tiebreaker;
  }
}

// A league that hides starters shows none for the selected week of the
// program's season until a game of that week has statistics.
bool HidesStarters(const NewFantasyLeague& settings, const base::SeasonWeek& at,
                   const RosterView& view) {
  return settings.league_loaded && settings.hide_starters && at.season == view.season &&
         at.week == view.selected_week && !view.selected_week_has_games;
}

// Empties the rosters when the league limits how often a player can
// start, else benches everyone.
void HideStarters(const NewFantasyLeague& settings, TeamRoster& roster) {
  if (settings.times_player_can_start > 0) {
    roster.entries.clear();
    return;
  }
  for (RosterEntry& entry : roster.entries) entry.lineup_status = kNonStarter;
}

}  // namespace

void BuildFranchiseRosters(League& league, RosterPlayers& players, int franchise,
                           base::DateTime moment, const RosterView& view) {
  players.ApplyStatus(moment);

  const NewFantasyLeague& settings = league.settings;
  const int count = std::max(settings.franchise_count, 0);
  if (franchise < 0 || franchise > count) return;
  ResetRosters(league, players, franchise, count);

  const base::SeasonWeek at = RosterWeekOf(moment, settings);
  const std::vector<int> concerned = EntriesOfWeek(league, franchise, at.week, count);
  const int first = franchise == 0 ? 0 : franchise;
  const int last = franchise == 0 ? count : franchise;
  TeamRostersArray& rosters = league.rosters;
  if (settings.league_loaded) PlaceEntries(league, concerned);
  for (int f = first; f <= last; ++f) RemoveAbsent(rosters[static_cast<size_t>(f)]);
  SetLineupStatus(league, concerned);
  for (int f = first; f <= last; ++f) SortRoster(rosters[static_cast<size_t>(f)], players);

  if (!HidesStarters(settings, at, view)) return;
  for (int f = first; f <= last; ++f) HideStarters(settings, rosters[static_cast<size_t>(f)]);
}

}  // namespace scrimlet::league
