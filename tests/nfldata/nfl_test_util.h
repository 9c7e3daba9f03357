// Small fixtures shared by the NFL database tests: a private folder per
// test and builders for headers and records.

#ifndef SCRIMLET_TESTS_NFLDATA_NFL_TEST_UTIL_H_
#define SCRIMLET_TESTS_NFLDATA_NFL_TEST_UTIL_H_

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/files.h"
#include "nfldata/database_file.h"
#include "nfldata/field_stream.h"

namespace scrimlet::nfldata::testing_util {

// A folder that exists for one test and is removed afterwards.
class TempFolder {
 public:
  // `tag` tells apart several folders of one test.
  explicit TempFolder(std::string_view tag = "") {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("scrimlet_nfl_") + std::to_string(::getpid()) + "_" +
                       info->test_suite_name() + "_" + info->name() + std::string(tag);
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string path() const { return path_.string(); }
  std::string File(std::string_view name) const { return (path_ / name).string(); }
  bool Has(std::string_view name) const { return std::filesystem::exists(path_ / name); }
  void Put(std::string_view name, std::string_view bytes) const {
    ASSERT_TRUE(base::WriteFileAtomically(File(name), bytes).ok());
  }

 private:
  std::filesystem::path path_;
};

inline DataFileHeader Header(int32_t version, int32_t date = 155000) {
  DataFileHeader header;
  header.season = 2025;
  header.version = version;
  header.date = date;
  return header;
}

// Kickoffs and dates of the 2025 season.
inline base::DateTime At(int month, int day, int hour = 0, int minute = 0) {
  const int year = month >= 4 ? 2025 : 2026;
  return base::EncodeDateTime(year, month, day, hour, minute);
}

}  // namespace scrimlet::nfldata::testing_util

#endif  // SCRIMLET_TESTS_NFLDATA_NFL_TEST_UTIL_H_
