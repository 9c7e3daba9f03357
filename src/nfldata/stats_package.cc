/*
 * Opens the downloaded statistics package and merges its single-week file into the season.
 * OpenStatsPackage lists the archive and reads only the kPackageMembers into memory. It checks
 * everything it would use before writing any file: the week file against the freshly loaded
 * season, and each database file by loading it. Only then does it write the documents and
 * databases, merge the week, save the season file and delete the archive. Refuse deletes archives
 * that can never be used, while other failures return with the archive in place. LoadPackageStats
 * runs the same load, merge and save sequence on an indstats.nfl already in the resource folder.
 */
#include "nfldata/stats_package.h"

#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "nfldata/database_update.h"

namespace scrimlet::nfldata {

namespace {

// The package's file of `name` among the members read, or null.
const platform::ZipData* Member(const std::vector<platform::ZipData>& members,
                                std::string_view name) {
  for (const platform::ZipData& member : members) {
    if (member.name == name) return &member;
  }
  return nullptr;
}

// The database files the package brings, each checked to load as a file of
// its kind; one that does not load refuses the whole package.
base::Status CheckedDatabases(const std::vector<platform::ZipData>& members,
                              std::vector<StagedFile>& databases) {
  // Walks every database kind by its enum value, so kind i is the member named
  // DatabaseFileName(i); a kind the package lacks is skipped, not refused.
  for (int i = 0; i < kDatabaseFileCount; ++i) {
    const auto file = static_cast<DatabaseFile>(i);
    const platform::ZipData* member = Member(members, DatabaseFileName(file));
    if (member == nullptr) continue;
    // The first file that fails to load ends the check with its status; `databases` may then hold
    // the earlier files, which the caller drops along with the package.
    if (base::Status loads = CheckDatabaseBytes(file, member->data); !loads.ok()) return loads;
    databases.push_back({file, member->data});
  }
  return base::Status::Ok();
}

// Refuses the package: it is deleted (the next download replaces it) and
// the reason returned.
base::Status Refuse(const std::string& archive_path, const std::string& why) {
  base::RemoveFile(archive_path);
  return base::Status::Error("the statistics package was refused: " + why);
}

}  // namespace

base::Status LoadPackageStats(SeasonStats& stats, const PackageContext& context,
                              base::BusyCounter& busy) {
  base::BusySection section(busy);
  // Season mode runs first so the week lands on a loaded season; each failure stops the chain
  // before the save, so the season file stays as it was.
  base::Status status = LoadStatsFile(stats, context, context.season, false, busy);
  if (!status.ok()) return status;
  status = LoadStatsFile(stats, context, context.season, true, busy);
  if (!status.ok()) return status;
  status = SaveStatsFile(stats, context, context.season, true, 0, busy);
  if (!status.ok()) return status;
  // Deleted only after the season file holding its data was saved.
  base::RemoveFile(base::JoinPath(context.resource_folder, kSingleWeekFileName));
  return base::Status::Ok();
}

base::Status OpenStatsPackage(SeasonStats& stats, const PackageContext& context,
                              platform::ZipReader& zip, base::BusyCounter& busy,
                              const std::string& archive_path, bool* damaged) {
  if (damaged != nullptr) *damaged = false;
  // Checked before the busy section: a missing or too-short archive returns an error without being
  // deleted.
  if (base::FileSize(archive_path) < kMinPackageBytes) {
    return base::Status::Error("no statistics package arrived");
  }
  base::BusySection section(busy);

  std::vector<std::string> names;
  // Listing first counts the entries, so an archive with too many members is refused before any
  // member is read.
  platform::ZipResult listed = zip.List(archive_path, names);
  if (listed.error == platform::ZipError::kNotZipOrIncomplete) {
    return Refuse(archive_path, "it is not a whole zip archive");
  }
  if (!listed.ok()) return base::Status::Error(listed.message);
  if (names.size() > kMaxPackageEntries) return Refuse(archive_path, "it holds too many files");

  const std::vector<std::string> wanted(kPackageMembers.begin(), kPackageMembers.end());
  std::vector<platform::ZipData> members;
  platform::ZipResult read = zip.Read(archive_path, wanted, kMaxPackageBytes, members);
  if (read.error == platform::ZipError::kNotZipOrIncomplete) {
    if (damaged != nullptr) *damaged = true;
    return Refuse(archive_path, "it is damaged");
  }
  if (!read.ok()) {
    // Only this message prefix tells the size cap apart from other read errors; it refuses, while
    // the others keep the archive.
    if (base::StartsWith(read.message, "members too large")) {
      return Refuse(archive_path, "its files are larger than any package");
    }
    return base::Status::Error(read.message);
  }

  const platform::ZipData* week = Member(members, kSingleWeekFileName);
  if (week == nullptr) return Refuse(archive_path, "it holds no statistics");
  std::vector<StagedFile> databases;
  if (base::Status checked = CheckedDatabases(members, databases); !checked.ok()) {
    return Refuse(archive_path, checked.message());
  }

  // The season first, as everything below replaces a week of it.
  base::Status season = LoadStatsFile(stats, context, context.season, false, busy);
  if (!season.ok()) return season;
  // CheckSingleWeek compares the package's week with the week now in memory, which is why the
  // season had to load first.
  if (base::Status usable = CheckSingleWeek(stats, context, week->data); !usable.ok()) {
    return Refuse(archive_path, usable.message());
  }
  for (std::string_view document :
       {std::string_view("orbinfo.rtf"), std::string_view("whatsnew.rtf")}) {
    // Both documents are optional; each one present is written before the databases are installed.
    if (const platform::ZipData* member = Member(members, document)) {
      base::WriteFileAtomically(base::JoinPath(context.resource_folder, document), member->data);
    }
  }
  if (base::Status installed = InstallDatabaseFiles(databases, context.resource_folder);
      !installed.ok()) {
    return installed;
  }
  // The merge comes only after the databases installed, so a failed install leaves the statistics
  // in memory untouched.
  MergeSingleWeek(stats, context, context.season, week->data);
  base::Status saved = SaveStatsFile(stats, context, context.season, true, 0, busy);
  if (!saved.ok()) return saved;
  // The archive is deleted only after the season file saved; a failed save returns with the
  // archive still there.
  base::RemoveFile(archive_path);
  return base::Status::Ok();
}

}  // namespace scrimlet::nfldata
