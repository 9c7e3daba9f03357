// A fresh folder per test, removed afterwards.

#ifndef SCRIMLET_TESTS_SUPPORT_TEMP_DIR_H_
#define SCRIMLET_TESTS_SUPPORT_TEMP_DIR_H_

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace scrimlet::testing_support {

// Creates an empty folder under the system temporary directory and removes it, with everything in
// it, when the object is destroyed. The folder is named after the running gtest suite and test
// plus the process id, so concurrent test processes get different folders.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test current_test_info() is null, and "t" and "x" stand in for the suite
    // and test names.
    std::string name = std::string("scrimlet_") + (info ? info->test_suite_name() : "t") + "_" +
                       (info ? info->name() : "x") + "_" + std::to_string(::getpid());
    // A '/' in a suite or test name would add nested folders to the path, so each one becomes '_'.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    // Clears any folder left under the same name, so every test starts empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The error_code overload reports failure through ec instead of throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time when it is destroyed.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace scrimlet::testing_support

#endif  // SCRIMLET_TESTS_SUPPORT_TEMP_DIR_H_
