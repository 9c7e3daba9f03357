/*
 * Checks the command-line dispatcher. Global options, help and version are handled before any
 * command runs. Usage errors exit with code 2 and print to stderr, help and version print to
 * stdout with code 0, and a failing command exits 1 with its name as prefix. Further tests walk
 * the command list to check that every command's help lists its flags, that league and week flags
 * share one checked kind, and that Dispatch passes the global options to the runtime factory
 * wherever they appear.
 */
#include "cli/dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "base/files.h"
#include "base/text.h"
#include "cli/command.h"
#include "cli/command_list.h"
#include "cli/run_cli.h"
#include "support/program_fixture.h"

namespace scrimlet::cli {
namespace {

constexpr char kProgramUsage[] =
    "usage: scrimlet-cli [--home DIR] [--server URL] COMMAND [OPTIONS]";

class DispatchTest : public testing::Test {
 protected:
  CliOutput Run(const std::vector<std::string>& args) {
    return RunCli(fixture_.program, fixture_.platform, args);
  }

  testing_support::ProgramFixture fixture_;
};

// One dispatch case: the arguments, the exit code, and the lines expected at the start of stdout
// or stderr.
struct LineCase {
  const char* name;
  std::vector<std::string> args;
  int code;
  bool on_err;  // where the lines go; the other stream stays empty
  std::vector<std::string> first_lines;
};

// Names a failing case by its name instead of printing its bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class DispatchLinesTest : public DispatchTest, public testing::WithParamInterface<LineCase> {};

TEST_P(DispatchLinesTest, ExitCodeAndFirstLines) {
  const LineCase& c = GetParam();
  const CliOutput run = Run(c.args);
  EXPECT_EQ(run.code, c.code);
  // Reads the stream the case names and requires the other one to be empty.
  const std::vector<std::string> lines = base::SplitLines(c.on_err ? run.err : run.out);
  EXPECT_TRUE((c.on_err ? run.out : run.err).empty());
  ASSERT_GE(lines.size(), c.first_lines.size()) << run.out << run.err;
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + c.first_lines.size()),
            c.first_lines);
  // None of these runs a command, so none makes a runtime or a home folder.
  EXPECT_FALSE(run.made_runtime);
}

const std::string kVersion = "scrimlet-cli " + app::ProgramVersion();

// Help, with or without a command, goes to stdout with code 0, and --version works after the
// global options. An unknown command or option, a missing value or a command's own flag error goes
// to stderr with code 2, followed by the relevant usage or command list. An option of the window
// program, such as --screenshot, is unknown here.
INSTANTIATE_TEST_SUITE_P(
    Table, DispatchLinesTest,
    testing::Values(LineCase{"no_command", {}, 2, true, {kProgramUsage, "", "Commands:"}},
                    LineCase{"help_option", {"--help"}, 0, false, {kProgramUsage, "", "Commands:"}},
                    LineCase{"short_help", {"-h"}, 0, false, {kProgramUsage}},
                    LineCase{"help_command", {"help"}, 0, false, {kProgramUsage, "", "Commands:"}},
                    LineCase{"version", {"--version"}, 0, false, {kVersion}},
                    LineCase{"version_after_the_global_options",
                             {"--home", "/nowhere", "--version"},
                             0,
                             false,
                             {kVersion}},
                    LineCase{"unknown_command",
                             {"frobnicate", "--week", "1"},
                             2,
                             true,
                             {"scrimlet-cli: unknown command \"frobnicate\"", "Commands:"}},
                    LineCase{"help_for_an_unknown_command",
                             {"help", "frobnicate"},
                             2,
                             true,
                             {"scrimlet-cli: unknown command \"frobnicate\"", "Commands:"}},
                    LineCase{"help_for_two_commands",
                             {"help", "score", "week"},
                             2,
                             true,
                             {"scrimlet-cli help: takes one command name"}},
                    LineCase{"help_for_a_command",
                             {"help", "score"},
                             0,
                             false,
                             {"usage: scrimlet-cli score --league ID --week N [--json]"}},
                    LineCase{"help_option_of_a_command",
                             {"points", "--week", "99", "--help"},
                             0,
                             false,
                             {"usage: scrimlet-cli points --league ID --week N [--detail]"}},
                    LineCase{"unknown_global_option",
                             {"--verbose", "week"},
                             2,
                             true,
                             {"scrimlet-cli: unknown option --verbose", kProgramUsage}},
                    LineCase{"global_option_without_value",
                             {"week", "--home"},
                             2,
                             true,
                             {"scrimlet-cli: --home needs a value", kProgramUsage}},
                    LineCase{"window_option",
                             {"--screenshot", "shot.png", "week"},
                             2,
                             true,
                             {"scrimlet-cli: unknown option --screenshot"}},
                    LineCase{"flag_error_of_a_command",
                             {"score", "--week", "5"},
                             2,
                             true,
                             {"scrimlet-cli score: --league is required",
                              "usage: scrimlet-cli score --league ID --week N [--json]"}}),
    [](const auto& row) { return row.param.name; });

// Each command must appear on a line that starts with two spaces, its name and a space, and ends
// with its summary.
TEST_F(DispatchTest, ProgramHelpListsEveryCommandWithItsSummary) {
  const CliOutput run = Run({"help"});
  for (const Command* command : Commands()) {
    bool listed = false;
    for (const std::string& line : run.lines) {
      listed = listed || (base::StartsWith(line, "  " + std::string(command->name) + " ") &&
                          base::EndsWith(line, std::string(command->summary)));
    }
    EXPECT_TRUE(listed) << command->name;
  }
}

// For each command, --help must print the same as help NAME, starting with its usage line. It must
// list each flag as two spaces, its name, its value name unless it is a switch, then two spaces
// before the help text.
TEST_F(DispatchTest, CommandHelpDescribesEveryFlag) {
  for (const Command* command : Commands()) {
    SCOPED_TRACE(command->name);
    EXPECT_FALSE(command->summary.empty());
    const CliOutput run = Run({std::string(command->name), "--help"});
    EXPECT_EQ(run.code, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines[0], UsageLine(*command));
    EXPECT_EQ(run.out, Run({"help", std::string(command->name)}).out);
    for (const Flag& flag : command->flags) {
      std::string entry = "  " + std::string(flag.name);
      if (flag.kind != FlagKind::kSwitch) {
        EXPECT_FALSE(flag.value_name.empty()) << flag.name;
        entry += " " + std::string(flag.value_name);
      }
      EXPECT_FALSE(flag.help.empty()) << flag.name;
      EXPECT_TRUE(base::Contains(run.out, entry + "  ")) << run.out;
    }
  }
}

// A league ID or a week is checked the same way by every command that
// takes one, so every command refuses "../x" before it touches a file.
TEST_F(DispatchTest, EveryLeagueAndWeekFlagIsTheSharedOne) {
  for (const Command* command : Commands()) {
    for (const Flag& flag : command->flags) {
      SCOPED_TRACE(std::string(command->name) + " " + std::string(flag.name));
      if (flag.name == "--league") {
        EXPECT_EQ(flag.kind, FlagKind::kLeagueId);
        EXPECT_EQ(flag.value_name, "ID");
        // A path-like league ID is a usage error, exit code 2, for every command.
        EXPECT_EQ(Run({std::string(command->name), "--league", "../x"}).code, 2);
      }
      if (flag.name == "--week") {
        EXPECT_EQ(flag.kind, FlagKind::kWeek);
        EXPECT_EQ(flag.value_name, "N");
      }
    }
  }
}

// Dispatch gets a factory that builds the runtime. The global options reach it through
// LaunchOptions even after the command and in the --name=value form, and the week for 2025-09-07
// comes out as 2025 1.
TEST_F(DispatchTest, CommandRunsOnTheGlobalOptionsAnywhere) {
  std::ostringstream out;
  std::ostringstream err;
  app::LaunchOptions seen;
  const int code =
      Dispatch({"--home", "/h", "week", "--date", "2025-09-07", "--server=http://127.0.0.1:9"}, out,
               err, [&](const app::LaunchOptions& launch, std::ostream& o, std::ostream& e) {
                 seen = launch;
                 return std::make_unique<Runtime>(fixture_.program, fixture_.platform, o, e);
               });
  EXPECT_EQ(code, 0) << err.str();
  EXPECT_EQ(seen.home, "/h");
  EXPECT_EQ(seen.server, "http://127.0.0.1:9");
  EXPECT_EQ(base::SplitLines(out.str()).at(0), "2025 1");
}

// A missing league fails the command itself: exit code 1, one line on stderr starting with the
// command's name, nothing on stdout.
TEST_F(DispatchTest, FailureOfACommandIsExitCode1WithItsName) {
  const CliOutput run = Run({"league", "--league", "404"});
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(base::StartsWith(run.err, "scrimlet-cli league: ")) << run.err;
  EXPECT_EQ(base::SplitLines(run.err).size(), 1u) << run.err;
  EXPECT_TRUE(run.out.empty());
}

// A tab inside the league name is kept as it is in the summary, and no character is replaced by a
// question mark.
TEST_F(DispatchTest, LeagueSummaryKeepsItsLines) {
  ASSERT_TRUE(base::WriteFileAtomically(fixture_.program.folders.HomeFile("77.vrl"),
                                        "[LINFO]\r\nLEAGUE_NAME Tab\tLeague\r\nFRANCHISES 2\r\n"
                                        "\r\n[FRANCHISE0001]\r\nFRANCHISE_NAME A\r\n"
                                        "\r\n[FRANCHISE0002]\r\nFRANCHISE_NAME B\r\n")
                  .ok());
  const CliOutput run = Run({"league", "--league", "77", "--week", "1"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out.find('?'), std::string::npos) << run.out;
  ASSERT_GT(run.lines.size(), 3u) << run.out;
  EXPECT_EQ(run.lines[0], "League 77: Tab\tLeague");
}

}  // namespace
}  // namespace scrimlet::cli
