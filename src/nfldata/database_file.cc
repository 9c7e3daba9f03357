/*
 * Reads the files of one NFL database from disk and turns their images into records through
 * readers the caller supplies. ReadDatabaseFiles first puts back the ".f~0" copy of a missing
 * file, reads each file whole and then deletes the copies. LoadDatabaseImages reads the headers
 * into DatabaseVersions, calls the record readers and records what went wrong in a LoadReport,
 * which AddLoadMessages turns into messages for the user. The remaining helpers read single fields
 * and write headers and whole files for the loaders and writers.
 */
#include "nfldata/database_file.h"

#include <cmath>

#include "base/files.h"

namespace scrimlet::nfldata {

// Messages accumulate: the same read-error text is appended once for the database and once for the
// update, so two damaged files give two entries.
void AddLoadMessages(LoadReport& report, std::string_view invalid_message,
                     std::string_view read_error_message) {
  if (report.database_invalid && !invalid_message.empty()) {
    report.messages.emplace_back(invalid_message);
  }
  if (report.database_read_error) report.messages.emplace_back(read_error_message);
  if (report.update_read_error) report.messages.emplace_back(read_error_message);
}

std::string BackupName(std::string_view file_name) {
  // Only the last dot is replaced: "play2005.nfl" gives "play2005.f~0", and a name with no dot is
  // kept whole, so "readme" gives "readme.f~0".
  const size_t dot = file_name.find_last_of('.');
  std::string stem(dot == std::string_view::npos ? file_name : file_name.substr(0, dot));
  return stem + ".f~0";
}

void RestoreBackup(const std::string& folder, std::string_view file_name) {
  const std::string path = base::JoinPath(folder, file_name);
  const std::string backup = base::JoinPath(folder, BackupName(file_name));
  // An existing file is never overwritten: the copy comes back only when the file is gone, and the
  // result of the rename is not checked.
  if (!base::FileExists(path) && base::FileExists(backup)) base::RenameFile(backup, path);
}

void RemoveBackup(const std::string& folder, std::string_view file_name) {
  base::RemoveFile(base::JoinPath(folder, BackupName(file_name)));
}

FileRead ReadDatabaseFile(const std::string& folder, std::string_view file_name,
                          std::string& contents) {
  contents.clear();
  const std::string path = base::JoinPath(folder, file_name);
  // Existence is tested first so that a missing file is told apart from one that exists but cannot
  // be read.
  if (!base::FileExists(path)) return FileRead::kMissing;
  if (!base::ReadFile(path, contents, kMaxDatabaseFileBytes).ok()) return FileRead::kFailed;
  return FileRead::kRead;
}

DatabaseFiles ReadDatabaseFiles(const std::string& folder, std::string_view database_file,
                                std::string_view update_file) {
  DatabaseFiles files;
  RestoreBackup(folder, database_file);
  // A file that fails to read still counts as present, with empty contents, so the loader sees it
  // and reports damage instead of treating it as missing.
  files.has_database =
      ReadDatabaseFile(folder, database_file, files.database) != FileRead::kMissing;
  if (!files.has_database) return files;
  // The database's copy goes only after the file was read; when the file is missing, the return
  // above leaves the update file and its copy untouched.
  RemoveBackup(folder, database_file);
  if (update_file.empty()) return files;
  RestoreBackup(folder, update_file);
  files.has_update = ReadDatabaseFile(folder, update_file, files.update) != FileRead::kMissing;
  // The update's copy is removed even when the update file was missing and no copy existed to
  // restore.
  RemoveBackup(folder, update_file);
  return files;
}

namespace {

// Reads a file's header into `version`: {0, 0} when it cannot be read.
bool ReadVersion(FieldReader& reader, DatabaseVersion& version) {
  DataFileHeader header;
  if (!reader.ReadHeader(header)) {
    version = DatabaseVersion{0, 0};
    return false;
  }
  version = DatabaseVersion{header.Version16(), header.date};
  return true;
}

}  // namespace

LoadReport LoadDatabaseImages(const std::string* database, const std::string* update,
                              DatabaseVersions& versions, const RecordsReader& read_database,
                              const RecordsReader& read_update) {
  LoadReport report;
  // The reset comes first so that no version from an earlier load survives into this report.
  versions = DatabaseVersions();
  if (database == nullptr) {
    versions.database.version = 0;
    report.database_missing = true;
    return report;
  }

  FieldReader reader(*database);
  // The three outcomes exclude each other: a bad header leaves version 0 and marks a read error, a
  // readable header of version 0 marks the file invalid without calling the reader, and only
  // otherwise are records read.
  if (!ReadVersion(reader, versions.database)) {
    report.database_read_error = true;
  } else if (versions.database.version == 0) {
    report.database_invalid = true;
  } else if (!read_database(reader)) {
    report.database_read_error = true;
  }

  if (update == nullptr) return report;
  FieldReader update_reader(*update);
  if (!ReadVersion(update_reader, versions.update)) {
    report.update_read_error = true;
  } else if (versions.update.version > versions.database.version && !read_update(update_reader)) {
    report.update_read_error = true;
  }
  return report;
}

double ReadDateTimeField(FieldReader& reader) {
  const double value = reader.ReadRealField();
  // A NaN or infinite real becomes 0.0, because NaN compares false with everything and would break
  // sorting.
  return std::isfinite(value) ? value : 0.0;
}

DataFileHeader DatabaseHeader(int season, int16_t version, base::DateTime produced) {
  DataFileHeader header;
  header.season = season;
  header.version = version;
  header.date = base::DayNumberFrom1600(produced);
  return header;
}

base::Status WriteDatabaseFile(const std::string& path, std::string_view bytes) {
  return base::WriteFileAtomically(path, bytes);
}

}  // namespace scrimlet::nfldata
