#include "nfldata/database_update.h"

#include <cstdlib>
#include <filesystem>

#include "base/files.h"
#include "base/server_addresses.h"
#include "base/text.h"
#include "nfldata/database_file.h"
#include "nfldata/injuries.h"
#include "nfldata/player_database.h"
#include "nfldata/schedule.h"
#include "nfldata/transactions.h"

namespace scrimlet::nfldata {

namespace {

constexpr std::array<std::string_view, kDatabaseFileCount> kFileNames = {
    kPlayerFile,       kTransactionFile,       kInjuryFile,
    kPlayerUpdateFile, kTransactionUpdateFile, kInjuryUpdateFile,
    kScheduleFile,     kScheduleUpdateFile};

constexpr int kMaxVersion = 32767;

size_t IndexOf(DatabaseFile file) { return static_cast<size_t>(file); }

// A loaded version as the comparison with the published ones sees it: a
// file never loaded (-1) or missing (0) is older than any published file.
int Have(const DatabaseVersion& loaded) {
  return loaded.version == -1 ? 0 : std::abs(static_cast<int>(loaded.version));
}

DatabaseFile FileAt(size_t index) { return static_cast<DatabaseFile>(index); }

// The loaded versions of the database a file belongs to.
const DatabaseVersions& LoadedVersionsOf(const NflData& loaded, DatabaseFile file) {
  switch (file) {
    case DatabaseFile::kPlayers:
    case DatabaseFile::kPlayerUpdates:
      return loaded.player_versions;
    case DatabaseFile::kTransactions:
    case DatabaseFile::kTransactionUpdates:
      return loaded.transaction_versions;
    case DatabaseFile::kInjuries:
    case DatabaseFile::kInjuryUpdates:
      return loaded.injury_versions;
    case DatabaseFile::kSchedule:
    case DatabaseFile::kScheduleUpdates:
      break;
  }
  return loaded.schedule_versions;
}

// The update file of a database file.
DatabaseFile UpdateOf(DatabaseFile database) {
  switch (database) {
    case DatabaseFile::kPlayers:
      return DatabaseFile::kPlayerUpdates;
    case DatabaseFile::kTransactions:
      return DatabaseFile::kTransactionUpdates;
    case DatabaseFile::kInjuries:
      return DatabaseFile::kInjuryUpdates;
    default:
      return DatabaseFile::kScheduleUpdates;
  }
}

// Loads `bytes` as a database file of the kind of `file` into scratch
// storage. Update files have the database's own layout, so both are
// checked the same way.
LoadReport LoadAsDatabase(DatabaseFile file, const std::string& bytes, DatabaseVersions& versions) {
  switch (file) {
    case DatabaseFile::kPlayers:
    case DatabaseFile::kPlayerUpdates: {
      auto players = std::make_unique<PlayerTable>();
      return LoadPlayerImages(&bytes, nullptr, *players, versions);
    }
    case DatabaseFile::kTransactions:
    case DatabaseFile::kTransactionUpdates: {
      std::vector<NflTransaction> records;
      return LoadTransactionImages(&bytes, nullptr, records, versions);
    }
    case DatabaseFile::kInjuries:
    case DatabaseFile::kInjuryUpdates: {
      std::vector<InjuryRecord> records;
      return LoadInjuryImages(&bytes, nullptr, records, versions);
    }
    case DatabaseFile::kSchedule:
    case DatabaseFile::kScheduleUpdates:
      break;
  }
  std::vector<ScheduleGame> games;
  return LoadScheduleImages(&bytes, nullptr, games, versions);
}

bool Loads(DatabaseFile file, const std::string& bytes, DatabaseVersions& versions) {
  const LoadReport report = LoadAsDatabase(file, bytes, versions);
  return !report.database_invalid && !report.database_read_error && !report.database_missing;
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name != "." && name != "..";
}

// A folder of its own inside `parent`, removed with everything in it when
// the object goes.
class WorkFolder {
 public:
  explicit WorkFolder(const std::string& parent) {
    std::string pattern = base::JoinPath(parent, "update.tmp-XXXXXX");
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~WorkFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

std::string_view DatabaseFileName(DatabaseFile file) { return kFileNames[IndexOf(file)]; }

bool IsUpdateFile(DatabaseFile file) {
  switch (file) {
    case DatabaseFile::kPlayerUpdates:
    case DatabaseFile::kTransactionUpdates:
    case DatabaseFile::kInjuryUpdates:
    case DatabaseFile::kScheduleUpdates:
      return true;
    default:
      return false;
  }
}

base::Status CheckDatabaseBytes(DatabaseFile file, std::string_view bytes) {
  DatabaseVersions versions;
  if (!Loads(file, std::string(bytes), versions)) {
    return base::Status::Error(std::string(DatabaseFileName(file)) + " is damaged");
  }
  return base::Status::Ok();
}

base::Status ReadControlText(std::string_view text, PublishedVersions& published) {
  PublishedVersions read = published;
  for (const std::string& raw : base::SplitLines(std::string(text))) {
    const std::string line = base::Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    const size_t comma = line.find(',');
    const std::string key =
        base::LowerCase(base::Trim(comma == std::string::npos ? line : line.substr(0, comma)));
    const std::string value = comma == std::string::npos ? "" : base::Trim(line.substr(comma + 1));
    if (key == "http-url") {
      if (!base::StartsWith(base::LowerCase(value), "http://") &&
          !base::StartsWith(base::LowerCase(value), "https://")) {
        return base::Status::Error("the control file's HTTP-URL is not a web address");
      }
      read.base_url = value;
      continue;
    }
    for (size_t i = 0; i < kFileNames.size(); ++i) {
      if (key != kFileNames[i]) continue;
      const std::optional<int32_t> version = base::ParseInt(value);
      if (!version || *version < 0 || *version > kMaxVersion) {
        return base::Status::Error("the control file's version of " + key + " is not a number");
      }
      read.versions[i] = *version;
    }
  }
  published = std::move(read);
  return base::Status::Ok();
}

FetchPlan PlanDatabaseFetch(const NflData& loaded, const PublishedVersions& published) {
  FetchPlan plan;
  // A newer database makes its update file count as missing: the update
  // that goes with the new database is whatever the server has.
  std::array<bool, kDatabaseFileCount> update_missing{};
  std::array<bool, kDatabaseFileCount> fetch{};
  for (size_t i = 0; i < kFileNames.size(); ++i) {
    const DatabaseFile file = FileAt(i);
    if (IsUpdateFile(file)) continue;
    const int available = published.versions[i];
    if (Have(LoadedVersionsOf(loaded, file).database) < available) {
      plan.newer += 1;
      fetch[i] = true;
      update_missing[IndexOf(UpdateOf(file))] = true;
    }
  }
  for (size_t i = 0; i < kFileNames.size(); ++i) {
    const DatabaseFile file = FileAt(i);
    if (!IsUpdateFile(file)) continue;
    const int available = published.versions[i];
    const DatabaseVersions& versions = LoadedVersionsOf(loaded, file);
    const int have = update_missing[i] ? 0 : Have(versions.update);
    if (have < available) plan.newer += 1;
    fetch[i] = available > 0 && (have < available || versions.update.date < versions.database.date);
  }
  for (size_t i = 0; i < kFileNames.size(); ++i) {
    if (fetch[i]) plan.files.push_back(FileAt(i));
  }
  return plan;
}

base::Status FetchDatabaseFile(platform::HttpClient& http, platform::ZipReader& zip,
                               const PublishedVersions& published, DatabaseFile file,
                               const std::string& work_folder, StagedFile& staged) {
  const std::string name(DatabaseFileName(file));
  if (published.base_url.empty()) {
    return base::Status::Error("the control file names no address for " + name);
  }
  WorkFolder work(work_folder);
  if (!work.ok()) return base::Status::Error("cannot make a folder in " + work_folder);
  const std::string archive_name = base::DatabaseArchiveName(name);
  const std::string archive = base::JoinPath(work.path(), archive_name);
  const std::string url = base::DatabaseArchiveUrl(published.base_url, name);
  if (base::Status got = http.GetToFile(url, archive); !got.ok()) {
    return base::Status::Error("could not download " + archive_name + ": " + got.message());
  }

  std::vector<std::string> members;
  if (platform::ZipResult listed = zip.List(archive, members); !listed.ok()) {
    return base::Status::Error(archive_name + " is not a whole zip archive");
  }
  std::string member;
  for (const std::string& candidate : members) {
    if (IsPlainName(candidate) && base::LowerCase(candidate) == name) member = candidate;
  }
  if (member.empty()) return base::Status::Error(archive_name + " does not hold " + name);
  if (platform::ZipResult unpacked = zip.Extract(archive, work.path(), {member}); !unpacked.ok()) {
    return base::Status::Error("could not unpack " + name + ": " + unpacked.message);
  }

  std::string bytes;
  if (ReadDatabaseFile(work.path(), member, bytes) != FileRead::kRead) {
    return base::Status::Error(name + " in " + archive_name + " cannot be read");
  }
  DatabaseVersions versions;
  if (!Loads(file, bytes, versions)) {
    return base::Status::Error(name + " in " + archive_name + " is damaged");
  }
  // A file of another version than the control file promised would be
  // fetched again at every check.
  const int promised = published.versions[IndexOf(file)];
  if (versions.database.version != promised) {
    return base::Status::Error(name + " in " + archive_name + " is version " +
                               std::to_string(versions.database.version) + ", not " +
                               std::to_string(promised));
  }
  staged.file = file;
  staged.bytes = std::move(bytes);
  return base::Status::Ok();
}

base::Status InstallDatabaseFiles(const std::vector<StagedFile>& files,
                                  const std::string& data_folder) {
  for (const StagedFile& staged : files) {
    const std::string name(DatabaseFileName(staged.file));
    if (base::Status written = WriteDatabaseFile(base::JoinPath(data_folder, name), staged.bytes);
        !written.ok()) {
      return base::Status::Error("could not write " + name + ": " + written.message());
    }
    RemoveBackup(data_folder, name);
  }
  return base::Status::Ok();
}

}  // namespace scrimlet::nfldata
