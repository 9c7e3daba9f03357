/*
 * Builds the demo's season in memory: Prepare generates the database files into a folder, reads
 * them back with the program's loaders, then stores each week's games, every player's team and
 * injury status per week, depth-chart places, and the eight published files with their zip
 * archives. The query methods (Games, TeamOf, InjuryOf, DepthOf, Participants, SpokenName) only
 * read what Prepare filled, so Prepare must succeed before any of them is used. PublishNewer
 * rewrites one published entry in place under published_mutex_, raising its header version and
 * possibly appending one record, and published() hands out copies under the same lock.
 */
#include "nfl_world.h"

#include <algorithm>

#include "base/calendar.h"
#include "base/files.h"
#include "make_databases/database_maker.h"
#include "nfldata/injuries.h"
#include "nfldata/player_database.h"
#include "nfldata/player_pool.h"
#include "nfldata/schedule.h"
#include "nfldata/transactions.h"
#include "platform/libzip/zip_writer.h"

namespace scrimlet::demo {

namespace {

// Returned by DepthOf for a player with no depth-chart record, so a test such as DepthOf(id) == 1
// fails for him.
constexpr int kNoDepth = 99;

// The moment whose rosters and injuries count for a week: its first
// Sunday kickoff, or the week's Sunday when it has no game then.
base::DateTime StatusDate(const std::vector<WeekGame>& games, int week) {
  for (const WeekGame& game : games) {
    // The games are already sorted by kickoff when Prepare calls this, so the first match is the
    // week's earliest game on day-of-week 1.
    if (base::DayOfWeek(game.kickoff) == 1) return game.kickoff;
  }
  // A week whose games all fall on other days takes its latest kickoff, since back() of the sorted
  // list is the last game.
  if (!games.empty()) return games.back().kickoff;
  // A week with no games at all falls back to five days after the calendar's week start.
  return base::SeasonCalendar::Get().WeekStart(kDemoSeason, week) + 5;
}

}  // namespace

// data_ starts empty; Prepare fills it and every query reads from it afterwards.
NflWorld::NflWorld() : data_(std::make_unique<nfldata::NflData>()) {}

base::Status NflWorld::Prepare(const std::string& data_folder, const std::string& folder,
                               uint64_t seed) {
  // The generated set is written to `folder` and then read back, so the world holds exactly what
  // the program's own loaders derive from those files.
  if (base::Status s = maker::MakeDatabases(data_folder, folder, seed); !s.ok()) return s;
  std::vector<std::string> messages = nfldata::LoadNflDatabases(folder, *data_);
  const nfldata::LoadReport schedule = nfldata::LoadSchedule(folder, *data_);
  messages.insert(messages.end(), schedule.messages.begin(), schedule.messages.end());
  // Any loader message counts as failure, and only the first one is reported.
  if (!messages.empty()) return base::Status::Error(messages.front());

  for (const nfldata::ScheduleGame& game : data_->schedule) {
    // Games of other seasons, weeks outside 1..kDemoWeeks, or team ids outside 1..kMaxTeams are
    // dropped; the week indexes games_ directly, whose slot 0 stays empty.
    if (game.season != kDemoSeason || game.week < 1 || game.week > kDemoWeeks) continue;
    if (game.away_team < 1 || game.away_team > nfldata::kMaxTeams || game.home_team < 1 ||
        game.home_team > nfldata::kMaxTeams) {
      continue;
    }
    games_[game.week].push_back({game.away_team, game.home_team, game.kickoff});
  }
  for (std::vector<WeekGame>& week : games_) {
    // Ties on kickoff are broken by home team id, so Games(week).front(), which StarterOf and
    // PublishNewer use, is the same game on every run.
    std::stable_sort(week.begin(), week.end(), [](const WeekGame& a, const WeekGame& b) {
      return a.kickoff != b.kickoff ? a.kickoff < b.kickoff : a.home < b.home;
    });
  }

  for (const nfldata::DepthChartRecord& record : data_->depth_chart) {
    // Each record maps a player id (value) to a depth place (value2); places of zero or less are
    // ignored, and a later record for the same id overwrites an earlier one.
    if (record.value2 > 0) depth_[record.value] = record.value2;
  }

  const nfldata::PoolRules no_league;
  for (int week = 1; week <= kDemoWeeks; ++week) {
    const base::DateTime date = StatusDate(games_[week], week);
    // ApplyPlayerStatus rewrites data_->players to the state at `date`, and the loop below
    // snapshots that week's team and injury; after the last week, data_->players holds week 22's
    // state.
    nfldata::ApplyPlayerStatus(*data_, no_league, true, date, date);
    WeekStatus& status = status_[week];
    // Tables are indexed by player id; id 0 is never copied and stays 0, which TeamOf and InjuryOf
    // report as no team and no injury.
    status.team.assign(nfldata::kPlayerTableSize, 0);
    status.injury.assign(nfldata::kPlayerTableSize, 0);
    for (int id = 1; id <= nfldata::kMaxPlayerId; ++id) {
      status.team[static_cast<size_t>(id)] = data_->players[id].nfl_team;
      status.injury[static_cast<size_t>(id)] = data_->players[id].injury_status;
    }
  }

  // Each database file is immediately followed by its update file; PublishNewer depends on this,
  // treating an even index as a database and index + 1 as its update.
  const std::pair<std::string_view, int> files[] = {
      {nfldata::kPlayerFile, data_->player_versions.database.version},
      {nfldata::kPlayerUpdateFile, data_->player_versions.update.version},
      {nfldata::kTransactionFile, data_->transaction_versions.database.version},
      {nfldata::kTransactionUpdateFile, data_->transaction_versions.update.version},
      {nfldata::kInjuryFile, data_->injury_versions.database.version},
      {nfldata::kInjuryUpdateFile, data_->injury_versions.update.version},
      {nfldata::kScheduleFile, data_->schedule_versions.database.version},
      {nfldata::kScheduleUpdateFile, data_->schedule_versions.update.version},
  };
  // Cleared so a repeated Prepare replaces the list rather than appending to it.
  published_.clear();
  for (const auto& [name, version] : files) {
    PublishedFile file;
    file.name = std::string(name);
    file.version = version;
    // Each file is read raw and zipped on its own; a failure returns at once, leaving published_
    // with only the files handled before it.
    if (base::Status s = base::ReadFile(base::JoinPath(folder, name), file.bytes); !s.ok()) {
      return s;
    }
    if (base::Status s = platform::BuildZip({{file.name, file.bytes}}, file.archive); !s.ok()) {
      return s;
    }
    published_.push_back(std::move(file));
  }
  return base::Status::Ok();
}

// Returns a copy taken under the lock, so the caller gets a consistent set of bytes, versions and
// archives even while PublishNewer runs.
std::vector<PublishedFile> NflWorld::published() const {
  std::lock_guard<std::mutex> lock(published_mutex_);
  return published_;
}

namespace {

// The file with a new header version and, when given, one more record.
std::string Republished(const std::string& bytes, int version, const std::string& record) {
  nfldata::FieldReader reader(bytes);
  nfldata::DataFileHeader header;
  // The header is parsed only so it can be rewritten with the new version; everything after the
  // first kHeaderSize bytes is kept byte for byte, and `record` is appended after it.
  reader.ReadHeader(header);
  header.version = version;
  nfldata::FieldWriter writer;
  writer.WriteHeader(header);
  // The min guards a file shorter than the header: substr then starts at the end and yields
  // nothing, leaving only the new header and the record.
  return writer.Release() + bytes.substr(std::min(bytes.size(), nfldata::kHeaderSize)) + record;
}

// The starter (first on his team's depth chart) of the first game's home
// team at `position`.
int StarterOf(const NflWorld& world, int week, int position, int skip) {
  const std::vector<WeekGame>& games = world.Games(week);
  // A week with no games yields 0, which callers write into the record as player id 0.
  if (games.empty()) return 0;
  // Ids are scanned in ascending order, so the starter found is the lowest id on that team with
  // that position and depth 1.
  for (int id = nfldata::kFirstIndividualId; id <= nfldata::kMaxPlayerId; ++id) {
    if (world.TeamOf(id, week) == games.front().home &&
        world.players()[id].database_position == position && world.DepthOf(id) == 1 &&
        skip-- == 0) {
      return id;
    }
  }
  return 0;
}

}  // namespace

base::Status NflWorld::PublishNewer(const std::string& name, int week, std::string& what) {
  // The whole publish holds the lock, so published() never sees an entry whose bytes, version and
  // archive disagree.
  std::lock_guard<std::mutex> lock(published_mutex_);
  auto file = std::find_if(published_.begin(), published_.end(),
                           [&](const PublishedFile& f) { return f.name == name; });
  if (file == published_.end()) return base::Status::Error("no database file named " + name);
  // The record date is the first kickoff of the clamped week, so week 0 reads week 1 and week 30
  // reads week 22; a week without games gives date 0.
  const base::DateTime date =
      games_[static_cast<size_t>(std::clamp(week, 1, kDemoWeeks))].empty()
          ? 0
          : games_[static_cast<size_t>(std::clamp(week, 1, kDemoWeeks))].front().kickoff;
  std::string record;
  what.clear();
  // Only the two update files named here gain a record; any other name is republished with its
  // records unchanged and just a new version.
  if (name == nfldata::kInjuryUpdateFile) {
    nfldata::InjuryRecord injury;
    // The injured player is the starting running back of the home team in the week's first game,
    // or 0 when none is found.
    injury.player_id = static_cast<int16_t>(StarterOf(*this, week, nfldata::kRunningBack, 0));
    injury.date = base::DateOf(date);
    injury.status = nfldata::kOut;
    injury.text = "Hamstring";
    nfldata::FieldWriter writer;
    nfldata::WriteInjuryRecord(writer, injury);
    record = writer.Release();
    what = "player " + std::to_string(injury.player_id) + " (" + SpokenName(injury.player_id) +
           ") Out (Hamstring) from " + base::FormatDateTime("yyyy-mm-dd", injury.date);
  } else if (name == nfldata::kTransactionUpdateFile) {
    nfldata::NflTransaction release;
    // The release takes the starting wide receiver of that same team, a different position from
    // the injury, so the two records name different players.
    release.player_id = static_cast<int16_t>(StarterOf(*this, week, nfldata::kWideReceiver, 0));
    release.type = nfldata::kReleased;
    release.date = base::DateOf(date);
    nfldata::FieldWriter writer;
    nfldata::WriteTransaction(writer, release);
    record = writer.Release();
    what = "player " + std::to_string(release.player_id) + " (" + SpokenName(release.player_id) +
           ") released on " + base::FormatDateTime("yyyy-mm-dd", release.date);
  }
  // The new version is always one above the entry's current version.
  const int version = file->version + 1;
  file->bytes = Republished(file->bytes, version, record);
  file->version = version;
  if (base::Status s = platform::BuildZip({{file->name, file->bytes}}, file->archive); !s.ok()) {
    return s;
  }
  // The file name and new version always lead `what`; the record's description follows only when
  // one was built.
  what = name + " version " + std::to_string(version) + (what.empty() ? "" : ": " + what);
  // The files alternate, each database before its update file; an update
  // counts only while its version is above its database's.
  const size_t index = static_cast<size_t>(file - published_.begin());
  // When a database's version reaches its update file's, the update is raised to one above it and
  // republished without a new record. Example: database 3 and update 3; publishing the database
  // makes it 4 and the update 5. Publishing an update file (odd index) never touches its database.
  if (index % 2 == 0 && index + 1 < published_.size()) {
    PublishedFile& update = published_[index + 1];
    if (update.version <= version) {
      update.version = version + 1;
      update.bytes = Republished(update.bytes, update.version, "");
      if (base::Status s = platform::BuildZip({{update.name, update.bytes}}, update.archive);
          !s.ok()) {
        return s;
      }
      what += "; " + update.name + " version " + std::to_string(update.version);
    }
  }
  return base::Status::Ok();
}

const std::vector<WeekGame>& NflWorld::Games(int week) const {
  static const std::vector<WeekGame> kNone;
  // Out-of-range weeks get a shared static empty list, so the returned reference is valid for
  // every input.
  return week >= 1 && week <= kDemoWeeks ? games_[static_cast<size_t>(week)] : kNone;
}

bool NflWorld::Plays(int team, int week) const {
  for (const WeekGame& game : Games(week)) {
    if (game.away == team || game.home == team) return true;
  }
  return false;
}

int NflWorld::TeamOf(int id, int week) const {
  // Weeks or ids outside the tables give 0; valid ones read the snapshot Prepare took for that
  // week, not data_->players.
  if (week < 1 || week > kDemoWeeks || !nfldata::PlayerTable::ValidId(id)) return 0;
  return status_[static_cast<size_t>(week)].team[static_cast<size_t>(id)];
}

int NflWorld::InjuryOf(int id, int week) const {
  if (week < 1 || week > kDemoWeeks || !nfldata::PlayerTable::ValidId(id)) return 0;
  return status_[static_cast<size_t>(week)].injury[static_cast<size_t>(id)];
}

// Ids without a depth-chart record, or whose records all had a place of zero or less, get
// kNoDepth.
int NflWorld::DepthOf(int id) const {
  auto it = depth_.find(id);
  return it == depth_.end() ? kNoDepth : it->second;
}

std::vector<simulation::GeneratorPlayer> NflWorld::Participants(int week) const {
  std::vector<simulation::GeneratorPlayer> players;
  for (int id = nfldata::kFirstIndividualId; id <= nfldata::kMaxPlayerId; ++id) {
    const int team = TeamOf(id, week);
    // Skips players without a team that week and those whose injury status compares at or above
    // kOut.
    if (team == 0 || InjuryOf(id, week) >= nfldata::kOut) continue;
    players.push_back({static_cast<int16_t>(id), static_cast<uint8_t>(team),
                       data_->players[id].database_position});
  }
  return players;
}

std::string NflWorld::SpokenName(int id) const {
  // Stored names are "Last,First", swapped around the first comma: "Smith,Alex" becomes "Alex
  // Smith"; a name without a comma is returned unchanged, and id 0 gives an empty string.
  if (!nfldata::PlayerTable::ValidId(id) || id == 0) return "";
  const std::string& name = data_->players[id].name;
  const size_t comma = name.find(',');
  if (comma == std::string::npos) return name;
  return name.substr(comma + 1) + " " + name.substr(0, comma);
}

}  // namespace scrimlet::demo
