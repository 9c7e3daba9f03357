/*
 * Checks the top performers page: which players it lists and in what order, the text and look of
 * each cell, and how sorting, selectors and column groups change them. BuildTopPerformers lists
 * the week's players at positions the lineup rules mark limited, ranks them by stored week points
 * and narrows them by the position and game selectors. It paints one row per player, with a hidden
 * player id column and a team key per row. The fixture builds a Dallas–Philadelphia game in
 * progress, an Arizona–Seattle game, one franchise starting the running back, and three Dallas
 * scoring plays. Sort state and selector rows live on the page and persist across rebuilds.
 */
#include "views/top_performers.h"

#include <gtest/gtest.h>

#include "base/date_time.h"
#include "league/league.h"
#include "nfldata/positions.h"
#include "scoring/score_book.h"
#include "views/selectors.h"

namespace scrimlet::views {
namespace {

constexpr int kWeek = 2;
constexpr int kDal = 16;
constexpr int kPhi = 18;
constexpr int kSea = 15;
constexpr int kAri = 19;
constexpr int kDefense = 516;  // Dallas's team defense
constexpr int kQb = 1001;
constexpr int kRb = 1002;
constexpr int kLb = 1003;
constexpr int kKicker = 1004;
constexpr int kDt = 1005;
constexpr int kDe = 1006;
constexpr int kTackle = 1007;  // an offensive lineman: the league does not score him
constexpr int kWr = 1008;
constexpr int kSeaWr = 1009;

// Week 2: Philadelphia at Dallas (under way) and Arizona at Seattle. The
// league starts QB, RB, WR, TE, PK, LB, DL (with DT and DE grouped into
// it) and a team defense.
class TopPerformersTest : public ::testing::Test {
 protected:
  // The selector items are read while the week's games are built with the flag set; the games are
  // then rebuilt with it cleared. The item list is All Games, a time row, its game, the next time
  // row and its game.
  TopPerformersTest() {
    const base::DateTime sunday = base::EncodeDateTime(2025, 9, 14, 0, 0);
    AddGame(kDal, kPhi, sunday + 13.0 / 24);
    AddGame(kSea, kAri, sunday + 16.0 / 24 + 25.0 / 1440);
    nfldata::BuildWeekGames(nfl, 2025, kWeek, true);
    games = GameSelectorItems(nfl, 0);
    nfldata::BuildWeekGames(nfl, 2025, kWeek, false);

    league::ResetLeague(league, false);
    league.settings.precision = 1;
    // Only limited positions are listed, which is why the offensive tackle never appears. DT and
    // DE are limited too but grouped under DL.
    for (int p : {nfldata::kQuarterback, nfldata::kRunningBack, nfldata::kWideReceiver,
                  nfldata::kTightEnd, nfldata::kKicker, nfldata::kLinebacker,
                  nfldata::kDefensiveLineman, nfldata::kTeamDefense}) {
      league.settings.lineup_rules[static_cast<size_t>(p)].limited = true;
    }
    for (int p : {nfldata::kDefensiveTackle, nfldata::kDefensiveEnd}) {
      league.settings.lineup_rules[static_cast<size_t>(p)].limited = true;
      league.settings.lineup_rules[static_cast<size_t>(p)].lineup_group =
          nfldata::kDefensiveLineman;
    }
    // Indexes into this list are the position rows the tests select: 0 ALL, 2 RB, 3 WR, 4 TE, 5
    // PK, 7 DL.
    positions = {"ALL", "QB", "RB", "WR", "TE", "PK", "Def", "DL", "LB"};
    league::SetFranchiseCount(league, 1);
    league.settings.franchise_count = 1;
    league.teams[1].name = "Gridiron Gang";
    // The running back starts for franchise 1, the only one, which gives him an owner and the (S)
    // mark in the franchise column.
    league::SetLineupEntry(league, kWeek, 1, kRb, false, false, false, league::kStarter);

    nfldata::ClearWeekLines(stats, kWeek);
    Unit(kDefense, "Cowboys");
    // Dallas's team line holds the defense's sacks, which show whole as 3-21.
    nfldata::StatLine& dallas = stats.weeks[kWeek][kDal];
    dallas.opponent = kPhi;
    dallas.game_status = nfldata::kGameInProgress;
    dallas.SetSlot(nfldata::kSlotSacks, 3);
    dallas.SetSlot(nfldata::kSlotSackYards, 21);

    Line(kQb, "Passer,Dak", nfldata::kQuarterback, kDal, 20.4)
        .SetSlot(nfldata::kSlotCompletions, 20);
    Line(kRb, "Runner,Tony", nfldata::kRunningBack, kDal, 14).SetSlot(nfldata::kSlotRushes, 15);
    nfldata::StatLine& lb = Line(kLb, "Tackler,Leo", nfldata::kLinebacker, kDal, 8);
    lb.SetSlot(nfldata::kSlotSacks, 3);  // one and a half, kept doubled
    // Sack yards are halved along with the sacks: 14 shows as 7.0.
    lb.SetSlot(nfldata::kSlotSackYards, 14);
    nfldata::StatLine& kicker = Line(kKicker, "Kicker,Kim", nfldata::kKicker, kDal, 8);
    kicker.SetSlot(nfldata::kSlotExtraPointsMade, 3);
    kicker.SetSlot(nfldata::kSlotExtraPointsMissed, 1);
    nfldata::StatLine& dt = Line(kDt, "Tackle,Dan", nfldata::kDefensiveTackle, kPhi, 3);
    // These make the tackle's sacks 10.5, which lead the sack sort ahead of the defense's 3, even
    // though the text 3-21 would sort above 10.5-50.0.
    dt.SetSlot(nfldata::kSlotSacks, 21);
    dt.SetSlot(nfldata::kSlotSackYards, 100);
    Line(kDe, "End,Eddie", nfldata::kDefensiveEnd, kPhi, 0);
    Line(kTackle, "Lineman,Oscar", nfldata::kTackle, kDal, 0);
    Line(kWr, "Catcher,Will", nfldata::kWideReceiver, kPhi, 0);
    Line(kSeaWr, "Hands,Sam", nfldata::kWideReceiver, kSea, 1).game_status =
        nfldata::kGameOtherStatus;

    // All three plays are Dallas's at the same game time. The negative length marks the missed
    // field goal, painted red in the scores column.
    AddPlay(nfldata::kPlayRushingTd, kRb, 25);
    AddPlay(nfldata::kPlayFieldGoal, kKicker, 45);
    AddPlay(nfldata::kPlayFieldGoal, kKicker, -38);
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

  void Unit(int id, const char* name) {
    nfldata::ProPlayer& p = nfl.players[id];
    p.id = static_cast<int16_t>(id);
    p.name = name;
    p.position = p.scoring_position = nfldata::kTeamDefense;
    // The team defense's points come from the score book alone: 5 places it between the 8-point
    // pair and the 3-point tackle.
    scoring::StoreWeekScore(book, id, 2025, kWeek, 5);
  }

  // Registers the player, adds his week line and stores his points in the score book. The page
  // ranks by these stored points.
  nfldata::StatLine& Line(int id, const char* name, int position, int team, double points) {
    nfldata::ProPlayer& p = nfl.players[id];
    p.id = static_cast<int16_t>(id);
    p.name = name;
    p.position = p.scoring_position = static_cast<uint8_t>(position);
    p.nfl_team = static_cast<uint8_t>(team);
    nfldata::StatLine& line =
        stats.weeks[kWeek][nfldata::AddStatLine(stats, kWeek, static_cast<int16_t>(id))];
    line.team = static_cast<uint8_t>(team);
    line.game_status = nfldata::kGameInProgress;
    scoring::StoreWeekScore(book, id, 2025, kWeek, points);
    return line;
  }

  void AddPlay(int type, int scorer, int yards) {
    nfldata::ScoringPlay& play = stats.plays[static_cast<size_t>(nfldata::AddScoringPlay(stats))];
    play.week = kWeek;
    play.team = kDal;
    play.play_type = static_cast<uint8_t>(type);
    play.length = play.scorer_yards = static_cast<int16_t>(yards);
    play.game_time = 600;
    play.scorer = static_cast<int16_t>(scorer);
  }

  ViewData Data(int my_franchise = 0) {
    return ViewData{nfl, stats, league, book, 2025, kWeek, 0, my_franchise};
  }
  TopSelectors Selectors() { return TopSelectors{positions, games}; }

  // Returns what BuildTopPerformers returns: in these tests, true only when a selection that
  // matched nobody was widened to everything.
  bool Build(const TopPerformersOptions& options = TopPerformersOptions(), int mine = 0) {
    return BuildTopPerformers(Data(mine), options, Selectors(), page);
  }

  // The listed player ids, top to bottom.
  std::vector<int> Listed() const {
    std::vector<int> ids;
    // Row 0 is the header, so player rows start at 1.
    for (int row = 1; row < page.grid.RowCount(); ++row)
      ids.push_back(TopPlayerOfRow(page.grid, row));
    return ids;
  }

  // Gives -1 when the player is not listed.
  int RowOf(int player) const {
    for (int row = 1; row < page.grid.RowCount(); ++row) {
      if (TopPlayerOfRow(page.grid, row) == player) return row;
    }
    return -1;
  }

  const std::string& Cell(int player, int column) const {
    return page.grid.Text(column, RowOf(player));
  }

  nfldata::NflData nfl;
  nfldata::SeasonStats stats;
  league::League league;
  scoring::ScoreBook book;
  std::vector<std::string> positions;
  std::vector<std::string> games;
  TopPerformersPage page;
};

TEST_F(TopPerformersTest, ListsWhatTheLeagueScoresHighestPointsFirst) {
  // The ties are the linebacker (1003) before the kicker (1004) at 8 points, and the end (1006)
  // before the receiver (1008) at 0.
  EXPECT_FALSE(Build());
  // The lineman is not listed; equal points go by player id.
  EXPECT_EQ(Listed(), (std::vector<int>{kQb, kRb, kLb, kKicker, kDefense, kDt, kSeaWr, kDe, kWr}));
  EXPECT_EQ(page.grid.ColumnCount(), kTopColumns);
  EXPECT_TRUE(page.grid.ColumnHidden(kTopPlayerIdColumn));
  EXPECT_EQ(PlainText(page.grid.Text(kTopPointsColumn, 0)), "Pts");
  // The points header carries the down marker because points, most first, is the default sort.
  EXPECT_NE(page.grid.Text(kTopPointsColumn, 0).find("sort_down"), std::string::npos);
}

TEST_F(TopPerformersTest, CellsOfTheColumnTable) {
  Build();
  struct Case {
    const char* name;
    int player;
    int column;
    const char* text;
  };
  // Points use the league's one decimal. The kicker's 3 made and 1 missed extra points show as
  // made-attempts, 3-4.
  const Case cases[] = {
      {"position", kDt, kTopPosColumn, "DT"},
      {"name", kQb, kTopPlayerColumn, "Dak Passer"},
      {"team by its display abbreviation", kDt, kTopTeamColumn, "PHI"},
      {"points with the league's decimals", kQb, kTopPointsColumn, "20.4"},
      {"status with the game's situation", kQb, kTopStatusColumn, "Sun 1:00p"},
      {"a starter's owner", kRb, kTopFranchiseColumn,
       "<font color=\"clGreen\">Gridiron Gang (S)</font>"},
      {"a free agent", kQb, kTopFranchiseColumn, "<b>Free Agent</b>"},
      {"a number slot", kRb, kTopRushesColumn, "15"},
      {"a zero slot", kRb, kTopCompletionsColumn, "0"},
      {"3 of 4 extra points", kKicker, kTopExtraPointsColumn, "3-4"},
      {"a rushing touchdown", kRb, kTopScoresColumn, "R25"},
      {"a made and a missed field goal", kKicker, kTopScoresColumn,
       "FGs:45,<font color=\"clRed\">-38</font>"},
      {"nothing scored", kQb, kTopScoresColumn, ""},
      {"one and a half sacks, stored doubled", kLb, kTopSacksColumn, "1.5-7.0"},
      {"no sacks", kQb, kTopSacksColumn, "0.0-0.0"},
      {"a team defense's sacks, whole", kDefense, kTopSacksColumn, "3-21"},
      {"punts", kQb, kTopPuntsColumn, "0-0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cell(c.player, c.column), c.text) << c.name;
}

// A double click reads the row's team from the row, not from its text.
TEST_F(TopPerformersTest, EachRowCarriesItsTeam) {
  Build();
  for (const auto& [player, team] : {std::pair{kDt, kPhi}, {kSeaWr, kSea}, {kWr, kPhi}}) {
    EXPECT_EQ(page.grid.RowKey(RowOf(player), kTopTeamKey), team) << player;
  }
}

TEST_F(TopPerformersTest, ColoursAndBoldNumbers) {
  Build(TopPerformersOptions(), /*mine=*/1);
  const GridModel& g = page.grid;
  // The owner's starter is money green, but his game in progress wins.
  EXPECT_EQ(g.At(kTopPosColumn, RowOf(kRb)).background, colours::kYellow);
  EXPECT_EQ(g.At(kTopPointsColumn, RowOf(kSeaWr)).background, colours::kTooltip);
  EXPECT_EQ(g.At(kTopCompletionsColumn, RowOf(kQb)).background, colours::kTooltip);
  EXPECT_EQ(g.At(kTopScoresColumn, RowOf(kQb)).background, colours::kMoneyGreen);
  // Nonzero numbers are bold and zeros are not: 20 completions and 20.4 points, against 0
  // completions and 0 points.
  EXPECT_TRUE(g.At(kTopCompletionsColumn, RowOf(kQb)).bold);
  EXPECT_FALSE(g.At(kTopCompletionsColumn, RowOf(kRb)).bold);
  EXPECT_TRUE(g.At(kTopPointsColumn, RowOf(kQb)).bold);
  EXPECT_FALSE(g.At(kTopPointsColumn, RowOf(kWr)).bold);
  EXPECT_EQ(g.At(kTopRushesColumn, RowOf(kRb)).align, Align::kRight);

  // Once the running back's game has not started, his cell shows the owner's colour in place of
  // the in-progress yellow.
  stats.weeks[kWeek][nfldata::FindStatLine(stats, kRb, kWeek)].game_status =
      nfldata::kGameNotStarted;
  Build(TopPerformersOptions(), /*mine=*/1);
  EXPECT_EQ(page.grid.At(kTopPosColumn, RowOf(kRb)).background, colours::kMoneyGreen);
}

TEST_F(TopPerformersTest, SortingByAClickedColumnKeepsTiesInOrderOfPoints) {
  // The first Build sets the default points order that the clicks start from.
  Build();
  struct Case {
    const char* name;
    int column;  // clicked header
    std::vector<int> order;
  };
  // The first click on a column sorts most first and a second click reverses it. Either way ties
  // keep their points order, so the quarterback still leads the zero rushers and the 15 rushes
  // fall last. Names sort on the shown text, highest first, so Will Catcher leads and the Cowboys
  // defense ends.
  const Case cases[] = {
      {"rushes, most first; the rest by points",
       kTopRushesColumn,
       {kRb, kQb, kLb, kKicker, kDefense, kDt, kSeaWr, kDe, kWr}},
      {"the same header again: fewest first",
       kTopRushesColumn,
       {kQb, kLb, kKicker, kDefense, kDt, kSeaWr, kDe, kWr, kRb}},
      {"sacks by their numbers, not their text",
       kTopSacksColumn,
       {kDt, kDefense, kLb, kQb, kRb, kKicker, kSeaWr, kDe, kWr}},
      {"names alphabetically, last first",
       kTopPlayerColumn,
       {kWr, kRb, kSeaWr, kLb, kKicker, kDe, kDt, kQb, kDefense}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the page carries the previous sort between clicks, which is why the second rushes click
    // reverses.
    TopPerformersHeaderClick(Data(), TopPerformersOptions(), Selectors(), page, c.column);
    EXPECT_EQ(Listed(), c.order);
    // A rebuild after a live update keeps the clicked order, ties included.
    Build();
    EXPECT_EQ(Listed(), c.order) << "rebuilt";
  }
  // A rebuild keeps the sort.
  Build();
  EXPECT_EQ(page.sort_column, kTopPlayerColumn);
  EXPECT_EQ(Listed().front(), kWr);
}

TEST_F(TopPerformersTest, SelectorsNarrowTheList) {
  struct Case {
    const char* name;
    std::vector<int> position_rows;
    std::vector<int> game_rows;
    std::vector<int> listed;  // sorted by points
  };
  // Game row 2 is PHI@DAL, which drops only the Seattle receiver; row 4 is ARI@SEA. Position row 3
  // is WR.
  const Case cases[] = {
      {"ALL and All Games", {0}, {0}, {kQb, kRb, kLb, kKicker, kDefense, kDt, kSeaWr, kDe, kWr}},
      {"nothing selected narrows nothing",
       {},
       {},
       {kQb, kRb, kLb, kKicker, kDefense, kDt, kSeaWr, kDe, kWr}},
      {"DL brings the grouped DT and DE", {7}, {0}, {kDt, kDe}},
      {"two positions", {2, 5}, {0}, {kRb, kKicker}},
      {"one game", {0}, {2}, {kQb, kRb, kLb, kKicker, kDefense, kDt, kDe, kWr}},
      {"a position within a game", {3}, {4}, {kSeaWr}},
  };
  ASSERT_EQ(games, (std::vector<std::string>{"All Games", "Sun 1:00p", "PHI@DAL", "Sun 4:25p",
                                             "ARI@SEA"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page.position_rows = c.position_rows;
    page.game_rows = c.game_rows;
    EXPECT_FALSE(Build());
    EXPECT_EQ(Listed(), c.listed);
  }
}

TEST_F(TopPerformersTest, SelectionThatLeavesNobodySelectsEverything) {
  page.position_rows = {4};  // TE: nobody
  // A selection that matches nobody is widened: every position and every game row is selected, the
  // ALL rows at 0 left out, and Build reports it.
  EXPECT_TRUE(Build());
  EXPECT_EQ(Listed().size(), 9u);
  EXPECT_EQ(page.position_rows, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(page.game_rows, (std::vector<int>{1, 2, 3, 4}));
  // The same through a click on the selector.
  page.position_rows = {0};
  Build();
  // Starting from ALL, a click on row 4 leaves TE alone, which ApplyTopFilter widens just as the
  // build did.
  PositionSelectorClick(static_cast<int>(positions.size()), page.position_rows, 4);
  EXPECT_TRUE(ApplyTopFilter(Data(), TopPerformersOptions(), Selectors(), page));
}

TEST_F(TopPerformersTest, OnePlayerIsNeverNarrowed) {
  // Only quarterbacks are limited, leaving a single listed player. The TE selection, which matches
  // nobody, neither empties the list nor counts as widened.
  nfldata::ClearWeekLines(stats, kWeek);
  stats.plays.clear();
  for (auto& rule : league.settings.lineup_rules) rule.limited = false;
  league.settings.lineup_rules[nfldata::kQuarterback].limited = true;
  Line(kQb, "Passer,Dak", nfldata::kQuarterback, kDal, 20.4);
  page.position_rows = {4};
  EXPECT_FALSE(Build());
  EXPECT_EQ(Listed(), (std::vector<int>{kQb}));
}

TEST_F(TopPerformersTest, ColumnGroupsHideTheirColumns) {
  TopPerformersOptions options;
  options.offense = false;
  options.defense = false;
  Build(options);
  // The player id column is left out of the loop because it is always hidden.
  for (int c = 0; c < kTopPlayerIdColumn; ++c) {
    // With both groups off, exactly the completions-to-targets and tackles-to-passes-defensed
    // ranges are hidden.
    const bool hidden = (c >= kTopCompletionsColumn && c <= kTopTargetsColumn) ||
                        (c >= kTopTacklesColumn && c <= kTopPassesDefensedColumn);
    EXPECT_EQ(page.grid.ColumnHidden(c), hidden) << kTopHeaders[c];
  }
  // Reapplies the options to the existing grid without a rebuild.
  ShowColumnGroups(TopPerformersOptions(), page.grid);
  EXPECT_FALSE(page.grid.ColumnHidden(kTopCompletionsColumn));
}

TEST(TopColumnKeysTest, KeysAndUniqueHeadersNameColumns) {
  struct Case {
    const char* key;
    int column;
  };
  // Keys match without regard to case. Yds gives -1 because several headers share it, while INT
  // names interceptions thrown and def-int the defense's interceptions.
  const Case cases[] = {{"pts", kTopPointsColumn},
                        {"PTS", kTopPointsColumn},
                        {"Rush", kTopRushesColumn},
                        {"rush-yds", kTopRushingYardsColumn},
                        {"def-int", kTopInterceptionsColumn},
                        {"Yds", -1},
                        {"INT", kTopInterceptionsThrownColumn},
                        {"nothing", -1}};
  for (const Case& c : cases) EXPECT_EQ(TopColumnOfKey(c.key), c.column) << c.key;
  // Every column's own key maps back to it.
  for (int c = 0; c < kTopColumns; ++c) EXPECT_EQ(TopColumnOfKey(TopColumnKey(c)), c);
}

TEST(SelectorClickTest, ClicksSelectRows) {
  const std::vector<std::string> games = {"All Games", "Sun 1:00p", "PHI@DAL",
                                          "NYG@WAS",   "Sun 4:25p", "ARI@SEA"};
  struct Case {
    const char* name;
    bool game_selector;
    std::vector<int> clicks;
    std::vector<int> selected;
  };
  // A position click toggles its row and replaces the starting ALL. ALL selects every row, 0
  // included, and turning one off drops ALL as well. In the game selector, All Games skips time
  // rows 1 and 4, and a time row selects the games under it up to the next time row. A row past
  // the end changes nothing.
  const Case cases[] = {
      {"a position", false, {2}, {2}},
      {"a position twice", false, {2, 2}, {}},
      {"ALL", false, {0}, {0, 1, 2, 3, 4, 5}},
      {"ALL, then a position off", false, {0, 1}, {2, 3, 4, 5}},
      {"All Games skips the time rows", true, {0}, {0, 2, 3, 5}},
      {"a time row brings its games", true, {1}, {2, 3}},
      {"the last time row", true, {4}, {5}},
      {"a game, then another", true, {3, 5}, {3, 5}},
      {"a game twice", true, {3, 3}, {}},
      {"a row past the end", true, {9}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> selected = {0};
    for (int row : c.clicks) {
      if (c.game_selector) {
        GameSelectorClick(games, selected, row);
      } else {
        PositionSelectorClick(6, selected, row);
      }
    }
    EXPECT_EQ(selected, c.selected);
  }
  // Selected row 2 gets the window background, unselected row 3 the button face, and time row 1
  // its own font colour.
  const GridModel grid = SelectorGrid(games, {2});
  EXPECT_EQ(grid.At(0, 2).background, colours::kWindow);
  EXPECT_EQ(grid.At(0, 3).background, colours::kButtonFace);
  EXPECT_EQ(grid.At(0, 1).font_colour, Colour::Rgb(0x0000FF));
}

}  // namespace
}  // namespace scrimlet::views
