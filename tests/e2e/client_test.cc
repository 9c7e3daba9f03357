// The program against the demo server: league import, the live cycle and
// the Fantasy Games page, and the command line's live and score commands.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/fantasy_games_page.h"
#include "app/live_cycle.h"
#include "app/my_leagues.h"
#include "app/nfl_games_page.h"
#include "app/pages.h"
#include "app/program.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/busy.h"
#include "base/date_time.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "e2e/demo_server_fixture.h"
#include "league/league_file.h"
#include "league/league_import.h"
#include "league/number_format.h"
#include "platform/libzip/libzip_reader.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "views/fantasy_games.h"
#include "views/my_leagues.h"
#include "views/nfl_games.h"
#include "views/top_performers.h"

namespace scrimlet::e2e {
namespace {

// The real HTTP client, counting the requests it sends.
class CountingClient : public platform::HttpClient {
 public:
  // Each override records the request and then hands it unchanged to the curl client in inner.
  base::Status Get(const std::string& url, platform::HttpResponse& response) override {
    requests.push_back(url);
    return inner.Get(url, response);
  }
  base::Status GetToFile(const std::string& url, const std::string& path) override {
    requests.push_back(url);
    return inner.GetToFile(url, path);
  }
  base::Status PostForm(const std::string& url, const std::string& body,
                        platform::HttpResponse& response) override {
    // Here the form body is recorded, not the URL, so a search of requests finds the posted
    // fields; this is how the lookup count finds LEAGUE_INFO.
    requests.push_back(body);
    return inner.PostForm(url, body, response);
  }
  base::Status GetToFileIfChanged(const std::string& url, const std::string& path,
                                  platform::Validators& validators, bool& not_modified) override {
    requests.push_back(url);
    base::Status status = inner.GetToFileIfChanged(url, path, validators, not_modified);
    // A not-modified reply counts only when the call also succeeded.
    if (status.ok() && not_modified) ++not_modified_replies;
    return status;
  }
  // Cookies are passed on but not recorded.
  void SetCookie(const std::string& cookie) override { inner.SetCookie(cookie); }

  platform::CurlHttpClient inner;
  // The requests are kept in the order they were sent.
  std::vector<std::string> requests;
  int not_modified_replies = 0;
};

// The program on a fresh home folder, talking to the demo server with the
// real client, zip reader and clock; dialogs and the status bar recorded.
class ClientTest : public DemoServerTest {
 protected:
  // Fields are built in declaration order: home_ before program_, which needs its path; platform_
  // after every member it refers to; live_ last, since it takes program_ and platform_.
  ClientTest()
      : program_(app::PrepareFolders(home_.path()), config_),
        platform_{http_, chat_http_, sound_, prompts_, status_, clock_, random_, zip_, busy_},
        live_(program_, platform_) {
    // The databases a finished database update would have brought.
    for (const auto& entry : std::filesystem::directory_iterator(ServerWorkFolder() + "/nfl")) {
      // copy_file throws if a file of the same name already exists, so this relies on the home
      // folder being fresh.
      std::filesystem::copy_file(
          entry.path(), program_.folders.resource + "/" + entry.path().filename().string());
    }
    app::PrepareHeadless(program_, platform_, 1);
  }

  bool Import(const std::string& id, int week = 1) {
    // ImportLeague takes the league and week from program_, so both are set before the call.
    program_.selected_week = week;
    program_.options.league_id = id;
    return app::ImportLeague(program_, platform_);
  }

  std::string FileOf(const std::string& id) {
    std::string text;
    // The read's status is not checked; callers compare the returned text directly.
    base::ReadFile(program_.folders.HomeFile(id + ".vrl"), text);
    return text;
  }

  // One update of the live cycle, right away.
  void Update() {
    // With the timer on and the countdown at 1, this single Tick is the one that runs the update.
    program_.options.run_timer = true;
    program_.live.countdown = 1;
    live_.Tick();
  }

  // The command runs on this test's home folder.
  std::string Cli(const std::string& arguments) { return RunCli(home_.path(), arguments); }

  // "game<TAB>away<TAB>away_score<TAB>home<TAB>home_score" rows of
  // scrimlet-cli score: franchise name -> points text.
  std::map<std::string, std::string> ScoreCommandPoints(int week) {
    std::map<std::string, std::string> points;
    // Lines before the header that starts "game\t" are skipped. Only rows with exactly five
    // tab-separated cells are kept, and each gives two entries: "1\tBears\t88.5\tLions\t90.0"
    // yields Bears -> "88.5" and Lions -> "90.0". A franchise named twice keeps its last value.
    bool matchups = false;
    for (const std::string& line :
         base::SplitLines(Cli("score --league 10001 --week " + std::to_string(week)))) {
      if (base::StartsWith(line, "game\t")) {
        matchups = true;
        continue;
      }
      if (!matchups) continue;
      std::vector<std::string> cells = base::Split(line, '\t');
      if (cells.size() != 5) continue;
      // The terminal gets UTF-8; the program keeps Windows-1252.
      points[base::Utf8ToCp1252(cells[1])] = cells[2];
      points[base::Utf8ToCp1252(cells[3])] = cells[4];
    }
    return points;
  }

  testing_support::TempDir home_;
  CountingClient http_;
  // These tests do not use chat, so a fake client takes that slot.
  platform::FakeHttpClient chat_http_;
  platform::RecordingSoundPlayer sound_;
  platform::ScriptedPrompts prompts_;
  platform::RecordingStatusSink status_;
  // Sunday of week 1: the cycle fetches the current package from the
  // mirror list; the import's pause costs nothing.
  platform::FixedClock clock_{base::EncodeDateTime(2025, 9, 7, 14, 0)};
  platform::ScriptedRandom random_;
  platform::LibzipReader zip_;
  base::BusyCounter busy_;
  app::Program program_;
  platform::Platform platform_;
  app::LiveCycle live_;
};

TEST_F(ClientTest, EachDemoLeagueImportsAsTheServerServedIt) {
  // Each literal is copied into a std::string.
  for (const std::string id : {"10001", "10002", "10003"}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(Import(id));
    EXPECT_TRUE(prompts_.errors.empty());

    // The file is the server's replies, kept by the key prefixes.
    league::LeagueFileSections expected;
    expected.server_label = program_.league_host.server_label;
    for (const std::string& line : base::SplitLines(Download(id, "LINFO").body)) {
      if (league::KeepLinfoLine(line)) expected.settings.push_back(line);
    }
    expected.has_rules = true;
    expected.rules = base::SplitLines(Download(id, "RULES").body);
    expected.score_adjustments = base::SplitLines(Download(id, "PLAYER_ADJUSTMENTS").body);
    expected.players = base::SplitLines(Download(id, "PLAYERS").body);
    // Teams are indexed by franchise number, from 1 to franchise_count.
    for (int n = 1; n <= program_.session.league.settings.franchise_count; ++n) {
      // A team marked league_average gets no franchise section.
      if (program_.session.league.teams[static_cast<size_t>(n)].league_average) continue;
      league::FranchiseSection section;
      section.number = n;
      for (const std::string& line :
           base::SplitLines(Download(id, "FRANCHISE" + base::ZeroPad(n, 4)).body)) {
        if (league::KeepFranchiseLine(line)) section.lines.push_back(line);
      }
      expected.franchises.push_back(section);
    }
    EXPECT_EQ(FileOf(id), league::FormatLeagueFile(expected));

    // Listed, loaded and scored.
    EXPECT_EQ(program_.league_list.leagues.back().league_id, id);
    EXPECT_EQ(program_.session.league.settings.league_id, id);
    EXPECT_GT(program_.screen.fantasy_games.games.RowCount(), 1);
  }
  // Three imports of three different leagues give three list entries.
  EXPECT_EQ(program_.league_list.leagues.size(), 3u);
}

TEST_F(ClientTest, UnknownLeagueIsRefusedAndNothingIsWritten) {
  // An unknown league yields exactly one error starting "Invalid", writes no file and adds nothing
  // to the list.
  EXPECT_FALSE(Import("99998"));
  ASSERT_EQ(prompts_.errors.size(), 1u);
  EXPECT_TRUE(base::StartsWith(prompts_.errors[0], "Invalid")) << prompts_.errors[0];
  EXPECT_FALSE(base::FileExists(program_.folders.HomeFile("99998.vrl")));
  EXPECT_TRUE(program_.league_list.leagues.empty());
}

TEST_F(ClientTest, ServerDownKeepsTheOldFileAndList) {
  ASSERT_TRUE(Import("10001"));
  const std::string before = FileOf("10001");
  // The same league from a server that is gone.
  program_.servers = base::ServerConfig::ForServer("127.0.0.1:1");
  // Clearing the cached host makes the import look the league up again on the dead server, so the
  // import fails.
  program_.league_host = league::LookupCache();
  EXPECT_FALSE(Import("10001"));
  ASSERT_EQ(prompts_.errors.size(), 1u);
  EXPECT_TRUE(base::StartsWith(prompts_.errors[0], "Failed: ")) << prompts_.errors[0];
  // The failed import leaves the earlier file and the single list entry as they were.
  EXPECT_EQ(FileOf("10001"), before);
  EXPECT_EQ(program_.league_list.leagues.size(), 1u);
}

TEST_F(ClientTest, SecondImportSkipsTheLookupAndWeekTwelveMergesMatchups) {
  ASSERT_TRUE(Import("10001"));
  // This counts the form bodies naming LEAGUE_INFO, i.e. the host lookups.
  auto lookups = [&] {
    return std::count_if(http_.requests.begin(), http_.requests.end(),
                         [](const std::string& r) { return base::Contains(r, "LEAGUE_INFO"); });
  };
  EXPECT_EQ(lookups(), 1);
  ASSERT_TRUE(Import("10001", 12));
  // The second import reuses the host cached by the first, so there is no new lookup.
  EXPECT_EQ(lookups(), 1);
  const std::string matchups = base::SplitLines(Download("10001", "MATCHUPS", 12).body).at(0);
  ASSERT_TRUE(base::StartsWith(matchups, "H2H12 "));
  const std::string file = FileOf("10001");
  // The saved file uses CRLF line endings, so the week's matchup line must appear as a whole line.
  EXPECT_NE(file.find("\r\n" + matchups + "\r\n"), std::string::npos);
  int week_lines = 0;
  for (const std::string& line : base::SplitLines(file))
    week_lines += base::StartsWith(line, "H2H12 ");
  // Importing week 12 merges its matchups into the file rather than adding a second copy.
  EXPECT_EQ(week_lines, 1);
}

TEST_F(ClientTest, FantasyGamesScoresEqualTheScoreCommandAsTheWeekGoesOn) {
  ASSERT_TRUE(Import("10001"));
  program_.screen.active_page = app::kFantasyGamesPage;
  // Three moments of the demo timeline, in increasing order.
  for (int64_t time : {1500, 5200, 30000}) {
    SCOPED_TRACE(time);
    SetDemoTime(time);
    Update();
    // Row 0 is the header, so franchise rows start at 1.
    const views::GridModel& grid = program_.screen.fantasy_games.games_unselected;
    ASSERT_GT(grid.RowCount(), 2);
    std::map<std::string, std::string> shown;
    for (int row = 1; row < grid.RowCount(); ++row) {
      shown[views::PlainText(grid.Text(views::kFranchiseColumn, row))] =
          grid.Text(views::kPointsColumn, row);
    }
    std::map<std::string, std::string> scored = ScoreCommandPoints(1);
    // The points are compared as text, so the number formatting must match as well as the values.
    EXPECT_EQ(shown, scored);
  }
  // The week is over: every game final, the week's status 2.
  EXPECT_EQ(app::WeekStatus(program_, 1), 2);
  for (int team = 1; team <= 32; ++team) {
    const nfldata::StatLine& line = program_.stats.weeks[1][team];
    // A team with no opponent that week is not checked.
    if (line.opponent != 0) {
      EXPECT_EQ(line.game_status, nfldata::kGameFinal) << team;
    }
  }
}

TEST_F(ClientTest, LiveOnceMidGamePrintsTheScoreCommandsScores) {
  ASSERT_TRUE(Import("10001"));
  SetDemoTime(2600);
  const std::string json = Cli("live --league 10001 --week 1 --once --json");
  ASSERT_TRUE(base::StartsWith(json, "{\"league\":\"10001\"")) << json;
  std::map<std::string, std::string> scored = ScoreCommandPoints(1);
  ASSERT_FALSE(scored.empty());
  // Every matchup score of the JSON, in the league's precision, is the
  // score command's.
  const int precision = program_.session.league.settings.precision;
  // This returns the number after "\"key\":" and the position where the key starts. The value
  // starts key.size() + 3 characters later (two quotes and a colon), so for "away" it is at + 7;
  // stod stops at the comma. Because the quotes are included in the search, "away" never matches
  // "away_score".
  auto number_after = [&](const std::string& key, size_t from) {
    const size_t at = json.find("\"" + key + "\":", from);
    return std::pair<double, size_t>(std::stod(json.substr(at + key.size() + 3)), at);
  };
  auto name_of = [&](double franchise) {
    // Franchise numbers in the JSON index teams directly.
    return program_.session.league.teams[static_cast<size_t>(franchise)].name;
  };
  // The search starts at the matchups key, so earlier "away" keys are not counted.
  size_t at = json.find("\"matchups\":");
  ASSERT_NE(at, std::string::npos);
  int matchups = 0;
  while (json.find("\"away\":", at) != std::string::npos) {
    auto [away, a1] = number_after("away", at);
    auto [away_score, a2] = number_after("away_score", a1);
    auto [home, a3] = number_after("home", a2);
    auto [home_score, a4] = number_after("home_score", a3);
    EXPECT_EQ(league::FormatPoints(away_score, precision), scored[name_of(away)]);
    EXPECT_EQ(league::FormatPoints(home_score, precision), scored[name_of(home)]);
    ++matchups;
    // The next search starts past this matchup's home_score key.
    at = a4 + 1;
  }
  // Six matchups are expected in league 10001's week 1.
  EXPECT_EQ(matchups, 6);
}

// After the week's last game the host publishes its results with two
// franchises corrected; once imported again, the check lists exactly
// those, each with the host's figure off ours by the correction.
TEST_F(ClientTest, CheckAfterTheWeekListsTheFranchisesTheHostCorrected) {
  // The demo clock is set to the end of week 1 before importing, so the host's published results
  // are part of the import.
  SetDemoTime(Server().live().Timeline(1).End());
  ASSERT_TRUE(Import("10001"));
  // This run saves the week's statistics for the check command to use.
  Cli("live --league 10001 --week 1 --once");
  const std::vector<std::pair<int, double>> corrections = demo::HostCorrections(12, 1);
  std::map<int, double> expected(corrections.begin(), corrections.end());
  std::map<int, double> listed;
  const std::vector<std::string> lines = base::SplitLines(Cli("check --league 10001 --week 1"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "week\tfranchise\tname\tours\thost");
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> cells = base::Split(lines[i], '\t');
    ASSERT_EQ(cells.size(), 5u) << lines[i];
    // Each franchise maps to host minus ours. If the check listed a franchise twice, the later
    // line would replace the earlier one.
    listed[std::stoi(cells[1])] = std::stod(cells[4]) - std::stod(cells[3]);
  }
  // The check must list exactly the corrected franchises, no more and no fewer.
  ASSERT_EQ(listed.size(), expected.size());
  for (const auto& [franchise, change] : expected) {
    EXPECT_NEAR(listed[franchise], change, 0.01) << franchise;
  }
  SetDemoTime(0);
}

// A package the server has not changed since the last update is not sent
// again: the package merged stays, and nothing is unzipped or rebuilt.
TEST_F(ClientTest, AnUnchangedPackageIsNotFetchedOrReadAgain) {
  ASSERT_TRUE(Import("10001"));
  SetDemoTime(5200);
  Update();
  ASSERT_EQ(http_.not_modified_replies, 0);
  // The first update must have stored an ETag, or the next request could not ask for the package
  // only if it has changed.
  ASSERT_FALSE(program_.live.package_validators.etag.empty());
  const std::string package = program_.folders.ResourceFile("scrimlet.zip");

  // A package that were read again would be damaged.
  ASSERT_TRUE(base::WriteFileAtomically(package, "not a zip").ok());
  Update();
  // The server answered not modified, and nothing was unzipped: no problem, no beep, and the
  // garbage file is left in place.
  EXPECT_EQ(http_.not_modified_replies, 1);
  EXPECT_TRUE(program_.live.update_problem.empty()) << program_.live.update_problem;
  EXPECT_EQ(sound_.beeps, 0);  // no damaged package
  std::string kept;
  EXPECT_TRUE(base::ReadFile(package, kept).ok() && kept == "not a zip");

  // A new moment of the games: a new package, read.
  SetDemoTime(5400);
  // The new time means a changed package. It is downloaded over the garbage file and read without
  // trouble, and the not-modified count stays at 1.
  Update();
  EXPECT_EQ(http_.not_modified_replies, 1);
  EXPECT_TRUE(program_.live.update_problem.empty()) << program_.live.update_problem;
  EXPECT_EQ(sound_.beeps, 0);
}

// For every demo league, the row of `my-leagues --json` gives the owner's
// points, projection and chance exactly as `live --once --json` gives them
// for his franchise: mid-game of the early games, and the week played out.
TEST_F(ClientTest, MyLeaguesRowsAreTheOwnersFranchiseAsLiveGivesIt) {
  const std::vector<std::string> ids = {"10001", "10002", "10003"};
  for (const std::string& id : ids) {
    ASSERT_TRUE(Import(id));
    // Selecting right after each import sets franchise 2 on the league just imported.
    app::SelectFranchise(program_, platform_, 2);
  }
  // The command line reads the saved list, so it sees these choices.
  app::SaveLeagueList(program_, platform_);
  for (int64_t time : {5200, 30000}) {
    SCOPED_TRACE(time);
    SetDemoTime(time);
    Update();  // brings the week's statistics into the home folder
    const nlohmann::json rows = nlohmann::json::parse(Cli("my-leagues --week 1 --json"));
    ASSERT_EQ(rows["leagues"].size(), ids.size());
    for (const nlohmann::json& row : rows["leagues"]) {
      const std::string id = row["league"];
      SCOPED_TRACE(id);
      ASSERT_EQ(row["franchise"], 2);
      const nlohmann::json live =
          nlohmann::json::parse(Cli("live --league " + id + " --week 1 --once --json"));
      // The second franchise entry must be number 2, which the next line checks before using it.
      const nlohmann::json& mine = live["franchises"][1];
      ASSERT_EQ(mine["number"], 2);
      EXPECT_EQ(row["my_points"].get<double>(), mine["week_points"].get<double>());
      ASSERT_FALSE(mine["projection"].is_null());
      EXPECT_EQ(row["my_projection"].get<double>(), mine["projection"].get<double>());
      // The chance of the last matchup of the week that holds the owner,
      // against the opponent the row names.
      nlohmann::json last;
      for (const nlohmann::json& matchup : live["matchups"]) {
        // The last matching matchup wins; if none matches, last stays null.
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
}

TEST_F(ClientTest, MyLeaguesShowsEachLeaguesLiveScoresAndThePlaysPanel) {
  const std::vector<std::string> ids = {"10001", "10002", "10003"};
  for (size_t i = 0; i < ids.size(); ++i) {
    ASSERT_TRUE(Import(ids[i]));
    // The owners are franchises 2, 3 and 4 in the three leagues, in order.
    program_.league_list.leagues[i].franchise = static_cast<int>(i) + 2;
  }
  app::SaveLeagueList(program_, platform_);
  SetDemoTime(2600);

  // Each league's week points by franchise name, as `live --once --json`
  // prints them (it also leaves the statistics in the home folder).
  std::map<std::string, std::map<std::string, double>> live;
  for (const std::string& id : ids) {
    const nlohmann::json scores =
        nlohmann::json::parse(Cli("live --league " + id + " --week 1 --once --json"));
    for (const nlohmann::json& franchise : scores["franchises"]) {
      live[id][franchise["name"].get<std::string>()] = franchise["week_points"].get<double>();
    }
  }

  const nlohmann::json rows = nlohmann::json::parse(Cli("my-leagues --week 1 --json"));
  ASSERT_EQ(rows["leagues"].size(), 3u);
  int opponents = 0;
  for (const nlohmann::json& row : rows["leagues"]) {
    const std::string id = row["league"].get<std::string>();
    SCOPED_TRACE(id);
    const std::map<std::string, double>& points = live[id];
    const auto mine = points.find(row["my_franchise"].get<std::string>());
    ASSERT_NE(mine, points.end());
    // Points are compared within 0.005, allowing for rounding between the two outputs.
    EXPECT_NEAR(row["my_points"].get<double>(), mine->second, 0.005);
    if (row["opponent_points"].is_null()) continue;
    ++opponents;
    const auto theirs = points.find(row["opponent"].get<std::string>());
    ASSERT_NE(theirs, points.end());
    EXPECT_NEAR(row["opponent_points"].get<double>(), theirs->second, 0.005);
  }
  EXPECT_GE(opponents, 2);  // the two head-to-head leagues

  // The window's panel after its own update and the command's list are
  // the same plays.
  app::LoadLeagueList(program_, platform_);
  program_.screen.my_leagues_rebuild = true;
  program_.screen.active_page = app::kMyLeaguesPage;
  Update();
  const views::GridModel& grid = program_.screen.my_leagues.grid;
  // A header row plus one row for each of the three leagues.
  ASSERT_EQ(grid.RowCount(), 4);
  for (int row = 1; row < grid.RowCount(); ++row) {
    // The grid rows must follow the command's row order.
    const nlohmann::json& shown = rows["leagues"][static_cast<size_t>(row - 1)];
    for (auto [column, key] : {std::pair{views::kMlMyPointsColumn, "my_points"},
                               {views::kMlOpponentPointsColumn, "opponent_points"}}) {
      // A null figure shows as an empty cell.
      if (shown[key].is_null()) {
        EXPECT_EQ(grid.Text(column, row), "");
      } else {
        EXPECT_NEAR(grid.Number(column, row), shown[key].get<double>(), 0.005) << row;
      }
    }
  }
  const nlohmann::json plays = nlohmann::json::parse(Cli("impact --week 1 --json"));
  ASSERT_FALSE(plays["plays"].empty());
  const views::GridModel& panel = program_.screen.my_leagues.plays;
  // The panel has a header row, so it holds one fewer play than its row count.
  ASSERT_EQ(static_cast<size_t>(panel.RowCount() - 1), plays["plays"].size());
  for (size_t i = 0; i < plays["plays"].size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    EXPECT_EQ(plays["plays"][i]["time"].get<std::string>(), panel.Text(views::kPlTimeColumn, row));
    std::string effects;
    for (const nlohmann::json& league : plays["plays"][i]["leagues"]) {
      // Each play's effects in the different leagues are joined with ", " and compared with the
      // panel cell after converting it from Windows-1252.
      effects += (effects.empty() ? "" : ", ") + league["text"].get<std::string>();
    }
    EXPECT_EQ(effects,
              base::Cp1252ToUtf8(views::PlainText(panel.Text(views::kPlEffectColumn, row))));
  }
}

// Looking at other leagues on My Leagues leaves the league on screen with
// its owner: his players stay money green on NFL Games and Top Performers.
// And a franchise name the league host sent with markup in it is shown as
// the text it is, on every page.
TEST_F(ClientTest, OwnersPlayersStayGreenAndNamesWithMarkupStayText) {
  const std::string markup = "<font color=red>PAID</font> <s>Blitz</s>";
  for (const char* id : {"10001", "10002", "10003"}) {
    ASSERT_TRUE(Import(id));
    app::SelectFranchise(program_, platform_, 2);
  }
  app::SaveLeagueList(program_, platform_);
  std::string file = FileOf("10001");
  // Only the name line inside the FRANCHISE0002 section is replaced, up to its CRLF; the league is
  // then reopened from the edited file.
  const size_t section = file.find("[FRANCHISE0002]");
  const size_t name = file.find("FRANCHISE_NAME ", section);
  ASSERT_NE(name, std::string::npos);
  const size_t name_end = file.find("\r\n", name);
  file.replace(name, name_end - name, "FRANCHISE_NAME " + markup);
  ASSERT_TRUE(base::WriteFileAtomically(program_.folders.HomeFile("10001.vrl"), file).ok());
  ASSERT_TRUE(app::OpenLeague(program_, platform_, "10001"));
  ASSERT_EQ(program_.session.my_franchise(), 2);
  SetDemoTime(5200);
  Update();

  // A player of the owner's with statistics this week.
  app::SelectPage(program_, platform_, app::kTopPerformersPage);
  int player = 0;
  int team = 0;
  // The rows are walked in display order, and the first qualifying player held by franchise 2 is
  // taken.
  for (size_t i : program_.screen.top_performers.order) {
    const views::TopPerformerRow& row = program_.screen.top_performers.rows[i];
    if (row.player > 1000 &&
        views::FranchiseHoldsPlayer(app::ViewDataOf(program_), 2, row.player)) {
      player = row.player;
      team = row.team;
      break;
    }
  }
  ASSERT_NE(player, 0);
  auto expect_green = [&](const char* when) {
    SCOPED_TRACE(when);
    app::ShowNflGameOfTeam(program_, platform_, team);
    const views::GridModel& players = program_.screen.nfl_games.players;
    bool found = false;
    // Player rows start at 2. Each row holds two side-by-side blocks, kNflBlockColumns apart, and
    // the player is found by the block's PID column.
    for (int row = 2; row < players.RowCount(); ++row) {
      for (int block : {0, static_cast<int>(views::kNflBlockColumns)}) {
        if (players.Number(block + views::kNflBlockPid, row) != player) continue;
        found = true;
        EXPECT_EQ(players.At(block + views::kNflBlockPlayer, row).background,
                  views::colours::kMoneyGreen);
      }
    }
    EXPECT_TRUE(found);
    app::SelectPage(program_, platform_, app::kTopPerformersPage);
    const views::TopPerformersPage& top = program_.screen.top_performers;
    found = false;
    for (int row = 1; row < top.grid.RowCount(); ++row) {
      if (views::TopPlayerOfRow(top.grid, row) != player) continue;
      found = true;
      const std::optional<views::Colour>& background =
          top.grid.At(views::kTopPosColumn, row).background;
      // In-progress yellow outranks the owner's green.
      const bool live = views::TopRowAt(top, row)->game_status == nfldata::kGameInProgress;
      // If the player's game is in progress, yellow is expected instead of green.
      EXPECT_EQ(background, live ? views::colours::kYellow : views::colours::kMoneyGreen);
    }
    EXPECT_TRUE(found);
  };
  expect_green("before My Leagues");
  app::SelectPage(program_, platform_, app::kMyLeaguesPage);
  // These are clicks on cells {2, 0} and {3, 0} of the My Leagues grid; the check after them must
  // show the same league and owner.
  app::HandleCellEvent(program_, platform_,
                       {app::Grid::kMyLeagues, app::CellAction::kClick, {2, 0}});
  app::HandleCellEvent(program_, platform_,
                       {app::Grid::kMyLeagues, app::CellAction::kClick, {3, 0}});
  expect_green("after another league's rows");

  // The name with each < and > escaped as &lt; and &gt;.
  const std::string escaped = "&lt;font color=red&gt;PAID&lt;/font&gt; &lt;s&gt;Blitz&lt;/s&gt;";
  auto shows_as_text = [&](const views::GridModel& grid, const char* which) {
    int escaped_cells = 0;
    for (int row = 0; row < grid.RowCount(); ++row) {
      for (int column = 0; column < grid.ColumnCount(); ++column) {
        const std::string& text = grid.Text(column, row);
        EXPECT_EQ(text.find("<s>"), std::string::npos) << which << ": " << text;
        EXPECT_EQ(text.find("<font color=red>"), std::string::npos) << which << ": " << text;
        // The first 40 characters cover the escaped name up to and including the space before the
        // <s> part.
        escaped_cells += text.find(escaped.substr(0, 40)) != std::string::npos;
      }
    }
    return escaped_cells;
  };
  app::SelectPage(program_, platform_, app::kFantasyGamesPage);
  app::SelectFranchiseRow(program_, platform_);
  EXPECT_GT(shows_as_text(program_.screen.fantasy_games.games, "games"), 0);
  EXPECT_GT(shows_as_text(program_.screen.fantasy_games.detail, "detail"), 0);
  app::ShowNflGameOfTeam(program_, platform_, team);
  EXPECT_GT(shows_as_text(program_.screen.nfl_games.players, "NFL players"), 0);
  app::SelectPage(program_, platform_, app::kTopPerformersPage);
  EXPECT_GT(shows_as_text(program_.screen.top_performers.grid, "top"), 0);
  app::SelectPage(program_, platform_, app::kMyLeaguesPage);
  EXPECT_GT(shows_as_text(program_.screen.my_leagues.grid, "my leagues"), 0);
  // The plays and touchdowns grids are only checked for raw markup; they need not show the name at
  // all.
  shows_as_text(program_.screen.my_leagues.plays, "plays");
  app::SelectPage(program_, platform_, app::kTouchdownsPage);
  shows_as_text(program_.screen.touchdowns.grid, "touchdowns");
}

}  // namespace
}  // namespace scrimlet::e2e
