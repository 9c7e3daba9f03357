#include "nfldata/stats_package.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "base/busy.h"
#include "base/files.h"
#include "nfldata/stats_test_support.h"
#include "platform/libzip/libzip_reader.h"
#include "platform/libzip/zip_writer.h"
#include "support/fakes.h"

namespace scrimlet::nfldata {
namespace {

constexpr int kWeek = 3;

// Bytes that do not compress.
std::string Noise(size_t size) {
  std::string noise;
  uint32_t x = 12345;
  while (noise.size() < size) {
    x = x * 1103515245 + 12345;
    noise += static_cast<char>(x >> 24);
  }
  return noise;
}

class StatsPackageTest : public testing::Test {
 protected:
  StatsPackageTest() {
    context_.resource_folder = folder_.path();
    context_.week = kWeek;
    context_.today = 154000;
    busy_.SetListener([this](bool busy) { busy_changes_.push_back(busy); });
    // The season so far: weeks 1 and 2 on disk and in memory.
    GenerateSampleSeason(stats_, 2);
    stats_.loaded_season = 2025;
    EXPECT_TRUE(SaveStatsFile(stats_, context_, 2025, true, 0, busy_).ok());
    season_file_ = ReadAll(SeasonPath());
    busy_changes_.clear();
  }

  std::string SeasonPath() const { return folder_.File("stats2025.nfl"); }
  std::string ArchivePath() const { return folder_.File("scrimlet.zip"); }

  // The single-week file of `week` as the server would send it.
  static std::string WeekFile(int week, int elapsed = 1800) {
    SeasonStats live;
    GenerateSampleSeason(live, week, elapsed);
    PackageContext context;
    return EncodeStatsFile(live, context, 2025, week);
  }

  void WritePackage(const std::vector<platform::ZipMember>& members) {
    std::string archive;
    ASSERT_TRUE(platform::BuildZip(members, archive).ok());
    WriteAll(ArchivePath(), archive);
  }

  base::Status Open(platform::ZipReader& zip) {
    return OpenStatsPackage(stats_, context_, zip, sound_, busy_, ArchivePath());
  }
  base::Status Open() { return Open(zip_); }

  // The season as the saved file has it.
  SeasonStats SavedSeason() {
    SeasonStats saved;
    EXPECT_TRUE(LoadStatsFile(saved, context_, 2025, false, busy_).ok());
    return saved;
  }

  TempFolder folder_;
  PackageContext context_;
  SeasonStats stats_;
  std::string season_file_;
  platform::LibzipReader zip_;
  platform::RecordingSoundPlayer sound_;
  base::BusyCounter busy_;
  std::vector<bool> busy_changes_;
};

TEST_F(StatsPackageTest, MergesTheWeekSavesTheSeasonAndCleansUp) {
  WritePackage({{"indstats.nfl", WeekFile(kWeek)},
                {"PLAY2005.NFL", "player database"},
                {"orbinfo.rtf", "{\\rtf1 news}"},
                {"notes.txt", "not a package member"},
                {"sub/inj2005.nfl", "a member with a folder"},
                {"../tran2005.nfl", "a member leaving the folder"}});
  ASSERT_TRUE(Open().ok());

  EXPECT_EQ(stats_.weeks[kWeek].line_count(), 32 + 32 * 53);
  EXPECT_TRUE(stats_.weeks[1] == SavedSeason().weeks[1]);
  EXPECT_TRUE(SavedSeason().weeks[kWeek] == stats_.weeks[kWeek]);
  EXPECT_EQ(stats_.game_states[1].week, kWeek);
  EXPECT_FALSE(base::FileExists(ArchivePath()));
  EXPECT_FALSE(base::FileExists(folder_.File("indstats.nfl")));
  EXPECT_EQ(ReadAll(folder_.File("play2005.nfl")), "player database");
  EXPECT_EQ(ReadAll(folder_.File("orbinfo.rtf")), "{\\rtf1 news}");
  EXPECT_FALSE(base::FileExists(folder_.File("notes.txt")));
  EXPECT_FALSE(base::FileExists(folder_.File("inj2005.nfl")));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("sub")));
  EXPECT_FALSE(base::FileExists(folder_.File("tran2005.nfl")));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder_.path()).parent_path() /
                                       "tran2005.nfl"));
  EXPECT_EQ(sound_.beeps, 0);
  EXPECT_EQ(busy_.count(), 0);
  ASSERT_FALSE(busy_changes_.empty());
  EXPECT_TRUE(busy_changes_.front());
  EXPECT_FALSE(busy_changes_.back());
}

TEST_F(StatsPackageTest, ShortOrMissingArchivesAreLeftAlone) {
  for (size_t size : {size_t{0}, size_t{299}}) {
    WriteAll(ArchivePath(), std::string(size, 'P'));
    EXPECT_TRUE(Open().ok());
    EXPECT_TRUE(base::FileExists(ArchivePath())) << size;
  }
  base::RemoveFile(ArchivePath());
  EXPECT_TRUE(Open().ok());
  EXPECT_TRUE(busy_changes_.empty());  // nothing was even started
  EXPECT_TRUE(ReadAll(SeasonPath()) == season_file_);
}

TEST_F(StatsPackageTest, ANonZipOrACutZipIsDeletedAndNothingElseHappens) {
  std::string archive;
  ASSERT_TRUE(platform::BuildZip({{"indstats.nfl", WeekFile(kWeek)}}, archive).ok());
  const std::string before = Snapshot(stats_);
  for (const std::string& bytes : {std::string(300, 'x'), archive.substr(0, archive.size() / 2)}) {
    WriteAll(ArchivePath(), bytes);
    EXPECT_TRUE(Open().ok());
    EXPECT_FALSE(base::FileExists(ArchivePath()));
    EXPECT_TRUE(Snapshot(stats_) == before);
    EXPECT_TRUE(ReadAll(SeasonPath()) == season_file_);
    EXPECT_FALSE(base::FileExists(folder_.File("indstats.nfl")));
  }
  EXPECT_EQ(sound_.beeps, 0);
}

TEST_F(StatsPackageTest, ADamagedMemberBeepsAndTheRestIsUsed) {
  const std::string noise = Noise(4000);
  std::string archive;
  ASSERT_TRUE(
      platform::BuildZip({{"indstats.nfl", WeekFile(kWeek)}, {"play2005.nfl", noise}}, archive)
          .ok());
  // Flip a byte inside the second member's data; the directory stays good.
  const size_t name = archive.find("play2005.nfl");
  ASSERT_NE(name, std::string::npos);
  archive[name + 12 + 200] = static_cast<char>(archive[name + 12 + 200] ^ 0x55);
  WriteAll(ArchivePath(), archive);

  ASSERT_TRUE(Open().ok());
  EXPECT_EQ(sound_.beeps, 1);
  EXPECT_EQ(stats_.weeks[kWeek].line_count(), 32 + 32 * 53);
  EXPECT_FALSE(base::FileExists(folder_.File("play2005.nfl")));
  EXPECT_FALSE(base::FileExists(ArchivePath()));
}

TEST_F(StatsPackageTest, ADamagedWeekFileKeepsTheSeasonOnDiskAndInMemory) {
  const std::string week = WeekFile(kWeek);
  WritePackage({{"indstats.nfl", week.substr(0, week.size() * 2 / 3)}});
  const std::string before = Snapshot(stats_);
  const base::Status status = Open();
  EXPECT_FALSE(status.ok());
  EXPECT_TRUE(Snapshot(stats_) == before);
  EXPECT_TRUE(ReadAll(SeasonPath()) == season_file_);
  EXPECT_TRUE(base::FileExists(ArchivePath()));  // the next download replaces it
  EXPECT_EQ(busy_.count(), 0);
}

TEST_F(StatsPackageTest, AnotherWeeksPackageOnlyClearsTheGameStates) {
  GenerateSampleSeason(stats_, kWeek, 900);  // week 3 is live in memory
  const StatArray week_before = stats_.weeks[kWeek];
  const auto plays_before = stats_.plays;
  WritePackage({{"indstats.nfl", WeekFile(kWeek + 1)}});
  ASSERT_TRUE(Open().ok());
  EXPECT_TRUE(stats_.weeks[kWeek] == week_before);
  EXPECT_TRUE(stats_.plays == plays_before);
  for (const TeamGameState& state : stats_.game_states) EXPECT_EQ(state.week, 0);
  EXPECT_TRUE(SavedSeason().weeks[kWeek] == week_before);
  EXPECT_FALSE(base::FileExists(ArchivePath()));
}

TEST_F(StatsPackageTest, APackageWithoutTheWeekFileStillSavesTheSeason) {
  GenerateSampleSeason(stats_, kWeek, 900);
  const std::string notes = Noise(500);
  WritePackage({{"whatsnew.rtf", notes}});
  ASSERT_TRUE(Open().ok());
  for (const TeamGameState& state : stats_.game_states) EXPECT_EQ(state.week, 0);
  EXPECT_TRUE(SavedSeason().weeks[kWeek] == stats_.weeks[kWeek]);
  EXPECT_TRUE(ReadAll(folder_.File("whatsnew.rtf")) == notes);
  EXPECT_FALSE(base::FileExists(ArchivePath()));
}

TEST_F(StatsPackageTest, TheSeasonFileIsLoadedFirstWhenNothingIsLoaded) {
  SeasonStats fresh;
  WritePackage({{"indstats.nfl", WeekFile(kWeek)}});
  ASSERT_TRUE(OpenStatsPackage(fresh, context_, zip_, sound_, busy_, ArchivePath()).ok());
  EXPECT_TRUE(fresh.weeks[1] == stats_.weeks[1]);
  EXPECT_EQ(fresh.weeks[kWeek].line_count(), 32 + 32 * 53);
}

// Reports a failure that is not damage.
class FailingZip : public platform::ZipReader {
 public:
  explicit FailingZip(bool fail_listing) : fail_listing_(fail_listing) {}
  platform::ZipResult List(const std::string&, std::vector<std::string>&) override {
    return Result(fail_listing_);
  }
  platform::ZipResult Extract(const std::string&, const std::string&,
                              const std::vector<std::string>&) override {
    return Result(true);
  }

 private:
  static platform::ZipResult Result(bool fail) {
    if (!fail) return {};
    return {platform::ZipError::kOther, "disk full"};
  }
  bool fail_listing_;
};

TEST_F(StatsPackageTest, OtherZipFailuresAreReportedAndKeepTheArchive) {
  WriteAll(ArchivePath(), std::string(400, 'z'));
  for (bool fail_listing : {true, false}) {
    FailingZip zip(fail_listing);
    const base::Status status = Open(zip);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "disk full");
    EXPECT_TRUE(base::FileExists(ArchivePath()));
    EXPECT_TRUE(ReadAll(SeasonPath()) == season_file_);
  }
}

}  // namespace
}  // namespace scrimlet::nfldata
