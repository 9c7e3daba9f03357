// update when the control file does not come: the exit code, what it says,
// and the time of the check kept as the window keeps it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "base/date_time.h"
#include "cli/run_cli.h"
#include "league/league_list.h"
#include "support/program_fixture.h"

namespace scrimlet::cli {
namespace {

constexpr const char* kControlUrl = "http://srv:1/files/nfl/mast2025.txt";

TEST(UpdateCommandTest, NoControlFileExitsWith1SaysWhyAndKeepsTheCheckTime) {
  const struct {
    const char* name;
    const char* reply;  // null: nobody answers
    const char* message;
  } kCases[] = {
      {"server down", nullptr,
       "scrimlet-cli update: could not retrieve the control file: Connection refused\n"},
      {"error page", "<html>Maintenance</html>\r\n",
       "scrimlet-cli update: could not retrieve the control file: the update server's reply is "
       "not a control file (line 1 is not KEY,value: <html>Maintenance</html>)\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testing_support::ProgramFixture f;
    const base::DateTime now = base::EncodeDateTime(2025, 9, 14, 13, 30);
    f.clock.Set(now);
    if (c.reply != nullptr) f.http.SetReply(kControlUrl, c.reply);
    const CliOutput run = RunCli(f.program, f.platform, {"update"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, c.message);
    EXPECT_THAT(f.prompts.errors, testing::ElementsAre("Could not find Control File."));
    EXPECT_EQ(league::LoadLeagueList(f.program.folders.home, 0, 0).last_database_check,
              base::ToUnixSeconds(now));
  }
}

TEST(UpdateCommandTest, AHomeThatCannotTakeTheControlFileSaysWhatFailed) {
  testing_support::ProgramFixture f;
  f.http.SetReply(kControlUrl, "HTTP-URL,http://srv:1/files/\r\n");
  // A folder in the control file's place fails the write as a full or
  // read-only disk does, with the system's words.
  std::filesystem::create_directory(f.program.folders.HomeFile("mast2025.txt"));
  const CliOutput run = RunCli(f.program, f.platform, {"update"});
  EXPECT_EQ(run.code, 1);
  EXPECT_THAT(run.err, testing::StartsWith("scrimlet-cli update: could not save the control "
                                           "file: cannot rename "));
  EXPECT_THAT(run.err, testing::HasSubstr("Is a directory"));
}

TEST(UpdateCommandTest, AControlFileWithNothingNewSucceeds) {
  testing_support::ProgramFixture f;
  f.http.SetReply(kControlUrl, "; nothing new\r\nHTTP-URL,http://srv:1/files/\r\n");
  const CliOutput run = RunCli(f.program, f.platform, {"update"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(f.prompts.errors.empty());
}

}  // namespace
}  // namespace scrimlet::cli
