/*
 * Tests the NFL games view against a small fixture season. BuildNFLGamesGrid fills page.games with
 * two rows per game of the week, away above home, in kickoff order, followed by the teams on a
 * bye, each row showing status, score, quarters and colours. NflGamesGridClick selects a game and
 * fills page.players with one block per team, and BuildTeamBlock builds such a block alone.
 * QuarterPoints and ScoringSummaryText derive a team's quarter scores and its points-cell comment
 * from the scoring plays, while NflGamesRowOfTeam and FranchiseAtPlayersCell map from the grids
 * back to a row or a franchise. The fixture owns schedule, stats, league and score book; helpers
 * change one piece at a time, and Build and Data read all of them through ViewData.
 */
#include "views/nfl_games.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "base/date_time.h"
#include "league/league.h"
#include "nfldata/positions.h"
#include "scoring/score_book.h"

namespace scrimlet::views {
namespace {

constexpr int kWeek = 2;
constexpr int kDal = 16;  // at home to Philadelphia, Sunday 13:00
constexpr int kPhi = 18;
constexpr int kSea = 15;  // at home to Arizona, Sunday 16:25
constexpr int kAri = 19;
constexpr int kBuf = 1;  // on its bye in week 2
constexpr int kMia = 3;  // Buffalo's opponent, also on its bye
constexpr int kQb = 1001;
constexpr int kRb = 1002;
constexpr int kLb = 1003;
constexpr int kKicker = 1004;
constexpr int kDefense = 516;  // Dallas's team defense

// Week 2 of a small season: Philadelphia at Dallas early, Arizona at
// Seattle late, Buffalo on its bye; four Dallas players and its defense on
// the NFL roster, two franchises holding some of them.
class NflGamesTest : public ::testing::Test {
 protected:
  // Seventeen weeks are scheduled so the season's bye weeks can be worked out. Buffalo and Miami
  // meet every week except week 2, which makes both of them bye teams there.
  NflGamesTest() {
    for (int week = 1; week <= 17; ++week) {
      // DateTime counts in days: each week sits 7 days from week 2's Sunday, 13.0 / 24 adds 13:00,
      // and 16.0 / 24 + 25.0 / 1440 adds 16:25.
      const base::DateTime sunday = base::EncodeDateTime(2025, 9, 14, 0, 0) + 7 * (week - kWeek);
      AddGame(week, kSea, kAri, sunday + 16.0 / 24 + 25.0 / 1440);
      AddGame(week, kDal, kPhi, sunday + 13.0 / 24);
      if (week != kWeek) AddGame(week, kBuf, kMia, sunday + 13.0 / 24);
    }
    // Bye weeks are derived from the full schedule, then week 2's games are built from it.
    nfl.current_byes = nfldata::CurrentSeasonByeWeeks(nfl.schedule);
    nfldata::BuildWeekGames(nfl, 2025, kWeek, false);
    nfldata::ClearWeekLines(stats, kWeek);
    // Each playing team's week line names its opponent; Buffalo and Miami get none.
    for (auto [team, opponent] :
         {std::pair{kDal, kPhi}, {kPhi, kDal}, {kSea, kAri}, {kAri, kSea}}) {
      stats.weeks[kWeek][team].opponent = static_cast<uint8_t>(opponent);
    }
    AddPlayer(kQb, "Passer,Dak", nfldata::kQuarterback);
    AddPlayer(kRb, "Runner,Tony", nfldata::kRunningBack);
    AddPlayer(kLb, "Tackler,Leo", nfldata::kLinebacker);
    AddPlayer(kKicker, "Kicker,Kim", nfldata::kKicker);
    AddPlayer(kDefense, "Cowboys", nfldata::kTeamDefense);
    // The roster runs QB, RB, K, DEF, LB. The players grid orders them differently, so the order
    // seen there comes from the grid itself.
    nfl.team_rosters[kDal].player_ids = {kQb, kRb, kKicker, kDefense, kLb};

    league::ResetLeague(league, true);
    league.settings.precision = 1;
    league::SetFranchiseCount(league, 2);
    league.settings.franchise_count = 2;
    league.teams[1].name = "Gridiron Gang";
    league.teams[2].name = "Blitz";
    // Franchise 1 starts the quarterback and franchise 2 holds the running back without starting
    // him; the players grid marks these (S) and (B).
    league::SetLineupEntry(league, kWeek, 1, kQb, false, false, false, league::kStarter);
    league::SetLineupEntry(league, kWeek, 2, kRb, false, false, false, league::kNonStarter);
  }

  // Home team first, then away.
  void AddGame(int week, int home, int away, base::DateTime kickoff) {
    nfldata::ScheduleGame game;
    game.season = 2025;
    game.week = static_cast<uint8_t>(week);
    game.kickoff = kickoff;
    game.home_team = static_cast<uint8_t>(home);
    game.away_team = static_cast<uint8_t>(away);
    nfl.schedule.push_back(game);
  }

  void AddPlayer(int id, const char* name, int position) {
    nfldata::ProPlayer& p = nfl.players[id];
    p.id = static_cast<int16_t>(id);
    p.name = name;
    p.position = static_cast<uint8_t>(position);
    p.nfl_team = kDal;
  }

  // The player played this week, his game in the given status.
  void Played(int id, int game_status) {
    // A week-2 player line for Dallas with one game played; its status decides the colour of the
    // player's row in the players grid.
    const int line = nfldata::AddStatLine(stats, kWeek, static_cast<int16_t>(id));
    stats.weeks[kWeek][line].team = kDal;
    stats.weeks[kWeek][line].game_status = static_cast<uint8_t>(game_status);
    stats.weeks[kWeek][line].SetSlot(nfldata::kSlotGamesPlayed, 1);
  }

  void Points(int team, int points) {
    // Team lines are indexed by team id, unlike player lines, whose index AddStatLine returns.
    stats.weeks[kWeek][team].SetSlot(nfldata::kSlotPointsScored, points);
  }

  // Game states are indexed by team id. A state counts only when its week matches the week shown.
  nfldata::TeamGameState& State(int team) { return stats.game_states[static_cast<size_t>(team)]; }

  // Third and 7 at the Philadelphia 35, in the given period and clock; the home status reads "(3rd
  // & 7 at PHI 35)".
  void UnderWay(int team, int period, const char* clock) {
    nfldata::TeamGameState& s = State(team);
    s.week = kWeek;
    s.period = static_cast<uint8_t>(period);
    s.clock = clock;
    s.down = 3;
    s.to_go = 7;
    s.yard_line = 35;
    s.field_side = kPhi;
  }

  // game_time is seconds from kickoff with 15-minute quarters: 300 shows as Q1 10:00, 901 as Q2
  // 14:59, 3600 still as Q4 00:00, and 3700 as Q5 13:20. The length is also stored as the scorer's
  // yards.
  nfldata::ScoringPlay& AddPlay(int team, int type, int length, int game_time, int scorer) {
    nfldata::ScoringPlay& play = stats.plays[static_cast<size_t>(nfldata::AddScoringPlay(stats))];
    play.week = kWeek;
    play.team = static_cast<uint8_t>(team);
    play.play_type = static_cast<uint8_t>(type);
    play.length = static_cast<int16_t>(length);
    play.scorer_yards = static_cast<int16_t>(length);
    play.game_time = static_cast<int16_t>(game_time);
    play.scorer = static_cast<int16_t>(scorer);
    return play;
  }

  // zone shifts the kickoff times shown, so zone 3 shows the 13:00 game at 10:00a. my_franchise
  // marks the owner's franchise in the players grid.
  ViewData Data(int zone = 0, int my_franchise = 0) {
    return ViewData{nfl, stats, league, book, 2025, kWeek, zone, my_franchise};
  }

  // Builds the whole page, so a page.selected_game_row set beforehand also fills page.players.
  const GridModel& Build(const NflGamesOptions& options = NflGamesOptions(), int zone = 0) {
    BuildNFLGamesGrid(Data(zone), options, page);
    return page.games;
  }

  nfldata::NflData nfl;
  nfldata::SeasonStats stats;
  league::League league;
  scoring::ScoreBook book;
  NflGamesPage page;
};

TEST_F(NflGamesTest, GamesInKickoffOrderThenTheByesInGrey) {
  const GridModel& grid = Build();
  // A header row, two games of two rows each and the two bye teams make seven rows.
  ASSERT_EQ(grid.RowCount(), 7);
  const char* const names[] = {"",
                               "Philadelphia Eagles",
                               "Dallas Cowboys",
                               "Arizona Cardinals",
                               "Seattle Seahawks",
                               "Buffalo Bills",
                               "Miami Dolphins"};
  // Kickoff order puts the 13:00 game first. Within each game the away team (Philadelphia,
  // Arizona) sits above the home team.
  for (int row = 1; row < 7; ++row) EXPECT_EQ(grid.Text(kNflTeamColumn, row), names[row]) << row;
  // Row 5 is Buffalo, the first bye team: grey text, no background, an italic BYE and no points.
  const Cell& bye = grid.At(kNflTeamColumn, 5);
  EXPECT_EQ(bye.font_colour, Colour::Rgb(0x808080));
  EXPECT_FALSE(bye.background.has_value());
  EXPECT_EQ(grid.Text(kGameStatusColumn, 5), "<i>BYE</i>");
  EXPECT_EQ(grid.Text(kNflPointsColumn, 5), "");
  // The hidden id column still holds the team's id, which maps a row back to its team.
  EXPECT_EQ(grid.Text(kTeamIdColumn, 5), "1");
  EXPECT_TRUE(grid.ColumnHidden(kTeamIdColumn));
  for (int c = kFirstQuarterColumn; c <= kLastQuarterColumn; ++c) EXPECT_TRUE(grid.ColumnHidden(c));
  NflGamesOptions quarters;
  quarters.show_quarters = true;
  EXPECT_FALSE(Build(quarters).ColumnHidden(kFirstQuarterColumn));
  // Each game is framed: a line above its away row and below its home row.
  EXPECT_TRUE(grid.BordersAt(kNflPointsColumn, 1).top);
  EXPECT_TRUE(grid.BordersAt(kNflPointsColumn, 2).bottom);
}

TEST_F(NflGamesTest, StatusAndBackgroundFollowTheGame) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int zone;
    const char* away_status;
    const char* home_status;
    Colour background;
  };
  // Backgrounds: the tooltip colour before kickoff, money green while a game is under way or over
  // but unofficial, and the window colour once both team lines are final.
  const Case cases[] = {
      {"not started", [] {}, 0, "Sun 1:00p", "", colours::kTooltip},
      {"not started, Pacific time", [] {}, 3, "Sun 10:00a", "", colours::kTooltip},
      {"second quarter",
       [&] {
         UnderWay(kPhi, 2, "12:34");
         UnderWay(kDal, 2, "12:34");
       },
       0, "2nd Qtr - 12:34 Rem", "(3rd & 7 at PHI 35)", colours::kMoneyGreen},
      {"half time",
       [&] {
         UnderWay(kPhi, 2, "00:00");
         UnderWay(kDal, 2, "00:00");
       },
       0, "<b>Half Time</b>", "()", colours::kMoneyGreen},
      {"after a score, before the kickoff spots the ball",
       [&] {
         UnderWay(kPhi, 2, "07:12");
         UnderWay(kDal, 2, "07:12");
         for (int team : {kPhi, kDal}) State(team).down = State(team).yard_line = 0;
         State(kDal).possession = 1;
       },
       0, "2nd Qtr - 07:12 Rem", "()", colours::kMoneyGreen},
      {"the states held are of another week",
       [&] {
         UnderWay(kPhi, 9, "00:00");
         UnderWay(kDal, 9, "00:00");
         // States from week 1 are ignored, and the game reads as not started.
         State(kPhi).week = State(kDal).week = kWeek - 1;
       },
       0, "Sun 1:00p", "", colours::kTooltip},
      {"over but not yet official",
       [&] {
         UnderWay(kPhi, 9, "00:00");
         UnderWay(kDal, 9, "00:00");
       },
       0, "Final (Unofficial)", "Unofficial", colours::kMoneyGreen},
      {"official final",
       [&] {
         UnderWay(kPhi, 9, "00:00");
         UnderWay(kDal, 9, "00:00");
         // Only kGameFinal on both team lines makes the away status a bold Final and the
         // background the window colour; the home row still reads Unofficial.
         stats.weeks[kWeek][kPhi].game_status = nfldata::kGameFinal;
         stats.weeks[kWeek][kDal].game_status = nfldata::kGameFinal;
       },
       0, "<b>Final</b>", "Unofficial", colours::kWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases in the loop share one fixture, so states and statuses are cleared before each
    // case.
    State(kPhi) = State(kDal) = nfldata::TeamGameState();
    stats.weeks[kWeek][kPhi].game_status = stats.weeks[kWeek][kDal].game_status = 0;
    c.arrange();
    const GridModel& grid = Build(NflGamesOptions(), c.zone);
    EXPECT_EQ(grid.Text(kGameStatusColumn, 1), c.away_status);
    EXPECT_EQ(grid.Text(kGameStatusColumn, 2), c.home_status);
    for (int c2 = kNflTeamColumn; c2 <= kNflPointsColumn; ++c2) {
      // Every column from team to points takes the same background on both rows of the game.
      EXPECT_EQ(grid.At(c2, 1).background, c.background);
      EXPECT_EQ(grid.At(c2, 2).background, c.background);
    }
  }
}

TEST_F(NflGamesTest, PossessionAndRedZoneMarkTheTeamWithTheBall) {
  struct Case {
    const char* name;
    int yard_line;
    bool red;
  };
  for (const Case& c : {Case{"midfield", 45, false}, Case{"inside the 20", 15, true},
                        Case{"no ball spot after a score", 0, false}}) {
    SCOPED_TRACE(c.name);
    UnderWay(kPhi, 1, "08:00");
    UnderWay(kDal, 1, "08:00");
    State(kDal).possession = 1;
    State(kPhi).yard_line = State(kDal).yard_line = static_cast<uint8_t>(c.yard_line);
    const GridModel& grid = Build();
    const Cell& dallas = grid.At(kNflTeamColumn, 2);
    // The team in possession gets the possession image appended to its name.
    EXPECT_EQ(dallas.text, "Dallas Cowboys <IMG src=\"possession.gif\">");
    EXPECT_EQ(dallas.font_colour, c.red ? colours::kRed : Colour::Rgb(0));
    EXPECT_EQ(grid.At(kGameStatusColumn, 2).font_colour, c.red ? colours::kRed : Colour::Rgb(0));
    // The defence has no mark.
    EXPECT_EQ(grid.Text(kNflTeamColumn, 1), "Philadelphia Eagles");
  }
}

TEST_F(NflGamesTest, LeaderIsBoldAndATieMakesNothingBold) {
  Points(kPhi, 17);
  Points(kDal, 24);
  Points(kAri, 10);
  Points(kSea, 10);
  const GridModel& grid = Build();
  EXPECT_EQ(grid.Text(kNflPointsColumn, 2), "24");
  // The leader's name and points are bold and the trailing team's are not. In Arizona and
  // Seattle's 10-10 tie, neither side is bold.
  EXPECT_TRUE(grid.At(kNflTeamColumn, 2).bold);
  EXPECT_TRUE(grid.At(kNflPointsColumn, 2).bold);
  EXPECT_FALSE(grid.At(kNflPointsColumn, 1).bold);
  EXPECT_FALSE(grid.At(kNflTeamColumn, 3).bold);
  EXPECT_FALSE(grid.At(kNflTeamColumn, 4).bold);
}

TEST_F(NflGamesTest, QuarterPointsAndSummaryFromTheScoringPlays) {
  // Q1: a passing TD and its kick; Q2: a field goal; Q3 scoreless; Q4 a
  // safety at the last second of the quarter; a missed field goal (its
  // length negative) counts nowhere; overtime: a run and a two-point run.
  nfldata::ScoringPlay& pass = AddPlay(kDal, nfldata::kPlayPassingTd, 25, 300, kQb);
  pass.receiver = kRb;
  pass.conversion = nfldata::kXpMade;
  pass.conversion_player = kKicker;
  AddPlay(kDal, nfldata::kPlayFieldGoal, 45, 901, kKicker);
  AddPlay(kDal, nfldata::kPlayFieldGoal, -38, 1000, kKicker);
  AddPlay(kDal, nfldata::kPlaySafety, 0, 3600, kLb);
  nfldata::ScoringPlay& overtime = AddPlay(kDal, nfldata::kPlayRushingTd, 3, 3700, kRb);
  overtime.conversion = nfldata::kTwoPointRush;
  overtime.conversion_player = kQb;
  AddPlay(kPhi, nfldata::kPlayFieldGoal, 30, 200, 0);

  // The quarter points are Q1 7 (the touchdown and its kick), Q2 3, Q3 0 and Q4 2 from the safety.
  // The missed kick counts nowhere, the overtime points fall outside the four quarters, and
  // Philadelphia's field goal is not Dallas's.
  EXPECT_EQ(QuarterPoints(Data(), kDal), (std::array<int, 4>{7, 3, 0, 2}));
  // Quarter 0 gives every play, one per line, separated by carriage returns. Names turn from
  // "Passer,Dak" into "Dak Passer", and each time is what is left of its quarter.
  EXPECT_EQ(ScoringSummaryText(Data(), kDal, 0),
            "Q1  10:00 Dak Passer 25yd Pass to Tony Runner (Kim Kicker kick)\r"
            "Q2  14:59 Kim Kicker 45yd Field Goal\r"
            "Q4  00:00 Leo Tackler 0yd Safety\r"
            "Q5  13:20 Tony Runner 3yd Rush (Dak Passer rush)");
  // A single quarter gives only its own plays, without the quarter label. Quarter 3 had no plays
  // and gives an empty string.
  EXPECT_EQ(ScoringSummaryText(Data(), kDal, 2), " 14:59 Kim Kicker 45yd Field Goal");
  EXPECT_EQ(ScoringSummaryText(Data(), kDal, 3), "");

  NflGamesOptions quarters;
  quarters.show_quarters = true;
  const GridModel& grid = Build(quarters);
  EXPECT_EQ(grid.Text(kFirstQuarterColumn, 2), "7");
  EXPECT_EQ(grid.Text(kFirstQuarterColumn + 2, 2), "0");
  // Dallas's points cell carries the full summary as its comment; Seattle's, with no plays,
  // carries none.
  EXPECT_EQ(grid.At(kNflPointsColumn, 2).comment, ScoringSummaryText(Data(), kDal, 0));
  EXPECT_EQ(grid.At(kNflPointsColumn, 4).comment, "");
}

TEST_F(NflGamesTest, ClickShowsBothTeamsWithPlayersWhoPlayedFirst) {
  // The running back's game is in progress and the kicker's is final. The others have no line, so
  // they did not play.
  Played(kRb, nfldata::kGameInProgress);
  Played(kKicker, nfldata::kGameFinal);
  scoring::StoreWeekScore(book, kRb, 2025, kWeek, 12.5);
  Build();
  // A click on the home row's status cell selects the game by its away row, 1. It colours the team
  // column of both rows but not the status column.
  NflGamesGridClick(Data(), NflGamesOptions(), page, CellRef{2, kGameStatusColumn});
  EXPECT_EQ(page.selected_game_row, 1);
  EXPECT_EQ(page.games.At(kNflTeamColumn, 1).background, colours::kSkyBlue);
  EXPECT_EQ(page.games.At(kNflTeamColumn, 2).background, colours::kSkyBlue);
  EXPECT_NE(page.games.At(kGameStatusColumn, 1).background, colours::kSkyBlue);

  const GridModel& players = page.players;
  // Two team blocks stand side by side, Philadelphia's from column 0 and Dallas's from
  // kNflBlockColumns.
  ASSERT_EQ(players.ColumnCount(), 10);
  EXPECT_EQ(players.Text(0, 0), "Philadelphia Eagles");
  EXPECT_EQ(players.Text(5, 0), "Dallas Cowboys");
  EXPECT_EQ(players.Text(6, 1), "Player");
  // Dallas: those with statistics (and the team defense, which always has
  // them) by position, then the rest by position.
  const int block = kNflBlockColumns;
  std::vector<std::string> ids;
  for (int row = 2; row < players.RowCount(); ++row)
    ids.push_back(players.Text(block + kNflBlockPid, row));
  // The played running back and kicker come first, then the defence, then the quarterback and
  // linebacker, who have no statistics.
  EXPECT_EQ(ids, (std::vector<std::string>{"1002", "1004", "516", "1001", "1003"}));
  EXPECT_EQ(players.Text(block + kNflBlockPlayer, 2), "Tony Runner");
  EXPECT_EQ(players.Text(block + kNflBlockPts, 2), "12.5");
  // Position-cell colours: yellow for a game in progress, tooltip for a final one, window for the
  // defence, and button face for a player who did not play.
  EXPECT_EQ(players.At(block + kNflBlockPos, 2).background, colours::kYellow);
  EXPECT_EQ(players.At(block + kNflBlockPos, 3).background, colours::kTooltip);     // final
  EXPECT_EQ(players.At(block + kNflBlockPos, 4).background, colours::kWindow);      // the unit
  EXPECT_EQ(players.At(block + kNflBlockPos, 5).background, colours::kButtonFace);  // did not play
  // Franchise cells are blue with (B) for franchise 2's non-starter, green with (S) for franchise
  // 1's starter, and a bold Free Agent when no franchise holds the player.
  EXPECT_EQ(players.Text(block + kNflBlockFranchise, 2), "<font color=\"clBlue\">Blitz (B)</font>");
  EXPECT_EQ(players.Text(block + kNflBlockFranchise, 5),
            "<font color=\"clGreen\">Gridiron Gang (S)</font>");
  EXPECT_EQ(players.Text(block + kNflBlockFranchise, 6), "<b>Free Agent</b>");
  EXPECT_TRUE(players.ColumnHidden(block + kNflBlockPid));
  EXPECT_FALSE(players.ColumnHidden(block + kNflBlockFranchise));

  // The owner's franchise holds the quarterback: his row is money green.
  NflGamesGridClick(Data(0, 1), NflGamesOptions(), page, CellRef{1, kNflTeamColumn});
  // Row 5 is the quarterback. With franchise 1 as the owner, money green replaces his did-not-play
  // button face.
  EXPECT_EQ(page.players.At(block + kNflBlockPos, 5).background, colours::kMoneyGreen);
  // Row 0 and the ID column do nothing.
  NflGamesGridClick(Data(), NflGamesOptions(), page, CellRef{3, kTeamIdColumn});
  EXPECT_EQ(page.selected_game_row, 1);
}

TEST_F(NflGamesTest, PlayerOptionsShapeTheTeamBlock) {
  Played(kRb, nfldata::kGameInProgress);
  // A stat-point line for the running back gives him a scoring line under his row in the detailed
  // block.
  scoring::StatPoint line;
  line.player = kRb;
  line.code = "RY";
  line.value = 80;
  line.points = 8;
  book.stat_points.Add(line);
  book.stat_points.Sort();
  struct Case {
    const char* name;
    NflGamesOptions options;
    std::vector<std::string> pids;  // of Dallas's rows
    bool franchise_hidden;
  };
  NflGamesOptions no_detail;
  no_detail.stats_detail = false;
  NflGamesOptions only_played = no_detail;
  only_played.only_players_with_stats = true;
  NflGamesOptions no_franchise = no_detail;
  no_franchise.franchise = false;
  // With detail, a scoring-line row with pid 0 follows the running back; without detail it is
  // gone. only_players_with_stats keeps only the running back and the defence, and turning the
  // franchise option off just hides that column.
  const Case cases[] = {
      {"scoring lines under the player",
       NflGamesOptions(),
       {"1002", "0", "516", "1001", "1004", "1003"},
       false},
      {"no scoring lines", no_detail, {"1002", "516", "1001", "1004", "1003"}, false},
      {"only players with statistics", only_played, {"1002", "516"}, false},
      {"no franchise column", no_franchise, {"1002", "516", "1001", "1004", "1003"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridModel players;
    // Built alone, the block starts at column 0, so the block offsets are used without adding
    // kNflBlockColumns.
    BuildTeamBlock(Data(), c.options, kDal, 1, players);
    std::vector<std::string> pids;
    for (int row = 2; row < players.RowCount(); ++row)
      pids.push_back(players.Text(kNflBlockPid, row));
    EXPECT_EQ(pids, c.pids);
    EXPECT_EQ(players.ColumnHidden(kNflBlockFranchise), c.franchise_hidden);
    EXPECT_EQ(players.At(kNflBlockPlayer, 2).bold, c.options.stats_detail);
    const std::string comment = players.At(kNflBlockPts, 2).comment;
    // Detail puts scoring lines in rows and bolds the player. Without it the player is plain, and
    // his points cell carries a comment instead.
    EXPECT_EQ(comment.empty(), c.options.stats_detail);
  }
  GridModel players;
  BuildTeamBlock(Data(), NflGamesOptions(), kDal, 1, players);
  // Row 3 is the scoring line. Its position cell spans two columns, right-aligned, with 8.0 points
  // and the player's yellow.
  EXPECT_EQ(players.At(kNflBlockPos, 3).span_columns, 2);
  EXPECT_EQ(players.At(kNflBlockPos, 3).align, Align::kRight);
  EXPECT_EQ(players.Text(kNflBlockPts, 3), "8.0");
  EXPECT_EQ(players.At(kNflBlockPos, 3).background, colours::kYellow);
  // Borders separate players, but not a player from his own scoring line.
  EXPECT_TRUE(players.BordersAt(kNflBlockPlayer, 2).top);   // a player row
  EXPECT_FALSE(players.BordersAt(kNflBlockPlayer, 3).top);  // his scoring line
}

TEST_F(NflGamesTest, SelectionPastTheLastRowLeavesThePlayersEmpty) {
  // The rows run from 0 to 6, so 7 selects no game.
  page.selected_game_row = 7;
  Build();
  // The players grid then keeps two rows with an empty header.
  EXPECT_EQ(page.players.RowCount(), 2);
  EXPECT_EQ(page.players.Text(0, 0), "");
}

TEST_F(NflGamesTest, RowOfATeamAndTheFranchiseOfAnOwnerMark) {
  Build();
  // Seattle is home in the second game, on row 4, and Buffalo is the first bye row, 5. Team 7 has
  // no row this week and gives 0.
  EXPECT_EQ(NflGamesRowOfTeam(page, kSea), 4);
  EXPECT_EQ(NflGamesRowOfTeam(page, kBuf), 5);
  EXPECT_EQ(NflGamesRowOfTeam(page, 7), 0);

  // The kicker is franchise 2's only as a tiebreaker, which names no
  // matchup; the linebacker is nobody's.
  league::SetLineupEntry(league, kWeek, 2, kKicker, false, false, true, league::kNonStarter);
  page.selected_game_row = 1;
  Build();
  const GridModel& players = page.players;
  const int dallas = kNflBlockColumns;  // the home team's block
  std::map<int, int> owners;            // player -> franchise of his mark
  for (int row = 2; row < players.RowCount(); ++row) {
    // A pid of 0, as on a scoring line, names no player.
    const int player = static_cast<int>(players.Number(dallas + kNflBlockPid, row));
    if (player == 0) continue;
    owners[player] =
        FranchiseAtPlayersCell(Data(), players, CellRef{row, dallas + kNflBlockFranchise});
    // Any other cell of the row names no franchise.
    EXPECT_EQ(FranchiseAtPlayersCell(Data(), players, CellRef{row, dallas + kNflBlockPlayer}), 0);
  }
  // Only starter and bench marks name a franchise: the QB gives 1 and the RB gives 2. The
  // tiebreaker kicker, the defence and the free-agent linebacker give 0.
  EXPECT_EQ(owners,
            (std::map<int, int>{{kQb, 1}, {kRb, 2}, {kKicker, 0}, {kDefense, 0}, {kLb, 0}}));
  // The header row gives 0 as well.
  EXPECT_EQ(FranchiseAtPlayersCell(Data(), players, CellRef{1, kNflBlockFranchise}), 0);
}

}  // namespace
}  // namespace scrimlet::views
