#include "nfldata/database_file.h"

#include <cmath>

#include "base/files.h"

namespace scrimlet::nfldata {

void ShowLoadMessages(const LoadReport& report, std::string_view invalid_message,
                      std::string_view read_error_message, platform::UserPrompts& prompts) {
  if (report.database_invalid && !invalid_message.empty()) {
    prompts.ShowError(std::string(invalid_message));
  }
  if (report.database_read_error) prompts.ShowError(std::string(read_error_message));
  if (report.update_read_error) prompts.ShowError(std::string(read_error_message));
}

std::string BackupName(std::string_view file_name) {
  const size_t dot = file_name.find_last_of('.');
  std::string stem(dot == std::string_view::npos ? file_name : file_name.substr(0, dot));
  return stem + ".f~0";
}

void RestoreBackup(const std::string& folder, std::string_view file_name) {
  const std::string path = base::JoinPath(folder, file_name);
  const std::string backup = base::JoinPath(folder, BackupName(file_name));
  if (!base::FileExists(path) && base::FileExists(backup)) base::RenameFile(backup, path);
}

void RemoveBackup(const std::string& folder, std::string_view file_name) {
  base::RemoveFile(base::JoinPath(folder, BackupName(file_name)));
}

FileRead ReadDatabaseFile(const std::string& folder, std::string_view file_name,
                          std::string& contents) {
  contents.clear();
  const std::string path = base::JoinPath(folder, file_name);
  if (!base::FileExists(path)) return FileRead::kMissing;
  if (!base::ReadFile(path, contents, kMaxDatabaseFileBytes).ok()) return FileRead::kFailed;
  return FileRead::kRead;
}

double ReadDateTimeField(FieldReader& reader) {
  const double value = reader.ReadRealField();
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
