/*
 * Tests the My Leagues page by driving SelectPage, MyLeaguesRowClick, the live timer's Tick and
 * RemoveLeague, then reading the grid, the sessions and the fake prompts. The fixture writes two
 * league files and a league list, then sets my_leagues_rebuild, so the first SelectPage of the
 * page builds the grid from disk. Row 0 of the grid is the header, so league rows start at 1. A
 * later SelectPage rebuilds the grid only when the flag is set again or the selected week changes.
 * Row clicks and the live rotation score a league live but leave the loaded session alone.
 * RemoveLeague asks a question and reads the answer queued in f.prompts.
 */
#include "app/my_leagues.h"

#include <gtest/gtest.h>

#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/files.h"
#include "league/league_list.h"
#include "support/case_name.h"
#include "support/program_fixture.h"
#include "views/my_leagues.h"

namespace scrimlet::app {
namespace {

using testing_support::ProgramFixture;
using views::kMlMyPointsColumn;
using views::kMlOpponentPointsColumn;

// A three-franchise league: 1 meets 2 in week 1, 3 has a bye.
std::string LeagueText(const std::string& name, double points1, double points2) {
  // Sections are separated by CRLF blank lines. Only franchises 1 and 2 get RESULTS01 and
  // WEEKLY_POINTS01 lines, so franchise 3 has no week-1 score to match its bye. std::to_string
  // writes the points with six decimals, for example 12.000000.
  return "[LINFO]\r\nLEAGUE_NAME " + name +
         "\r\nFRANCHISES 3\r\nH2H YES\r\nPRECISION 1\r\nH2H01 1,2,3,BYE\r\n\r\n"
         "[RULES]\r\nQB\r\nPY 0-999 1/25\r\n\r\n"
         "[FRANCHISE0001]\r\nFRANCHISE_NAME One\r\nRESULTS01 1\r\nWEEKLY_POINTS01 " +
         std::to_string(points1) +
         "\r\n\r\n[FRANCHISE0002]\r\nFRANCHISE_NAME Two\r\nRESULTS01 1\r\nWEEKLY_POINTS01 " +
         std::to_string(points2) + "\r\n\r\n[FRANCHISE0003]\r\nFRANCHISE_NAME Three\r\n";
}

// Holds one ProgramFixture per test; its constructor's order of steps is what every test starts
// from.
class MyLeaguesTest : public ::testing::Test {
 protected:
  // Alpha is written 12 to 10, so franchise 1 outscores its opponent, and Beta 7 to 7, a tie. The
  // flag is set last, so the first SelectPage builds the grid from these files.
  MyLeaguesTest() {
    f.program.selected_week = 1;
    WriteLeague("10001", "Alpha", 12, 10);
    WriteLeague("10002", "Beta", 7, 7);
    // The owners are franchise 1 in Alpha and franchise 2 in Beta. Row 2 therefore shows franchise
    // Two, with One as its opponent.
    f.program.league_list.leagues = {Entry("10001", "Alpha", 1), Entry("10002", "Beta", 2)};
    // The list is saved and then loaded back, so the program holds what was read from the list
    // file rather than the vector assigned just above.
    SaveLeagueList(f.program, f.platform);
    LoadLeagueList(f.program, f.platform);
    f.program.screen.my_leagues_rebuild = true;
  }

  // ASSERT_TRUE in a void helper only returns from the helper on failure; the calling test keeps
  // running.
  void WriteLeague(const std::string& id, const std::string& name, double points1, double points2) {
    ASSERT_TRUE(base::WriteFileAtomically(f.program.folders.HomeFile(id + ".vrl"),
                                          LeagueText(name, points1, points2))
                    .ok());
  }
  // last_update is fixed so the last-updated column can be compared with an exact string.
  static league::LeagueRecord Entry(std::string id, std::string name, int franchise) {
    league::LeagueRecord entry;
    entry.league_id = std::move(id);
    entry.league_name = std::move(name);
    entry.franchise = franchise;
    entry.last_update = "09/07/2025 01:00pm";
    return entry;
  }
  const views::GridModel& Grid() const { return f.program.screen.my_leagues.grid; }

  ProgramFixture f;
};

// Alpha row 1 shows 12 against 10, so my points are bold. Rewriting the file and leaving and
// re-entering the page is not enough to rebuild; only setting the flag again shows the new 20.0.
TEST_F(MyLeaguesTest, GridIsBuiltFromTheFilesOnlyWhenTheFlagIsSet) {
  SelectPage(f.program, f.platform, kMyLeaguesPage);
  // The header plus two league rows.
  ASSERT_EQ(Grid().RowCount(), 3);
  EXPECT_FALSE(f.program.screen.my_leagues_rebuild);
  EXPECT_EQ(Grid().Text(kMlMyPointsColumn, 1), "12.0");
  EXPECT_TRUE(Grid().At(kMlMyPointsColumn, 1).bold);
  // Franchise 2 of Beta: equal points, bold nowhere.
  EXPECT_EQ(Grid().Text(views::kMlMyFranchiseColumn, 2), "Two");
  EXPECT_EQ(Grid().Text(kMlOpponentPointsColumn, 2), "7.0");
  EXPECT_FALSE(Grid().At(kMlMyPointsColumn, 2).bold);
  EXPECT_FALSE(Grid().At(kMlOpponentPointsColumn, 2).bold);

  WriteLeague("10001", "Alpha", 20, 10);
  SelectPage(f.program, f.platform, kFantasyGamesPage);
  SelectPage(f.program, f.platform, kMyLeaguesPage);
  EXPECT_EQ(Grid().Text(kMlMyPointsColumn, 1), "12.0");  // no flag: the page is kept

  f.program.screen.my_leagues_rebuild = true;
  SelectPage(f.program, f.platform, kMyLeaguesPage);
  EXPECT_EQ(Grid().Text(kMlMyPointsColumn, 1), "20.0");
}

// No flag is set here: changing selected_week alone makes the next SelectPage rebuild. Week 2 has
// no points, so the cells read 0.0, and no matchup, so the opponent is empty.
TEST_F(MyLeaguesTest, AnotherWeekRebuildsTheGrid) {
  SelectPage(f.program, f.platform, kMyLeaguesPage);
  f.program.selected_week = 2;  // no points and no matchups in week 2
  SelectPage(f.program, f.platform, kMyLeaguesPage);
  EXPECT_EQ(Grid().Text(kMlMyPointsColumn, 1), "0.0");
  EXPECT_EQ(Grid().Text(views::kMlOpponentColumn, 1), "");
}

// Set before the first build. Franchise 3 has the bye in week 1, so both opponent cells stay empty
// instead of showing a score.
TEST_F(MyLeaguesTest, FranchiseWithABye) {
  f.program.league_list.leagues[0].franchise = 3;
  SelectPage(f.program, f.platform, kMyLeaguesPage);
  EXPECT_EQ(Grid().Text(views::kMlMyFranchiseColumn, 1), "Three");
  EXPECT_EQ(Grid().Text(views::kMlOpponentColumn, 1), "");
  EXPECT_EQ(Grid().Text(kMlOpponentPointsColumn, 1), "");
}

// Beta is on screen while Alpha's row is clicked. The click overwrites Alpha's file points (12 and
// 10) with live scores, selects row 1 and leaves row 2 and the session league unchanged.
TEST_F(MyLeaguesTest, RowClickShowsLivePointsAndRestoresTheLeagueOnScreen) {
  LoadLeague(f.program, f.platform, "10002", true, true);
  SelectPage(f.program, f.platform, kMyLeaguesPage);
  MyLeaguesRowClick(f.program, f.platform, 1);
  // Scored live without statistics: nobody has points yet.
  EXPECT_EQ(Grid().Text(kMlMyPointsColumn, 1), "0.0");
  EXPECT_EQ(Grid().Text(kMlOpponentPointsColumn, 1), "0.0");
  EXPECT_EQ(Grid().Text(views::kMlLeagueNameColumn, 1), "Alpha");
  EXPECT_EQ(Grid().Text(views::kMlLastUpdatedColumn, 1), "09/07/2025 01:00pm");
  EXPECT_EQ(Grid().selected_rows, std::vector<int>{1});
  EXPECT_EQ(Grid().Text(kMlMyPointsColumn, 2), "7.0");  // other rows untouched
  EXPECT_EQ(f.program.session.league.settings.league_id, "10002");

  // The league rows are 1 and 2, so row 3 is ignored and the selection stays put.
  MyLeaguesRowClick(f.program, f.platform, 3);  // past the last row: nothing
  EXPECT_EQ(Grid().selected_rows, std::vector<int>{1});
}

// Looking at another league never reloads the one on screen: it keeps the
// owner's franchise, which colours his players and picks his matchup.
TEST_F(MyLeaguesTest, AnotherLeaguesRowLeavesTheLeagueOnScreenWithItsFranchise) {
  LoadLeague(f.program, f.platform, "10002", true, true);
  ASSERT_EQ(f.program.session.my_franchise(), 2);
  f.program.options.run_timer = true;
  SelectPage(f.program, f.platform, kMyLeaguesPage);
  MyLeaguesRowClick(f.program, f.platform, 1);
  // The countdown is set to the same value before each Tick in these tests, and each such Tick
  // moves the rotation to the next row.
  f.program.live.countdown = LiveState::kBaseInterval / 2 + 1;
  f.live.Tick();  // the rotation clicks the next row
  SelectPage(f.program, f.platform, kNflGamesPage);

  EXPECT_EQ(f.program.session.id(), "10002");
  EXPECT_EQ(f.program.session.my_franchise(), 2);
  EXPECT_EQ(ViewDataOf(f.program).my_franchise, 2);
  // listed_sessions is keyed by league id and holds Alpha's separate session with its own owner
  // franchise 1.
  ASSERT_EQ(f.program.listed_sessions.count("10001"), 1u);
  EXPECT_EQ(f.program.listed_sessions.at("10001").my_franchise(), 1);
  ASSERT_EQ(f.program.screen.my_leagues.rows.size(), 2u);
  EXPECT_EQ(f.program.screen.my_leagues.rows[0].my_points, 0.0);  // scored live, no statistics
  EXPECT_EQ(f.program.screen.my_leagues.rows[1].franchise, 2);
}

// A league file replaced on disk (an import from the command line) is
// read again at the next page build; the owner's franchise stays.
TEST_F(MyLeaguesTest, TheLeagueOnScreenFollowsItsFileOnDisk) {
  // SelectFranchise moves Beta away from its owner franchise 2 to 1; the later reload must keep
  // this choice.
  LoadLeague(f.program, f.platform, "10002", true, true);
  SelectFranchise(f.program, f.platform, 1);
  SelectPage(f.program, f.platform, kFantasyGamesPage);
  // An unchanged file is not read again.
  f.program.session.league.settings.league_name = "kept";
  // The file on disk did not change, so this build keeps the in-memory name.
  BuildPageContent(f.program, f.platform, kFantasyGamesPage);
  EXPECT_EQ(f.program.session.league.settings.league_name, "kept");

  // A new file content makes the next build read Beta again: the name changes while the chosen
  // franchise 1 stays.
  WriteLeague("10002", "Beta Renamed", 7, 7);
  BuildPageContent(f.program, f.platform, kFantasyGamesPage);
  EXPECT_EQ(f.program.session.league.settings.league_name, "Beta Renamed");
  EXPECT_EQ(f.program.session.my_franchise(), 1);
}

// With two league rows, three ticks visit 1, 2 and then wrap to 1, never the header row 0.
TEST_F(MyLeaguesTest, TheLiveCycleRotatesThroughTheRowsAndWraps) {
  f.program.options.run_timer = true;
  SelectPage(f.program, f.platform, kMyLeaguesPage);
  std::vector<int> refreshed;
  for (int i = 0; i < 3; ++i) {
    f.program.live.countdown = LiveState::kBaseInterval / 2 + 1;
    f.live.Tick();
    refreshed.push_back(f.program.screen.my_leagues.rotation_row);
  }
  EXPECT_EQ(refreshed, (std::vector<int>{1, 2, 1}));
}

// The owner picks Beta; the rotation moves on to Alpha meanwhile. Remove
// still names Beta, and the selection is drawn where he put it.
TEST_F(MyLeaguesTest, TheRotationLeavesTheOwnersSelectionAlone) {
  // The click selects row 2. The two ticks move rotation_row to 1 and then 2, yet the selection
  // never follows row 1.
  f.program.options.run_timer = true;
  SelectPage(f.program, f.platform, kMyLeaguesPage);
  MyLeaguesRowClick(f.program, f.platform, 2);
  for (int i = 0; i < 2; ++i) {
    f.program.live.countdown = LiveState::kBaseInterval / 2 + 1;
    f.live.Tick();
  }
  EXPECT_EQ(f.program.screen.my_leagues.rotation_row, 2);
  EXPECT_EQ(MyLeaguesSelectedRow(f.program), 2);
  // Every column of row 2 carries the selection colour and no column of row 1 has a background.
  for (int c = 0; c < views::kMlColumns; ++c) {
    EXPECT_EQ(Grid().At(c, 2).background, views::colours::kSkyBlue) << c;
    EXPECT_FALSE(Grid().At(c, 1).background.has_value()) << c;
  }
  // kNo declines, so nothing is removed; only the question text is checked.
  f.prompts.answers = {platform::Answer::kNo};
  RemoveLeague(f.program, f.platform, MyLeaguesSelectedRow(f.program));
  ASSERT_EQ(f.prompts.questions.size(), 1u);
  EXPECT_EQ(f.prompts.questions[0],
            "Are you sure you want to Remove this League?\nLeague ID: 10002  Beta");

  // Another click moves the selection and its colour.
  MyLeaguesRowClick(f.program, f.platform, 1);
  EXPECT_EQ(Grid().At(views::kMlLeagueIdColumn, 1).background, views::colours::kSkyBlue);
  EXPECT_FALSE(Grid().At(views::kMlLeagueIdColumn, 2).background.has_value());
}

// answer is queued for the removal prompt; removed is the expected return of RemoveLeague and sets
// how many leagues must remain.
struct RemoveCase {
  std::string name;
  platform::Answer answer;
  bool removed;
};

class RemoveLeagueTest : public MyLeaguesTest, public ::testing::WithParamInterface<RemoveCase> {};

// Row 1 is Alpha. On yes, Beta moves up to row 1 and one league remains; otherwise both remain.
TEST_P(RemoveLeagueTest, AsksAndRemovesOnlyOnYes) {
  SelectPage(f.program, f.platform, kMyLeaguesPage);
  f.prompts.answers = {GetParam().answer};
  EXPECT_EQ(RemoveLeague(f.program, f.platform, 1), GetParam().removed);
  ASSERT_EQ(f.prompts.questions.size(), 1u);
  EXPECT_EQ(f.prompts.questions[0],
            "Are you sure you want to Remove this League?\nLeague ID: 10001  Alpha");
  const size_t left = GetParam().removed ? 1 : 2;
  EXPECT_EQ(f.program.league_list.leagues.size(), left);
  // One more than the league count, for the header row.
  EXPECT_EQ(Grid().RowCount(), static_cast<int>(left) + 1);
  EXPECT_EQ(Grid().Text(views::kMlLeagueIdColumn, 1), GetParam().removed ? "10002" : "10001");
  // The list file says the same; the league's own file stays.
  EXPECT_EQ(league::LoadLeagueList(f.program.folders.home, 0, 0).leagues.size(), left);
  EXPECT_TRUE(base::FileExists(f.program.folders.HomeFile("10001.vrl")));
}

// Only kYes removes; kCancel behaves like kNo.
INSTANTIATE_TEST_SUITE_P(Answers, RemoveLeagueTest,
                         ::testing::Values(RemoveCase{"yes", platform::Answer::kYes, true},
                                           RemoveCase{"no", platform::Answer::kNo, false},
                                           RemoveCase{"cancel", platform::Answer::kCancel, false}),
                         testing_support::CaseName());

// Row 2 is removed first so that row 1 still names Alpha; removing row 1 first would move Beta to
// row 1.
TEST_F(MyLeaguesTest, RemovingTheOnlyLeagueLeavesAnEmptyListSelectorAndGrid) {
  f.prompts.answers = {platform::Answer::kYes};
  RemoveLeague(f.program, f.platform, 2);
  f.prompts.answers = {platform::Answer::kYes};
  ASSERT_TRUE(RemoveLeague(f.program, f.platform, 1));
  EXPECT_TRUE(f.program.league_list.leagues.empty());
  // With no leagues, the selector keeps only its placeholder item, at index 0.
  EXPECT_EQ(f.program.screen.league_selector.items, std::vector<std::string>{"(select league)"});
  EXPECT_EQ(f.program.screen.league_selector.index, 0);
  EXPECT_EQ(Grid().RowCount(), 1);
  EXPECT_EQ(f.program.screen.my_leagues.plays.RowCount(), 2);  // header and one empty row

  // With only the header left there is no row 1, so no question is asked and the count stays at 2.
  EXPECT_FALSE(RemoveLeague(f.program, f.platform, 1));  // no row left to remove
  EXPECT_EQ(f.prompts.questions.size(), 2u);
}

}  // namespace
}  // namespace scrimlet::app
