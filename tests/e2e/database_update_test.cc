// The database check against the demo server's update server: a fresh
// home gets every file, a second check gets none, a newer file published
// arrives alone, and a broken or absent server changes nothing at home.

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>

#include "app/program.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "base/busy.h"
#include "base/date_time.h"
#include "base/files.h"
#include "e2e/demo_server_fixture.h"
#include "platform/libzip/libzip_reader.h"
#include "support/case_name.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace scrimlet::e2e {
namespace {

// The eight database files a fresh home must receive; the first test checks that each lands in the
// resource folder, which is why one complete check must report exactly 8 fetched.
constexpr std::array<const char*, 8> kDatabaseFiles = {
    "play2005.nfl", "pla-2005.nfl", "tran2005.nfl", "tra-2005.nfl",
    "inj2005.nfl",  "inj-2005.nfl", "sch2005.nfl",  "sch-2005.nfl"};

// Maps every regular file under `folder`, searched recursively, from its full path to its bytes,
// so two snapshots compare equal only when no file was added, removed or changed; directories are
// skipped, so a new empty folder does not show.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string bytes;
    base::ReadFile(entry.path().string(), bytes);
    files[entry.path().string()] = bytes;
  }
  return files;
}

// The program on a fresh home folder, with the real HTTP client and zip
// reader.
class DatabaseUpdateTest : public DemoServerTest {
 protected:
  // Members are built in declaration order: config_ comes from the base class, home_ exists before
  // program_ prepares its folders, and platform_ is last, so the fakes it is given are already
  // constructed.
  DatabaseUpdateTest()
      : program_(app::PrepareFolders(home_.path()), config_), platform_{http_,   chat_http_,
                                                                        sound_,  prompts_,
                                                                        status_, clock_,
                                                                        random_, zip_,
                                                                        busy_} {}

  // Runs after every test, including the failure cases that set a fault, because the demo server
  // is shared by all tests of the program.
  ~DatabaseUpdateTest() override { Post(Url("/demo/fault"), ""); }

  // The recorded status lines are cleared first, so a test's memo assertions see only this check's
  // messages.
  app::DatabaseCheck Check() {
    status_.memo.clear();
    return app::CheckDatabaseUpdates(program_, platform_);
  }

  // scrimlet-cli on this home folder and the demo server.
  std::string Cli(const std::string& arguments) { return RunCli(home_.path(), arguments); }

  testing_support::TempDir home_;
  platform::CurlHttpClient http_;
  platform::FakeHttpClient chat_http_;
  platform::RecordingSoundPlayer sound_;
  platform::ScriptedPrompts prompts_;
  platform::RecordingStatusSink status_;
  platform::FixedClock clock_{base::EncodeDateTime(2025, 9, 7, 14, 0)};
  platform::ScriptedRandom random_;
  platform::LibzipReader zip_;
  base::BusyCounter busy_;
  app::Program program_;
  platform::Platform platform_;
};

// A first check on an empty home fetches all eight files and they load; a second check fetches
// nothing, does not log on again, and leaves every byte of the home as it was.
TEST_F(DatabaseUpdateTest, AFreshHomeGetsEveryFileOnceAndTheyLoad) {
  app::PrepareHeadless(program_, platform_, 1);
  const app::DatabaseCheck first = Check();
  EXPECT_TRUE(first.completed) << first.error;
  EXPECT_EQ(first.fetched, 8);
  for (const char* name : kDatabaseFiles) {
    EXPECT_TRUE(base::FileExists(program_.folders.ResourceFile(name))) << name;
  }
  EXPECT_GT(program_.nfl.player_versions.database.version, 0);
  EXPECT_GT(program_.nfl.schedule_versions.database.version, 0);
  EXPECT_FALSE(program_.nfl.schedule.empty());
  EXPECT_THAT(prompts_.errors, testing::IsEmpty());

  const auto after_first = Snapshot(home_.path());
  const app::DatabaseCheck second = Check();
  EXPECT_TRUE(second.completed);
  EXPECT_EQ(second.fetched, 0);
  EXPECT_THAT(status_.memo, testing::Not(testing::Contains("Logging on Again...")));
  EXPECT_EQ(Snapshot(home_.path()), after_first);
}

// After a newer injury file is published on the server, the next check fetches that file alone,
// and the command line's player list on the injury's date shows the injury.
TEST_F(DatabaseUpdateTest, ANewerInjuryFileArrivesAloneAndItsInjuryShows) {
  app::PrepareHeadless(program_, platform_, 1);
  ASSERT_TRUE(Check().completed);
  const platform::HttpResponse published = Post(Url("/demo/publish?file=inj-2005.nfl"), "");
  ASSERT_EQ(published.status_code, 200) << published.body;
  // "inj-2005.nfl version N: player ID (Name) Out (Hamstring) from YYYY-MM-DD"
  const std::string reply = published.body;
  // The +7 skips "player " to the ID, which ends at the next space; the date is the ten characters
  // of YYYY-MM-DD after " from ".
  const size_t player = reply.find("player ") + 7;
  const std::string id = reply.substr(player, reply.find(' ', player) - player);
  const std::string date = reply.substr(reply.find(" from ") + 6, 10);

  const app::DatabaseCheck check = Check();
  EXPECT_TRUE(check.completed) << check.error;
  EXPECT_EQ(check.fetched, 1);
  // Exactly one "Retrieving File: " line may appear, and the next assertion requires it to name
  // inj-2005.nfl.
  EXPECT_THAT(status_.memo, testing::Contains(testing::StartsWith("Retrieving File: ")).Times(1));
  EXPECT_THAT(status_.memo,
              testing::Contains(testing::StartsWith("Retrieving File: inj-2005.nfl (version ")));

  const std::string players = Cli("players --date " + date);
  std::string line;
  // Walks the output line by line and keeps the last row starting with the ID and a space, so a
  // longer ID sharing the same digits does not match; on a final line without a newline, find
  // gives npos, substr takes the rest and the loop ends.
  for (size_t at = 0; at < players.size();) {
    const size_t end = players.find('\n', at);
    const std::string row = players.substr(at, end - at);
    if (row.rfind(id + " ", 0) == 0) line = row;
    at = end == std::string::npos ? players.size() : end + 1;
  }
  EXPECT_THAT(line, testing::HasSubstr("Out (Hamstring)")) << players.substr(0, 400);
}

// One way for the update server to fail, as a test parameter.
struct FailureCase {
  const char* name;
  const char* fault;  // the demo server's fault query
  bool dead_server;   // talk to a port where nobody listens
};

// Lets googletest print a case by its name in test output.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class DatabaseUpdateFailureTest : public DatabaseUpdateTest,
                                  public testing::WithParamInterface<FailureCase> {};

// A newer transactions file is published after a good first check, so a working check would fetch
// it; then the fault is set, or the program is pointed at port 1, and the check must change no
// file, fetch nothing and keep the loaded transactions version.
TEST_P(DatabaseUpdateFailureTest, LeavesTheHomeFolderByteForByte) {
  const FailureCase& c = GetParam();
  app::PrepareHeadless(program_, platform_, 1);
  ASSERT_TRUE(Check().completed);
  ASSERT_EQ(Post(Url("/demo/publish?file=tran2005.nfl"), "").status_code, 200);
  ASSERT_EQ(Post(Url("/demo/fault?") + c.fault, "").status_code, 200);
  // For the dead-server case the fault query is empty, so the server itself stays unfaulted and
  // only the program's address changes.
  if (c.dead_server) program_.servers = base::ServerConfig::ForServer("http://127.0.0.1:1");
  const auto before = Snapshot(home_.path());
  const int16_t transactions = program_.nfl.transaction_versions.database.version;

  const app::DatabaseCheck check = Check();

  EXPECT_EQ(Snapshot(home_.path()), before);
  EXPECT_EQ(check.fetched, 0);
  EXPECT_EQ(program_.nfl.transaction_versions.database.version, transactions);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseUpdateFailureTest,
    testing::Values(FailureCase{"damaged archive", "archive=damaged", false},
                    FailureCase{"missing control file", "control=missing", false},
                    FailureCase{"error page for the control file", "control=page", false},
                    FailureCase{"dead server", "", true}),
    testing_support::CaseName());

// On a fresh home, import, a live pass and scoring bring in everything needed, so a later update
// reports done without retrieving any file; scoring prints nothing until a live pass has fetched
// statistics.
TEST_F(DatabaseUpdateTest, TheCommandLineNeedsNoFileCopiedByHand) {
  EXPECT_THAT(Cli("import --league 10001 --franchise 1"),
              testing::HasSubstr("Imported league 10001"));
  EXPECT_THAT(Cli("score --league 10001 --week 1"), testing::IsEmpty());  // no statistics yet
  EXPECT_THAT(Cli("live --league 10001 --week 1 --once"), testing::HasSubstr("League 10001"));
  EXPECT_THAT(Cli("score --league 10001 --week 1"), testing::HasSubstr("Gridiron"));
  const std::string update = Cli("update");
  EXPECT_THAT(update, testing::HasSubstr("*** UPDATES DONE ***"));
  EXPECT_THAT(update, testing::Not(testing::HasSubstr("Retrieving File:")));
}

}  // namespace
}  // namespace scrimlet::e2e
