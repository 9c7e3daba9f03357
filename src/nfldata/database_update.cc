/*
 * Compares the versions the update server publishes with the loaded databases, downloads and
 * checks the chosen files, and installs them as one set. ReadControlText and CheckControlText turn
 * the control file into PublishedVersions. PlanDatabaseFetch weighs those against the loaded
 * NflData to pick files, and FetchDatabaseFile downloads each one into a throwaway WorkFolder,
 * unpacks it and checks that it loads at the promised version. CheckRecordCount refuses player and
 * schedule files that shrank too far. InstallDatabaseFiles writes ".new" files, commits them
 * through the install journal and renames them into place, and FinishDatabaseInstall completes or
 * discards an interrupted install.
 */
#include "nfldata/database_update.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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

// Indexed by the numeric value of DatabaseFile, so the order must follow the enum: the three
// databases, their three updates, then the schedule and its update.
constexpr std::array<std::string_view, kDatabaseFileCount> kFileNames = {
    kPlayerFile,       kTransactionFile,       kInjuryFile,
    kPlayerUpdateFile, kTransactionUpdateFile, kInjuryUpdateFile,
    kScheduleFile,     kScheduleUpdateFile};

// The largest int16_t, the type DatabaseVersion stores, so no loaded file could ever match a
// higher published version.
constexpr int kMaxVersion = 32767;

size_t IndexOf(DatabaseFile file) { return static_cast<size_t>(file); }

// A loaded version as the comparison with the published ones sees it: a
// file never loaded (-1) or missing (0) is older than any published file.
int Have(const DatabaseVersion& loaded) {
  // Other negative versions count by magnitude, so -5 compares as 5.
  return loaded.version == -1 ? 0 : std::abs(static_cast<int>(loaded.version));
}

DatabaseFile FileAt(size_t index) { return static_cast<DatabaseFile>(index); }

// The loaded versions of the database a file belongs to.
const DatabaseVersions& LoadedVersionsOf(const NflData& loaded, DatabaseFile file) {
  // The schedule cases break to the final return, which also catches any value outside the enum,
  // so a reference is always returned.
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
  // The default covers the schedule, its update file and any value outside the enum.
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
  // Each case loads into a throwaway table or vector that dies on return, so only the report and
  // the versions remain; passing nullptr as the update means only `bytes` is read.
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
  // Only the database flags matter here, because no update image is ever passed; a header version
  // of 0 fails through database_invalid.
  return !report.database_invalid && !report.database_read_error && !report.database_missing;
}

bool IsPlainName(const std::string& name) {
  // Rejects slashes, backslashes and the "." and ".." entries, so the member handed to extraction
  // cannot reach outside the work folder.
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name != "." && name != "..";
}

// A folder of its own inside `parent`, removed with everything in it when
// the object goes.
class WorkFolder {
 public:
  explicit WorkFolder(const std::string& parent) {
    std::string pattern = base::JoinPath(parent, "update.tmp-XXXXXX");
    // mkdtemp replaces the X's in place and creates the folder; on failure path_ stays empty, ok()
    // is false and the destructor removes nothing.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~WorkFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    // Errors are ignored because a destructor cannot report them; the folder and everything
    // unpacked into it go.
    std::filesystem::remove_all(path_, ignored);
  }
  // Copying is forbidden so that exactly one object owns the folder and removes it.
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
  // Changes go into a copy that is moved into `published` only after every line has parsed, so an
  // error return leaves the caller's address and versions unchanged.
  PublishedVersions read = published;
  for (const std::string& raw : base::SplitLines(std::string(text))) {
    const std::string line = base::Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    const size_t comma = line.find(',');
    const std::string key =
        base::LowerCase(base::Trim(comma == std::string::npos ? line : line.substr(0, comma)));
    // A line without a comma gets an empty value, which fails as a version for a file key.
    const std::string value = comma == std::string::npos ? "" : base::Trim(line.substr(comma + 1));
    if (key == "http-url") {
      if (!base::StartsWith(base::LowerCase(value), "http://") &&
          !base::StartsWith(base::LowerCase(value), "https://")) {
        return base::Status::Error("the control file's HTTP-URL is not a web address");
      }
      read.base_url = value;
      continue;
    }
    // The key is compared, after lowercasing, with every file name; a key that matches neither
    // "http-url" nor any name changes nothing.
    for (size_t i = 0; i < kFileNames.size(); ++i) {
      if (key != kFileNames[i]) continue;
      const std::optional<int32_t> version = base::ParseInt(value);
      // "-3" and "40000" both fail, and the whole text is rejected with them.
      if (!version || *version < 0 || *version > kMaxVersion) {
        return base::Status::Error("the control file's version of " + key + " is not a number");
      }
      read.versions[i] = *version;
    }
  }
  published = std::move(read);
  return base::Status::Ok();
}

base::Status CheckControlText(std::string_view text) {
  if (base::Trim(text).empty()) return base::Status::Error("the reply is empty");
  int number = 0;
  for (const std::string& raw : base::SplitLines(std::string(text))) {
    // Every line is counted, skipped ones included, so the message points to the line as it
    // appears in the reply.
    ++number;
    const std::string line = base::Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    const size_t comma = line.find(',');
    // Without a comma, substr takes the whole line, but key_ok is false anyway because the comma
    // test comes first.
    const std::string key = base::Trim(line.substr(0, comma));
    const bool key_ok = comma != std::string::npos && !key.empty() &&
                        std::all_of(key.begin(), key.end(), [](char c) {
                          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                 (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
                        });
    if (!key_ok) {
      // Only the first 60 characters of the bad line are quoted, so a long error page cannot flood
      // the message.
      constexpr size_t kShown = 60;
      return base::Status::Error("line " + std::to_string(number) +
                                 " is not KEY,value: " + line.substr(0, kShown));
    }
  }
  return base::Status::Ok();
}

FetchPlan PlanDatabaseFetch(const NflData& loaded, const PublishedVersions& published) {
  FetchPlan plan;
  // A newer database makes its update file count as missing: the update
  // that goes with the new database is whatever the server has.
  std::array<bool, kDatabaseFileCount> update_missing{};
  std::array<bool, kDatabaseFileCount> fetch{};
  // The database files are judged first so that update_missing is complete before any update file
  // is looked at.
  for (size_t i = 0; i < kFileNames.size(); ++i) {
    const DatabaseFile file = FileAt(i);
    if (IsUpdateFile(file)) continue;
    const int available = published.versions[i];
    // Example: players loaded at version 3 and published at 4 count as one newer file, mark
    // players for fetching and mark the player update file missing.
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
    // Example: after a newer player database, have is 0, so an update published at version 2 is
    // counted and fetched, while one published at 0 is not fetched.
    const int have = update_missing[i] ? 0 : Have(versions.update);
    if (have < available) plan.newer += 1;
    // An update at the same version but dated before its loaded database is fetched without adding
    // to newer; a file published at 0 is never fetched.
    fetch[i] = available > 0 && (have < available || versions.update.date < versions.database.date);
  }
  // Files are listed in enum order, whichever pass marked them.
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
  // The folder lives only for this call: every return below, on success or failure, removes it
  // together with the archive and anything unpacked.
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
  // Names compare after lowercasing; when several members match, the last one in the listing wins.
  for (const std::string& candidate : members) {
    if (IsPlainName(candidate) && base::LowerCase(candidate) == name) member = candidate;
  }
  if (member.empty()) return base::Status::Error(archive_name + " does not hold " + name);
  // Only the chosen member is extracted; no other member of the archive is written.
  if (platform::ZipResult unpacked = zip.Extract(archive, work.path(), {member}); !unpacked.ok()) {
    return base::Status::Error("could not unpack " + name + ": " + unpacked.message);
  }

  std::string bytes;
  // The member's own spelling is used, because that is the name it was unpacked under.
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
  // The check is against the published version, not against the loaded one, so an archive holding
  // any other version is refused.
  if (versions.database.version != promised) {
    return base::Status::Error(name + " in " + archive_name + " is version " +
                               std::to_string(versions.database.version) + ", not " +
                               std::to_string(promised));
  }
  staged.file = file;
  // `staged` is written only on success; on any failure it keeps what it held.
  staged.bytes = std::move(bytes);
  return base::Status::Ok();
}

namespace {

// Records in a player or schedule database file alone (no update file
// applied); 0 when it does not load.
int CountRecords(DatabaseFile file, const std::string& bytes) {
  DatabaseVersions versions;
  if (file == DatabaseFile::kPlayers) {
    auto players = std::make_unique<PlayerTable>();
    if (!LoadPlayerImages(&bytes, nullptr, *players, versions).ok()) return 0;
    int count = 0;
    // Only players whose id is not 0 are counted.
    players->ForEachUsed(1, [&](int, const ProPlayer& player) { count += player.id != 0; });
    return count;
  }
  // Any file other than players is read as a schedule; CheckRecordCount calls this only for those
  // two kinds.
  std::vector<ScheduleGame> games;
  if (!LoadScheduleImages(&bytes, nullptr, games, versions).ok()) return 0;
  return static_cast<int>(games.size());
}

void SyncFolder(const std::string& folder) {
  // Opening the folder and fsyncing it makes the renames and removals in it durable; if the folder
  // cannot be opened, the sync is skipped silently.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string NewName(std::string_view name) { return std::string(name) + ".new"; }

base::Status Step(const InstallStepHook& hook, const std::string& step) {
  // With no hook every step goes ahead; with one, its error stands for the failure of that step.
  return hook ? hook(step) : base::Status::Ok();
}

}  // namespace

base::Status CheckRecordCount(DatabaseFile file, std::string_view bytes,
                              const std::string& data_folder) {
  if (file != DatabaseFile::kPlayers && file != DatabaseFile::kSchedule) {
    return base::Status::Ok();
  }
  const std::string name(DatabaseFileName(file));
  const int records = CountRecords(file, std::string(bytes));
  if (records == 0) return base::Status::Error(name + " holds no records");
  std::string held_bytes;
  // A held file that is missing, unreadable or unloadable counts as 0, so any new file with
  // records passes.
  const int held = ReadDatabaseFile(data_folder, name, held_bytes) == FileRead::kRead
                       ? CountRecords(file, held_bytes)
                       : 0;
  // A new season's file is smaller than a busy old one, but not by half:
  // a file that small was cut short where the server made it.
  if (records * 2 < held) {
    return base::Status::Error(name + " holds " + std::to_string(records) +
                               " records, fewer than half of the " + std::to_string(held) +
                               " held");
  }
  return base::Status::Ok();
}

base::Status InstallDatabaseFiles(const std::vector<StagedFile>& files,
                                  const std::string& data_folder, const InstallStepHook& hook) {
  if (files.empty()) return base::Status::Ok();
  // An earlier install left unfinished goes first: its journal must not
  // take this one's files for its own.
  if (!FinishDatabaseInstall(data_folder)) {
    return base::Status::Error("an earlier install in " + data_folder + " cannot be finished");
  }
  // Before the journal: a failure takes back what was written.
  std::string journal;
  for (const StagedFile& staged : files) {
    const std::string_view name = DatabaseFileName(staged.file);
    const std::string path = base::JoinPath(data_folder, NewName(name));
    base::Status written = Step(hook, "write " + NewName(name));
    if (written.ok()) written = WriteDatabaseFile(path, staged.bytes);
    // The name goes into the journal text before the write is checked, but the journal reaches
    // disk only after every file has been written.
    journal += std::string(name) + "\r\n";
    if (!written.ok()) {
      // With no journal on disk, this removes every ".new" file, including those already written
      // by this loop; its result is ignored.
      FinishDatabaseInstall(data_folder);
      return base::Status::Error("could not write " + std::string(name) + ": " + written.message());
    }
  }
  const std::string journal_path = base::JoinPath(data_folder, kInstallJournal);
  base::Status committed = Step(hook, "write " + std::string(kInstallJournal));
  // Writing the journal atomically is the commit point: before it the old set stands, after it the
  // new one.
  if (committed.ok()) committed = base::WriteFileAtomically(journal_path, journal);
  if (!committed.ok()) {
    FinishDatabaseInstall(data_folder);
    return base::Status::Error("could not install the new files: " + committed.message());
  }

  // After it: the new set is decided; a failure leaves the rest to the next
  // load.
  for (const StagedFile& staged : files) {
    const std::string name(DatabaseFileName(staged.file));
    base::Status renamed = Step(hook, "rename " + NewName(name));
    if (renamed.ok() && !base::RenameFile(base::JoinPath(data_folder, NewName(name)),
                                          base::JoinPath(data_folder, name))) {
      renamed = base::Status::Error("cannot rename " + NewName(name));
    }
    if (!renamed.ok()) {
      // Returning here leaves the journal and the remaining ".new" files, which the next
      // FinishDatabaseInstall renames into place.
      return base::Status::Error("could not install " + name + ": " + renamed.message());
    }
    // The ".f~0" copy of each file is removed only once the new file is in place.
    RemoveBackup(data_folder, name);
  }
  // The renames reach the disk before the journal that would redo them
  // goes.
  SyncFolder(data_folder);
  if (base::Status removed = Step(hook, "remove " + std::string(kInstallJournal)); !removed.ok()) {
    // If the hook fails this step, the journal stays; the next FinishDatabaseInstall finds no
    // ".new" files left and simply removes it.
    return removed;
  }
  base::RemoveFile(journal_path);
  return base::Status::Ok();
}

bool FinishDatabaseInstall(const std::string& data_folder) {
  const std::string journal_path = base::JoinPath(data_folder, kInstallJournal);
  std::string journal;
  // A readable journal means the new set was committed, so the files it lists are to be renamed
  // rather than deleted.
  const bool decided = base::ReadFile(journal_path, journal).ok();
  std::vector<std::string> listed;
  if (decided) listed = base::SplitLines(journal);
  bool finished = true;
  // Only the eight known names are checked; any other ".new" file in the folder is left alone.
  for (std::string_view name : kFileNames) {
    const std::string fresh = base::JoinPath(data_folder, NewName(name));
    if (!base::FileExists(fresh)) continue;
    if (decided && std::find(listed.begin(), listed.end(), name) != listed.end()) {
      if (base::RenameFile(fresh, base::JoinPath(data_folder, name))) {
        RemoveBackup(data_folder, name);
      } else {
        finished = false;  // tried again by the next load
      }
    } else {
      // A ".new" file not named in the journal, or any one when there is no journal, belongs to an
      // uncommitted install and is deleted.
      base::RemoveFile(fresh);
    }
  }
  // The journal goes only once every listed file is in place and the folder is synced; otherwise
  // it stays so that the renames are tried again. With no journal the result is true.
  if (decided && finished) {
    SyncFolder(data_folder);
    base::RemoveFile(journal_path);
  }
  return finished;
}

}  // namespace scrimlet::nfldata
