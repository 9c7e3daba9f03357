#include "cli/nfl_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/text.h"
#include "make_databases/database_maker.h"
#include "nfldata/nfl_test_util.h"

namespace scrimlet::cli {
namespace {

using nfldata::testing_util::TempFolder;

struct Output {
  int code = 0;
  std::vector<std::string> lines;
  std::string err;
};

class NflCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        maker::MakeDatabases(maker::DefaultDataFolder(), home_.path() + "/Resource", 2025).ok());
  }

  Output Games(std::vector<std::string> args) { return Call(false, std::move(args)); }
  Output Players(std::vector<std::string> args) { return Call(true, std::move(args)); }

  Output Call(bool players, std::vector<std::string> args) {
    args.push_back("--home");
    args.push_back(home_.path());
    std::ostringstream out;
    std::ostringstream err;
    Output run;
    run.code = players ? RunPlayersCommand(args, out, err) : RunGamesCommand(args, out, err);
    run.lines = base::SplitLines(out.str());
    run.err = err.str();
    return run;
  }

  TempFolder home_;
};

TEST_F(NflCommandsTest, GamesOfTheWeekInKickoffOrder) {
  const Output run = Games({"--week", "1"});
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 16u);
  EXPECT_EQ(run.lines[0], "2025-09-04 20:20 T DAL @ PHI");
  EXPECT_EQ(run.lines[1], "2025-09-05 20:00 F KC @ LAC");
  EXPECT_EQ(run.lines[15].substr(0, 19), "2025-09-08 20:15 M ");
  EXPECT_TRUE(run.err.empty());
}

TEST_F(NflCommandsTest, TeamsOnTheirByeFollowTheGames) {
  const Output run = Games({"--week", "9"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<std::string> byes(run.lines.end() - 4, run.lines.end());
  EXPECT_EQ(byes, (std::vector<std::string>{"BYE NYJ", "BYE CLE", "BYE PHI", "BYE TB"}));
  EXPECT_EQ(run.lines.size(), 14u + 4u);
}

struct ErrorCase {
  const char* name;
  bool players;
  std::vector<std::string> args;
  const char* err;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class CommandErrorTest : public NflCommandsTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(CommandErrorTest, OneLineAndExitCode1) {
  const ErrorCase& c = GetParam();
  const Output run = c.players ? Players(c.args) : Games(c.args);
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, c.err);
  EXPECT_TRUE(run.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandErrorTest,
    testing::Values(
        ErrorCase{"week_missing", false, {}, "games: --week must be a number from 1 to 22\n"},
        ErrorCase{
            "week_zero", false, {"--week", "0"}, "games: --week must be a number from 1 to 22\n"},
        ErrorCase{"week_not_a_number",
                  false,
                  {"--week", "9x"},
                  "games: --week must be a number from 1 to 22\n"},
        ErrorCase{"unknown_flag", false, {"--weak", "1"}, "games: unknown argument \"--weak\"\n"},
        ErrorCase{"unknown_team", true, {"--team", "XYZ"}, "players: unknown team \"XYZ\"\n"},
        ErrorCase{
            "bad_date", true, {"--date", "2025-13-01"}, "players: --date must be YYYY-MM-DD\n"}),
    [](const auto& row) { return row.param.name; });

TEST(NflCommandLineTest, FlagWithoutValue) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunGamesCommand({"--week"}, out, err), 1);
  EXPECT_EQ(err.str(), "games: --week needs a value\n");
}

TEST_F(NflCommandsTest, MissingDatabasesAreErrors) {
  TempFolder empty("empty");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunGamesCommand({"--week", "1", "--home", empty.path()}, out, err), 1);
  EXPECT_EQ(err.str(), "games: no schedule database in " + empty.path() + "/Resource\n");
  err.str("");
  EXPECT_EQ(RunPlayersCommand({"--home", empty.path()}, out, err), 1);
  EXPECT_EQ(err.str(), "players: no player database in " + empty.path() + "/Resource\n");
  EXPECT_TRUE(out.str().empty());
}

TEST_F(NflCommandsTest, DamagedDatabaseIsAnError) {
  ASSERT_TRUE(base::WriteFileAtomically(home_.path() + "/Resource/sch2005.nfl", "cut").ok());
  const Output run = Games({"--week", "1"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "games: Error Reading Pro Schedule Database.\n");
}

TEST_F(NflCommandsTest, PlayersOfOneTeam) {
  const Output run = Players({"--team", "phi", "--date", "2025-11-02"});
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_GE(run.lines.size(), 50u);
  bool someone_hurt = false;
  for (const std::string& line : run.lines) {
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
  const Output run = Players({"--date", "2025-09-07"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_GT(run.lines.size(), 32u * 50u);
}

}  // namespace
}  // namespace scrimlet::cli
