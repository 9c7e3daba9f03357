/*
 * Tests OpenStatsPackage. It takes a zip archive from the resource folder, merges the week's
 * statistics into the season in memory, saves the season file, extracts the other members it
 * accepts and deletes the archive. Before each test the fixture writes a two-week season to a
 * private folder. Each test then builds an archive with BuildZip, calls Open() and compares
 * memory, the season file and the folder's contents with what they held before. Refused packages
 * must leave memory, the season file and the other files untouched, while failures that are not
 * damage keep the archive on disk.
 */
#include "nfldata/stats_package.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "base/busy.h"
#include "base/files.h"
#include "nfldata/database_file.h"
#include "nfldata/field_stream.h"
#include "nfldata/injuries.h"
#include "nfldata/stats_test_support.h"
#include "platform/libzip/libzip_reader.h"
#include "platform/libzip/zip_writer.h"
#include "support/case_name.h"
#include "support/fakes.h"

namespace scrimlet::nfldata {
namespace {

constexpr int kWeek = 3;

// Bytes that do not compress.
std::string Noise(size_t size) {
  std::string noise;
  // Each step is a linear congruential update of the 32-bit state, which wraps on overflow, and
  // only the top byte of the state becomes output. The fixed seed makes the bytes the same on
  // every run.
  uint32_t x = 12345;
  while (noise.size() < size) {
    x = x * 1103515245 + 12345;
    noise += static_cast<char>(x >> 24);
  }
  return noise;
}

// An injury database that loads.
std::string InjuryDatabase() {
  InjuryRecord record;
  record.player_id = 1001;
  record.status = kOut;
  // Wraps one record in a database header so the result is an injury file that loads. The merge
  // test compares the extracted inj2005.nfl with exactly these bytes.
  return EncodeInjuries(DatabaseHeader(2025, 1, 45900), {record});
}

class StatsPackageTest : public testing::Test {
 protected:
  // Weeks 1 and 2 are saved to stats2025.nfl before any test body runs. The file's bytes are kept
  // in season_file_ so tests can show it was not rewritten. busy_changes_ is cleared at the end so
  // the save's own busy reports are not counted against the test.
  StatsPackageTest() {
    context_.resource_folder = folder_.path();
    context_.week = kWeek;
    context_.today = 154000;
    // Records every value the counter reports, in order, so a test can check that work began (true
    // first) and ended (false last).
    busy_.SetListener([this](bool busy) { busy_changes_.push_back(busy); });
    // The season so far: weeks 1 and 2 on disk and in memory.
    GenerateSampleSeason(stats_, 2);
    stats_.loaded_season = 2025;
    EXPECT_TRUE(SaveStatsFile(stats_, context_, 2025, true, 0, busy_).ok());
    season_file_ = ReadAll(SeasonPath());
    busy_changes_.clear();
  }

  std::string ArchivePath() const { return folder_.File("scrimlet.zip"); }

  std::string SeasonPath() const { return folder_.File("stats2025.nfl"); }

 public:
  // The single-week file of `week` as the server would send it.
  static std::string WeekFile(int week, int elapsed = 1800) {
    // Public and static so the instantiation lambdas below, which live outside the class, can
    // build week files; it uses a default PackageContext rather than the fixture's context_.
    SeasonStats live;
    // The elapsed time decides how much of the week the file holds. RefusedPackageTest keeps 1800
    // seconds in memory, so its cases use 2400 to build a file that is ahead unless it is cut.
    GenerateSampleSeason(live, week, elapsed);
    PackageContext context;
    return EncodeStatsFile(live, context, 2025, week);
  }

 protected:
  void WritePackage(const std::vector<platform::ZipMember>& members) {
    std::string archive;
    // An ASSERT inside a void helper only returns from the helper, and the calling test then goes
    // on with whatever archive is already on disk.
    ASSERT_TRUE(platform::BuildZip(members, archive).ok());
    WriteAll(ArchivePath(), archive);
  }

  base::Status Open(platform::ZipReader& zip) {
    // Every call uses the same archive path and writes into damaged_ whether the package was found
    // damaged; the overload below uses the libzip reader.
    return OpenStatsPackage(stats_, context_, zip, busy_, ArchivePath(), &damaged_);
  }
  base::Status Open() { return Open(zip_); }

  // The season as the saved file has it.
  SeasonStats SavedSeason() {
    SeasonStats saved;
    // Loads the saved file into a fresh model, so a test compares what was written rather than
    // what is in memory.
    EXPECT_TRUE(LoadStatsFile(saved, context_, 2025, false, busy_).ok());
    return saved;
  }

  TempFolder folder_;
  PackageContext context_;
  SeasonStats stats_;
  std::string season_file_;
  platform::LibzipReader zip_;
  bool damaged_ = false;  // as the last Open() said
  base::BusyCounter busy_;
  std::vector<bool> busy_changes_;
};

TEST_F(StatsPackageTest, MergesTheWeekSavesTheSeasonAndCleansUp) {
  // The member names exercise the filter. The upper-case name is stored in lower case, while the
  // name outside the package set, the member inside a folder and the path leaving the folder are
  // all dropped.
  WritePackage({{"indstats.nfl", WeekFile(kWeek)},
                {"INJ2005.NFL", InjuryDatabase()},
                {"orbinfo.rtf", "{\\rtf1 news}"},
                {"notes.txt", "not a package member"},
                {"sub/inj2005.nfl", "a member with a folder"},
                {"../tran2005.nfl", "a member leaving the folder"}});
  ASSERT_TRUE(Open().ok());

  // The merged week holds 32 + 32 * 53 = 1728 lines, a full week of the 32-team generated season.
  EXPECT_EQ(stats_.weeks[kWeek].line_count(), 32 + 32 * 53);
  EXPECT_TRUE(stats_.weeks[1] == SavedSeason().weeks[1]);
  EXPECT_TRUE(SavedSeason().weeks[kWeek] == stats_.weeks[kWeek]);
  // The game state at index 1 now carries the package's week.
  EXPECT_EQ(stats_.game_states[1].week, kWeek);
  EXPECT_FALSE(base::FileExists(ArchivePath()));
  EXPECT_FALSE(base::FileExists(folder_.File("indstats.nfl")));
  // INJ2005.NFL arrives under its lower-case name with its bytes unchanged.
  EXPECT_EQ(ReadAll(folder_.File("inj2005.nfl")), InjuryDatabase());
  EXPECT_EQ(ReadAll(folder_.File("orbinfo.rtf")), "{\\rtf1 news}");
  EXPECT_FALSE(base::FileExists(folder_.File("notes.txt")));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("sub")));
  EXPECT_FALSE(base::FileExists(folder_.File("tran2005.nfl")));
  // The ../ member must not appear one level above the folder either.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder_.path()).parent_path() /
                                       "tran2005.nfl"));
  EXPECT_FALSE(damaged_);
  EXPECT_EQ(busy_.count(), 0);
  ASSERT_FALSE(busy_changes_.empty());
  EXPECT_TRUE(busy_changes_.front());
  EXPECT_FALSE(busy_changes_.back());
}

TEST_F(StatsPackageTest, ShortOrMissingArchivesAreLeftAlone) {
  // Archives of 0 and 299 bytes count as nothing arrived and stay on disk, while the 300-byte file
  // in the next test is opened and refused; the size check falls between those two lengths.
  for (size_t size : {size_t{0}, size_t{299}}) {
    WriteAll(ArchivePath(), std::string(size, 'P'));
    EXPECT_EQ(Open().message(), "no statistics package arrived");
    EXPECT_TRUE(base::FileExists(ArchivePath())) << size;
  }
  base::RemoveFile(ArchivePath());
  EXPECT_EQ(Open().message(), "no statistics package arrived");
  EXPECT_TRUE(busy_changes_.empty());  // nothing was even started
  EXPECT_TRUE(ReadAll(SeasonPath()) == season_file_);
}

TEST_F(StatsPackageTest, ANonZipOrACutZipIsDeletedAndNothingElseHappens) {
  std::string archive;
  ASSERT_TRUE(platform::BuildZip({{"indstats.nfl", WeekFile(kWeek)}}, archive).ok());
  const std::string before = Snapshot(stats_);
  // One input is not a zip at all and the other is a real archive cut in half. Both are deleted
  // without changing memory, rewriting the season file or extracting a member.
  for (const std::string& bytes : {std::string(300, 'x'), archive.substr(0, archive.size() / 2)}) {
    WriteAll(ArchivePath(), bytes);
    EXPECT_EQ(Open().message(),
              "the statistics package was refused: it is not a whole zip archive");
    EXPECT_FALSE(base::FileExists(ArchivePath()));
    EXPECT_TRUE(Snapshot(stats_) == before);
    EXPECT_TRUE(ReadAll(SeasonPath()) == season_file_);
    EXPECT_FALSE(base::FileExists(folder_.File("indstats.nfl")));
  }
  EXPECT_FALSE(damaged_);
}

TEST_F(StatsPackageTest, ADamagedMemberBeepsAndNothingIsUsed) {
  const std::string noise = Noise(4000);
  std::string archive;
  ASSERT_TRUE(
      platform::BuildZip({{"indstats.nfl", WeekFile(kWeek)}, {"whatsnew.rtf", noise}}, archive)
          .ok());
  // Flip a byte inside the second member's data; the directory stays good.
  const size_t name = archive.find("whatsnew.rtf");
  ASSERT_NE(name, std::string::npos);
  // "whatsnew.rtf" is 12 bytes long, so the flipped byte lies 200 bytes past the end of the name's
  // first occurrence. The 4000 bytes of noise do not compress, which keeps that offset inside the
  // stored data.
  archive[name + 12 + 200] = static_cast<char>(archive[name + 12 + 200] ^ 0x55);
  WriteAll(ArchivePath(), archive);
  const std::string before = Snapshot(stats_);

  EXPECT_EQ(Open().message(), "the statistics package was refused: it is damaged");
  // Damage is reported through damaged_ as well as the message, and even the intact indstats.nfl
  // is not merged.
  EXPECT_TRUE(damaged_);
  EXPECT_TRUE(Snapshot(stats_) == before);
  EXPECT_TRUE(ReadAll(SeasonPath()) == season_file_);
  EXPECT_FALSE(base::FileExists(folder_.File("whatsnew.rtf")));
  EXPECT_FALSE(base::FileExists(ArchivePath()));
}

// The week file cut just before a line opens, past its middle: it reads
// without error but holds less of the week.
std::string CutWhereALineOpens(const std::string& week) {
  FieldReader reader(week);
  DataFileHeader header;
  reader.ReadHeader(header);
  while (!reader.AtEnd()) {
    // The offset is taken before the tag is read, so the cut keeps everything before that tag and
    // drops the tag itself.
    const size_t at = reader.position();
    const int32_t tag = reader.ReadTag();
    // Only a cut past the middle is taken, so the file still holds a good part of the week. When
    // no such tag exists, the file comes back whole.
    if (tag == 2 && at > week.size() / 2) return week.substr(0, at);
    reader.SkipField();
  }
  return week;
}

// Packages the program refuses whole: the statistics in memory, the season
// file and every other file of the folder stay as they were, the archive
// goes.
struct RefusedCase {
  const char* name;
  // Made when the case runs, not when the cases are listed: every process
  // of this suite lists them, and the bomb alone is 20 MB.
  std::vector<platform::ZipMember> (*members)();
  const char* why;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

std::vector<platform::ZipMember> ManyMembers() {
  std::vector<platform::ZipMember> members = {{"indstats.nfl", "x"}};
  // One statistics member and 64 others, 65 in all, each a single byte, so the count of files is
  // what gets refused rather than their size.
  for (int i = 0; i < 64; ++i) members.push_back({"junk" + std::to_string(i), "x"});
  return members;
}

class RefusedPackageTest : public StatsPackageTest,
                           public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPackageTest, ChangesNothing) {
  GenerateSampleSeason(stats_, kWeek, 1800);  // week 3 is live in memory and on disk
  ASSERT_TRUE(SaveStatsFile(stats_, context_, 2025, true, 0, busy_).ok());
  WriteAll(folder_.File("inj2005.nfl"), InjuryDatabase());
  WriteAll(folder_.File("orbinfo.rtf"), "old news");
  // Each file of the folder is captured with its bytes before the package is written. Afterwards
  // each can be compared, and the folder can be shown to hold no extra file.
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    files.emplace_back(entry.path().string(), ReadAll(entry.path().string()));
  }
  const std::string before = Snapshot(stats_);
  WritePackage(GetParam().members());

  const base::Status status = Open();

  // rfind at position 0 is a prefix test: the message must start with the refusal text followed by
  // `why`, and may say more after it.
  EXPECT_EQ(status.message().rfind(
                std::string("the statistics package was refused: ") + GetParam().why, 0),
            0u)
      << status.message();
  EXPECT_TRUE(Snapshot(stats_) == before);
  for (const auto& [path, bytes] : files) EXPECT_TRUE(ReadAll(path) == bytes) << path;
  EXPECT_FALSE(base::FileExists(ArchivePath()));
  // The same number of entries as before shows that no member was extracted and that the archive
  // left nothing behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                          std::filesystem::directory_iterator()),
            static_cast<std::ptrdiff_t>(files.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Packages, RefusedPackageTest,
    testing::Values(
        RefusedCase{"zip bomb",
                    [] {
                      return std::vector<platform::ZipMember>{
                          {"indstats.nfl", StatsPackageTest::WeekFile(kWeek, 2400)},
                          {"orbinfo.rtf", std::string(10 << 20, '\0')},
                          {"whatsnew.rtf", std::string(10 << 20, '\0')}};
                    },
                    "its files are larger than any package"},
        RefusedCase{"too many members", ManyMembers, "it holds too many files"},
        RefusedCase{"no statistics",
                    [] {
                      return std::vector<platform::ZipMember>{{"orbinfo.rtf", Noise(600)}};
                    },
                    "it holds no statistics"},
        RefusedCase{"statistics of another week",
                    [] {
                      return std::vector<platform::ZipMember>{
                          {"indstats.nfl", StatsPackageTest::WeekFile(kWeek + 1)}};
                    },
                    "its statistics are of week 4, not week 3"},
        RefusedCase{"statistics cut where a line opens",
                    [] {
                      return std::vector<platform::ZipMember>{
                          {"indstats.nfl",
                           CutWhereALineOpens(StatsPackageTest::WeekFile(kWeek, 2400))}};
                    },
                    "its statistics hold less of week 3 than the program has"},
        RefusedCase{"statistics cut inside a field",
                    [] {
                      return std::vector<platform::ZipMember>{
                          {"indstats.nfl",
                           StatsPackageTest::WeekFile(kWeek, 2400).substr(0, 5001)}};
                    },
                    "its statistics are damaged"},
        RefusedCase{"a database that does not load",
                    [] {
                      return std::vector<platform::ZipMember>{
                          {"indstats.nfl", StatsPackageTest::WeekFile(kWeek, 2400)},
                          {"inj2005.nfl", Noise(2000)}};
                    },
                    "inj2005.nfl is damaged"}),
    testing_support::CaseName());

TEST_F(StatsPackageTest, AnOverturnedScoreMayTakeAPlayAway) {
  // Memory holds week 3 at 3000 seconds, the same moment as the package.
  GenerateSampleSeason(stats_, kWeek, 3000);
  // The same moment with the week's last scoring play taken back, and its
  // points with it.
  SeasonStats corrected;
  GenerateSampleSeason(corrected, kWeek, 3000);
  auto last = std::find_if(corrected.plays.rbegin(), corrected.plays.rend(),
                           [](const ScoringPlay& p) { return p.week == kWeek; });
  ASSERT_NE(last, corrected.plays.rend());
  const int team = last->team;
  // base() of the next reverse iterator is the forward iterator to that same play, so exactly that
  // play is erased.
  corrected.plays.erase(std::next(last).base());
  StatLine& team_line = corrected.weeks[kWeek][team];
  // The team's points drop by 3 along with the play. The package is accepted even though it holds
  // one play fewer than memory.
  team_line.SetSlot(kSlotPointsScored, team_line.Slot(kSlotPointsScored) - 3);
  WritePackage({{"indstats.nfl", EncodeStatsFile(corrected, PackageContext(), 2025, kWeek)}});
  const base::Status status = Open();
  EXPECT_TRUE(status.ok()) << status.message();
}

TEST_F(StatsPackageTest, TheSeasonFileIsLoadedFirstWhenNothingIsLoaded) {
  SeasonStats fresh;
  WritePackage({{"indstats.nfl", WeekFile(kWeek)}});
  // No damaged pointer is passed here. The empty model makes the call load stats2025.nfl first, so
  // week 1 matches the fixture's season and week 3 comes from the package.
  ASSERT_TRUE(OpenStatsPackage(fresh, context_, zip_, busy_, ArchivePath()).ok());
  EXPECT_TRUE(fresh.weeks[1] == stats_.weeks[1]);
  EXPECT_EQ(fresh.weeks[kWeek].line_count(), 32 + 32 * 53);
}

// Reports a failure that is not damage.
class FailingZip : public platform::ZipReader {
 public:
  // With fail_listing true, List fails. With false, List succeeds and returns no names, so the
  // failure comes from Extract or Read, which always fail.
  explicit FailingZip(bool fail_listing) : fail_listing_(fail_listing) {}
  platform::ZipResult List(const std::string&, std::vector<std::string>&) override {
    return Result(fail_listing_);
  }
  platform::ZipResult Extract(const std::string&, const std::string&,
                              const std::vector<std::string>&) override {
    return Result(true);
  }
  platform::ZipResult Read(const std::string&, const std::vector<std::string>&, uint64_t,
                           std::vector<platform::ZipData>&) override {
    return Result(true);
  }

 private:
  // kOther marks a failure that is not damage, and its message is expected back from Open
  // unchanged.
  static platform::ZipResult Result(bool fail) {
    if (!fail) return {};
    return {platform::ZipError::kOther, "disk full"};
  }
  bool fail_listing_;
};

TEST_F(StatsPackageTest, OtherZipFailuresAreReportedAndKeepTheArchive) {
  // 400 bytes is above the 299 that still counts as no package, so the call reaches the zip
  // reader.
  WriteAll(ArchivePath(), std::string(400, 'z'));
  for (bool fail_listing : {true, false}) {
    FailingZip zip(fail_listing);
    const base::Status status = Open(zip);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "disk full");
    // A failure that is not damage keeps the archive, unlike a refused package.
    EXPECT_TRUE(base::FileExists(ArchivePath()));
    EXPECT_TRUE(ReadAll(SeasonPath()) == season_file_);
  }
}

}  // namespace
}  // namespace scrimlet::nfldata
