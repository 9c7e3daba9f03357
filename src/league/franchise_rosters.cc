#include "league/franchise_rosters.h"

#include <algorithm>
#include <vector>

#include "base/calendar.h"
#include "nfldata/positions.h"

namespace scrimlet::league {

namespace {

// Ids whose league values the roster builder owns.
constexpr int kFirstLeagueValueId = 250;

}  // namespace

void PlayerTableRosterPlayers::ApplyStatus(base::DateTime moment) {
  if (apply_status_) apply_status_(moment);
}

void PlayerTableRosterPlayers::ClearLeagueValues() {
  for (int id = kFirstLeagueValueId; id <= nfldata::kMaxPlayerId; ++id) {
    nfldata::ProPlayer& player = players_[id];
    player.season_points = 0;
    player.league_values.fill(0);
  }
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

}  // namespace

void BuildFranchiseRosters(League& league, RosterPlayers& players, int franchise,
                           base::DateTime moment, const RosterView& view) {
  players.ApplyStatus(moment);

  const NewFantasyLeague& settings = league.settings;
  int count = std::max(settings.franchise_count, 0);
  if (franchise < 0 || franchise > count) return;
  TeamRostersArray& rosters = league.rosters;
  if (franchise == 0) {
    rosters.assign(static_cast<size_t>(count) + 1, TeamRoster());
    players.ClearLeagueValues();
  } else {
    if (rosters.size() < static_cast<size_t>(count) + 1)
      rosters.resize(static_cast<size_t>(count) + 1);
    rosters[static_cast<size_t>(franchise)] = TeamRoster();
  }

  const base::SeasonCalendar& calendar = base::SeasonCalendar::Get();
  base::SeasonWeek sw = calendar.WeekOfDate(moment);
  int season = sw.season;
  int week = sw.week;
  if (moment < calendar.OpeningReference(season) - 6) --season;
  if (settings.league_loaded && week == 0) week = 1;

  // The entries of the week, of every franchise 0..N or of the one asked
  // for, in the order they were made.
  std::vector<int> concerned;
  if (franchise != 0) {
    concerned = league.starters.OfFranchiseWeek(week, franchise);
  } else {
    for (int i = 0; i < league.starters.size(); ++i) {
      const PlayerStarter& e = league.starters[i];
      if (e.week == week && e.franchise >= 0 && e.franchise <= count) concerned.push_back(i);
    }
  }

  if (settings.league_loaded) {
    for (int i : concerned) {
      const PlayerStarter& e = league.starters[i];
      RosterEntry& entry = PlaceOnRoster(rosters[static_cast<size_t>(e.franchise)], e.player_id);
      entry.present = true;
      entry.injured_reserve = e.injured_reserve;
      entry.taxi_squad = e.taxi_squad;
      entry.tiebreaker = e.tiebreaker;
    }
  }
  int first = franchise == 0 ? 0 : franchise;
  int last = franchise == 0 ? count : franchise;
  for (int f = first; f <= last; ++f) RemoveAbsent(rosters[static_cast<size_t>(f)]);

  for (int i : concerned) {
    const PlayerStarter& e = league.starters[i];
    TeamRoster& roster = rosters[static_cast<size_t>(e.franchise)];
    int slot = RosterSlot(roster, e.player_id);
    if (slot == 0) continue;
    RosterEntry& entry = roster.entries[static_cast<size_t>(slot - 1)];
    entry.lineup_status = e.lineup_status;
    entry.tiebreaker = e.tiebreaker;
  }

  for (int f = first; f <= last; ++f) SortRoster(rosters[static_cast<size_t>(f)], players);

  bool hide = settings.league_loaded && settings.hide_starters && season == view.season &&
              week == view.selected_week && !view.selected_week_has_games;
  if (!hide) return;
  for (int f = first; f <= last; ++f) {
    TeamRoster& roster = rosters[static_cast<size_t>(f)];
    if (settings.times_player_can_start > 0) {
      roster.entries.clear();
    } else {
      for (RosterEntry& entry : roster.entries) entry.lineup_status = kNonStarter;
    }
  }
}

}  // namespace scrimlet::league
