// import against a league host that answers one request badly: the exit
// code, what the user is told, and the files left.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/files.h"
#include "cli/run_cli.h"
#include "support/case_name.h"
#include "support/fake_league_host.h"
#include "support/program_fixture.h"

namespace scrimlet::cli {
namespace {

using testing_support::BadReplyCase;

// Each case replaces the reply to one query with a bad one. The parameters come from
// BadReplyCases.
class ImportCommandTest : public testing::TestWithParam<BadReplyCase> {
 protected:
  // fixture_ and host_ are declared before platform_, so both exist when platform_ is made from
  // them.
  ImportCommandTest()
      : platform_{host_,           fixture_.chat_http, fixture_.sound,  fixture_.prompts,
                  fixture_.status, fixture_.clock,     fixture_.random, fixture_.zip,
                  fixture_.busy} {
    // Every query starts with a good reply, so a first import succeeds.
    testing_support::ServeWholeLeague(host_);
  }

  CliOutput Import() {
    return RunCli(fixture_.program, platform_, {"import", "--league", "10001", "--week", "12"});
  }

  std::string Read(const std::string& name) {
    std::string text;
    base::ReadFile(fixture_.program.folders.HomeFile(name), text);
    return text;
  }

  testing_support::ProgramFixture fixture_;
  testing_support::FakeLeagueHost host_;
  platform::Platform platform_;
};

TEST_P(ImportCommandTest, ABadReplyExitsWith1AndChangesNothing) {
  const BadReplyCase& c = GetParam();
  // A good first import leaves the files that a failed second import must not touch.
  ASSERT_EQ(Import().code, 0);
  const std::string file = Read("10001.vrl");
  const std::string list = Read("leagues2025.vrl");
  // Clears what the first run left, so the second run's lookups and errors stand alone.
  fixture_.program.league_host.looked_up_id.clear();
  host_.replies[testing_support::HostQuery(c.type)] = c.body;
  fixture_.prompts.errors.clear();

  const CliOutput run = Import();

  // A reply counts as imported when it raises no error, or when its refused section is left out.
  // Then the exit code is 0 and the output starts with the summary line. Otherwise the code is 1,
  // nothing is printed and both files stay byte for byte the same.
  const bool imported = c.error.empty() || c.refused_section_left_out;
  EXPECT_EQ(run.code, imported ? 0 : 1);
  if (!c.error.empty()) {
    EXPECT_THAT(fixture_.prompts.errors, testing::Contains(c.error));
  }
  if (imported) {
    EXPECT_THAT(run.out, testing::StartsWith("Imported league 10001: Test League"));
    return;
  }
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_EQ(Read("10001.vrl"), file);
  EXPECT_EQ(Read("leagues2025.vrl"), list);
}

INSTANTIATE_TEST_SUITE_P(Replies, ImportCommandTest,
                         testing::ValuesIn(testing_support::BadReplyCases()),
                         testing_support::CaseName());

}  // namespace
}  // namespace scrimlet::cli
