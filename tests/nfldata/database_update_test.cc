#include "nfldata/database_update.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "base/files.h"
#include "nfldata/database_file.h"
#include "nfldata/injuries.h"
#include "nfldata/schedule.h"
#include "platform/libzip/libzip_reader.h"
#include "platform/libzip/zip_writer.h"
#include "support/case_name.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace scrimlet::nfldata {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kPlayers = static_cast<int>(DatabaseFile::kPlayers);
constexpr int kPlayerUpdates = static_cast<int>(DatabaseFile::kPlayerUpdates);
constexpr int kInjuries = static_cast<int>(DatabaseFile::kInjuries);
constexpr int kInjuryUpdates = static_cast<int>(DatabaseFile::kInjuryUpdates);

TEST(ReadControlTextTest, ReadsKeysWithoutCaseAndSkipsComments) {
  PublishedVersions published;
  published.versions[kInjuries] = 4;  // known from an earlier check
  const base::Status read = ReadControlText(
      "; the maker's control file\r\n"
      "\r\n"
      "HOST,example\r\n"
      "http-url,http://files.example/db/\r\n"
      "PLAY2005.NFL, 3\r\n"
      "pla-2005.nfl,5\r\n"
      "something-else.nfl,9\r\n"
      "no comma here\r\n",
      published);
  ASSERT_TRUE(read.ok()) << read.message();
  EXPECT_EQ(published.base_url, "http://files.example/db/");
  EXPECT_EQ(published.versions[kPlayers], 3);
  EXPECT_EQ(published.versions[kPlayerUpdates], 5);
  EXPECT_EQ(published.versions[kInjuries], 4);  // not in this file: kept
}

struct BadControlCase {
  const char* name;
  const char* text;
  const char* message;
};

void PrintTo(const BadControlCase& c, std::ostream* os) { *os << c.name; }

class BadControlTextTest : public testing::TestWithParam<BadControlCase> {};

TEST_P(BadControlTextTest, FailsAndChangesNothing) {
  PublishedVersions published;
  published.base_url = "http://before/";
  published.versions[kPlayers] = 2;
  const base::Status read = ReadControlText(GetParam().text, published);
  EXPECT_FALSE(read.ok());
  EXPECT_EQ(read.message(), GetParam().message);
  EXPECT_EQ(published.base_url, "http://before/");
  EXPECT_EQ(published.versions[kPlayers], 2);
  EXPECT_EQ(published.versions[kInjuries], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadControlTextTest,
    testing::Values(BadControlCase{"word version",
                                   "HTTP-URL,http://x/\ninj2005.nfl,7\nplay2005.nfl,two\n",
                                   "the control file's version of play2005.nfl is not a number"},
                    BadControlCase{"negative version", "inj2005.nfl,-1\n",
                                   "the control file's version of inj2005.nfl is not a number"},
                    BadControlCase{"version above 16 bits", "inj2005.nfl,40000\n",
                                   "the control file's version of inj2005.nfl is not a number"},
                    BadControlCase{"address of another kind", "HTTP-URL,file:///etc/\n",
                                   "the control file's HTTP-URL is not a web address"}),
    testing_support::CaseName());

// The loaded versions of one database and the versions published.
struct PlanCase {
  const char* name;
  int16_t database;        // loaded database version (0 missing, -1 never loaded)
  int16_t update;          // loaded update version
  int32_t update_date;     // loaded update file's date; the database's is 100
  int published_database;  // 0: not published
  int published_update;
  int newer;
  std::vector<DatabaseFile> files;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class PlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanTest, ChoosesTheFilesToFetch) {
  const PlanCase& c = GetParam();
  auto loaded = std::make_unique<NflData>();
  for (DatabaseVersions* v : {&loaded->player_versions, &loaded->transaction_versions,
                              &loaded->injury_versions, &loaded->schedule_versions}) {
    *v = DatabaseVersions{{5, 100}, {6, 100}};  // current and unpublished
  }
  loaded->injury_versions = DatabaseVersions{{c.database, 100}, {c.update, c.update_date}};
  PublishedVersions published;
  published.versions[kInjuries] = c.published_database;
  published.versions[kInjuryUpdates] = c.published_update;
  const FetchPlan plan = PlanDatabaseFetch(*loaded, published);
  EXPECT_EQ(plan.newer, c.newer);
  EXPECT_EQ(plan.files, c.files);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanTest,
    testing::Values(PlanCase{"nothing published", 1, 2, 100, 0, 0, 0, {}},
                    PlanCase{"all current", 1, 2, 100, 1, 2, 0, {}},
                    PlanCase{
                        "newer update only", 1, 2, 100, 1, 3, 1, {DatabaseFile::kInjuryUpdates}},
                    PlanCase{"missing database brings its update along",
                             0,
                             2,
                             100,
                             1,
                             1,
                             2,
                             {DatabaseFile::kInjuries, DatabaseFile::kInjuryUpdates}},
                    PlanCase{"never loaded counts as missing",
                             -1,
                             -1,
                             0,
                             1,
                             1,
                             2,
                             {DatabaseFile::kInjuries, DatabaseFile::kInjuryUpdates}},
                    PlanCase{"update older than its database is fetched again",
                             1,
                             2,
                             99,
                             1,
                             2,
                             0,
                             {DatabaseFile::kInjuryUpdates}},
                    PlanCase{"newer database without a published update",
                             1,
                             2,
                             100,
                             2,
                             0,
                             1,
                             {DatabaseFile::kInjuries}}),
    testing_support::CaseName());

TEST(PlanTest, FetchesInTheFixedOrder) {
  auto loaded = std::make_unique<NflData>();
  PublishedVersions published;
  published.versions.fill(1);
  const FetchPlan plan = PlanDatabaseFetch(*loaded, published);
  EXPECT_EQ(plan.newer, 8);
  EXPECT_THAT(plan.files,
              ElementsAre(DatabaseFile::kPlayers, DatabaseFile::kTransactions,
                          DatabaseFile::kInjuries, DatabaseFile::kPlayerUpdates,
                          DatabaseFile::kTransactionUpdates, DatabaseFile::kInjuryUpdates,
                          DatabaseFile::kSchedule, DatabaseFile::kScheduleUpdates));
}

std::string InjuryFile(int16_t version) {
  InjuryRecord record;
  record.player_id = 1001;
  record.status = kOut;
  record.text = "Knee";
  return EncodeInjuries(DatabaseHeader(2025, version, 45900), {record});
}

std::string Zip(std::vector<platform::ZipMember> members) {
  std::string archive;
  EXPECT_TRUE(platform::BuildZip(members, archive).ok());
  return archive;
}

// Fetching one archive through a scripted server into a real folder.
class FetchTest : public testing::Test {
 protected:
  static constexpr const char* kBase = "http://files.example/";
  static constexpr const char* kUrl = "http://files.example/nfl/inj2005.f-0";

  FetchTest() {
    published_.base_url = kBase;
    published_.versions[kInjuries] = 3;
  }

  base::Status Fetch(StagedFile& staged) {
    return FetchDatabaseFile(http_, zip_, published_, DatabaseFile::kInjuries, work_.path(),
                             staged);
  }

  // Nothing of a fetch stays in the work folder.
  void ExpectWorkFolderEmpty() { EXPECT_TRUE(std::filesystem::is_empty(work_.path())); }

  testing_support::TempDir work_;
  platform::FakeHttpClient http_;
  platform::LibzipReader zip_;
  PublishedVersions published_;
};

TEST_F(FetchTest, StagesAWholeFileThatLoads) {
  const std::string file = InjuryFile(3);
  http_.SetReply(kUrl, Zip({{"INJ2005.NFL", file}, {"readme.txt", "hello"}}));
  StagedFile staged;
  const base::Status fetched = Fetch(staged);
  ASSERT_TRUE(fetched.ok()) << fetched.message();
  EXPECT_EQ(staged.file, DatabaseFile::kInjuries);
  EXPECT_EQ(staged.bytes, file);
  ExpectWorkFolderEmpty();
}

struct BadArchiveCase {
  const char* name;
  std::string reply;  // the archive as served; empty: the download fails
  const char* message;
};

void PrintTo(const BadArchiveCase& c, std::ostream* os) { *os << c.name; }

class BadArchiveTest : public FetchTest, public testing::WithParamInterface<BadArchiveCase> {};

TEST_P(BadArchiveTest, StagesNothingAndSaysWhy) {
  const BadArchiveCase& c = GetParam();
  if (c.reply.empty()) {
    http_.SetFailure(kUrl, "Connection refused");
  } else {
    http_.SetReply(kUrl, c.reply);
  }
  StagedFile staged;
  const base::Status fetched = Fetch(staged);
  EXPECT_FALSE(fetched.ok());
  EXPECT_EQ(fetched.message(), c.message);
  EXPECT_TRUE(staged.bytes.empty());
  ExpectWorkFolderEmpty();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadArchiveTest,
    testing::Values(
        BadArchiveCase{"download fails", "", "could not download inj2005.f-0: Connection refused"},
        BadArchiveCase{"not a zip", "plain text, no archive",
                       "inj2005.f-0 is not a whole zip archive"},
        BadArchiveCase{"cut short", Zip({{"inj2005.nfl", InjuryFile(3)}}).substr(0, 60),
                       "inj2005.f-0 is not a whole zip archive"},
        BadArchiveCase{"another file", Zip({{"sch2005.nfl", "x"}}),
                       "inj2005.f-0 does not hold inj2005.nfl"},
        BadArchiveCase{"member in a folder", Zip({{"a/inj2005.nfl", InjuryFile(3)}}),
                       "inj2005.f-0 does not hold inj2005.nfl"},
        BadArchiveCase{"member climbing out", Zip({{"../inj2005.nfl", InjuryFile(3)}}),
                       "inj2005.f-0 does not hold inj2005.nfl"},
        BadArchiveCase{"random bytes", Zip({{"inj2005.nfl", std::string(300, '\x07')}}),
                       "inj2005.nfl in inj2005.f-0 is version 1799, not 3"},
        BadArchiveCase{"another version", Zip({{"inj2005.nfl", InjuryFile(2)}}),
                       "inj2005.nfl in inj2005.f-0 is version 2, not 3"},
        BadArchiveCase{"cut inside a record", Zip({{"inj2005.nfl", InjuryFile(3).substr(0, 50)}}),
                       "inj2005.nfl in inj2005.f-0 is damaged"},
        BadArchiveCase{"version 0", Zip({{"inj2005.nfl", InjuryFile(0)}}),
                       "inj2005.nfl in inj2005.f-0 is damaged"}),
    testing_support::CaseName());

TEST_F(FetchTest, NoAddressPublishedFetchesNothing) {
  published_.base_url.clear();
  StagedFile staged;
  const base::Status fetched = Fetch(staged);
  EXPECT_EQ(fetched.message(), "the control file names no address for inj2005.nfl");
  EXPECT_THAT(http_.requests(), IsEmpty());
}

TEST(InstallTest, ReplacesTheFilesAndDropsTheirCopies) {
  testing_support::TempDir data;
  base::WriteFileAtomically(data.path() + "/inj2005.nfl", "old");
  base::WriteFileAtomically(data.path() + "/inj2005.f~0", "older");
  const base::Status installed = InstallDatabaseFiles(
      {{DatabaseFile::kInjuries, "new injuries"}, {DatabaseFile::kSchedule, "new schedule"}},
      data.path());
  ASSERT_TRUE(installed.ok());
  std::string text;
  base::ReadFile(data.path() + "/inj2005.nfl", text);
  EXPECT_EQ(text, "new injuries");
  base::ReadFile(data.path() + "/sch2005.nfl", text);
  EXPECT_EQ(text, "new schedule");
  EXPECT_FALSE(base::FileExists(data.path() + "/inj2005.f~0"));
}

}  // namespace
}  // namespace scrimlet::nfldata
