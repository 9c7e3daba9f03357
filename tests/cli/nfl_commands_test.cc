// The games and players commands on databases made from data/.

#include <gtest/gtest.h>

#include <memory>

#include "base/files.h"
#include "cli/output.h"
#include "cli/run_cli.h"
#include "make_databases/database_maker.h"
#include "support/program_fixture.h"

namespace scrimlet::cli {
namespace {

class NflCommandsTest : public testing::Test {
 protected:
  // Builds the 2025 databases from the data folder into the fixture's resource folder before each
  // test. A failed build stops the test.
  void SetUp() override {
    ASSERT_TRUE(maker::MakeDatabases(maker::DefaultDataFolder(), resource(), 2025).ok());
  }

  const std::string& resource() const { return fixture_.program.folders.resource; }

  // Runs the command line on the fixture's program and platform.
  CliOutput Run(std::vector<std::string> args) {
    return RunCli(fixture_.program, fixture_.platform, args);
  }

  testing_support::ProgramFixture fixture_;
};

TEST_F(NflCommandsTest, GamesOfTheWeekInKickoffOrder) {
  // Week 1 has 16 games, earliest kickoff first. Each line gives the date, the kickoff time, a
  // weekday letter and away @ home.
  const CliOutput run = Run({"games", "--week", "1"});
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 16u);
  EXPECT_EQ(run.lines[0], "2025-09-04 20:20 T DAL @ PHI");
  EXPECT_EQ(run.lines[1], "2025-09-05 20:00 F KC @ LAC");
  EXPECT_EQ(run.lines[15].substr(0, 19), "2025-09-08 20:15 M ");
  EXPECT_TRUE(run.err.empty());
}

TEST_F(NflCommandsTest, TeamsOnTheirByeFollowTheGames) {
  const CliOutput run = Run({"games", "--week=9"});
  ASSERT_EQ(run.code, 0) << run.err;
  // Byes come after the games: 14 games, then the four teams off that week.
  const std::vector<std::string> byes(run.lines.end() - 4, run.lines.end());
  EXPECT_EQ(byes, (std::vector<std::string>{"BYE NYJ", "BYE CLE", "BYE PHI", "BYE TB"}));
  EXPECT_EQ(run.lines.size(), 14u + 4u);
}

// A usage error: its first line; the command's usage line follows.
struct ErrorCase {
  const char* name;
  std::vector<std::string> args;
  const char* err;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Reuses the database setup, so only the flags decide each case.
class CommandErrorTest : public NflCommandsTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(CommandErrorTest, UsageErrorExitsWith2) {
  const ErrorCase& c = GetParam();
  const CliOutput run = Run(c.args);
  EXPECT_EQ(run.code, 2);
  // The usage line that follows depends on the command word.
  const char* usage = c.args.front() == "games"
                          ? "usage: scrimlet-cli games --week N\n"
                          : "usage: scrimlet-cli players [--team ABBR] [--date YYYY-MM-DD]\n";
  EXPECT_EQ(run.err, std::string(c.err) + usage);
  EXPECT_TRUE(run.out.empty());
  // Flags are checked before the runtime (and its home folder) is made;
  // only the command itself knows the teams.
  EXPECT_EQ(run.made_runtime, c.args.size() > 1 && c.args[1] == "--team");
}

// Each message names the command and ends in a newline, ahead of the usage line.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandErrorTest,
    testing::Values(
        ErrorCase{"week_missing", {"games"}, "scrimlet-cli games: --week is required\n"},
        ErrorCase{"week_zero",
                  {"games", "--week", "0"},
                  "scrimlet-cli games: --week takes a week from 1 to 22\n"},
        ErrorCase{"week_not_a_number",
                  {"games", "--week", "9x"},
                  "scrimlet-cli games: --week takes a week from 1 to 22\n"},
        ErrorCase{"week_without_value",
                  {"games", "--week"},
                  "scrimlet-cli games: --week needs a value\n"},
        ErrorCase{"unknown_flag",
                  {"games", "--weak", "1"},
                  "scrimlet-cli games: unknown option --weak\n"},
        ErrorCase{"unknown_team",
                  {"players", "--team", "XYZ"},
                  "scrimlet-cli players: unknown team \"XYZ\"\n"},
        ErrorCase{"bad_date",
                  {"players", "--date", "2025-13-01"},
                  "scrimlet-cli players: --date takes a date as YYYY-MM-DD\n"}),
    [](const auto& row) { return row.param.name; });

TEST_F(NflCommandsTest, MissingDatabasesAreErrors) {
  testing_support::TempDir empty;
  // A program on an empty folder has no databases. Both commands fail with exit 1 and
  // kNoDatabases, and nothing reaches the output.
  auto program =
      std::make_unique<app::Program>(app::PrepareFolders(empty.path()), fixture_.program.servers);
  CliOutput run = RunCli(*program, fixture_.platform, {"games", "--week", "1"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, std::string("scrimlet-cli games: ") + kNoDatabases + "\n");
  run = RunCli(*program, fixture_.platform, {"players"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, std::string("scrimlet-cli players: ") + kNoDatabases + "\n");
  EXPECT_TRUE(run.out.empty());
}

TEST_F(NflCommandsTest, DamagedDatabaseIsAnError) {
  // Overwrites the schedule database with three bytes. A file that exists but cannot be read gives
  // its own message, still with exit 1 and not the usage code 2.
  ASSERT_TRUE(base::WriteFileAtomically(resource() + "/sch2005.nfl", "cut").ok());
  const CliOutput run = Run({"games", "--week", "1"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "scrimlet-cli games: Error Reading Pro Schedule Database.\n");
}

TEST_F(NflCommandsTest, PlayersOfOneTeam) {
  // The team is given in lower case and still matches.
  const CliOutput run = Run({"players", "--team", "phi", "--date", "2025-11-02"});
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_GE(run.lines.size(), 50u);
  bool someone_hurt = false;
  for (const std::string& line : run.lines) {
    // Every line is at least 47 wide, with the team in columns 44 to 46. The test takes a line
    // longer than 48 as carrying an injury, and at least one line must.
    ASSERT_GE(line.size(), 47u) << line;
    EXPECT_EQ(line.substr(44, 3), "PHI") << line;
    someone_hurt = someone_hurt || line.size() > 48;
  }
  EXPECT_TRUE(someone_hurt);
  // Ordered by position: the team-level entries of team units come before
  // the linemen, the quarterbacks first.
  EXPECT_EQ(run.lines[0].substr(38, 2), "QB");
}

TEST_F(NflCommandsTest, AllPlayersWithoutATeamFilter) {
  const CliOutput run = Run({"players", "--date=2025-09-07"});
  ASSERT_EQ(run.code, 0) << run.err;
  // More lines than 50 for each of 32 teams would give.
  EXPECT_GT(run.lines.size(), 32u * 50u);
}

}  // namespace
}  // namespace scrimlet::cli
