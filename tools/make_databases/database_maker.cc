/*
 * Generates a season of fictional league databases from a schedule and name lists, the same for
 * the same seed. Maker::Make runs fixed stages in order: coaches, team entries, per-team rosters
 * with depth charts, retired players, preseason signings, then week-by-week claims, releases,
 * trades, activations and injuries through week 18, and finally the contents of the update files.
 * Maker's status_ map carries each player's team, injury and reserve state from week to week,
 * while roster_ holds the current member ids of each team. WriteDatabaseSet encodes the nine files
 * under database or update headers, and MakeDatabases reads the inputs, makes the set and writes
 * it.
 */
#include "make_databases/database_maker.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>

#include "base/calendar.h"
#include "base/date_time.h"
#include "base/files.h"
#include "base/seasons.h"
#include "base/text.h"
#include "make_databases/schedule_csv.h"
#include "nfldata/database_file.h"
#include "nfldata/player_database.h"
#include "nfldata/positions.h"
#include "nfldata/teams.h"
#include "simulation/split_mix.h"

#ifndef SCRIMLET_DATA_DIR
#define SCRIMLET_DATA_DIR "data"
#endif
#ifndef SCRIMLET_INSTALLED_DATA_DIR
// Relative to the program file's folder; DefaultDataFolder resolves it.
#define SCRIMLET_INSTALLED_DATA_DIR "../share/scrimlet/data"
#endif

namespace scrimlet::maker {

namespace {

using nfldata::DepthChartRecord;
using nfldata::InjuryRecord;
using nfldata::NflTransaction;
using nfldata::Position;
using nfldata::ProPlayer;

constexpr int kSeason = base::kCurrentSeason;
constexpr int kTeams = nfldata::kMaxTeams;
// No events are generated after this week, and a placement on injured reserve lasts until it.
constexpr int kLastRegularWeek = 18;

using Rng = simulation::SplitMix64;

struct JerseyRange {
  int low;
  int high;
};

// `count` players per team at `position`; PickFrom draws a jersey from `usual` 70% of the time,
// otherwise from `other`. The counts add up to 46 players per team.
struct RosterTemplate {
  Position position;
  int count;
  JerseyRange usual;
  JerseyRange other;
};

// A team's players by position, with the jersey numbers each wears.
constexpr RosterTemplate kRoster[] = {
    {nfldata::kQuarterback, 3, {1, 19}, {1, 19}},
    {nfldata::kRunningBack, 4, {20, 39}, {21, 49}},
    {nfldata::kFullback, 1, {40, 49}, {30, 49}},
    {nfldata::kWideReceiver, 6, {10, 19}, {80, 89}},
    {nfldata::kTightEnd, 3, {80, 89}, {40, 49}},
    {nfldata::kCenter, 2, {50, 79}, {50, 79}},
    {nfldata::kGuard, 3, {60, 79}, {50, 79}},
    {nfldata::kTackle, 4, {70, 79}, {60, 79}},
    {nfldata::kDefensiveEnd, 4, {90, 99}, {50, 59}},
    {nfldata::kDefensiveTackle, 3, {90, 99}, {70, 79}},
    {nfldata::kLinebacker, 5, {50, 59}, {40, 49}},
    {nfldata::kCornerback, 4, {20, 39}, {1, 19}},
    {nfldata::kSafety, 2, {20, 49}, {20, 49}},
    {nfldata::kKicker, 1, {1, 19}, {1, 19}},
    {nfldata::kPunter, 1, {1, 19}, {1, 19}},
};

// Positions whose players change teams in the generated trades.
bool Tradeable(int position) {
  return position == nfldata::kRunningBack || position == nfldata::kWideReceiver ||
         position == nfldata::kTightEnd || position == nfldata::kLinebacker ||
         position == nfldata::kCornerback || position == nfldata::kDefensiveEnd;
}

// Truncated to kInjuryTextCapacity when an InjuryRecord is built.
const std::vector<std::string> kInjuryParts = {
    "Knee",  "Ankle",   "Hamstring", "Concussion", "Shoulder", "Groin",      "Back",
    "Foot",  "Illness", "Hip",       "Calf",       "Wrist",    "Quadriceps", "Toe",
    "Elbow", "Ribs",    "Neck",      "Hand",       "Thumb",    "Chest",
};

base::DateTime At(base::DateTime day, int days_later, int hour) {
  // Adds whole days plus hour / 24 as a fraction of a day: At(start, 2, 12) is noon two days after
  // start.
  return day + days_later + hour / 24.0;
}

class Maker {
 public:
  Maker(const std::vector<nfldata::ScheduleGame>& schedule, const NameLists& names, uint64_t seed)
      : names_(names), rng_(seed) {
    set_.schedule = schedule;
    // Empty lists get one fallback entry so rng_.Pick always has a name to choose.
    if (names_.first.empty()) names_.first.push_back("Alex");
    if (names_.last.empty()) names_.last.push_back("Smith");
  }

  DatabaseSet Make() {
    // Order matters: coaches and team entries take fixed ids before rostered players take
    // next_id_, and SignEveryone must see every rostered player before PlayWeek starts moving
    // them.
    AddCoaches();
    AddTeamEntries();
    for (int team = 1; team <= kTeams; ++team) AddTeamPlayers(team);
    AddRetiredPlayers();
    SignEveryone();
    for (int week = 1; week <= kLastRegularWeek; ++week) PlayWeek(week);
    AddUpdates();
    return std::move(set_);
  }

 private:
  struct PlayerState {
    int team = 0;
    // injury holds the status code of the current injury; activate_week 0 means no planned return
    // from reserve.
    int injured_until = 0;  // last week of the current injury; 0 healthy
    uint8_t injury = 0;
    std::string part;
    bool reserve = false;
    int activate_week = 0;
  };

  std::string UniqueName() {
    std::string name;
    // Up to 50 draws for an unused "Last,First" name truncated to kPlayerNameCapacity; after 50
    // collisions the last draw is returned even though it repeats a name.
    for (int attempt = 0; attempt < 50; ++attempt) {
      name = rng_.Pick(names_.last) + "," + rng_.Pick(names_.first);
      name = name.substr(0, nfldata::kPlayerNameCapacity);
      if (used_names_.insert(name).second) break;
    }
    return name;
  }

  static uint8_t PickFrom(Rng& rng, std::set<int>& used, const RosterTemplate& slot) {
    // After 30 random draws the first free number from 1 to 99 is taken; with at most 46 players
    // per team that scan always finds one before the 0 fallback.
    for (int attempt = 0; attempt < 30; ++attempt) {
      const JerseyRange r = rng.Percent(70) ? slot.usual : slot.other;
      const int n = rng.Between(r.low, r.high);
      if (used.insert(n).second) return static_cast<uint8_t>(n);
    }
    for (int n = 1; n <= 99; ++n) {
      if (used.insert(n).second) return static_cast<uint8_t>(n);
    }
    return 0;
  }

  ProPlayer& NewPlayer(int id, const std::string& name, int position, int team) {
    ProPlayer p;
    p.id = static_cast<int16_t>(id);
    p.name = name;
    p.position = static_cast<uint8_t>(position);
    p.database_position = p.position;
    p.nfl_team = static_cast<uint8_t>(team);
    // positions_ lets PickMovablePlayer look up positions by id; the returned reference points
    // into set_.players and is only valid until the next push_back.
    positions_[id] = position;
    set_.players.push_back(std::move(p));
    return set_.players.back();
  }

  void AddCoaches() {
    for (int team = 1; team <= kTeams; ++team) {
      // Coaches take the ids 1 to kTeams, the same as their team numbers.
      NewPlayer(team, UniqueName(), nfldata::kHeadCoach, team);
    }
  }

  void AddTeamEntries() {
    for (const nfldata::PositionInfo& info : nfldata::PositionTable()) {
      // Positions with a nonzero team_base get one entry per team at id team_base + team, named by
      // nickname plus position name.
      if (info.team_base == 0) continue;
      for (int team = 1; team <= kTeams; ++team) {
        const std::string name = nfldata::ProTeam(team).nickname + " " + info.name;
        NewPlayer(info.team_base + team, name.substr(0, nfldata::kPlayerNameCapacity), info.id,
                  team);
      }
    }
  }

  int Experience() {
    // 18% are rookies; otherwise the smaller of two draws from 1 to 12, which favours few years:
    // 12 needs both draws to be 12.
    if (rng_.Percent(18)) return 0;
    return std::min(rng_.Between(1, 12), rng_.Between(1, 12));
  }

  void AddTeamPlayers(int team) {
    std::set<int> jerseys;
    int depth_position = -1;
    int depth = 0;
    for (const RosterTemplate& slot : kRoster) {
      for (int k = 0; k < slot.count; ++k) {
        const int id = next_id_++;
        ProPlayer& p = NewPlayer(id, UniqueName(), slot.position, team);
        p.jersey = PickFrom(rng_, jerseys, slot);
        p.rookie_season = static_cast<int16_t>(kSeason - Experience());
        p.last_season = static_cast<int16_t>(kSeason);
        status_[id].team = team;
        roster_[team].push_back(id);

        // Depth resets to 1 whenever the position changes; kRoster lists each position once, so a
        // slot's players get 1, 2, 3 in order, for example the four running backs 1 to 4.
        depth = slot.position == depth_position ? depth + 1 : 1;
        depth_position = slot.position;
        DepthChartRecord record;
        record.value = id;
        record.byte_value = static_cast<uint8_t>(team);
        record.text = nfldata::PositionOf(slot.position).abbreviation;
        record.value2 = static_cast<int16_t>(depth);
        record.value3 = static_cast<int16_t>(kSeason);
        set_.depth_chart.push_back(std::move(record));
      }
    }
  }

  // Players who no longer play: in the database, out of the pool.
  void AddRetiredPlayers() {
    // One retired player per two teams; team 0 means SignEveryone skips them and they get no
    // status_ or roster_ entry.
    for (int team = 1; team <= kTeams; team += 2) {
      ProPlayer& p = NewPlayer(next_id_++, UniqueName(), kRoster[rng_.Below(15)].position, 0);
      p.rookie_season = static_cast<int16_t>(rng_.Between(2010, 2016));
      p.last_season = static_cast<int16_t>(rng_.Between(2021, 2023));
      p.jersey = static_cast<uint8_t>(rng_.Between(1, 99));
    }
  }

  void AddTransaction(int id, uint8_t type, base::DateTime date, int team,
                      std::vector<NflTransaction>& list) {
    NflTransaction t;
    t.player_id = static_cast<int16_t>(id);
    t.type = type;
    t.date = date;
    t.team = static_cast<uint8_t>(team);
    list.push_back(t);
  }

  void SignEveryone() {
    const base::DateTime signing = base::EncodeDateTime(kSeason, 8, 26, 16, 0);
    for (const ProPlayer& p : set_.players) {
      // Every player with a team, coaches and team entries included, gets one signing at the same
      // preseason moment.
      if (p.nfl_team == 0) continue;
      AddTransaction(p.id, nfldata::kSigned, signing, p.nfl_team, set_.transactions);
    }
  }

  // A healthy player of the team who is not alone at his position.
  int PickMovablePlayer(int team, bool tradeable_only) {
    std::vector<int> candidates;
    std::map<int, int> per_position;
    // Position counts include injured players, but only healthy, non-reserve players can be
    // picked; a position with one player never yields a candidate, and 0 means none qualified.
    for (int id : roster_[team]) ++per_position[positions_.at(id)];
    for (int id : roster_[team]) {
      const PlayerState& s = status_[id];
      if (s.injured_until != 0 || s.reserve) continue;
      if (per_position[positions_.at(id)] < 2) continue;
      if (tradeable_only && !Tradeable(positions_.at(id))) continue;
      candidates.push_back(id);
    }
    if (candidates.empty()) return 0;
    return rng_.Pick(candidates);
  }

  void Leave(int id) {
    auto& list = roster_[status_[id].team];
    // Removes the id from his current team's roster and leaves him with team 0.
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
    status_[id].team = 0;
  }

  void Join(int id, int team) {
    status_[id].team = team;
    roster_[team].push_back(id);
  }

  int OtherTeam(int team) {
    // Draws from 1 to kTeams - 1 and shifts draws at or above `team` up by one, a uniform choice
    // among the other teams: for team 5, a draw of 5 becomes 6, and `team` is never returned.
    int other = rng_.Between(1, kTeams - 1);
    return other >= team ? other + 1 : other;
  }

  InjuryRecord Injury(int id, base::DateTime date, uint8_t status, const std::string& text) {
    InjuryRecord r;
    r.player_id = static_cast<int16_t>(id);
    r.date = date;
    r.status = status;
    r.text = text.substr(0, nfldata::kInjuryTextCapacity);
    return r;
  }

  uint8_t InjuryStatus() {
    // Draws give 10% probable, 50% questionable, 15% doubtful and 25% out.
    const int draw = rng_.Below(100);
    if (draw < 10) return nfldata::kProbable;
    if (draw < 60) return nfldata::kQuestionable;
    if (draw < 75) return nfldata::kDoubtful;
    return nfldata::kOut;
  }

  void PlayWeek(int week) {
    const base::DateTime start = base::SeasonCalendar::Get().WeekStart(kSeason, week);

    // Players queued last week are claimed first, at 10:00 the day after the week starts, by a
    // team other than the one that released them.
    for (int id : claims_) {
      const int team = OtherTeam(released_from_[id]);
      AddTransaction(id, nfldata::kClaimed, At(start, 1, 10), team, set_.transactions);
      Join(id, team);
    }
    claims_.clear();

    // Weeks 2 to 17 bring one or two releases from random teams; half of the released players are
    // queued for a claim next week, the rest stay without a team.
    if (week >= 2 && week <= 17) {
      const int releases = rng_.Between(1, 2);
      for (int n = 0; n < releases; ++n) {
        const int team = rng_.Between(1, kTeams);
        const int id = PickMovablePlayer(team, false);
        if (id == 0) continue;
        AddTransaction(id, nfldata::kReleased, At(start, 0, 16), 0, set_.transactions);
        Leave(id);
        if (rng_.Percent(50)) {
          released_from_[id] = team;
          claims_.push_back(id);
        }
      }
    }

    // In weeks 3 to 9 a 60% chance moves one tradeable player to another team, three times in four
    // as a trade.
    if (week >= 3 && week <= 9 && rng_.Percent(60)) {
      const int from = rng_.Between(1, kTeams);
      const int id = PickMovablePlayer(from, true);
      if (id != 0) {
        const int to = OtherTeam(from);
        const uint8_t type = rng_.Percent(75) ? nfldata::kTraded : nfldata::kAssigned;
        AddTransaction(id, type, At(start, 2, 11), to, set_.transactions);
        Leave(id);
        Join(id, to);
      }
    }

    // Reserve players return only in their activation week and only while they still have a team;
    // ordinary injuries end once injured_until lies in a past week.
    for (auto& [id, s] : status_) {
      if (s.reserve && s.activate_week == week && s.team != 0) {
        AddTransaction(id, nfldata::kActivatedFromInjuredReserve, At(start, 1, 15), s.team,
                       set_.transactions);
        s.reserve = false;
        s.activate_week = 0;
      }
      if (!s.reserve && s.injured_until != 0 && s.injured_until < week) {
        s.injured_until = 0;
        s.injury = 0;
      }
    }

    for (int team = 1; team <= kTeams; ++team) {
      const int new_injuries = rng_.Between(0, 3);
      for (int n = 0; n < new_injuries; ++n) {
        // Up to three draws per team; an already injured or reserve player is skipped, not
        // redrawn, so a team may get fewer new injuries.
        if (roster_[team].empty()) break;
        const int id = rng_.Pick(roster_[team]);
        PlayerState& s = status_[id];
        if (s.injured_until != 0 || s.reserve) continue;
        s.part = rng_.Pick(kInjuryParts);
        // 7% go to injured reserve until week 18; 40% of those, when week + 4 is at most 17, get
        // an activation week 4 to 6 weeks later: week 10 gives week 14 to 16, while week 14 gets
        // none.
        if (rng_.Percent(7)) {
          s.reserve = true;
          s.injured_until = kLastRegularWeek;
          AddTransaction(id, nfldata::kPlacedOnInjuredReserve, At(start, 2, 12), team,
                         set_.transactions);
          set_.injuries.push_back(Injury(id, At(start, 1, 16), nfldata::kInjuredReserve, s.part));
          if (rng_.Percent(40) && week + 4 <= 17) s.activate_week = week + rng_.Between(4, 6);
          continue;
        }
        // An ordinary injury lasts through this week and up to two weeks more.
        s.injured_until = week + rng_.Between(0, 2);
        s.injury = InjuryStatus();
      }
    }

    // Each injured rostered player not on reserve gets a fresh report every week; released players
    // are on no roster and get none.
    for (int team = 1; team <= kTeams; ++team) {
      for (int id : roster_[team]) {
        const PlayerState& s = status_[id];
        if (s.reserve || s.injured_until == 0) continue;
        // Improving players show up as probable in their last week.
        const uint8_t shown = s.injured_until == week && s.injury > nfldata::kProbable
                                  ? static_cast<uint8_t>(s.injury - 1)
                                  : s.injury;
        set_.injuries.push_back(Injury(id, At(start, 3, 16), shown, s.part));
      }
    }
  }

  void AddUpdates() {
    const base::DateTime week12 = base::SeasonCalendar::Get().WeekStart(kSeason, 12);
    const Position late_positions[] = {nfldata::kRunningBack, nfldata::kWideReceiver,
                                       nfldata::kTightEnd,    nfldata::kLinebacker,
                                       nfldata::kCornerback,  nfldata::kDefensiveEnd};
    // Six late signings, one per listed position, appear only in the update files, signed the day
    // after week 12 starts.
    for (Position position : late_positions) {
      const int team = rng_.Between(1, kTeams);
      ProPlayer p;
      p.id = static_cast<int16_t>(next_id_++);
      p.name = UniqueName();
      p.position = position;
      p.database_position = position;
      p.nfl_team = static_cast<uint8_t>(team);
      p.rookie_season = static_cast<int16_t>(kSeason);
      p.last_season = static_cast<int16_t>(kSeason);
      p.jersey = static_cast<uint8_t>(rng_.Between(1, 99));
      AddTransaction(p.id, nfldata::kSigned, At(week12, 1, 15), team, set_.transaction_updates);
      set_.player_updates.push_back(std::move(p));
    }

    // A corrected entry replaces the database's whole record.
    ProPlayer corrected = *std::find_if(set_.players.begin(), set_.players.end(),
                                        [](const ProPlayer& p) { return p.id >= 1000; });
    // Maps jerseys 1 to 98 to the next number and 99 (or 0) to 1, so the corrected value always
    // differs: 12 becomes 13, 99 becomes 1.
    corrected.jersey = static_cast<uint8_t>(corrected.jersey % 99 + 1);
    set_.player_updates.push_back(std::move(corrected));

    const base::DateTime week18 = base::SeasonCalendar::Get().WeekStart(kSeason, kLastRegularWeek);
    // Eight injury updates are drawn; a draw landing on a team with an empty roster is skipped.
    for (int n = 0; n < 8; ++n) {
      const int team = rng_.Between(1, kTeams);
      if (roster_[team].empty()) continue;
      const int id = rng_.Pick(roster_[team]);
      set_.injury_updates.push_back(
          Injury(id, At(week18, 3, 18), InjuryStatus(), rng_.Pick(kInjuryParts)));
    }
  }

  NameLists names_;
  Rng rng_;
  DatabaseSet set_;
  // Individual players are numbered from one above kFirstIndividualId upward, in creation order.
  int next_id_ = nfldata::kFirstIndividualId + 1;
  std::set<std::string> used_names_;
  std::map<int, PlayerState> status_;
  std::array<std::vector<int>, kTeams + 1> roster_;
  std::map<int, int> positions_;
  // Players released this week who will be claimed next week; released_from_ keeps the team that
  // released each one.
  std::vector<int> claims_;
  std::map<int, int> released_from_;
};

}  // namespace

base::Status ReadNameList(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  std::string text;
  if (base::Status s = base::ReadFile(path, text); !s.ok()) return s;
  for (const std::string& line : base::SplitLines(text)) {
    const std::string name = base::Trim(line);
    // Lines are trimmed first; blank lines and lines starting with '#' are skipped, and a file
    // with no names is an error.
    if (name.empty() || name[0] == '#') continue;
    names.push_back(name);
  }
  if (names.empty()) return base::Status::Error("no names in " + path);
  return base::Status::Ok();
}

DatabaseSet MakeDatabaseSet(const std::vector<nfldata::ScheduleGame>& schedule,
                            const NameLists& names, uint64_t seed) {
  // The seeded Rng is the only source of chance, so the same schedule, names and seed give the
  // same set.
  Maker maker(schedule, names, seed);
  return maker.Make();
}

base::Status WriteDatabaseSet(const DatabaseSet& set, const std::string& folder) {
  if (!base::MakeFolders(folder)) return base::Status::Error("cannot create folder " + folder);
  const base::DateTime produced = base::EncodeDate(kSeason, 9, 1);
  const base::DateTime updated = base::EncodeDate(kSeason, 12, 30);
  // The database and update headers differ only in their version constant and production date.
  const nfldata::DataFileHeader database =
      nfldata::DatabaseHeader(kSeason, kDatabaseVersion, produced);
  const nfldata::DataFileHeader update = nfldata::DatabaseHeader(kSeason, kUpdateVersion, updated);
  const std::pair<std::string_view, std::string> files[] = {
      {nfldata::kPlayerFile, nfldata::EncodePlayerDatabase(database, set.players)},
      {nfldata::kPlayerUpdateFile, nfldata::EncodePlayerDatabase(update, set.player_updates)},
      {nfldata::kTransactionFile, nfldata::EncodeTransactions(database, set.transactions)},
      {nfldata::kTransactionUpdateFile,
       nfldata::EncodeTransactions(update, set.transaction_updates)},
      {nfldata::kInjuryFile, nfldata::EncodeInjuries(database, set.injuries)},
      {nfldata::kInjuryUpdateFile, nfldata::EncodeInjuries(update, set.injury_updates)},
      {nfldata::kScheduleFile, nfldata::EncodeSchedule(database, set.schedule)},
      {nfldata::kScheduleUpdateFile, nfldata::EncodeSchedule(update, set.schedule_updates)},
      {nfldata::kDepthChartFile, nfldata::EncodeDepthChart(database, set.depth_chart)},
  };
  for (const auto& [name, bytes] : files) {
    // Writing stops at the first failure, leaving the files already written in place.
    if (base::Status s = nfldata::WriteDatabaseFile(base::JoinPath(folder, name), bytes); !s.ok()) {
      return s;
    }
  }
  return base::Status::Ok();
}

base::Status MakeDatabases(const std::string& data_folder, const std::string& out_folder,
                           uint64_t seed) {
  std::string csv;
  // The schedule file name is fixed and does not follow kSeason.
  const std::string csv_path = base::JoinPath(data_folder, "schedule_2025.csv");
  if (base::Status s = base::ReadFile(csv_path, csv); !s.ok()) return s;
  std::vector<nfldata::ScheduleGame> schedule;
  if (base::Status s = ParseScheduleCsv(csv, schedule); !s.ok()) return s;
  NameLists names;
  if (base::Status s = ReadNameList(base::JoinPath(data_folder, "first_names.txt"), names.first);
      !s.ok()) {
    return s;
  }
  if (base::Status s = ReadNameList(base::JoinPath(data_folder, "last_names.txt"), names.last);
      !s.ok()) {
    return s;
  }
  return WriteDatabaseSet(MakeDatabaseSet(schedule, names, seed), out_folder);
}

std::string DefaultDataFolder() {
  // An installed program has no repository beside it; its data lies at a
  // fixed place relative to the program file, wherever the prefix is.
  std::error_code error;
  // /proc/self/exe exists on Linux; where it cannot be read, the build-time folder below is used.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed =
        (program.parent_path() / SCRIMLET_INSTALLED_DATA_DIR).lexically_normal();
    // The installed folder is used only when the schedule file is actually there.
    if (std::filesystem::is_regular_file(installed / "schedule_2025.csv", error)) {
      return installed.string();
    }
  }
  // A relative build-time folder is resolved against the current working directory.
  return SCRIMLET_DATA_DIR;
}

}  // namespace scrimlet::maker
