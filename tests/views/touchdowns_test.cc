/*
 * Tests the touchdowns view on a fixture week of three games. Each test adds scoring plays to the
 * season stats, and BuildTouchdowns fills a grid page from them. The checks then read the grid's
 * cells, styles and borders, and the selector's state. The constructor schedules the games and
 * captures the game selector items once; a test may also set the selection or the handled callback
 * before calling Build. Grid row 0 is the header, so helpers and checks count data rows from 1.
 * Two parameter tables cover play styling by type and conversion, and the period and clock text of
 * PlayTimeText.
 */
#include "views/touchdowns.h"

#include <gtest/gtest.h>

#include "base/date_time.h"
#include "league/league.h"
#include "scoring/score_book.h"
#include "support/case_name.h"
#include "views/selectors.h"

namespace scrimlet::views {
namespace {

using nfldata::ScoringPlay;

// Every fixture game, and each play unless it says otherwise, belongs to this week.
constexpr int kWeek = 5;
// Thursday night: Cowboys at Eagles; Sunday: Patriots at Bills, Jets at
// Dolphins (no scoring plays).
constexpr int kCowboys = 16;
constexpr int kEagles = 18;
constexpr int kPatriots = 4;
constexpr int kBills = 1;
constexpr int kJets = 5;
constexpr int kDolphins = 3;

class TouchdownsTest : public ::testing::Test {
 protected:
  TouchdownsTest() {
    // The Thursday game kicks off first, so its plays get game id 1 and lead the list; the two
    // Sunday games follow in kickoff order.
    AddGame(kEagles, kCowboys, base::EncodeDateTime(2025, 10, 2, 20, 20));
    AddGame(kBills, kPatriots, base::EncodeDateTime(2025, 10, 5, 13, 0));
    AddGame(kDolphins, kJets, base::EncodeDateTime(2025, 10, 5, 16, 25));
    nfldata::BuildWeekGames(nfl, 2025, kWeek, true);
    // The selector items are taken between the two BuildWeekGames calls, and the later call with
    // false leaves the week's games as Build() then reads them.
    items = GameSelectorItems(nfl, 0);
    nfldata::BuildWeekGames(nfl, 2025, kWeek, false);
    Name(1001, "Hurts,Jalen");
    Name(1002, "Brown,A.J.");
    Name(1003, "Elliott,Jake");
    Name(1004, "Allen,Josh");
    Name(1005, "Borregales,Andres");
    // Play returns references into stats.plays, and a reallocation would invalidate them;
    // reserving room keeps each returned reference valid while a test adds up to 16 plays.
    stats.plays.reserve(16);
  }

  void AddGame(int home, int away, base::DateTime kickoff) {
    nfldata::ScheduleGame game;
    game.season = 2025;
    game.week = kWeek;
    game.kickoff = kickoff;
    game.home_team = static_cast<uint8_t>(home);
    game.away_team = static_cast<uint8_t>(away);
    nfl.schedule.push_back(game);
  }

  void Name(int id, const std::string& name) {
    nfl.players[id].id = static_cast<int16_t>(id);
    nfl.players[id].name = name;
  }

  // Appends a play to the stats and returns it so a test can set more fields; receiver 0 and
  // kNoConversion are the defaults for a play without either, and kicker is stored as the
  // conversion player.
  ScoringPlay& Play(int team, int type, int length, int game_time, int scorer, int receiver = 0,
                    int conversion = nfldata::kNoConversion, int kicker = 0, int week = kWeek) {
    ScoringPlay& play = stats.plays.emplace_back();
    play.team = static_cast<uint8_t>(team);
    play.week = static_cast<uint8_t>(week);
    play.play_type = static_cast<uint8_t>(type);
    play.length = static_cast<int16_t>(length);
    play.game_time = static_cast<int16_t>(game_time);
    play.scorer = static_cast<int16_t>(scorer);
    play.receiver = static_cast<int16_t>(receiver);
    play.conversion = static_cast<uint8_t>(conversion);
    play.conversion_player = static_cast<int16_t>(kicker);
    return play;
  }

  // The usual week: a passing touchdown in the first game; a field goal
  // and a rushing touchdown in the second, listed by time although added
  // the other way round; a missed kick and a play of another week.
  void UsualWeek() {
    // Added first but scored at 1200 seconds, after the Patriots' field goal at 200 in the same
    // game, so it is listed after that play.
    Play(kBills, nfldata::kPlayRushingTd, 3, 1200, 1004, 0, nfldata::kXpMade, 1005);
    Play(kPatriots, nfldata::kPlayFieldGoal, 44, 200, 1005);
    Play(kEagles, nfldata::kPlayPassingTd, 27, 500, 1001, 1002, nfldata::kXpMade, 1003);
    // A negative length marks a missed field goal, which is not listed.
    Play(kBills, nfldata::kPlayFieldGoal, -51, 1500, 1005);
    // Same team and players but week kWeek - 1, so it stays out of this week's list.
    Play(kBills, nfldata::kPlayRushingTd, 9, 100, 1004, 0, nfldata::kNoConversion, 0, kWeek - 1);
  }

  bool Build() {
    const ViewData data{nfl, stats, league, book, 2025, kWeek, 0, 0};
    // Returns true only when the selection had to be replaced by all games, as the test for a game
    // without plays shows; the other tests expect false.
    return BuildTouchdowns(data, items, handled, page);
  }

  std::vector<std::string> Column(int column) const {
    std::vector<std::string> texts;
    // Starts at row 1 to skip the header row.
    for (int r = 1; r < page.grid.RowCount(); ++r) texts.push_back(page.grid.Text(column, r));
    return texts;
  }

  int SelectorRow(const std::string& text) const {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i] == text) return static_cast<int>(i);
    }
    // Gives -1 when no item has the text, so tests assert a positive row before using it.
    return -1;
  }

  nfldata::NflData nfl;
  nfldata::SeasonStats stats;
  league::League league;
  scoring::ScoreBook book;
  std::vector<std::string> items;
  // By default every play counts as handled, so no players cell gets the sound marker.
  PlayHandledFn handled = [](const ScoringPlay&) { return true; };
  TouchdownsPage page;
};

using Texts = std::vector<std::string>;

TEST_F(TouchdownsTest, GameByGameInKickoffOrderThenByTheClock) {
  UsualWeek();
  EXPECT_FALSE(Build());
  const GridModel& grid = page.grid;
  EXPECT_EQ(grid.ColumnCount(), kTdColumns);
  EXPECT_EQ(grid.Text(0, 0), "Time");
  EXPECT_EQ(grid.Text(kTdXpPlayersColumn, 0), "XP Player(s)");
  EXPECT_EQ(Column(kTdTeamColumn), (Texts{"PHI", "NE", "BUF"}));
  // A quarter lasts 900 seconds and the clock shows time left: 500 leaves 400 seconds, 06:40; 1200
  // is 300 seconds into the second quarter, leaving 10:00.
  EXPECT_EQ(Column(kTdTimeColumn), (Texts{"1st Qtr 06:40", "1st Qtr 11:40", "2nd Qtr 10:00"}));
  EXPECT_EQ(Column(kTdYardsColumn), (Texts{"27", "44", "3"}));
  // Game ids follow kickoff order: 1 for the Thursday game and 2 for both plays of the first
  // Sunday game.
  EXPECT_EQ(Column(kTdGameIdColumn), (Texts{"1", "2", "2"}));
  EXPECT_EQ(Column(kTdTeamIdColumn), (Texts{"18", "4", "1"}));
  EXPECT_EQ(Column(kTdSecondsColumn), (Texts{"500", "200", "1200"}));
  // The id and seconds columns hold raw values and stay hidden from view.
  for (int c : {kTdGameIdColumn, kTdTeamIdColumn, kTdSecondsColumn}) {
    EXPECT_TRUE(grid.ColumnHidden(c)) << c;
  }
  EXPECT_FALSE(grid.ColumnHidden(kTdPlayersColumn));
  EXPECT_EQ(grid.At(kTdYardsColumn, 1).align, Align::kRight);
}

TEST_F(TouchdownsTest, APassingTouchdownWithItsExtraPoint) {
  UsualWeek();
  Build();
  const GridModel& grid = page.grid;
  EXPECT_EQ(grid.Text(kTdTypeColumn, 1), "Passing TD");
  EXPECT_EQ(grid.Text(kTdPlayersColumn, 1), "Jalen Hurts to A.J. Brown");
  EXPECT_EQ(grid.Text(kTdPointsAfterColumn, 1), "XP Make");
  EXPECT_EQ(grid.Text(kTdXpPlayersColumn, 1), "Jake Elliott");
  // A passing touchdown's cells from yards through players are blue and bold, while the time cell
  // before them is not bold.
  for (int c = kTdYardsColumn; c <= kTdPlayersColumn; ++c) {
    EXPECT_EQ(grid.At(c, 1).font_colour, Colour::Rgb(0x0000FF)) << c;
    EXPECT_TRUE(grid.At(c, 1).bold) << c;
  }
  EXPECT_FALSE(grid.At(kTdTimeColumn, 1).bold);
  // A made extra point leaves both conversion cells plain black.
  for (int c = kTdPointsAfterColumn; c <= kTdXpPlayersColumn; ++c) {
    EXPECT_EQ(grid.At(c, 1).font_colour, Colour::Rgb(0x000000)) << c;
    EXPECT_FALSE(grid.At(c, 1).bold) << c;
  }
  // A field goal has no conversion to show.
  EXPECT_EQ(grid.Text(kTdPointsAfterColumn, 2), "");
  EXPECT_EQ(grid.Text(kTdXpPlayersColumn, 2), "");
}

// One row of the style table: the colours are 0xRRGGBB values for Colour::Rgb, and the two texts
// are the expected players and conversion players cells.
struct StyleCase {
  const char* name;
  int play_type;
  int conversion;
  uint32_t play_colour;
  bool play_bold;
  uint32_t conversion_colour;
  bool conversion_bold;
  const char* players;
  const char* conversion_players;
};

class TouchdownStyleTest : public TouchdownsTest, public testing::WithParamInterface<StyleCase> {};

TEST_P(TouchdownStyleTest, ColoursByPlayAndConversion) {
  const StyleCase& c = GetParam();
  // Scorer 1001, receiver 1002 and conversion player 1003 are the same in every case; only the
  // play type and the conversion vary.
  ScoringPlay& play = Play(kEagles, c.play_type, 10, 300, 1001, 1002, c.conversion, 1003);
  // Gives conversions a receiver, so a two-point pass shows the conversion player passing to 1002.
  play.conversion_receiver = 1002;
  Build();
  const GridModel& grid = page.grid;
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.At(kTdTypeColumn, 1).font_colour, Colour::Rgb(c.play_colour));
  EXPECT_EQ(grid.At(kTdTypeColumn, 1).bold, c.play_bold);
  EXPECT_EQ(grid.At(kTdPointsAfterColumn, 1).font_colour, Colour::Rgb(c.conversion_colour));
  EXPECT_EQ(grid.At(kTdXpPlayersColumn, 1).bold, c.conversion_bold);
  EXPECT_EQ(grid.Text(kTdPlayersColumn, 1), c.players);
  EXPECT_EQ(grid.Text(kTdXpPlayersColumn, 1), c.conversion_players);
}

// Read together, the cases show a rushing touchdown in green and bold, return touchdowns and
// safeties in red, and a receiving touchdown in black. Successful two-point tries are bold, blue
// for a pass and green for a rush, while misses and failures are red. Interception and fumble
// recovery returns add the receiver as "(from ...)".
INSTANTIATE_TEST_SUITE_P(
    Table, TouchdownStyleTest,
    testing::Values(StyleCase{"rushing_two_point_pass", nfldata::kPlayRushingTd,
                              nfldata::kTwoPointPass, 0x008000, true, 0x0000FF, true, "Jalen Hurts",
                              "Jake Elliott to A.J. Brown"},
                    StyleCase{"interception_return_missed_kick", nfldata::kPlayInterceptionReturnTd,
                              nfldata::kXpMissed, 0xFF0000, false, 0xFF0000, false,
                              "Jalen Hurts (from A.J. Brown)", "Jake Elliott"},
                    StyleCase{"fumble_recovery_two_point_rush", nfldata::kPlayFumbleRecoveryTd,
                              nfldata::kTwoPointRush, 0xFF0000, false, 0x008000, true,
                              "Jalen Hurts (from A.J. Brown)", "Jake Elliott"},
                    StyleCase{"kickoff_return_failed_pass", nfldata::kPlayKickoffReturnTd,
                              nfldata::kTwoPointPassFailed, 0xFF0000, false, 0xFF0000, false,
                              "Jalen Hurts", "Jake Elliott"},
                    StyleCase{"safety", nfldata::kPlaySafety, nfldata::kNoConversion, 0xFF0000,
                              false, 0x000000, false, "Jalen Hurts", ""},
                    StyleCase{"receiving_failed_rush", nfldata::kPlayReceivingTd,
                              nfldata::kTwoPointRushFailed, 0x000000, false, 0xFF0000, false,
                              "Jalen Hurts", "Jake Elliott"}),
    testing_support::CaseName());

TEST_F(TouchdownsTest, TheSpeakerMarksPlaysNotYetHandled) {
  UsualWeek();
  // Only kBills plays count as unhandled here, so only the Bills' rushing touchdown row gets the
  // sound image appended to its players text.
  handled = [](const ScoringPlay& play) { return play.team != kBills; };
  Build();
  EXPECT_EQ(Column(kTdPlayersColumn), (Texts{"Jalen Hurts to A.J. Brown", "Andres Borregales",
                                             "Josh Allen <IMG src=\"sound.bmp\">"}));
}

TEST_F(TouchdownsTest, GamesAlternateTheirBackgroundAndAThickLineSeparatesThem) {
  UsualWeek();
  Build();
  const GridModel& grid = page.grid;
  // The first game's row keeps no background, and both rows of the second game share kButtonFace,
  // so the colour alternates by game, not by row.
  for (int c = 0; c < kTdColumns; ++c) {
    EXPECT_FALSE(grid.At(c, 1).background.has_value()) << c;
    EXPECT_EQ(grid.At(c, 2).background, colours::kButtonFace) << c;
    EXPECT_EQ(grid.At(c, 3).background, colours::kButtonFace) << c;
  }
  EXPECT_FALSE(grid.BordersAt(0, 1).top);
  EXPECT_TRUE(grid.BordersAt(0, 2).top);
  EXPECT_EQ(grid.BordersAt(0, 2).width, 2);
  EXPECT_FALSE(grid.BordersAt(0, 3).top);
}

TEST_F(TouchdownsTest, AWeekWithoutPlaysShowsOneEmptyRow) {
  Play(kBills, nfldata::kPlayFieldGoal, -40, 300, 1005);  // missed: not listed
  page.selected = {SelectorRow("NYJ@MIA")};               // a game without plays
  // With no listed plays at all, a selected game without plays leaves Build returning false,
  // unlike the later case where other games have plays.
  EXPECT_FALSE(Build());
  // One header row and one empty data row, which names no play.
  EXPECT_EQ(page.grid.RowCount(), 2);
  EXPECT_EQ(page.grid.Text(kTdTeamColumn, 1), "");
  EXPECT_FALSE(page.grid.filtered());
  EXPECT_FALSE(PlayOfRow(page, 1).has_value());
}

TEST_F(TouchdownsTest, TheSelectorNarrowsTheListToItsGames) {
  UsualWeek();
  // The Patriots' abbreviation differs from the one the selector shows.
  const int game = SelectorRow("NEP@BUF");
  // Row 0 is "All Games", so a game's row must be above 0.
  ASSERT_GT(game, 0);
  page.selected = {game};
  EXPECT_FALSE(Build());
  EXPECT_EQ(Column(kTdTeamColumn), (Texts{"NE", "BUF"}));
  // The stripes follow the rows shown.
  EXPECT_EQ(page.grid.At(0, 1).background, colours::kButtonFace);
  EXPECT_FALSE(page.grid.BordersAt(0, 1).top);
  // "All Games" alone narrows nothing.
  page.selected = {0};
  // With only row 0 selected the filter reports false and all three plays show again.
  EXPECT_FALSE(ApplyTDFilter(items, page));
  EXPECT_EQ(Column(kTdTeamColumn), (Texts{"PHI", "NE", "BUF"}));
}

TEST_F(TouchdownsTest, AGameWithoutPlaysChoosesAllGamesInstead) {
  UsualWeek();
  page.selected = {SelectorRow("NYJ@MIA")};
  ASSERT_GT(page.selected[0], 0);
  // The selected game has no plays while others do, so Build replaces the selection and returns
  // true.
  EXPECT_TRUE(Build());
  EXPECT_EQ(Column(kTdTeamColumn), (Texts{"PHI", "NE", "BUF"}));
  std::vector<int> all;
  // The replacement is every selector row after "All Games", time rows included: 1 through 6.
  for (int r = 1; r < static_cast<int>(items.size()); ++r) all.push_back(r);
  EXPECT_EQ(page.selected, all);
  // Every chosen row is drawn in the window colour.
  EXPECT_EQ(page.selector.At(0, 1).background, colours::kWindow);
  EXPECT_EQ(page.selector.At(0, 0).background, colours::kButtonFace);
}

TEST_F(TouchdownsTest, SelectorClicks) {
  // Each kickoff time row is followed by its games, after "All Games" at row 0, and the games use
  // selector abbreviations such as NEP.
  ASSERT_EQ(items, (Texts{"All Games", "Thu 8:20p", "DAL@PHI", "Sun 1:00p", "NEP@BUF", "Sun 4:25p",
                          "NYJ@MIA"}));
  TouchdownsSelectorClick(items, 4, page);  // a game is added
  EXPECT_EQ(page.selected, (std::vector<int>{0, 4}));
  TouchdownsSelectorClick(items, 4, page);  // and let go again, with "All Games"
  EXPECT_EQ(page.selected, (std::vector<int>{}));
  TouchdownsSelectorClick(items, 1, page);  // a time chooses its games
  EXPECT_EQ(page.selected, (std::vector<int>{2}));
  TouchdownsSelectorClick(items, 0, page);  // every game
  EXPECT_EQ(page.selected, (std::vector<int>{0, 2, 4, 6}));
  // An index past the items is ignored and leaves the selection unchanged.
  TouchdownsSelectorClick(items, 99, page);
  EXPECT_EQ(page.selected, (std::vector<int>{0, 2, 4, 6}));
  // Time rows are blue.
  EXPECT_EQ(page.selector.At(0, 3).font_colour, Colour::Rgb(0x0000FF));
  // Game rows keep no font colour of their own.
  EXPECT_FALSE(page.selector.At(0, 4).font_colour.has_value());
}

TEST_F(TouchdownsTest, ARowNamesItsPlay) {
  UsualWeek();
  Build();
  // Row 3 holds the third play listed, the Bills' rushing touchdown at 1200 seconds.
  const std::optional<ListedPlay> play = PlayOfRow(page, 3);
  ASSERT_TRUE(play.has_value());
  EXPECT_EQ(play->team, kBills);
  EXPECT_EQ(play->game_time, 1200);
  EXPECT_FALSE(PlayOfRow(page, 0).has_value());
  // The header row and any row past the last play name no play.
  EXPECT_FALSE(PlayOfRow(page, 4).has_value());
}

struct TimeCase {
  const char* name;
  int game_time;
  const char* text;
};

class PlayTimeTest : public testing::TestWithParam<TimeCase> {};

TEST_P(PlayTimeTest, PeriodAndTimeLeft) {
  EXPECT_EQ(PlayTimeText(GetParam().game_time), GetParam().text);
}

// Overtime periods last 900 seconds too: 4000 is 400 seconds into the first overtime, leaving
// 08:20, and 5000 is 500 seconds into the next, leaving 06:40. 900 still reads as 1st Qtr 00:00,
// and times at or below zero read as kickoff.
INSTANTIATE_TEST_SUITE_P(Table, PlayTimeTest,
                         testing::Values(TimeCase{"first_quarter", 500, "1st Qtr 06:40"},
                                         TimeCase{"end_of_first", 900, "1st Qtr 00:00"},
                                         TimeCase{"start_of_second", 901, "2nd Qtr 14:59"},
                                         TimeCase{"fourth", 3599, "4th Qtr 00:01"},
                                         TimeCase{"overtime", 4000, "OT 08:20"},
                                         TimeCase{"second_overtime", 5000, "OT 06:40"},
                                         TimeCase{"kickoff", 0, "1st Qtr 15:00"},
                                         TimeCase{"before_kickoff", -30, "1st Qtr 15:00"}),
                         testing_support::CaseName());

}  // namespace
}  // namespace scrimlet::views
