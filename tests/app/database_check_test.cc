// The database check as the Options page's button runs it: the memo lines,
// the files fetched, what a failure leaves, and "Run Timer!".

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "app/startup.h"
#include "app/subsystems.h"
#include "base/date_time.h"
#include "base/files.h"
#include "nfldata/database_file.h"
#include "nfldata/database_update.h"
#include "nfldata/injuries.h"
#include "nfldata/player_database.h"
#include "platform/libzip/zip_writer.h"
#include "support/case_name.h"
#include "support/fakes.h"
#include "support/program_fixture.h"

namespace scrimlet::app {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The check's first request goes here; Control sets its reply.
constexpr const char* kControlUrl = "http://srv:1/files/nfl/mast2025.txt";
// The line inj2005.nfl is fetched from here. The check adds nfl/ to the control file's HTTP-URL
// base, and the archive holds the file under its .nfl name.
constexpr const char* kInjuryArchiveUrl = "http://srv:1/files/nfl/inj2005.f-0";
// The update file inj-2005.nfl comes in an archive of its own, fetched after the first in the
// tests that list both.
constexpr const char* kInjuryUpdateArchiveUrl = "http://srv:1/files/nfl/inj-2005.f-0";

// One injury record, player 1001 out, under a header of the given version. The date is a day
// number for base::FromDayNumber1600, and the tests compare only versions after loading.
std::string InjuryFile(int16_t version, int32_t date) {
  nfldata::InjuryRecord record;
  record.player_id = 1001;
  record.status = nfldata::kOut;
  return nfldata::EncodeInjuries(
      nfldata::DatabaseHeader(2025, version, base::FromDayNumber1600(date)), {record});
}

// A one-entry zip. A build failure fails the calling test, but the archive is still returned.
std::string Zip(const std::string& name, const std::string& data) {
  std::string archive;
  EXPECT_TRUE(platform::BuildZip({{name, data}}, archive).ok());
  return archive;
}

// Every file under a folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  // Keyed by full path, so a file added, removed or changed under the folder all change the
  // comparison.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string bytes;
    base::ReadFile(entry.path().string(), bytes);
    files[entry.path().string()] = bytes;
  }
  return files;
}

class DatabaseCheckTest : public testing::Test {
 protected:
  // Fixes the fake clock so last_database_check can be compared with an exact value.
  DatabaseCheckTest() { f_.clock.Set(base::EncodeDateTime(2025, 9, 14, 13, 30)); }

  void Control(const std::string& text) { f_.http.SetReply(kControlUrl, text); }

  // Injury files of version 1 and 2 in the data folder, loaded.
  void HaveInjuryFiles() {
    // Database version 1 and update version 2 are written and loaded, so failure tests can assert
    // these numbers did not move.
    base::WriteFileAtomically(f_.program.folders.ResourceFile("inj2005.nfl"), InjuryFile(1, 100));
    base::WriteFileAtomically(f_.program.folders.ResourceFile("inj-2005.nfl"), InjuryFile(2, 100));
    LoadNflDatabases(f_.program, f_.platform);
  }

  // Returns once the check has ended; the tests read its record, memo and folders straight after.
  DatabaseCheck Check() { return CheckDatabaseUpdates(f_.program, f_.platform); }

  const std::vector<std::string>& Memo() const { return f_.status.memo; }

  testing_support::ProgramFixture f_;
};

TEST_F(DatabaseCheckTest, CommentOnlyControlFileFetchesNothing) {
  // A line starting with ; is skipped and HTTP-URL only sets the base. No database is listed, so
  // nothing is fetched.
  Control("; nothing new today\r\nHTTP-URL,http://srv:1/files/\r\n");
  const DatabaseCheck check = Check();
  EXPECT_TRUE(check.completed);
  EXPECT_TRUE(check.control_file);
  EXPECT_EQ(check.fetched, 0);
  // Only the first three lines are pinned: the request, the receipt and the end mark.
  ASSERT_GE(Memo().size(), 3u);
  EXPECT_THAT(std::vector<std::string>(Memo().begin(), Memo().begin() + 3),
              ElementsAre("Retrieving Control File...", "  >> Retrieved Control File.",
                          "*** UPDATES DONE ***"));
  // The only request is the control file's.
  EXPECT_EQ(f_.http.requests().size(), 1u);
  // A completed check records the fake clock's time in Unix seconds.
  EXPECT_EQ(f_.program.last_database_check,
            base::ToUnixSeconds(base::EncodeDateTime(2025, 9, 14, 13, 30)));
  // The control file is read and deleted.
  EXPECT_FALSE(base::FileExists(f_.program.folders.HomeFile("mast2025.txt")));
}

TEST_F(DatabaseCheckTest, MissingDatabaseIsFetchedWithItsUpdateAndReloaded) {
  // Neither injury file is on disk, so both listed versions are fetched.
  Control("HTTP-URL,http://srv:1/files/\r\ninj2005.nfl,1\r\ninj-2005.nfl,2\r\n");
  f_.http.SetReply(kInjuryArchiveUrl, Zip("inj2005.nfl", InjuryFile(1, 100)));
  f_.http.SetReply(kInjuryUpdateArchiveUrl, Zip("inj-2005.nfl", InjuryFile(2, 101)));
  const DatabaseCheck check = Check();
  EXPECT_TRUE(check.completed);
  EXPECT_EQ(check.fetched, 2);
  // Matched as a set, so order is not checked. The dash line and "Logging on Again..." appear here
  // because something is fetched, unlike when every file is current.
  EXPECT_THAT(Memo(),
              testing::IsSupersetOf({std::string(" - - - - - - - - - - - - - - - - - - - "
                                                 "- - - - - - -"),
                                     std::string("Logging on Again..."),
                                     std::string("Retrieving File: inj2005.nfl (version 1) ..."),
                                     std::string("  >> Retrieved File: inj2005.nfl"),
                                     std::string("Retrieving File: inj-2005.nfl (version 2) ..."),
                                     std::string("  >> Retrieved File: inj-2005.nfl"),
                                     std::string("*** UPDATES DONE ***")}));
  // The new files are loaded during the check, with no separate call.
  EXPECT_EQ(f_.program.nfl.injury_versions.database.version, 1);
  EXPECT_EQ(f_.program.nfl.injury_versions.update.version, 2);
}

// Beside the window: the control file, then the files, each a download of
// its own; the databases change only once the last has come, "Run Timer!"
// stays paused until then, and a second press starts nothing.
TEST_F(DatabaseCheckTest, BesideTheWindowTheDatabasesChangeOnlyAtTheEnd) {
  Control("HTTP-URL,http://srv:1/files/\r\ninj2005.nfl,1\r\ninj-2005.nfl,2\r\n");
  f_.http.SetReply(kInjuryArchiveUrl, Zip("inj2005.nfl", InjuryFile(1, 100)));
  f_.http.SetReply(kInjuryUpdateArchiveUrl, Zip("inj-2005.nfl", InjuryFile(2, 101)));
  // ManualTransfers holds each download until CompleteNext, so the test can look at the state
  // between steps.
  platform::ManualTransfers transfers(f_.http);
  f_.platform.transfers = &transfers;
  f_.program.options.run_timer = true;
  std::optional<DatabaseCheck> ended;
  StartDatabaseCheck(f_.program, f_.platform, [&](const DatabaseCheck& check) { ended = check; });
  // A second press while the first runs starts nothing: only one transfer is still pending.
  StartDatabaseCheck(f_.program, f_.platform);
  EXPECT_EQ(transfers.Pending(), 1u);
  // run_timer is switched off as soon as the check starts.
  EXPECT_FALSE(f_.program.options.run_timer);

  transfers.CompleteNext();  // the control file
  ASSERT_EQ(transfers.Pending(), 1u);
  // The control file alone ends nothing; the callback has not run yet.
  EXPECT_FALSE(ended);
  transfers.CompleteNext();  // the files
  ASSERT_TRUE(ended);
  EXPECT_TRUE(ended->completed);
  EXPECT_EQ(ended->fetched, 2);
  // Only now are the databases changed, run_timer set back on and the running flag cleared.
  EXPECT_EQ(f_.program.nfl.injury_versions.update.version, 2);
  EXPECT_TRUE(f_.program.options.run_timer);
  EXPECT_FALSE(f_.program.database_check_running);
}

TEST_F(DatabaseCheckTest, CurrentFilesAreNotFetchedAgainAndNothingIsAnnounced) {
  HaveInjuryFiles();
  // The control file lists the versions already loaded, so nothing is fetched and the memo never
  // says it logs on again.
  Control("HTTP-URL,http://srv:1/files/\r\ninj2005.nfl,1\r\ninj-2005.nfl,2\r\n");
  const DatabaseCheck check = Check();
  EXPECT_EQ(check.fetched, 0);
  EXPECT_THAT(Memo(), testing::Not(testing::Contains("Logging on Again...")));
}

// A failure anywhere leaves every file of the home folder as it was.
struct FailureCase {
  const char* name;
  const char* control;    // null: the control file fails to download
  bool damage_update;     // the second archive arrives cut short
  const char* memo_line;  // among the memo's lines
  const char* error;      // DatabaseCheck::error
};

// Lets gtest print each case by its name instead of its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class DatabaseCheckFailureTest : public DatabaseCheckTest,
                                 public testing::WithParamInterface<FailureCase> {};

TEST_P(DatabaseCheckFailureTest, ChangesNothing) {
  const FailureCase& c = GetParam();
  // The loaded versions are 1 and 2 while the server offers 3 and 4, so a check that went through
  // would replace both.
  HaveInjuryFiles();
  if (c.control != nullptr) Control(c.control);
  f_.http.SetReply(kInjuryArchiveUrl, Zip("inj2005.nfl", InjuryFile(3, 200)));
  std::string update = Zip("inj-2005.nfl", InjuryFile(4, 200));
  // Halving the second archive means the first is fetched before the failure and must not be
  // installed alone.
  if (c.damage_update) update.resize(update.size() / 2);
  f_.http.SetReply(kInjuryUpdateArchiveUrl, update);
  // A marker value: a check that did not complete must leave it as it was.
  f_.program.last_database_check = 7;
  const auto before = Snapshot(f_.program.folders.home);

  const DatabaseCheck check = Check();

  // The home folder is byte for byte as before, every file included.
  EXPECT_EQ(Snapshot(f_.program.folders.home), before);
  EXPECT_EQ(f_.program.nfl.injury_versions.database.version, 1);
  EXPECT_EQ(f_.program.nfl.injury_versions.update.version, 2);
  EXPECT_THAT(Memo(), testing::Contains(c.memo_line));
  EXPECT_EQ(check.error, c.error);
  // Only for checks that stopped; the no-control-file case completes and may record the time.
  if (!check.completed) {
    EXPECT_EQ(f_.program.last_database_check, 7);
  }
}

// A version that is not a number stops the check just as a damaged archive does. With no control
// file reply, the check still ends as done with no error.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseCheckFailureTest,
    testing::Values(
        FailureCase{"damaged second archive",
                    "HTTP-URL,http://srv:1/files/\r\ninj2005.nfl,3\r\ninj-2005.nfl,4\r\n", true,
                    "*** UPDATE STOPPED ***", "inj-2005.f-0 is not a whole zip archive"},
        FailureCase{"version not a number",
                    "HTTP-URL,http://srv:1/files/\r\ninj2005.nfl,3\r\ninj-2005.nfl,four\r\n", false,
                    "*** UPDATE STOPPED ***",
                    "the control file's version of inj-2005.nfl is not a number"},
        FailureCase{"no control file", nullptr, false, "*** UPDATES DONE ***", ""}),
    testing_support::CaseName());

TEST_F(DatabaseCheckTest, MissingControlFileIsReportedAndTheCheckGoesOn) {
  // No reply is set for the control file, so it fails with "Connection refused".
  const DatabaseCheck check = Check();
  EXPECT_FALSE(check.control_file);
  // The missing control file brings an error box, yet the check still completes.
  EXPECT_TRUE(check.completed);
  EXPECT_THAT(f_.prompts.errors, ElementsAre("Could not find Control File."));
  EXPECT_THAT(Memo(),
              testing::Contains("  >> Could not retrieve the Control File: Connection refused"));
}

// A reply that is no control file is a control file that did not arrive:
// the error box, nothing fetched (not even what an earlier check of the run
// published), and the check ends as the Options page's button ends it.
struct NoControlFileCase {
  const char* name;
  const char* body;  // null: the download fails
  int status;
  const char* why;  // DatabaseCheck::no_control_file
};

void PrintTo(const NoControlFileCase& c, std::ostream* os) { *os << c.name; }

class NoControlFileTest : public DatabaseCheckTest,
                          public testing::WithParamInterface<NoControlFileCase> {};

TEST_P(NoControlFileTest, FetchesNothingAndSaysWhy) {
  const NoControlFileCase& c = GetParam();
  HaveInjuryFiles();
  // An earlier check's published list offers injuries at version 3 from this base, and that
  // archive is ready. Any fetch would therefore change the loaded version 1.
  f_.program.published_databases.base_url = "http://srv:1/files/";
  f_.program.published_databases.versions[static_cast<size_t>(nfldata::DatabaseFile::kInjuries)] =
      3;
  f_.http.SetReply(kInjuryArchiveUrl, Zip("inj2005.nfl", InjuryFile(3, 200)));
  if (c.body != nullptr) f_.http.SetReply(kControlUrl, c.body, c.status);
  const auto before = Snapshot(f_.program.folders.home);

  const DatabaseCheck check = Check();

  EXPECT_THAT(f_.prompts.errors, ElementsAre("Could not find Control File."));
  EXPECT_FALSE(check.control_file);
  EXPECT_EQ(check.no_control_file, c.why);
  EXPECT_TRUE(check.completed);
  EXPECT_EQ(check.fetched, 0);
  // The control file's request is the only one made.
  EXPECT_EQ(f_.http.requests().size(), 1u);
  EXPECT_EQ(Snapshot(f_.program.folders.home), before);
  EXPECT_EQ(f_.program.nfl.injury_versions.database.version, 1);
  // The check completes, so its time is recorded.
  EXPECT_EQ(f_.program.last_database_check,
            base::ToUnixSeconds(base::EncodeDateTime(2025, 9, 14, 13, 30)));
}

// The reasons show that the reply is checked line by line against KEY,value, quoting the first bad
// line with its number. They also show that a 204 is told apart from an empty 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoControlFileTest,
    testing::Values(
        NoControlFileCase{"error page", "<html><body>Try again later</body></html>\r\n", 200,
                          "could not retrieve the control file: the update server's reply is not "
                          "a control file (line 1 is not KEY,value: <html><body>Try again "
                          "later</body></html>)"},
        NoControlFileCase{"empty body", "", 200,
                          "could not retrieve the control file: the update server's reply is not "
                          "a control file (the reply is empty)"},
        NoControlFileCase{"no content", "", 204,
                          "could not retrieve the control file: the update server answered 204 "
                          "with no control file"},
        NoControlFileCase{"a line of another kind", "HTTP-URL,http://srv:1/files/\r\nhello\r\n",
                          200,
                          "could not retrieve the control file: the update server's reply is not "
                          "a control file (line 2 is not KEY,value: hello)"},
        NoControlFileCase{"server down", nullptr, 0,
                          "could not retrieve the control file: Connection refused"}),
    testing_support::CaseName());

TEST_F(DatabaseCheckTest, AHomeThatCannotTakeTheControlFileSaysWhy) {
  // A control file that would be fine on its own, so the only failure is saving it.
  Control("HTTP-URL,http://srv:1/files/\r\n");
  // The control file's name is taken by a folder: the write fails as on a
  // full or read-only disk, with the system's reason.
  std::filesystem::create_directory(f_.program.folders.HomeFile("mast2025.txt"));
  const DatabaseCheck check = Check();
  EXPECT_FALSE(check.control_file);
  // The reason starts with the save step and carries the system's own text.
  EXPECT_THAT(check.no_control_file, testing::StartsWith("could not save the control file: "));
  EXPECT_THAT(check.no_control_file, testing::HasSubstr("Is a directory"));
  EXPECT_THAT(f_.prompts.errors, ElementsAre("Could not find Control File."));
}

// A player or schedule database that loads but lost most of its records is
// refused, and nothing changes.
TEST_F(DatabaseCheckTest, AnEmptiedPlayerDatabaseIsRefused) {
  nfldata::ProPlayer player;
  player.id = 1001;
  player.name = "Doe,John";
  // Two headers for the same season, version 1 and version 2.
  const nfldata::DataFileHeader v1 = nfldata::DatabaseHeader(2025, 1, base::EncodeDate(2025, 8, 1));
  const nfldata::DataFileHeader v2 = nfldata::DatabaseHeader(2025, 2, base::EncodeDate(2025, 8, 2));
  // Version 1 holds one player and is loaded before the check.
  base::WriteFileAtomically(f_.program.folders.ResourceFile("play2005.nfl"),
                            nfldata::EncodePlayerDatabase(v1, {player}));
  LoadNflDatabases(f_.program, f_.platform);
  Control("HTTP-URL,http://srv:1/files/\r\nplay2005.nfl,2\r\n");
  // Version 2 loads but holds no player at all.
  f_.http.SetReply("http://srv:1/files/nfl/play2005.f-0",
                   Zip("play2005.nfl", nfldata::EncodePlayerDatabase(v2, {})));
  const auto before = Snapshot(f_.program.folders.home);

  const DatabaseCheck check = Check();

  // The check stops and names the file, both in its record and in its memo.
  EXPECT_FALSE(check.completed);
  EXPECT_EQ(check.error, "play2005.nfl holds no records");
  EXPECT_THAT(Memo(), testing::Contains("  >> play2005.nfl holds no records"));
  EXPECT_EQ(Snapshot(f_.program.folders.home), before);
  // The player database stays at version 1.
  EXPECT_EQ(f_.program.nfl.player_versions.database.version, 1);
}

TEST_F(DatabaseCheckTest, RunTimerIsPausedAndRestoredWhicheverWayTheCheckEnds) {
  // Four runs: the timer on or off, against a good control line and one whose version is not a
  // number.
  for (bool running : {true, false}) {
    for (const char* control : {"inj2005.nfl,1\r\n", "inj2005.nfl,x\r\n"}) {
      SCOPED_TRACE(std::string(control) + (running ? " running" : " stopped"));
      Control(control);
      f_.program.options.run_timer = running;
      bool paused_during_check = false;
      // Runs while the check writes memo lines, so it records whether the timer was off during the
      // check.
      f_.status.on_memo_line = [&] { paused_during_check = !f_.program.options.run_timer; };
      Check();
      EXPECT_TRUE(paused_during_check);
      // The timer ends as it began, whether the check went through or stopped.
      EXPECT_EQ(f_.program.options.run_timer, running);
    }
  }
}

TEST(StartUpDatabaseTest, AFreshHomeFetchesTheDatabasesBeforeChoosingTheWeek) {
  testing_support::ProgramFixture f;
  f.clock.Set(base::EncodeDateTime(2025, 9, 14, 13, 30));
  f.http.SetReply(kControlUrl, "HTTP-URL,http://srv:1/files/\r\ninj2005.nfl,1\r\n");
  f.http.SetReply(kInjuryArchiveUrl, Zip("inj2005.nfl", InjuryFile(1, 100)));
  // Nothing is on disk yet, so start-up asks for the control file first and loads injury version 1
  // from what it fetched.
  StartUp(f.program, f.platform, f.live);
  ASSERT_GE(f.http.requests().size(), 2u);
  EXPECT_EQ(f.http.requests()[0].url, kControlUrl);
  EXPECT_EQ(f.program.nfl.injury_versions.database.version, 1);
}

TEST(StartUpDatabaseTest, AFreshHomeGivenAnErrorPageForTheControlFileSaysSoOnThePage) {
  testing_support::ProgramFixture f;
  f.clock.Set(base::EncodeDateTime(2025, 9, 14, 13, 30));
  f.http.SetReply(kControlUrl, "<html><body>It works!</body></html>\r\n");
  StartUp(f.program, f.platform, f.live);
  // Said on the Get League page, not in a box before the window shows,
  // with what Scrimlet needs and how to get it.
  EXPECT_THAT(f.prompts.errors, IsEmpty());
  // Start-up ends on the Get League page with its problem text rather than an error box.
  EXPECT_EQ(f.program.screen.active_page, kGetLeaguePage);
  const std::string& problem = f.program.screen.first_run_problem;
  EXPECT_THAT(problem, testing::HasSubstr("not a control file"));
  EXPECT_THAT(problem, testing::HasSubstr("scrimlet-demo-server"));
  EXPECT_THAT(problem, testing::HasSubstr("10001, 10002 or 10003"));
  // No database was installed from the error page.
  EXPECT_TRUE(DatabasesMissing(f.program.nfl));
  // Nothing was scored and nothing counts down.
  EXPECT_EQ(f.status.PanelText(platform::kTimePanel), "");
  EXPECT_EQ(f.status.progress_position, 0);

  // The button on the Options page still says it in a box.
  CheckDatabaseUpdates(f.program, f.platform);
  // The same reply, met by the button, gives the box that start-up held back.
  EXPECT_THAT(f.prompts.errors, testing::Contains("Could not find Control File."));
}

TEST(StartUpDatabaseTest, ReadOnlyPreparationNeverDownloads) {
  testing_support::ProgramFixture f;
  // Without kCheckAtStartUp, headless preparation makes no request; with it, requests are made.
  PrepareHeadless(f.program, f.platform, 1);
  EXPECT_THAT(f.http.requests(), IsEmpty());
  PrepareHeadless(f.program, f.platform, 1, HeadlessDatabases::kCheckAtStartUp);
  EXPECT_THAT(f.http.requests(), testing::Not(IsEmpty()));
}

}  // namespace
}  // namespace scrimlet::app
