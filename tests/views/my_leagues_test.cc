/*
 * Checks the My Leagues view in two steps. MyLeaguesRowOf turns a league record, its loaded league
 * or nullptr, optional week projections and a week into a MyLeaguesRow of raw values;
 * PaintMyLeaguesRow or PaintMyLeaguesGrid then writes those values into a GridModel. SmallLeague
 * gives a five-franchise league with week-3 points and three matchups, Entry gives the record, and
 * Painted paints one row into row 1 of a fresh grid. Row values keep their full length and
 * precision. The painted text rounds to the league's precision, cuts long names and escapes
 * markup, and the painting also marks the leader, the selection and the header.
 */
#include "views/my_leagues.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace scrimlet::views {
namespace {

constexpr int kWeek = 3;

// Four franchises; in week 3 franchise 1 meets 2, 3 meets 4 and then 4
// meets 1 again in a second matchup (the last one counts), 5 is unmatched.
league::League SmallLeague(double points1, double points2) {
  league::League league;
  league::ResetLeague(league, true);
  // One decimal: 10 paints as "10.0" and 10.26 as "10.3".
  league.settings.precision = 1;
  league::SetFranchiseCount(league, 5);
  league.settings.franchise_count = 5;
  // Index 0 is a placeholder so that points[f] belongs to franchise f. Franchises 1 and 2 take the
  // test's values; franchises 3, 4 and 5 score 30, 40 and 50.
  const double points[] = {0, points1, points2, 30, 40, 50};
  for (int f = 1; f <= 5; ++f) {
    league::FantasyTeam& team = league.teams[static_cast<size_t>(f)];
    team.name = "Franchise " + std::to_string(f);
    team.weeks[kWeek].week_points = points[f];
  }
  auto matchup = [&](int number, int away, int home) {
    // The game slot that FindMatchup gives for this matchup number in week 3; its two sides are
    // then overwritten.
    league::FantasyGame& game = league.games[league::FindMatchup(league, kWeek, number, true)];
    game.away_franchise = away;
    game.home_franchise = home;
  };
  matchup(1, 1, 2);
  // Franchise 4 still finds franchise 3 through this matchup, as the grid test shows, although
  // franchise 3's own row ends with no opponent.
  matchup(2, 3, 4);
  matchup(3, 3, 0);  // 3's bye game after its real one: the last counts
  return league;
}

// One parameter case. mine and theirs are the points of franchises 1 and 2, and franchise is the
// owner's. The remaining fields are the painted texts and bold flags expected in the four matchup
// columns.
struct RowCase {
  std::string name;
  double mine;
  double theirs;
  int franchise;
  std::string my_name;
  std::string my_points;
  std::string opponent;
  std::string opponent_points;
  bool my_bold;
  bool opponent_bold;
};

class MyLeaguesRowTest : public ::testing::TestWithParam<RowCase> {};

// The fixed last-update text is shown unchanged in the grid's last-updated column.
league::LeagueRecord Entry(std::string id, std::string name, int franchise) {
  league::LeagueRecord entry;
  entry.league_id = std::move(id);
  entry.league_name = std::move(name);
  entry.franchise = franchise;
  entry.last_update = "09/14/2025 01:00pm";
  return entry;
}

// A row painted into row 1 of a grid.
GridModel Painted(const MyLeaguesRow& row) {
  // Two rows, so that row 1 exists; row 0 is left unpainted.
  GridModel grid(kMlColumns, 2);
  PaintMyLeaguesRow(row, 1, grid);
  return grid;
}

TEST_P(MyLeaguesRowTest, FillsTheMatchupColumns) {
  const RowCase& c = GetParam();
  const league::League league = SmallLeague(c.mine, c.theirs);
  const GridModel grid =
      Painted(MyLeaguesRowOf(Entry("10001", "Alpha", c.franchise), &league, nullptr, kWeek));
  EXPECT_EQ(grid.Text(kMlMyFranchiseColumn, 1), c.my_name);
  EXPECT_EQ(grid.Text(kMlMyPointsColumn, 1), c.my_points);
  EXPECT_EQ(grid.Text(kMlOpponentColumn, 1), c.opponent);
  EXPECT_EQ(grid.Text(kMlOpponentPointsColumn, 1), c.opponent_points);
  // Bold goes to the side ahead, on its name and its points together.
  EXPECT_EQ(grid.At(kMlMyFranchiseColumn, 1).bold, c.my_bold);
  EXPECT_EQ(grid.At(kMlMyPointsColumn, 1).bold, c.my_bold);
  EXPECT_EQ(grid.At(kMlOpponentColumn, 1).bold, c.opponent_bold);
  EXPECT_EQ(grid.At(kMlOpponentPointsColumn, 1).bold, c.opponent_bold);
  // Alignment is checked only where a points text was painted.
  if (!c.my_points.empty()) {
    EXPECT_EQ(grid.At(kMlMyPointsColumn, 1).align, Align::kRight);
  }
}

// Traced cases: as the home side, franchise 2 has 10 points against franchise 1's 12.5, so the
// opponent's side is bold. Franchise 5 has no matchup and shows only its own name and 50.0.
// Franchise 0, and franchise 6 past the league's five, paint nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MyLeaguesRowTest,
    ::testing::Values(
        RowCase{"owner ahead", 12.5, 10, 1, "Franchise 1", "12.5", "Franchise 2", "10.0", true,
                false},
        RowCase{"opponent ahead", 9, 10.26, 1, "Franchise 1", "9.0", "Franchise 2", "10.3", false,
                true},
        RowCase{"equal points bold nowhere", 10, 10, 1, "Franchise 1", "10.0", "Franchise 2",
                "10.0", false, false},
        RowCase{"owner as the home side", 12.5, 10, 2, "Franchise 2", "10.0", "Franchise 1", "12.5",
                false, true},
        RowCase{"bye in the last matchup leaves the opponent empty", 0, 0, 3, "Franchise 3", "30.0",
                "", "", false, false},
        RowCase{"no matchup this week", 0, 0, 5, "Franchise 5", "50.0", "", "", false, false},
        RowCase{"franchise not chosen", 0, 0, 0, "", "", "", "", false, false},
        RowCase{"franchise beyond the league", 0, 0, 6, "", "", "", "", false, false}),
    testing_support::CaseName());

TEST(MyLeaguesRowTest, CutsLongNamesToFortyOnThePageOnly) {
  league::League league = SmallLeague(1, 2);
  league.teams[1].name = std::string(45, 'x');
  const MyLeaguesRow row = MyLeaguesRowOf(Entry("10001", "Alpha", 1), &league, nullptr, kWeek);
  // The row keeps all 45 characters; only painting cuts the name to 40.
  EXPECT_EQ(row.my_name, std::string(45, 'x'));
  EXPECT_EQ(Painted(row).Text(kMlMyFranchiseColumn, 1), std::string(40, 'x'));
}

// Names come from the league host: markup in them is shown as text.
TEST(MyLeaguesRowTest, NamesAreTextNotMarkup) {
  league::League league = SmallLeague(1, 2);
  // The league-name column shows the loaded league's own name, not the record's "Alpha".
  league.settings.league_name = "<b>Bold</b> & Co";
  league.teams[1].name = "<font color=red>PAID</font> <s>Blitz</s>";
  const GridModel grid =
      Painted(MyLeaguesRowOf(Entry("10001", "Alpha", 1), &league, nullptr, kWeek));
  EXPECT_EQ(PlainText(grid.Text(kMlMyFranchiseColumn, 1)),
            "<font color=red>PAID</font> <s>Blitz</s>");
  // Escaping leaves no '<' in the cell text, yet PlainText reads the original name back.
  EXPECT_EQ(grid.Text(kMlMyFranchiseColumn, 1).find('<'), std::string::npos);
  EXPECT_EQ(PlainText(grid.Text(kMlLeagueNameColumn, 1)), "<b>Bold</b> & Co");
}

// Matchup 1 (1 away, 2 home): franchise 1 projected at 95.5 and 2 at
// 80.25 for the week, 71% for the away side; franchise 5 has no matchup.
TEST(MyLeaguesProjectionTest, TheOwnersWeekProjectionAndTheChanceOfHisMatchup) {
  const league::League league = SmallLeague(60, 50);
  scoring::WeekProjections projections;
  projections.week = kWeek;
  // Six entries, so franchise numbers 1 to 5 index directly. The first two fields of each entry
  // add up to the expected week projection: 60 + 35.5 = 95.5, 50 + 30.25 = 80.25 and 50 + 12.25 =
  // 62.25.
  projections.franchises.assign(6, scoring::FranchiseProjection{});
  projections.franchises[1] = {60, 35.5, 9, 2};
  projections.franchises[2] = {50, 30.25, 9, 2};
  projections.franchises[5] = {50, 12.25, 4, 1};
  // Sized one past the league's game count so that game indexes work directly; the test takes
  // entry 1 as the game of matchup 1.
  projections.games.assign(static_cast<size_t>(league.games.count()) + 1,
                           scoring::MatchupProjection{});
  scoring::MatchupProjection& game = projections.games[1];
  game.valid = true;
  // A matchup side may differ from the week (a second game the same
  // week): the row shows the week, as the franchise scores do.
  game.away = {61, 35.5, 9, 2};
  game.home = {50, 30.25, 9, 2};
  // The win chance paints as a whole percent: 0.71 shows "71".
  game.away_win = 0.71;
  game.home_win = 0.29;
  struct Case {
    int franchise;
    std::optional<double> mine;
    std::optional<double> theirs;
    std::optional<double> win;
    const char* mine_text;
    const char* theirs_text;
    const char* win_text;
  };
  // Franchise 2, the home side, gets 95.5 as the opponent's projection and home_win 0.29.
  // Franchise 5 has no matchup, so it gets its own projection but no opponent projection or win
  // chance, and those paint as empty text.
  const Case cases[] = {{1, 95.5, 80.25, 0.71, "95.5", "80.3", "71"},
                        {2, 80.25, 95.5, 0.29, "80.3", "95.5", "29"},
                        {5, 62.25, std::nullopt, std::nullopt, "62.3", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.franchise);
    const MyLeaguesRow row =
        MyLeaguesRowOf(Entry("10001", "Alpha", c.franchise), &league, &projections, kWeek);
    EXPECT_EQ(row.my_projection, c.mine);
    EXPECT_EQ(row.opponent_projection, c.theirs);
    EXPECT_EQ(row.win_probability, c.win);
    const GridModel grid = Painted(row);
    // Projections paint with one decimal, so 80.25 shows "80.3".
    EXPECT_EQ(grid.Text(kMlMyProjectionColumn, 1), c.mine_text);
    EXPECT_EQ(grid.Text(kMlOpponentProjectionColumn, 1), c.theirs_text);
    EXPECT_EQ(grid.Text(kMlWinProbabilityColumn, 1), c.win_text);
  }
  // Projections carry their own week, so asking for the next week yields none.
  const MyLeaguesRow other_week =
      MyLeaguesRowOf(Entry("10001", "Alpha", 1), &league, &projections, kWeek + 1);
  EXPECT_FALSE(other_week.my_projection.has_value());
}

TEST(MyLeaguesGridTest, OneRowPerLeagueAndAMissingFileShowsTheEntryOnly) {
  const league::League gridiron = SmallLeague(12, 10);
  const league::League sunday = SmallLeague(1, 2);
  // Three records, the middle one with no loaded league, painted below a header row.
  const std::vector<MyLeaguesRow> rows = {
      MyLeaguesRowOf(Entry("10001", "Gridiron", 1), &gridiron, nullptr, kWeek),
      MyLeaguesRowOf(Entry("10009", "Gone", 1), nullptr, nullptr, kWeek),
      MyLeaguesRowOf(Entry("10002", "Sunday", 4), &sunday, nullptr, kWeek)};
  GridModel grid;
  PaintMyLeaguesGrid(rows, grid);

  ASSERT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.fixed_rows, 1);
  EXPECT_EQ(grid.fixed_columns, 1);
  const std::vector<std::string> headers = {
      "League ID", "League Name",           "My Franchise", "Pts",      "Opponent",
      "Pts",       "Starters Last Updated", "Proj",         "Opp Proj", "Win %"};
  for (int c = 0; c < kMlColumns; ++c) EXPECT_EQ(grid.Text(c, 0), headers[static_cast<size_t>(c)]);
  EXPECT_EQ(grid.Text(kMlMyPointsColumn, 1), "12.0");
  EXPECT_EQ(grid.Text(kMlLeagueIdColumn, 2), "10009");
  // Without a league, only the record's id, name and update time appear.
  EXPECT_EQ(grid.Text(kMlLeagueNameColumn, 2), "Gone");
  EXPECT_EQ(grid.Text(kMlMyFranchiseColumn, 2), "");
  EXPECT_FALSE(rows[1].my_points.has_value());
  EXPECT_EQ(grid.Text(kMlLastUpdatedColumn, 2), "09/14/2025 01:00pm");
  // Franchise 4 is home in matchup 2, so its opponent is franchise 3. The row holds the number 3
  // and the grid shows its name.
  EXPECT_EQ(grid.Text(kMlMyFranchiseColumn, 3), "Franchise 4");
  EXPECT_EQ(grid.Text(kMlOpponentColumn, 3), "Franchise 3");
  EXPECT_EQ(rows[2].opponent, 3);
}

TEST(MyLeaguesGridTest, KeepsTheSelectedRowWhileItExists) {
  std::vector<MyLeaguesRow> rows = {
      MyLeaguesRowOf(Entry("10001", "A", 1), nullptr, nullptr, kWeek),
      MyLeaguesRowOf(Entry("10002", "B", 1), nullptr, nullptr, kWeek)};
  GridModel grid;
  // The selection was set before painting and survives, because the grid still has a row 2
  // afterwards.
  grid.selected_rows = {2};
  PaintMyLeaguesGrid(rows, grid);
  EXPECT_EQ(grid.selected_rows, std::vector<int>{2});
  // The selection is drawn across the whole row, also after a repaint.
  PaintMyLeaguesRow(rows[1], 2, grid);
  for (int c = 0; c < kMlColumns; ++c) {
    EXPECT_EQ(grid.At(c, 2).background, colours::kSkyBlue) << c;
    EXPECT_FALSE(grid.At(c, 1).background.has_value()) << c;
  }

  // With one league row left, row 2 no longer exists and the selection is cleared.
  rows.pop_back();
  PaintMyLeaguesGrid(rows, grid);
  EXPECT_TRUE(grid.selected_rows.empty());
  rows.clear();
  PaintMyLeaguesGrid(rows, grid);
  EXPECT_EQ(grid.RowCount(), 1);  // the header only
}

}  // namespace
}  // namespace scrimlet::views
