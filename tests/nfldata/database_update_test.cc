/*
 * Tests the database-update path in the order it runs. ReadControlText and CheckControlText turn
 * the published control file into PublishedVersions, and PlanDatabaseFetch compares those with the
 * loaded versions to choose files. FetchDatabaseFile downloads and checks one zip through a fake
 * HTTP client into a StagedFile, CheckRecordCount refuses a player or schedule file that shrank
 * too far, and InstallDatabaseFiles writes staged files into the data folder. The install tests
 * stop or fail the install at each step through its step callback, then reload the folder with the
 * program's loaders and expect one whole set of a single version.
 */
#include "nfldata/database_update.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "base/files.h"
#include "nfldata/database_file.h"
#include "nfldata/injuries.h"
#include "nfldata/nfl_data.h"
#include "nfldata/player_database.h"
#include "nfldata/schedule.h"
#include "nfldata/transactions.h"
#include "platform/libzip/libzip_reader.h"
#include "platform/libzip/zip_writer.h"
#include "support/case_name.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace scrimlet::nfldata {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// DatabaseFile values as ints, for indexing PublishedVersions::versions.
constexpr int kPlayers = static_cast<int>(DatabaseFile::kPlayers);
constexpr int kPlayerUpdates = static_cast<int>(DatabaseFile::kPlayerUpdates);
constexpr int kInjuries = static_cast<int>(DatabaseFile::kInjuries);
constexpr int kInjuryUpdates = static_cast<int>(DatabaseFile::kInjuryUpdates);

// Keys match without regard to case: "PLAY2005.NFL" sets the players version, "pla-2005.nfl" the
// player updates and "http-url" the base URL, and a value may carry a leading blank. Comments,
// blank lines, HOST, unknown keys and a line without a comma are passed over without failing the
// read.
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

// What came as the control file is one only when every line is empty, a
// comment or KEY,value: an error page or an empty reply is none.
TEST(CheckControlTextTest, TellsAControlFileFromOtherReplies) {
  // Each case pairs a reply with the message expected. The message quotes the first offending
  // line, numbered from 1, and a reply of blanks and line ends counts as empty.
  const struct {
    const char* name;
    const char* text;
    const char* message;  // empty: a control file
  } kCases[] = {
      {"comments and the address", "; none today\r\n\r\nHTTP-URL,http://x/files/\r\n", ""},
      {"versions", "play2005.nfl,3\npla-2005.nfl,4\nHOST,x\n", ""},
      {"empty", "", "the reply is empty"},
      {"blank lines only", "\r\n \r\n", "the reply is empty"},
      {"error page", "<html><body>Service Unavailable</body></html>\r\n",
       "line 1 is not KEY,value: <html><body>Service Unavailable</body></html>"},
      {"markup with a comma", "<p>a,b</p>\r\n", "line 1 is not KEY,value: <p>a,b</p>"},
      {"one line of another kind", "HTTP-URL,http://x/\r\nplay2005.nfl,3\r\nwelcome\r\n",
       "line 3 is not KEY,value: welcome"},
      {"empty key", ",3\r\n", "line 1 is not KEY,value: ,3"},
  };
  // Mapping success to "" lets one comparison check both the accepted and the refused cases.
  for (const auto& c : kCases) {
    const base::Status checked = CheckControlText(c.text);
    EXPECT_EQ(checked.ok() ? "" : checked.message(), c.message) << c.name;
  }
}

struct BadControlCase {
  const char* name;
  const char* text;
  const char* message;
};

void PrintTo(const BadControlCase& c, std::ostream* os) { *os << c.name; }

class BadControlTextTest : public testing::TestWithParam<BadControlCase> {};

// A bad version or address rejects the whole file before anything is stored. base_url and the
// players version keep their earlier values, and the injuries version stays 0 even though the
// first case gives it a valid 7 before the bad line.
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

// A version must be a non-negative number within range (-1 and 40000 are refused alongside a
// word), and HTTP-URL must be a web address, so a file: address is rejected.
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

// Every database except injuries is loaded current and left unpublished, so the plan depends only
// on the injury fields of each case.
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

// newer counts the newer files fetched. A missing or never-loaded database also brings its update
// along, even when the loaded update matches the published one. An update dated before its
// database (99 against 100) is fetched again without counting as newer.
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

// With nothing loaded and every file published at version 1, all eight files are fetched: the
// three databases, then their three updates, then the schedule and its update.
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

// An injury database of one record at the given version, for the fetch tests to wrap in a zip.
std::string InjuryFile(int16_t version) {
  InjuryRecord record;
  record.player_id = 1001;
  record.status = kOut;
  record.text = "Knee";
  return EncodeInjuries(DatabaseHeader(2025, version, 45900), {record});
}

// Builds an archive from the members, failing the test if the zip cannot be built.
std::string Zip(std::vector<platform::ZipMember> members) {
  std::string archive;
  EXPECT_TRUE(platform::BuildZip(members, archive).ok());
  return archive;
}

// Fetching one archive through a scripted server into a real folder.
class FetchTest : public testing::Test {
 protected:
  // A fetch of the injuries database requests kBase followed by nfl/inj2005.f-0, so kUrl is where
  // the fake server's replies are scripted.
  static constexpr const char* kBase = "http://files.example/";
  static constexpr const char* kUrl = "http://files.example/nfl/inj2005.f-0";

  FetchTest() {
    published_.base_url = kBase;
    published_.versions[kInjuries] = 3;
  }

  // Fetches the injuries database into the temporary work folder with the fake client, the real
  // zip reader and published_.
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

// The member is matched by name regardless of case ("INJ2005.NFL") and other members are ignored;
// the staged bytes are exactly the member's contents.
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

// Each case reuses FetchTest's fake server and work folder with one scripted reply.
class BadArchiveTest : public FetchTest, public testing::WithParamInterface<BadArchiveCase> {};

// An empty reply scripts a connection failure instead of a body. Every failure must leave
// staged.bytes empty and nothing in the work folder.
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

// The failures cover the download, a damaged or truncated archive, and a member not named
// inj2005.nfl at the top level (one inside a folder or climbing out with .. does not count). They
// also cover a header version other than the published 3, and records cut short. A version-0
// header is reported as damaged rather than as a version mismatch.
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

// With no base URL the fetch fails before any request reaches the client.
TEST_F(FetchTest, NoAddressPublishedFetchesNothing) {
  published_.base_url.clear();
  StagedFile staged;
  const base::Status fetched = Fetch(staged);
  EXPECT_EQ(fetched.message(), "the control file names no address for inj2005.nfl");
  EXPECT_THAT(http_.requests(), IsEmpty());
}

// Installing overwrites each named database and removes its leftover inj2005.f~0 copy.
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

// A player database of the given number of records, with ids counting up from 1001.
std::string PlayerFile(int16_t version, int players) {
  std::vector<ProPlayer> records;
  for (int i = 0; i < players; ++i) {
    ProPlayer player;
    player.id = static_cast<int16_t>(1001 + i);
    player.name = "Player,Number" + std::to_string(i);
    records.push_back(player);
  }
  return EncodePlayerDatabase(DatabaseHeader(2025, version, 45900), records);
}

// A schedule database whose games fill weeks of 16, with away teams 1 to 16 and home teams 17 to
// 32.
std::string ScheduleFile(int16_t version, int games) {
  std::vector<ScheduleGame> records;
  for (int i = 0; i < games; ++i) {
    ScheduleGame game;
    game.season = 2025;
    game.week = static_cast<uint8_t>(1 + i / 16);
    game.kickoff = base::EncodeDateTime(2025, 9, 7, 13, 0);
    game.away_team = static_cast<uint8_t>(1 + i % 16);
    game.home_team = static_cast<uint8_t>(17 + i % 16);
    records.push_back(game);
  }
  return EncodeSchedule(DatabaseHeader(2025, version, 45900), records);
}

// A transaction database with one signing record.
std::string TransactionFile(int16_t version) {
  return EncodeTransactions(DatabaseHeader(2025, version, 45900),
                            {{1001, kSigned, base::EncodeDate(2025, 8, 1), 1, 0}});
}

// A player or schedule database that lost most of its records would empty
// every roster; the other files may shrink to nothing.
TEST(CheckRecordCountTest, RefusesADatabaseThatLostMostOfItsRecords) {
  // The files held in data are what each check compares against: 10 players and 32 games. Keeping
  // half (5 of 10) is allowed, fewer is refused, and a file with no records is refused with its
  // own message.
  testing_support::TempDir data;
  base::WriteFileAtomically(data.File("play2005.nfl"), PlayerFile(1, 10));
  base::WriteFileAtomically(data.File("sch2005.nfl"), ScheduleFile(1, 32));
  base::WriteFileAtomically(data.File("inj2005.nfl"), InjuryFile(1));
  const struct {
    const char* name;
    DatabaseFile file;
    std::string bytes;
    const char* message;  // empty: may replace the held file
  } kCases[] = {
      {"players grown", DatabaseFile::kPlayers, PlayerFile(2, 12), ""},
      {"players at half", DatabaseFile::kPlayers, PlayerFile(2, 5), ""},
      {"players below half", DatabaseFile::kPlayers, PlayerFile(2, 4),
       "play2005.nfl holds 4 records, fewer than half of the 10 held"},
      {"players header only", DatabaseFile::kPlayers, PlayerFile(2, 0),
       "play2005.nfl holds no records"},
      {"schedule below half", DatabaseFile::kSchedule, ScheduleFile(2, 15),
       "sch2005.nfl holds 15 records, fewer than half of the 32 held"},
      {"schedule header only", DatabaseFile::kSchedule, ScheduleFile(2, 0),
       "sch2005.nfl holds no records"},
      {"injuries may empty", DatabaseFile::kInjuries,
       EncodeInjuries(DatabaseHeader(2025, 2, 45900), {}), ""},
      {"player updates may empty", DatabaseFile::kPlayerUpdates, PlayerFile(2, 0), ""},
  };
  // As above, "" stands for an allowed file so one comparison covers every row.
  for (const auto& c : kCases) {
    const base::Status checked = CheckRecordCount(c.file, c.bytes, data.path());
    EXPECT_EQ(checked.ok() ? "" : checked.message(), c.message) << c.name;
  }
  // With nothing held, any file with records will do.
  testing_support::TempDir empty;
  EXPECT_TRUE(CheckRecordCount(DatabaseFile::kPlayers, PlayerFile(2, 1), empty.path()).ok());
}

// Four databases to install, all of one version.
std::vector<StagedFile> DatabaseSet(int16_t version) {
  // Player and schedule files get 4 records each, so the later loads have records to read.
  return {{DatabaseFile::kPlayers, PlayerFile(version, 4)},
          {DatabaseFile::kTransactions, TransactionFile(version)},
          {DatabaseFile::kInjuries, InjuryFile(version)},
          {DatabaseFile::kSchedule, ScheduleFile(version, 4)}};
}

// Writes the set directly, without the installer, as the starting folder.
void WriteSet(const testing_support::TempDir& data, int16_t version) {
  for (const StagedFile& file : DatabaseSet(version)) {
    base::WriteFileAtomically(data.File(std::string(DatabaseFileName(file.file))), file.bytes);
  }
}

// The version every database of the folder loads at, as the program loads
// them; -1 when they differ.
int LoadedSet(const std::string& folder) {
  // Loads databases and schedule the way the program does, then compares the four database
  // versions.
  auto nfl = std::make_unique<NflData>();
  LoadNflDatabases(folder, *nfl);
  LoadSchedule(folder, *nfl);
  const int version = nfl->player_versions.database.version;
  for (const DatabaseVersions* v :
       {&nfl->transaction_versions, &nfl->injury_versions, &nfl->schedule_versions}) {
    if (v->database.version != version) return -1;
  }
  return version;
}

// Sorts the names so the comparison with kSetFiles does not depend on directory order.
std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The sorted names of the four databases: all the folder holds once no install leftovers remain.
const std::vector<std::string> kSetFiles = {"inj2005.nfl", "play2005.nfl", "sch2005.nfl",
                                            "tran2005.nfl"};

// The steps of installing DatabaseSet, in order; from kJournalStep on the
// new set is decided.
const std::vector<std::string> kInstallSteps = {
    "write play2005.nfl.new",  "write tran2005.nfl.new", "write inj2005.nfl.new",
    "write sch2005.nfl.new",   "write install.set",      "rename play2005.nfl.new",
    "rename tran2005.nfl.new", "rename inj2005.nfl.new", "rename sch2005.nfl.new",
    "remove install.set"};
// Index of "write install.set" in kInstallSteps.
constexpr size_t kJournalStep = 5;

// The callback receives each step's name and its Status lets the step go ahead. The recorded order
// is: write every .new file, write the journal, rename each over its database, then remove the
// journal.
TEST(InstallSetTest, GoesThroughItsStepsInOrder) {
  testing_support::TempDir data;
  WriteSet(data, 1);
  std::vector<std::string> steps;
  ASSERT_TRUE(InstallDatabaseFiles(DatabaseSet(2), data.path(), [&](const std::string& step) {
                steps.push_back(step);
                return base::Status::Ok();
              }).ok());
  EXPECT_EQ(steps, kInstallSteps);
  EXPECT_EQ(LoadedSet(data.path()), 2);
  EXPECT_EQ(Files(data.path()), kSetFiles);

  // A statistics package without databases installs nothing, and writes
  // nothing, every 30 seconds.
  steps.clear();
  // An empty list calls no step at all, so nothing in the folder is touched.
  ASSERT_TRUE(InstallDatabaseFiles({}, data.path(), [&](const std::string& step) {
                steps.push_back(step);
                return base::Status::Ok();
              }).ok());
  EXPECT_TRUE(steps.empty());
}

// Killed before any step, the program finds one whole set when it next
// loads: the old one until the journal is written, the new one after.
TEST(InstallSetTest, AKillAtAnyStepLeavesOneWholeSet) {
  // Each pass runs the install inside EXPECT_EXIT, which runs it in a child process, and sends
  // SIGKILL at the chosen step so no cleanup runs. The parent then loads the folder: version 1
  // before the journal step and version 2 from it on, with only the four database files left
  // either way.
  for (size_t kill_at = 0; kill_at < kInstallSteps.size(); ++kill_at) {
    SCOPED_TRACE("killed before " + kInstallSteps[kill_at]);
    testing_support::TempDir data;
    WriteSet(data, 1);
    EXPECT_EXIT(
        {
          size_t step = 0;
          InstallDatabaseFiles(DatabaseSet(2), data.path(), [&](const std::string&) {
            // step counts the callbacks, so kill_at picks which step never happens.
            if (step++ == kill_at) ::raise(SIGKILL);
            return base::Status::Ok();
          });
          std::exit(0);
        },
        testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(LoadedSet(data.path()), kill_at < kJournalStep ? 1 : 2);
    EXPECT_EQ(Files(data.path()), kSetFiles);
  }
}

// A step that fails (a full disk, a folder turned read-only) before the
// journal takes back what was written; after it, the next load completes
// the install.
TEST(InstallSetTest, AFailedStepLeavesOneWholeSet) {
  // The failing step's error text must reach the install's message.
  for (size_t fail_at = 0; fail_at < kInstallSteps.size(); ++fail_at) {
    SCOPED_TRACE("failed at " + kInstallSteps[fail_at]);
    testing_support::TempDir data;
    WriteSet(data, 1);
    size_t step = 0;
    const base::Status installed =
        InstallDatabaseFiles(DatabaseSet(2), data.path(), [&](const std::string&) {
          return step++ == fail_at ? base::Status::Error("No space left on device")
                                   : base::Status::Ok();
        });
    EXPECT_FALSE(installed.ok());
    EXPECT_NE(installed.message().find("No space left on device"), std::string::npos);
    // Before the journal is written, the failed install has already removed its own .new files
    // before any load.
    if (fail_at < kJournalStep) {
      EXPECT_EQ(Files(data.path()), kSetFiles);  // nothing of the install is left
    }
    // From the journal on, the load finishes the renames and version 2 is what loads.
    EXPECT_EQ(LoadedSet(data.path()), fail_at < kJournalStep ? 1 : 2);
    EXPECT_EQ(Files(data.path()), kSetFiles);
  }
}

// The journal of an earlier install that could not be finished must not
// take a later install's files for its own: it is finished first.
TEST(InstallSetTest, AnEarlierDecidedInstallIsFinishedFirst) {
  // A leftover journal naming play2005.nfl, with a version-3 .new file, stands for an earlier
  // decided install. The new install fails at its third write, yet the leftover must be completed
  // (players at 3) while the failed version-2 set is dropped (transactions still at 1).
  testing_support::TempDir data;
  WriteSet(data, 1);
  base::WriteFileAtomically(data.File("play2005.nfl.new"), PlayerFile(3, 4));
  base::WriteFileAtomically(data.File("install.set"), "play2005.nfl\r\n");
  const base::Status installed =
      InstallDatabaseFiles(DatabaseSet(2), data.path(), [](const std::string& step) {
        return step == "write inj2005.nfl.new" ? base::Status::Error("No space left on device")
                                               : base::Status::Ok();
      });
  EXPECT_FALSE(installed.ok());
  EXPECT_EQ(Files(data.path()), kSetFiles);
  auto nfl = std::make_unique<NflData>();
  LoadNflDatabases(data.path(), *nfl);
  EXPECT_EQ(nfl->player_versions.database.version, 3);
  EXPECT_EQ(nfl->transaction_versions.database.version, 1);
}

}  // namespace
}  // namespace scrimlet::nfldata
