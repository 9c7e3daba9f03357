// What every NFL database loader shares: the versions it keeps, the
// ".f~0" copies the update service leaves behind, whole-file reading with
// a size limit, and the load report.

#ifndef SCRIMLET_NFLDATA_DATABASE_FILE_H_
#define SCRIMLET_NFLDATA_DATABASE_FILE_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/status.h"
#include "nfldata/field_stream.h"

namespace scrimlet::nfldata {

// The databases are a few megabytes at most; anything much larger is not
// one of them and is refused rather than read into memory.
inline constexpr uint64_t kMaxDatabaseFileBytes = uint64_t{64} << 20;

// The header version and date of one database file.
struct DatabaseVersion {
  int16_t version = -1;  // -1 before loading; 0 when the file is missing or unusable
  int32_t date = 0;      // production date, days since 1600-01-01

  base::DateTime Date() const { return base::FromDayNumber1600(date); }
};

// A database file and its update file.
struct DatabaseVersions {
  DatabaseVersion database;
  DatabaseVersion update;
};

// What a load met, besides the records it stored.
struct LoadReport {
  bool database_missing = false;  // no database file: nothing was read
  bool database_invalid = false;  // version 0 in the header: no records read
  bool database_read_error = false;
  bool update_read_error = false;
  // What the user is to be told of it, in order; the caller decides how.
  std::vector<std::string> messages;

  bool ok() const { return !database_missing && !database_invalid && !ReadError(); }
  bool ReadError() const { return database_read_error || update_read_error; }
};

// Adds the messages a load report calls for: `invalid_message` (when not
// empty) for a database of version 0, `read_error_message` once for each
// damaged file.
void AddLoadMessages(LoadReport& report, std::string_view invalid_message,
                     std::string_view read_error_message);

// "play2005.nfl" -> "play2005.f~0": the copy the update service keeps
// while it fetches a new file.
std::string BackupName(std::string_view file_name);

// Puts the ".f~0" copy of `file_name` back when the file itself is
// missing (a fetch that brought nothing).
void RestoreBackup(const std::string& folder, std::string_view file_name);

// Deletes the ".f~0" copy of `file_name`, if any.
void RemoveBackup(const std::string& folder, std::string_view file_name);

enum class FileRead { kRead, kMissing, kFailed };

// Reads a database file whole. kMissing when it does not exist; kFailed
// when it exists but cannot be read or exceeds kMaxDatabaseFileBytes
// (`contents` is then empty).
FileRead ReadDatabaseFile(const std::string& folder, std::string_view file_name,
                          std::string& contents);

// The files of one database as read from its folder; a missing file has
// no image.
struct DatabaseFiles {
  std::string database;
  std::string update;
  bool has_database = false;
  bool has_update = false;

  const std::string* Database() const { return has_database ? &database : nullptr; }
  const std::string* Update() const { return has_update ? &update : nullptr; }
};

// Restores the ".f~0" copy of the database file when the file is missing
// and reads it; when it exists, does the same for the update file (unless
// `update_file` is empty), then deletes both ".f~0" copies. A file that
// exists but cannot be read arrives empty, which the loaders report as
// damage. A missing database leaves the update file untouched and unread.
DatabaseFiles ReadDatabaseFiles(const std::string& folder, std::string_view database_file,
                                std::string_view update_file);

// Reads the records of one file from after its header into the caller's
// table or list; false when the file is damaged.
using RecordsReader = std::function<bool(FieldReader& reader)>;

// What every database load does once its files are in memory. `database`
// and `update` are null for missing files. Resets `versions`, then reads
// the database's header and, unless its version is 0, its records with
// `read_database`; then, when there is an update whose version is greater
// than the database's, the update's records with `read_update`. A missing
// database leaves the update unread. Shows no messages: the report says
// what happened. The caller clears its table first.
LoadReport LoadDatabaseImages(const std::string* database, const std::string* update,
                              DatabaseVersions& versions, const RecordsReader& read_database,
                              const RecordsReader& read_update);

// Reads a date-time real. Values that are not finite become 0, so that
// every date can be compared and sorted.
double ReadDateTimeField(FieldReader& reader);

// A 16-bit field as the files store it: a 32-bit integer whose low 16 bits
// are kept.
inline int16_t ReadInt16Field(FieldReader& reader) {
  return static_cast<int16_t>(static_cast<uint32_t>(reader.ReadIntField()) & 0xFFFF);
}

// The header every database writer puts first: season, version, date.
DataFileHeader DatabaseHeader(int season, int16_t version, base::DateTime produced);

// Writes the bytes of a database file atomically.
base::Status WriteDatabaseFile(const std::string& path, std::string_view bytes);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_DATABASE_FILE_H_
