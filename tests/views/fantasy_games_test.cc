/*
 * Tests the fantasy games page of week 2. The fixture sets up two NFL games each week from 1 to
 * 17, an early one and a late one, plus a third game for team 1 in every week except week 2, which
 * becomes its bye. It adds a four-franchise head-to-head league in which each franchise starts a
 * quarterback in the early game and a running back in the late one, and benches a receiver from
 * the early game. Tests fill a FantasyGamesPage (games grid plus detail) with
 * BuildFantasyGamesGrid, click it through GamesGridClick, and check the clock helpers, WinPercent
 * and DetailPlayerAt separately.
 */
#include "views/fantasy_games.h"

#include <gtest/gtest.h>

#include "base/date_time.h"
#include "league/league.h"
#include "nfldata/positions.h"
#include "scoring/score_book.h"

namespace scrimlet::views {
namespace {

// The week every page is built for.
constexpr int kWeek = 2;
constexpr int kEarlyTeam = 16;  // Sunday 13:00 game, home
constexpr int kEarlyOpponent = 18;
constexpr int kLateTeam = 15;  // Sunday 16:25 game, home
constexpr int kLateOpponent = 19;
constexpr int kByeTeam = 1;  // on its bye in week 2

// A small league in week 2: franchises 1-4, three matchups (1 v 2, 3 v 4,
// and 4 with a bye) in a head-to-head league; every franchise has two
// starters and a bench player.
class FantasyGamesTest : public ::testing::Test {
 protected:
  FantasyGamesTest() {
    for (int week = 1; week <= 17; ++week) {
      AddGame(week, kEarlyTeam, kEarlyOpponent, base::EncodeDateTime(2025, 9, 14, 13, 0));
      AddGame(week, kLateTeam, kLateOpponent, base::EncodeDateTime(2025, 9, 14, 16, 25));
      // Team 1 plays team 3 in every other week.
      if (week != kWeek) AddGame(week, kByeTeam, 3, base::EncodeDateTime(2025, 9, 14, 13, 0));
    }
    // Byes are derived from the schedule, so they must be computed after every AddGame call.
    nfl.current_byes = nfldata::CurrentSeasonByeWeeks(nfl.schedule);
    nfldata::BuildWeekGames(nfl, 2025, kWeek, false);
    // The week's lines are cleared first, then only the two games actually played get opponents.
    nfldata::ClearWeekLines(stats, kWeek);
    stats.weeks[kWeek][kEarlyTeam].opponent = kEarlyOpponent;
    stats.weeks[kWeek][kLateTeam].opponent = kLateOpponent;

    league::ResetLeague(league, true);
    league.settings.league_loaded = true;
    league.settings.precision = 1;
    league::SetFranchiseCount(league, 4);
    league.settings.franchise_count = 4;
    for (int f = 1; f <= 4; ++f)
      league.teams[static_cast<size_t>(f)].name = "Team " + std::to_string(f);
    // AddMatchup takes the matchup number, then the away and home franchises; matchup 3 with home
    // 0 gives franchise 4 a bye as well as its pair with 3.
    AddMatchup(1, 1, 2);
    AddMatchup(2, 3, 4);
    AddMatchup(3, 4, 0);
    league.rosters.resize(5);
    for (int f = 1; f <= 4; ++f) {
      // Player ids are 1000 + franchise × 10 + slot, so franchise 2 gets 1021 (QB), 1022 (RB) and
      // 1023 (bench WR).
      AddPlayer(f, 1000 + f * 10 + 1, nfldata::kQuarterback, kEarlyTeam, league::kStarter);
      AddPlayer(f, 1000 + f * 10 + 2, nfldata::kRunningBack, kLateTeam, league::kStarter);
      AddPlayer(f, 1000 + f * 10 + 3, nfldata::kWideReceiver, kEarlyTeam, league::kNonStarter);
    }
  }

  void AddGame(int week, int home, int away, base::DateTime kickoff) {
    nfldata::ScheduleGame game;
    game.season = 2025;
    game.week = static_cast<uint8_t>(week);
    // Week 2 keeps the encoded kickoff; every other week is offset by 7 for each week it lies away
    // from week 2.
    game.kickoff = kickoff + 7 * (week - kWeek);
    game.home_team = static_cast<uint8_t>(home);
    game.away_team = static_cast<uint8_t>(away);
    nfl.schedule.push_back(game);
  }

  void AddMatchup(int number, int away, int home) {
    // The last argument is true here, where the matchup does not exist yet, and false in
    // SetScores, where it does.
    league::FantasyGame& game = league.games[league::FindMatchup(league, kWeek, number, true)];
    game.away_franchise = away;
    game.home_franchise = home;
  }

  void AddPlayer(int franchise, int id, int position, int team, int status) {
    nfldata::ProPlayer& p = nfl.players[id];
    p.id = static_cast<int16_t>(id);
    p.name = "Player" + std::to_string(id) + ",Joe";
    p.position = static_cast<uint8_t>(position);
    p.nfl_team = static_cast<uint8_t>(team);
    league::RosterEntry entry;
    entry.player_id = id;
    entry.lineup_status = status;
    league.rosters[static_cast<size_t>(franchise)].entries.push_back(entry);
  }

  void SetScores(int game, double away, double home) {
    league::FantasyGame& g = league.games[league::FindMatchup(league, kWeek, game, false)];
    g.away_score = away;
    g.home_score = home;
  }

  void Start(int team, int period, int seconds_left) {
    // Puts the team's week-2 game in the given period with seconds_left remaining in that period;
    // the clock text is always "10:00", whatever the seconds.
    nfldata::TeamGameState& s = stats.game_states[static_cast<size_t>(team)];
    s.week = kWeek;
    s.period = static_cast<uint8_t>(period);
    s.period_seconds = seconds_left;
    s.clock = "10:00";
  }

  // Marks the team's week-2 game final, which ends the game for every starter on that team.
  void Finish(int team) { stats.weeks[kWeek][team].game_status = nfldata::kGameFinal; }

  ViewData Data(int my_franchise = 0) {
    // my_franchise 0 is the default for tests where no franchise belongs to the owner.
    return ViewData{nfl, stats, league, book, 2025, kWeek, 0, my_franchise};
  }

  // Rebuilds the whole page each call and returns a copy of its games grid; page keeps the
  // selection and detail for later clicks.
  GridModel Build(const FantasyGamesOptions& options = FantasyGamesOptions(), int mine = 0) {
    BuildFantasyGamesGrid(Data(mine), options, page);
    return page.games;
  }

  // Finds a franchise's row through the ID column; -1 when it is not listed.
  int RowOf(const GridModel& grid, int franchise) {
    for (int r = 1; r < grid.RowCount(); ++r) {
      if (grid.Text(kIdColumn, r) == std::to_string(franchise)) return r;
    }
    return -1;
  }

  nfldata::NflData nfl;
  nfldata::SeasonStats stats;
  league::League league;
  scoring::ScoreBook book;
  FantasyGamesPage page;
};

// The away side has 80.5 points, 14.8 projected to come, a variance of 16 and 2 starters still to
// play; the home side has 70, 12, 9 and 1.
TEST_F(FantasyGamesTest, ProjectionAndChanceBesideEachSideOfAMatchup) {
  SetScores(1, 80.5, 70);
  scoring::WeekProjections& projections = book.projections;
  projections.season = 2025;
  projections.week = kWeek;
  projections.franchises.assign(5, scoring::FranchiseProjection{});
  // Matchup projections are indexed by matchup index, so the vector holds count() + 1 entries.
  projections.games.assign(static_cast<size_t>(league.games.count()) + 1,
                           scoring::MatchupProjection{});
  scoring::MatchupProjection& game =
      projections.games[static_cast<size_t>(league::FindMatchup(league, kWeek, 1, false))];
  game.valid = true;
  game.away = {80.5, 14.8, 16, 2};
  game.home = {70, 12, 9, 1};
  game.away_win = 0.734;
  game.home_win = 0.266;
  GridModel grid = Build();
  EXPECT_EQ(grid.Text(kProjectionColumn, 0), "Proj");
  EXPECT_EQ(grid.Text(kWinProbabilityColumn, 0), "Win %");
  // 80.5 + 14.8 = 95.3 and 70 + 12 = 82.0.
  EXPECT_EQ(grid.Text(kProjectionColumn, 1), "95.3");
  EXPECT_EQ(grid.Text(kProjectionColumn, 2), "82.0");
  EXPECT_EQ(grid.Text(kWinProbabilityColumn, 1), "73");
  EXPECT_EQ(grid.Text(kWinProbabilityColumn, 2), "27");
  EXPECT_TRUE(grid.At(kWinProbabilityColumn, 1).bold);
  EXPECT_FALSE(grid.At(kWinProbabilityColumn, 2).bold);
  // A spread of 4.0 is the square root of the variance 16; the home side's margin spread 5.0 is
  // the square root of 16 + 9, and 95.3 − 82.0 gives the 13.3 behind.
  EXPECT_EQ(grid.At(kProjectionColumn, 1).comment,
            "Points so far: 80.5\rProjected rest: 14.8 (2 starters still to play)"
            "\rSpread of the rest: 4.0");
  EXPECT_EQ(grid.At(kWinProbabilityColumn, 2).comment,
            "Projection 82.0 against 95.3: behind by 13.3\rSpread of the final margin: 5.0"
            "\rChance to finish ahead: 27%");
  // A matchup the week's projections do not cover shows none.
  EXPECT_EQ(grid.Text(kProjectionColumn, 3), "");
  EXPECT_EQ(grid.Text(kWinProbabilityColumn, 3), "");
  // Not projected for the week shown: no projections at all.
  projections.week = kWeek + 1;
  EXPECT_EQ(Build().Text(kProjectionColumn, 1), "");
}

// Only exactly 0 and 1 give 0% and 100%: 0.001 shows 1 and 0.999 shows 99, so a near-certain
// result never reads as certain.
TEST(WinPercentTest, CertaintyOnlyAtTheEnds) {
  const std::pair<double, int> cases[] = {{0, 0},      {0.001, 1},  {0.5, 50},
                                          {0.734, 73}, {0.999, 99}, {1, 100}};
  for (const auto& [chance, percent] : cases) EXPECT_EQ(WinPercent(chance), percent) << chance;
}

TEST_F(FantasyGamesTest, FinalWeekMarksPointsTheHostPublishedOtherwise) {
  SetScores(1, 80.5, 70);
  league.teams[1].weeks[kWeek].week_points = 80.5;
  league.teams[2].weeks[kWeek].week_points = 70;
  league.teams[1].host_week_points[kWeek] = 78.5;
  league.teams[2].host_week_points[kWeek] = 70;
  // While any game is still to play the host's figure is not compared.
  EXPECT_EQ(Build().At(kPointsColumn, 1).comment, "") << "games still to play";
  Finish(kEarlyTeam);
  Finish(kLateTeam);
  GridModel grid = Build();
  // Franchise 1 computed 80.5 but the host published 78.5, so the cell notes it; franchise 2's
  // figures agree and get no note.
  EXPECT_EQ(grid.At(kPointsColumn, 1).comment, "host: 78.5");
  EXPECT_EQ(grid.At(kPointsColumn, 2).comment, "");
}

TEST_F(FantasyGamesTest, PairsThenTheFranchiseOnABye) {
  SetScores(1, 80.5, 70);
  SetScores(2, 55, 55);
  league.teams[4].weeks[kWeek].week_points = 55;
  GridModel grid = Build();
  // Five rows: the header, 1 and 2, then 3 and 4; franchise 4's bye matchup adds no row because it
  // already appears in a pair.
  ASSERT_EQ(grid.RowCount(), 5);  // header, two pairs
  EXPECT_EQ(grid.Text(kFranchiseColumn, 1), "Team 1");
  EXPECT_EQ(grid.Text(kPointsColumn, 1), "80.5");
  EXPECT_EQ(grid.Text(kFranchiseColumn, 2), "Team 2");
  // The leader of a pair is bold; equal scores make nothing bold.
  EXPECT_TRUE(grid.At(kFranchiseColumn, 1).bold);
  EXPECT_TRUE(grid.At(kPointsColumn, 1).bold);
  EXPECT_FALSE(grid.At(kPointsColumn, 2).bold);
  EXPECT_FALSE(grid.At(kPointsColumn, 3).bold);
  EXPECT_FALSE(grid.At(kPointsColumn, 4).bold);
  // Franchise 4 also has a bye matchup but is listed in the pair with 3;
  // nobody stands alone.
  EXPECT_TRUE(grid.ColumnHidden(kIdColumn));
  EXPECT_TRUE(grid.ColumnHidden(kPotentialColumn));
}

// Franchise 3 only has a bye and franchise 4 has no matchup at all; each gets a row of its own
// after the pair.
TEST_F(FantasyGamesTest, FranchiseWithOnlyAByeStandsAfterThePairsInItalics) {
  league.games.Clear();
  AddMatchup(1, 1, 2);
  AddMatchup(2, 3, 0);
  league.teams[3].weeks[kWeek].week_points = 12;
  GridModel grid = Build();
  ASSERT_EQ(grid.RowCount(), 5);  // the pair, then 3 and 4 alone
  EXPECT_EQ(grid.Text(kFranchiseColumn, 3), "Team 3");
  EXPECT_TRUE(grid.At(kFranchiseColumn, 3).italic);
  EXPECT_EQ(grid.At(kPointsColumn, 3).background, colours::kButtonFace);
  // Precision 1 shows 12 as "12.0".
  EXPECT_EQ(grid.Text(kPointsColumn, 3), "12.0");
  EXPECT_EQ(grid.Text(kFranchiseColumn, 4), "Team 4");
}

TEST_F(FantasyGamesTest, TotalPointsLeagueSortedAndOwnerSelected) {
  league.settings.no_head_to_head = true;
  for (int f = 1; f <= 4; ++f)
    league.teams[static_cast<size_t>(f)].weeks[kWeek].week_points = f * 10;
  FantasyGamesOptions options;
  options.sort_by_total_points = true;
  GridModel grid = Build(options, /*mine=*/2);
  ASSERT_EQ(grid.RowCount(), 5);
  // Sorted by week points from the highest: Team 4 (40) first, Team 1 (10) last, Team 2 (20)
  // third.
  EXPECT_EQ(grid.Text(kFranchiseColumn, 1), "Team 4");
  EXPECT_EQ(grid.Text(kFranchiseColumn, 4), "Team 1");
  EXPECT_FALSE(grid.At(kFranchiseColumn, 1).italic);
  // The owner's franchise is selected: its row is painted and its roster
  // fills the first block.
  EXPECT_EQ(page.selected_game_row, 3);
  EXPECT_EQ(page.detail.Text(0, 0), "Team 2");
  // No pair borders in a total-points league.
  EXPECT_FALSE(grid.BordersAt(kPointsColumn, 1).top);
}

TEST_F(FantasyGamesTest, TwoFillsBothBlocksFromEitherRowOfThePair) {
  Build();
  // A click on the second row of a pair selects the pair's first row, 1.
  GamesGridClick(Data(), FantasyGamesOptions(), page, CellRef{2, kPointsColumn});
  EXPECT_EQ(page.selected_game_row, 1);
  // Twelve columns are two six-column blocks: the away franchise from column 0 and the home
  // franchise from column 6.
  EXPECT_EQ(page.detail.ColumnCount(), 12);
  EXPECT_EQ(page.detail.Text(0, 0), "Team 1");
  EXPECT_EQ(page.detail.Text(6, 0), "Team 2");
  EXPECT_EQ(page.games.At(kFranchiseColumn, 1).background, colours::kSkyBlue);
  EXPECT_EQ(page.games.At(kDefenseColumn, 2).background, colours::kSkyBlue);
  // The selection paints the pair's cells sky blue, except in the in-progress column.
  EXPECT_FALSE(page.games.At(kInProgressColumn, 2).background == colours::kSkyBlue);

  FantasyGamesOptions one;
  one.two_franchises = false;
  GamesGridClick(Data(), one, page, CellRef{2, kFranchiseColumn});
  // With one franchise only the clicked row's franchise fills a single six-column block.
  EXPECT_EQ(page.detail.ColumnCount(), 6);
  EXPECT_EQ(page.detail.Text(0, 0), "Team 2");
  // The ID column does nothing.
  GamesGridClick(Data(), FantasyGamesOptions(), page, CellRef{3, kIdColumn});
  EXPECT_EQ(page.detail.Text(0, 0), "Team 2");
}

// The selection made before the league changes is kept by the next Build; with one matchup there
// is no row 3, so the detail is left without a franchise.
TEST_F(FantasyGamesTest, SelectionPastTheEndOfASmallerLeagueEmptiesTheDetail) {
  Build();
  GamesGridClick(Data(), FantasyGamesOptions(), page, CellRef{3, kFranchiseColumn});
  ASSERT_EQ(page.detail.Text(0, 0), "Team 3");
  // Another league, with one matchup only.
  league.games.Clear();
  AddMatchup(1, 1, 2);
  league.settings.franchise_count = 2;
  Build();
  EXPECT_EQ(page.detail.Text(0, 0), "");
  EXPECT_EQ(page.detail.ColumnCount(), 6);
}

// Franchise 1 starts 1011 in the early game and 1012 in the late one; each starter not started
// counts 60 minutes, and pie is the percentage of the 120 still to play, -1 for none.
TEST_F(FantasyGamesTest, ClockOfStartersNotStartedInProgressFinishedAndOnBye) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* time;
    int pie;
    int in_progress;
    int not_started;
  };
  const Case cases[] = {
      {"nothing started", [] {}, "120", 100, 0, 2},
      {"early game in the third quarter",
       [&] { Start(kEarlyTeam, 3, 600); },  // 15 + 10 min left of 60; late game 60
       "85", 71, 1, 1},
      {"both games final",
       [&] {
         Finish(kEarlyTeam);
         Finish(kLateTeam);
       },
       "0:00", -1, 0, 0},
      {"a starter on his bye counts as finished",
       [&] {
         Finish(kEarlyTeam);
         nfl.players[1012].nfl_team = kByeTeam;
       },
       "0:00", -1, 0, 0},
      {"overtime counts only the period's seconds",
       [&] {
         Start(kEarlyTeam, 5, 300);
         Finish(kLateTeam);
       },
       "5:00", 7, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so both games and 1012's team are reset before each
    // arrangement.
    for (int t : {kEarlyTeam, kLateTeam}) {
      stats.game_states[static_cast<size_t>(t)] = nfldata::TeamGameState();
      stats.weeks[kWeek][t].game_status = 0;
    }
    // Undoes the bye case, which moves 1012 to the bye team.
    nfl.players[1012].nfl_team = kLateTeam;
    c.arrange();
    // Two rows, so row 1 exists for PaintFranchiseClock to paint.
    GridModel grid(kGamesColumns, 2);
    PaintFranchiseClock(FantasyGamesOptions(), ClockOf(Data(), FantasyGamesOptions(), 1), 1, grid);
    const Cell& time = grid.At(kTimeColumn, 1);
    EXPECT_EQ(time.text, c.time);
    EXPECT_EQ(time.pie, c.pie);
    EXPECT_EQ(time.align == Align::kRight, std::string(c.time) == "0:00");
    EXPECT_EQ(grid.Number(kInProgressColumn, 1), c.in_progress);
    EXPECT_EQ(grid.Number(kNotStartedColumn, 1), c.not_started);
    EXPECT_EQ(grid.At(kInProgressColumn, 1).bold, c.in_progress > 0);
  }
}

TEST_F(FantasyGamesTest, NineStartersNotStartedShowMinutesWithAFullGreenPie) {
  for (int i = 0; i < 7; ++i) {
    AddPlayer(1, 2000 + i, nfldata::kWideReceiver, kEarlyTeam, league::kStarter);
  }
  GridModel grid(kGamesColumns, 2);
  PaintFranchiseClock(FantasyGamesOptions(), ClockOf(Data(), FantasyGamesOptions(), 1), 1, grid);
  // Nine starters not started, the two of the fixture plus seven added, give 9 × 60 = 540 minutes.
  EXPECT_EQ(grid.Text(kTimeColumn, 1), "540");
  EXPECT_EQ(grid.At(kTimeColumn, 1).pie, 100);
  EXPECT_EQ(grid.At(kTimeColumn, 1).pie_colour, colours::kGreen);
  EXPECT_EQ(grid.Text(kNotStartedColumn, 1), "9");
  EXPECT_EQ(grid.At(kNotStartedColumn, 1).background, colours::kTooltip);
  FantasyGamesOptions no_pies;
  no_pies.hide_minutes_pie_chart = true;
  GridModel without(kGamesColumns, 2);
  PaintFranchiseClock(no_pies, ClockOf(Data(), no_pies, 1), 1, without);
  // With hide_minutes_pie_chart set no pie is drawn, shown as -1.
  EXPECT_EQ(without.At(kTimeColumn, 1).pie, -1);
}

TEST_F(FantasyGamesTest, TimeLineHidesColumnsThatAddNothing) {
  for (int f = 1; f <= 4; ++f) {
    // Every franchise's quarterback scores 10 in the early game and its running back 5 in the late
    // one.
    scoring::StoreWeekScore(book, 1000 + f * 10 + 1, 2025, kWeek, 10);  // early game
    scoring::StoreWeekScore(book, 1000 + f * 10 + 2, 2025, kWeek, 5);   // late game
  }
  FantasyGamesOptions options;
  options.time_line = true;
  GridModel grid = Build(options);
  // The early game's points land in the fourth time-line column and the late game's in the fifth.
  const int e = kFirstTimeLineColumn + 3;
  const int l = kFirstTimeLineColumn + 4;
  EXPECT_EQ(grid.Text(e, 1), "10.0");
  EXPECT_EQ(grid.Text(l, 1), "5.0");
  for (int c = kFirstTimeLineColumn; c <= kLastTimeLineColumn; ++c) {
    // Columns with nothing scored stay hidden.
    EXPECT_EQ(grid.ColumnHidden(c), c != e && c != l) << c;
  }
  // Cumulative: the late column adds up and the later ones only repeat it.
  options.time_line_cumulative = true;
  grid = Build(options);
  // Cumulative: 10 + 5 = 15 at the late column; the later columns repeat 15 and add nothing, so
  // they are hidden.
  EXPECT_EQ(grid.Text(l, 1), "15.0");
  EXPECT_EQ(grid.Text(l + 1, 1), "15.0");
  EXPECT_FALSE(grid.ColumnHidden(l));
  EXPECT_TRUE(grid.ColumnHidden(l + 1));
  // With the time line off every time-line column is hidden.
  options.time_line = false;
  grid = Build(options);
  for (int c = kFirstTimeLineColumn; c <= kLastTimeLineColumn; ++c) {
    EXPECT_TRUE(grid.ColumnHidden(c));
  }
}

TEST_F(FantasyGamesTest, StatsDetailOnlyForGamesStillToBePlayed) {
  scoring::StatPoint line;
  line.code = "PY";
  line.value = 250;
  line.points = 10;
  for (int id : {1011, 1012}) {
    line.player = static_cast<int16_t>(id);
    // Both starters get the same passing line: 250 yards worth 10 points.
    book.stat_points.Add(line);
  }
  book.stat_points.Sort();
  // From here on 1011's game is over and 1012's has not started.
  Finish(kEarlyTeam);  // player 1011's game is over; 1012's has not started
  FantasyGamesOptions options;
  options.stats_detail = true;
  options.stats_detail_only_active = true;
  options.two_franchises = false;
  Build(options);
  GamesGridClick(Data(), options, page, CellRef{1, kFranchiseColumn});
  const GridModel& detail = page.detail;
  // Rows: franchise, headers, then the players by lineup and position.
  ASSERT_EQ(detail.Text(4, 2), "1011");
  EXPECT_EQ(detail.Text(4, 3), "1012");  // no scoring line under the final game
  EXPECT_EQ(detail.Text(4, 4), "0");     // the line under the game to come
  EXPECT_NE(detail.Text(0, 4).find("Passing Yards"), std::string::npos);
  EXPECT_TRUE(detail.At(3, 3).bold);
  // The finished player's stats move into the comment on his name cell, since no scoring line is
  // shown under him.
  EXPECT_EQ(detail.At(3, 2).comment, " 250  Passing Yards ");
  EXPECT_TRUE(detail.ColumnHidden(4));

  // A double click finds the player of a name cell, and nothing on a
  // header, a scoring line or another column.
  struct Case {
    int row;
    int column;
    int player;
  };
  // Only column 1 of a player row yields an id; the scoring line, the header row, other columns
  // and row -1 all give 0.
  for (const Case& c : {Case{2, 1, 1011}, Case{3, 1, 1012}, Case{4, 1, 0}, Case{1, 1, 0},
                        Case{3, 0, 0}, Case{3, 4, 0}, Case{3, 7, 0}, Case{-1, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    EXPECT_EQ(DetailPlayerAt(detail, CellRef{c.row, c.column}), c.player);
  }
}

TEST_F(FantasyGamesTest, DetailMarksAndBackgrounds) {
  league::RosterEntry& bench = league.rosters[1].entries[2];
  bench.taxi_squad = true;
  nfl.players[1013].injury_status = nfldata::kQuestionable;
  book.lineups.resize(5);
  // Lineup entries for franchise 1, read by the page to choose the green and red arrows beside
  // players 1013 and 1011.
  book.lineups[1].entries = {{3, 20, nfldata::kWideReceiver, league::kNonStarter, 2},
                             {1, 5, nfldata::kQuarterback, league::kStarter, 1}};
  // The early game is under way in the first quarter, and its team has possession on the 40.
  Start(kEarlyTeam, 1, 800);
  stats.game_states[kEarlyTeam].possession = 1;
  stats.game_states[kEarlyTeam].yard_line = 40;
  FantasyGamesOptions options;
  options.two_franchises = false;
  Build(options);
  GamesGridClick(Data(), options, page, CellRef{1, kFranchiseColumn});
  const GridModel& d = page.detail;
  ASSERT_EQ(d.Text(4, 4), "1013");
  // A bench player's name carries the red injury mark, the taxi-squad image and the lineup arrow,
  // in that order.
  EXPECT_EQ(d.Text(1, 4),
            "Joe Player1013 <font color=\"clRed\">(Q)</font><IMG src=\"taxi.jpg\">"
            "<IMG src=\"up_arrow_green.gif\">");
  EXPECT_EQ(d.Text(1, 2), "Joe Player1011<IMG src=\"down_arrow_red.gif\">");
  // The team with possession gets the possession image after its abbreviation.
  EXPECT_EQ(d.Text(2, 2), "DAL<IMG src=\"possession.gif\">");
  EXPECT_EQ(d.At(0, 2).background, colours::kMoneyGreen);  // game under way
  EXPECT_EQ(d.At(0, 3).background, colours::kTooltip);     // not started
  EXPECT_EQ(d.At(0, 4).background, colours::kSkyBlue);     // bench
  // The status uses the game's clock text, not the 800 seconds passed to Start.
  EXPECT_EQ(d.Text(5, 2), "1st Qtr - 10:00 Rem");
}

}  // namespace
}  // namespace scrimlet::views
