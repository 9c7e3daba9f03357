// My Leagues against the demo server: for every demo league, the row of
// `my-leagues --json` gives the owner's points, projection and chance as
// `live --once --json` gives them for his franchise, mid-game and at the
// end of the week.

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/live_cycle.h"
#include "app/program.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/busy.h"
#include "base/date_time.h"
#include "e2e/demo_server_fixture.h"
#include "platform/libzip/libzip_reader.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace scrimlet::e2e {
namespace {

using Json = nlohmann::json;

constexpr const char* kLeagues[] = {"10001", "10002", "10003"};

class MyLeaguesE2eTest : public DemoServerTest, public ::testing::WithParamInterface<int64_t> {
 protected:
  MyLeaguesE2eTest()
      : program_(app::PrepareFolders(home_.path()), config_),
        platform_{http_, chat_http_, sound_, prompts_, status_, clock_, random_, zip_, busy_},
        live_(program_, platform_) {
    for (const auto& entry : std::filesystem::directory_iterator(ServerWorkFolder() + "/nfl")) {
      std::filesystem::copy_file(
          entry.path(), program_.folders.resource + "/" + entry.path().filename().string());
    }
    app::PrepareHeadless(program_, platform_, 1);
    for (const char* id : kLeagues) {
      program_.options.league_id = id;
      EXPECT_TRUE(app::ImportLeague(program_, platform_)) << id;
      // The owner's franchise: 2, as if chosen in the franchise selector.
      app::SelectFranchise(program_, platform_, 2);
    }
    // The command line reads the list from its file.
    app::SaveLeagueList(program_, platform_);
  }

  std::string Cli(const std::string& arguments) {
    const std::string command = std::string(SCRIMLET_CLI) + " --home " + home_.path() +
                                " --server " + Server().BaseUrl() + " " + arguments +
                                " 2>/dev/null";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
      output.append(buffer.data(), n);
    }
    ::pclose(pipe);
    return output;
  }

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
  app::LiveCycle live_;
};

TEST_P(MyLeaguesE2eTest, EachRowIsTheOwnersFranchiseAsLiveGivesIt) {
  SetDemoTime(GetParam());
  // The live cycle brings the week's statistics into the home folder.
  program_.options.run_timer = true;
  program_.live.countdown = 1;
  live_.Tick();

  const Json rows = Json::parse(Cli("my-leagues --week 1 --json"));
  ASSERT_EQ(rows["leagues"].size(), std::size(kLeagues));
  for (const Json& row : rows["leagues"]) {
    const std::string id = row["league"];
    SCOPED_TRACE(id);
    ASSERT_EQ(row["franchise"], 2);
    const Json live = Json::parse(Cli("live --league " + id + " --week 1 --once --json"));
    const Json& mine = live["franchises"][1];
    ASSERT_EQ(mine["number"], 2);
    EXPECT_EQ(row["my_points"].get<double>(), mine["week_points"].get<double>());
    ASSERT_FALSE(mine["projection"].is_null());
    EXPECT_EQ(row["my_projection"].get<double>(), mine["projection"].get<double>());
    // The chance of the last matchup of the week that holds the owner,
    // against the opponent the row names.
    Json last;
    for (const Json& matchup : live["matchups"]) {
      if (matchup["away"] == 2 || matchup["home"] == 2) last = matchup;
    }
    if (last.is_null()) {
      EXPECT_TRUE(row["win_probability"].is_null());
      continue;
    }
    const bool away = last["away"] == 2;
    EXPECT_EQ(row["opponent_franchise"], away ? last["home"] : last["away"]);
    EXPECT_EQ(row["win_probability"].get<double>(),
              last[away ? "away_win_probability" : "home_win_probability"].get<double>());
  }
}

// Demo seconds: mid-game of the early games, and the week played out.
INSTANTIATE_TEST_SUITE_P(Moments, MyLeaguesE2eTest, ::testing::Values(5200, 30000));

}  // namespace
}  // namespace scrimlet::e2e
