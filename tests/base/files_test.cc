/*
 * Exercises the file helpers in a fresh folder per test: atomic whole-file writes, the streaming
 * AtomicFileWriter, file stamps, size-limited reads, MappedFile, and the recognition and cleanup
 * of temporary names. It also covers path joining, BusyCounter and Windows-1252 conversion. Atomic
 * writes are checked by reading the file back and by counting the folder's entries, so a leftover
 * temporary shows up as a second entry.
 */
#include "base/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "base/busy.h"
#include "base/encoding.h"

namespace scrimlet::base {
namespace {

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The folder name carries the process id and the test name, so concurrent runs and separate
    // tests do not share files. Anything left from an earlier run is removed before the folder is
    // made.
    dir_ = std::filesystem::temp_directory_path() /
           ("scrimlet_files_" + std::to_string(::getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(FilesTest, AtomicWriteReplacesWholeFile) {
  const std::string path = Path("league.vrl");
  ASSERT_TRUE(WriteFileAtomically(path, "old contents").ok());
  ASSERT_TRUE(WriteFileAtomically(path, "new").ok());
  std::string read;
  ASSERT_TRUE(ReadFile(path, read).ok());
  EXPECT_EQ(read, "new");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);
}

// A league file replaced whole with the same size, within the same
// clock tick, is still another file.
TEST_F(FilesTest, StampTellsAReplacedFileFromTheOneRead) {
  const std::string path = Path("league.vrl");
  // A missing path and a folder both report size -1 rather than failing.
  EXPECT_EQ(StampOfFile(path).size, -1);
  EXPECT_EQ(StampOfFile(dir_.string()).size, -1);  // a folder is no file
  ASSERT_TRUE(WriteFileAtomically(path, "same").ok());
  const FileStamp first = StampOfFile(path);
  EXPECT_EQ(first.size, 4);
  EXPECT_EQ(StampOfFile(path), first);
  ASSERT_TRUE(WriteFileAtomically(path, "SAME").ok());
  // The stamp is compared as a whole, and it still changes although the length stayed at 4 bytes.
  EXPECT_NE(StampOfFile(path), first);
}

TEST_F(FilesTest, FullDiskKeepsOldFile) {
  const std::string path = Path("keep.txt");
  ASSERT_TRUE(WriteFileAtomically(path, "precious").ok());
  // A file size limit stands in for a full disk: the write fails midway.
  struct rlimit old_limit {};
  ::getrlimit(RLIMIT_FSIZE, &old_limit);
  // Ignoring SIGXFSZ makes the oversized write fail with an error instead of killing the test
  // process.
  auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old_limit;
  // A 16-byte limit is far below the 1000 bytes written, so the write is cut off partway.
  small.rlim_cur = 16;
  ::setrlimit(RLIMIT_FSIZE, &small);
  // The limit and the handler are restored right after the call, before any assertion can end the
  // test early.
  Status status = WriteFileAtomically(path, std::string(1000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(status.ok());
  // Only the original file remains: the failed write left no temporary, and the old content reads
  // back unchanged.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);
  std::string read;
  ASSERT_TRUE(ReadFile(path, read).ok());
  EXPECT_EQ(read, "precious");
}

TEST_F(FilesTest, WriterShowsNothingUntilCommit) {
  const std::string path = Path("week.zip");
  ASSERT_TRUE(WriteFileAtomically(path, "old").ok());
  {
    // Appended pieces stay out of the target, which still reads its old bytes until Commit
    // replaces it whole.
    AtomicFileWriter writer(path);
    ASSERT_TRUE(writer.Open().ok());
    ASSERT_TRUE(writer.Append("new ").ok());
    ASSERT_TRUE(writer.Append("pieces").ok());
    std::string read;
    ASSERT_TRUE(ReadFile(path, read).ok());
    EXPECT_EQ(read, "old");
    ASSERT_TRUE(writer.Commit().ok());
  }
  std::string read;
  ASSERT_TRUE(ReadFile(path, read).ok());
  EXPECT_EQ(read, "new pieces");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(FilesTest, WriterDroppedBeforeCommitLeavesOldFileAlone) {
  const std::string path = Path("week.zip");
  ASSERT_TRUE(WriteFileAtomically(path, "old").ok());
  {
    // Leaving scope without Commit discards the partial data along with its temporary file.
    AtomicFileWriter writer(path);
    ASSERT_TRUE(writer.Open().ok());
    ASSERT_TRUE(writer.Append("half a download").ok());
  }
  std::string read;
  ASSERT_TRUE(ReadFile(path, read).ok());
  EXPECT_EQ(read, "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(FilesTest, WriteIntoMissingFolderFailsCleanly) {
  Status status = WriteFileAtomically(Path("missing/x.txt"), "x");
  EXPECT_FALSE(status.ok());
  EXPECT_FALSE(status.message().empty());
}

TEST_F(FilesTest, ReadRefusesMissingAndOversizedFiles) {
  std::string read = "stale";
  // A failed read clears the output, so the stale text does not survive.
  EXPECT_FALSE(ReadFile(Path("none"), read).ok());
  EXPECT_TRUE(read.empty());
  ASSERT_TRUE(WriteFileAtomically(Path("big"), std::string(100, 'x')).ok());
  // The limit is inclusive: the 100-byte file fails at 99 and passes at 100.
  EXPECT_FALSE(ReadFile(Path("big"), read, 99).ok());
  EXPECT_TRUE(ReadFile(Path("big"), read, 100).ok());
  EXPECT_FALSE(ReadFile(dir_.string(), read).ok());
}

// Small files are read and larger ones mapped: the same bytes either way,
// and a second open drops what the first one held.
TEST_F(FilesTest, MappedFileGivesTheWholeFileWhateverItsSize) {
  // The sizes fall on both sides of kSmallestMapped, and the final size of 7, after a mapped size,
  // checks the switch back to reading. The pattern depends on the size, so bytes left over from a
  // previous open would not match.
  constexpr size_t kEdge = MappedFile::kSmallestMapped;
  MappedFile file;
  for (size_t size : {size_t{1}, kEdge - 1, kEdge, 3 * kEdge + 5, size_t{7}}) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + size) % 26);
    ASSERT_TRUE(WriteFileAtomically(Path("season"), bytes).ok());
    ASSERT_TRUE(file.Open(Path("season")).ok()) << size;
    EXPECT_TRUE(file.data() == bytes) << size;
  }
  ASSERT_TRUE(WriteFileAtomically(Path("empty"), "").ok());
  ASSERT_TRUE(file.Open(Path("empty")).ok());
  EXPECT_TRUE(file.data().empty());
  // An open refused because the limit is one byte under the size leaves data() empty, dropping
  // what the successful open before it held. This holds for both a read size and a mapped size.
  for (size_t size : {size_t{100}, 2 * kEdge}) {
    ASSERT_TRUE(WriteFileAtomically(Path("big"), std::string(size, 'x')).ok());
    ASSERT_TRUE(file.Open(Path("big")).ok());
    EXPECT_FALSE(file.Open(Path("big"), size - 1).ok()) << size;
    EXPECT_TRUE(file.data().empty()) << size;
  }
  EXPECT_FALSE(file.Open(Path("none")).ok());
  EXPECT_FALSE(file.Open(dir_.string()).ok());
}

TEST(TemporaryNameTest, KnowsOnlyItsOwnNames) {
  const struct {
    const char* name;
    bool temporary;
  } kCases[] = {
      {"stats2025.nfl.tmp-a1B2c3", true},
      {"update.tmp-XyZ789", true},
      {"stats2025.nfl", false},
      {"notes.tmp-12345", false},
      {"x.tmp-1234567", false},
      {".tmp-abcdef", false},
      {"x.tmp-ab/cde", false},
      {"10001.vrl.tmp-abc.ef", false},
  };
  // The cases accept only a non-empty base followed by .tmp- and exactly six letters or digits,
  // with no slash or dot in the suffix.
  for (const auto& c : kCases) EXPECT_EQ(IsTemporaryName(c.name), c.temporary) << c.name;
}

TEST_F(FilesTest, LeftoverTemporariesOlderThanAMinuteGo) {
  namespace fs = std::filesystem;
  const std::string old_file = Path("stats2025.nfl.tmp-AbC123");
  const std::string old_folder = Path("update.tmp-Zz9Zz9");
  const std::string young = Path("10001.vrl.tmp-qqqqqq");
  const std::string kept = Path("stats2025.nfl");
  // Return values are ignored here, and the exists checks below catch a failed setup.
  for (const std::string& path : {old_file, young, kept}) WriteFileAtomically(path, "x");
  fs::create_directories(old_folder + "/inner");
  WriteFileAtomically(old_folder + "/inner/file", "x");
  const auto two_minutes_ago = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  fs::last_write_time(old_file, two_minutes_ago);
  // The times are set after the folder's contents exist, since adding entries would refresh the
  // folder's time.
  fs::last_write_time(old_folder, two_minutes_ago);
  fs::last_write_time(kept, two_minutes_ago);

  // The count covers top-level entries: the old file, and the old folder with everything in it.
  // The young temporary is under a minute old, and the old file without a temporary name is kept.
  EXPECT_EQ(RemoveLeftoverTemporaries(dir_.string(), 60), 2);
  EXPECT_FALSE(fs::exists(old_file));
  EXPECT_FALSE(fs::exists(old_folder));
  EXPECT_TRUE(fs::exists(young));
  EXPECT_TRUE(fs::exists(kept));
}

TEST(PathTest, JoinsWithOneSlash) {
  // Slashes on both sides collapse to one, and one is added when neither side has it.
  EXPECT_EQ(JoinPath("/a/", "/b"), "/a/b");
  EXPECT_EQ(JoinPath("a", "b.txt"), "a/b.txt");
}

TEST(BusyTest, NestedSectionsKeepBusyUntilOutermostEnds) {
  BusyCounter counter;
  std::vector<bool> changes;
  counter.SetListener([&](bool busy) { changes.push_back(busy); });
  {
    BusySection outer(counter);
    {
      BusySection inner(counter);
      EXPECT_TRUE(counter.busy());
    }
    EXPECT_TRUE(counter.busy());
    // Closing the inner section reported nothing: the last notice is still true until the outer
    // section ends.
    EXPECT_EQ(changes.back(), true);
  }
  EXPECT_FALSE(counter.busy());
  EXPECT_EQ(changes.back(), false);
}

TEST(EncodingTest, RoundTripsWindows1252) {
  // Bytes outside ASCII become their UTF-8 forms and convert back exactly.
  std::string cp1252 = "Caf\xE9 \x80 \x93quoted\x94";
  std::string utf8 = Cp1252ToUtf8(cp1252);
  EXPECT_EQ(utf8, "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D");
  EXPECT_EQ(Utf8ToCp1252(utf8), cp1252);
  // A character that Windows-1252 lacks becomes ?, while bytes that are not valid UTF-8, stray or
  // cut short, are copied unchanged.
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");  // not in Windows-1252
  EXPECT_EQ(Utf8ToCp1252("a\xE9z"), "a\xE9z");   // stray byte kept
  EXPECT_EQ(Utf8ToCp1252("\xC3"), "\xC3");       // cut-short sequence kept
}

}  // namespace
}  // namespace scrimlet::base
