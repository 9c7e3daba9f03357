/*
 * Runs the scoring commands (score, points, check, nfl-games, touchdowns, top, root) against a
 * small hand-made world. SetUp writes a four-franchise league file, the player, signing and
 * schedule databases, and a statistics file into the fixture's home and resource folders. Every
 * expected number comes from the hand count above kLeagueId, so a change to the rules or
 * statistics must be recounted there. Parameterized suites check that each missing or damaged file
 * gives one line and exit 1, and that bad arguments give exit 2 with the usage line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "base/busy.h"
#include "base/date_time.h"
#include "base/files.h"
#include "base/text.h"
#include "cli/json_output.h"
#include "cli/output.h"
#include "cli/run_cli.h"
#include "league/number_format.h"
#include "nfldata/database_file.h"
#include "nfldata/player_database.h"
#include "nfldata/positions.h"
#include "nfldata/schedule.h"
#include "nfldata/season_stats.h"
#include "nfldata/stats_file.h"
#include "nfldata/transactions.h"
#include "support/program_fixture.h"

namespace scrimlet::cli {
namespace {

// Week 5 of a four-franchise league, scored by hand below.
//
// NFL games: IND @ BUF (24-10), NEP @ MIA (13-0); CIN is on its bye and
// played NYJ in week 4. Rules, precision 1:
//   QB     PY 1/25, #P *4, IN *-2
//   RB,WR  RY 1/10, CY 1/10, CC *0.5, RC *0.1 (per receiving TD yard)
//   Def    TPA 0-0 10, TPA 1-13 4, SK *1
//
//   10001 QB BUF  280 yds 11, 1 TD 4, 1 INT -2               13.0
//   10002 RB BUF  87 rush 8, 15 rec yds 1, 2 catches 1        10.0
//   10003 WR BUF  64 yds 6, 5 catches 2.5, 25-yd TD 2.5,
//                 adjustment +1.5 (after the totals)         12.5
//   10004 WR IND  37 yds 3, 3 catches 1.5                      4.5
//   10005 QB MIA  90 yds 3, 3 INT -6 = -3, minimum 0           0.0
//   10006 RB MIA  45 rush 4, 8 rec yds 0, 1 catch 0.5          4.5
//   10007 WR CIN  bye: week 4's 58 yds 5 + 4 catches 2         7.0
//   10008 WR NEP  112 yds 11, 7 catches 3.5                   14.5
//   501  Def BUF  10 against 4, 3 sacks 3                      7.0
//   503  Def MIA  shutout 10, 1 sack 1                        11.0
//
// Franchises (STARTERS 4: QB 1, RB 1, WR 1-2, Def 1; 20% of the bench;
// home field 2):
//   1 Alpha  starts 10001 10002 10003 501, benches 10004:
//            starters 42.5, bench 4.5, bonus 0.9, offense 35.5,
//            defense 7, week 43.4
//   2 Beta   starts 10005 10006 10008 503, at home: starters 30,
//            bonus 2, offense 19, defense 11, week 32
//   3 Gamma  starts 10007: 7
//   4 Delta  no players, adjustment 3, at home: bonus 5, week 5
constexpr const char* kLeagueId = "77001";
// Used for the scoring play's week; the command lines spell the week as "5".
constexpr int kWeek = 5;

constexpr const char* kLeagueFile =
    "[LINFO]\r\n"
    "SERVER demo\r\n"
    "LEAGUE_NAME Hand Count League\r\n"
    "FRANCHISES 4\r\n"
    "H2H YES\r\n"
    "STARTERS 4\r\n"
    "PRECISION 1\r\n"
    "HOME_FIELD_ADVANTAGE 2\r\n"
    "ADD_NONSTARTER_POINTS 20\r\n"
    "MIN_PLAYER_SCORE 0\r\n"
    "BYE_WEEK_CARRYOVER YES\r\n"
    "QB 1\r\n"
    "RB 1\r\n"
    "WR 1-2\r\n"
    "Def 1\r\n"
    "H2H05 1,2,3,4\r\n"
    "\r\n"
    "[RULES]\r\n"
    "QB\r\n"
    "PY 0-999 1/25\r\n"
    "#P 0-99 *4\r\n"
    "IN 0-99 *-2\r\n"
    "\r\n"
    "RB,WR\r\n"
    "RY 0-999 1/10\r\n"
    "CY 0-999 1/10\r\n"
    "CC 0-99 *0.5\r\n"
    "RC 0-99 *0.1\r\n"
    "\r\n"
    "Def\r\n"
    "TPA 0-0 10\r\n"
    "TPA 1-13 4\r\n"
    "SK 0-20 *1\r\n"
    "\r\n"
    "[SCOREADJ]\r\n"
    "10003 5 1.5 Stat correction\r\n"
    "\r\n"
    "[FRANCHISE0001]\r\n"
    "FRANCHISE_NAME Alpha\r\n"
    "STARTERS05 10001,10002,10003,501\r\n"
    "NONSTARTERS05 10004\r\n"
    "\r\n"
    "[FRANCHISE0002]\r\n"
    "FRANCHISE_NAME Beta\r\n"
    "STARTERS05 10005,10006,10008,503\r\n"
    "\r\n"
    "[FRANCHISE0003]\r\n"
    "FRANCHISE_NAME Gamma\r\n"
    "STARTERS05 10007\r\n"
    "\r\n"
    "[FRANCHISE0004]\r\n"
    "FRANCHISE_NAME Delta\r\n"
    "ADJUST05 3 late lineup fix\r\n";

// Team numbers shared by the schedule, the signings and the stat lines. The outputs below show
// each under its abbreviation, kBuf as BUF and so on.
enum Team { kBuf = 1, kInd = 2, kMia = 3, kNep = 4, kNyj = 5, kCin = 6 };

struct PlayerRow {
  int id;
  const char* name;
  int position;
  int team;
};

// The team defenses carry ids 501 and 503, so they come ahead of the players in the id-ordered
// points output.
constexpr PlayerRow kPlayers[] = {
    {501, "Bills", nfldata::kTeamDefense, kBuf},
    {503, "Dolphins", nfldata::kTeamDefense, kMia},
    {10001, "Arrow,Jake", nfldata::kQuarterback, kBuf},
    {10002, "Bolt,Ray", nfldata::kRunningBack, kBuf},
    {10003, "Catch,Lee", nfldata::kWideReceiver, kBuf},
    {10004, "Dash,Tim", nfldata::kWideReceiver, kInd},
    {10005, "Echo,Max", nfldata::kQuarterback, kMia},
    {10006, "Flash,Ken", nfldata::kRunningBack, kMia},
    {10007, "Glide,Sam", nfldata::kWideReceiver, kCin},
    {10008, "Hook,Dan", nfldata::kWideReceiver, kNep},
};

class ScoringCommandsTest : public ::testing::Test {
 protected:
  // Each test starts from the same league file, databases and statistics.
  void SetUp() override {
    Put(home().HomeFile(std::string(kLeagueId) + ".vrl"), kLeagueFile);
    WriteDatabases();
    WriteStatistics();
  }

  const app::Folders& home() { return fixture_.program.folders; }

  // A write that fails reports its path.
  static void Put(const std::string& path, std::string_view bytes) {
    ASSERT_TRUE(base::WriteFileAtomically(path, bytes).ok()) << path;
  }

  void WriteDatabases() {
    // One header, season 2025, for all three databases.
    const nfldata::DataFileHeader header =
        nfldata::DatabaseHeader(2025, 1, base::EncodeDate(2025, 8, 1));
    std::vector<nfldata::ProPlayer> players;
    std::vector<nfldata::NflTransaction> signings;
    for (const PlayerRow& row : kPlayers) {
      nfldata::ProPlayer player;
      // Ids are narrowed to 16 bits; every id in kPlayers fits.
      player.id = static_cast<int16_t>(row.id);
      player.name = row.name;
      player.position = player.database_position = static_cast<uint8_t>(row.position);
      players.push_back(player);
      // ProPlayer gets no team here, so the team each output shows comes from this signing.
      signings.push_back({static_cast<int16_t>(row.id), nfldata::kSigned,
                          base::EncodeDate(2025, 8, 1), static_cast<uint8_t>(row.team), 0});
    }
    Put(home().ResourceFile(nfldata::kPlayerFile), nfldata::EncodePlayerDatabase(header, players));
    Put(home().ResourceFile(nfldata::kTransactionFile),
        nfldata::EncodeTransactions(header, signings));

    std::vector<nfldata::ScheduleGame> games;
    // Kickoffs are at 13:00. A day above 20 falls in September, otherwise October, so week 4 is
    // played 2025-09-28 and both week-5 games kick off together on 2025-10-05.
    auto game = [&](int week, int away, int home_team, int day) {
      nfldata::ScheduleGame g;
      g.season = 2025;
      g.week = static_cast<uint8_t>(week);
      g.kickoff = base::EncodeDateTime(2025, day > 20 ? 9 : 10, day, 13, 0);
      g.away_team = static_cast<uint8_t>(away);
      g.home_team = static_cast<uint8_t>(home_team);
      games.push_back(g);
    };
    game(4, kCin, kNyj, 28);
    game(5, kInd, kBuf, 5);
    game(5, kNep, kMia, 5);
    Put(home().ResourceFile(nfldata::kScheduleFile), nfldata::EncodeSchedule(header, games));
  }

  void WriteStatistics() {
    nfldata::SeasonStats stats;
    // Sets both team lines of one final game, indexed by team number. The first game of a week
    // clears that week's lines first.
    auto meet = [&](int week, int away, int home_team, int away_points, int home_points) {
      if (stats.weeks[static_cast<size_t>(week)].line_count() == 0) {
        nfldata::ClearWeekLines(stats, week);
      }
      nfldata::StatLine& a = stats.weeks[static_cast<size_t>(week)][away];
      nfldata::StatLine& h = stats.weeks[static_cast<size_t>(week)][home_team];
      a.opponent = static_cast<uint8_t>(home_team);
      h.opponent = static_cast<uint8_t>(away);
      a.game_status = h.game_status = nfldata::kGameFinal;
      a.SetSlot(nfldata::kSlotPointsScored, away_points);
      h.SetSlot(nfldata::kSlotPointsScored, home_points);
    };
    meet(4, kCin, kNyj, 20, 17);
    meet(5, kInd, kBuf, 10, 24);
    meet(5, kNep, kMia, 0, 13);
    // Sacks go on the offense's line. IND sacked 3 times gives BUF's defense 3 points, and NEP's
    // one sack gives MIA 1.
    stats.weeks[5][kInd].SetSlot(nfldata::kSlotTimesSacked, 3);
    stats.weeks[5][kNep].SetSlot(nfldata::kSlotTimesSacked, 1);

    // Adds a player's line for a week, with team, opponent, final status and the given slots.
    auto line = [&](int week, int id, int team, int opponent,
                    std::initializer_list<std::pair<int, int>> slots) {
      nfldata::StatLine& l =
          stats.weeks[static_cast<size_t>(week)][nfldata::AddStatLine(stats, week, id)];
      l.team = static_cast<uint8_t>(team);
      l.opponent = static_cast<uint8_t>(opponent);
      l.game_status = nfldata::kGameFinal;
      for (const auto& [slot, value] : slots) l.SetSlot(slot, value);
    };
    using namespace nfldata;
    // CIN has no week-5 game, so with BYE_WEEK_CARRYOVER this week-4 line scores 10007's week 5: 5
    // + 2 = 7.
    line(4, 10007, kCin, kNyj, {{kSlotReceivingYards, 58}, {kSlotReceptions, 4}});
    line(5, 10001, kBuf, kInd, {{kSlotPassingYards, 280}, {kSlotInterceptionsThrown, 1}});
    line(5, 10002, kBuf, kInd,
         {{kSlotRushingYards, 87}, {kSlotReceivingYards, 15}, {kSlotReceptions, 2}});
    line(5, 10003, kBuf, kInd, {{kSlotReceivingYards, 64}, {kSlotReceptions, 5}});
    line(5, 10004, kInd, kBuf, {{kSlotReceivingYards, 37}, {kSlotReceptions, 3}});
    line(5, 10005, kMia, kNep, {{kSlotPassingYards, 90}, {kSlotInterceptionsThrown, 3}});
    line(5, 10006, kMia, kNep,
         {{kSlotRushingYards, 45}, {kSlotReceivingYards, 8}, {kSlotReceptions, 1}});
    line(5, 10008, kNep, kMia, {{kSlotReceivingYards, 112}, {kSlotReceptions, 7}});

    // The week's one touchdown, a 25-yard pass from 10001 to 10003. It gives the quarterback one
    // passing TD, worth 4, and the receiver 0.1 per yard, worth 2.5.
    ScoringPlay& td = stats.plays[static_cast<size_t>(AddScoringPlay(stats))];
    td.week = kWeek;
    td.team = kBuf;
    td.play_type = kPlayPassingTd;
    td.scorer = 10001;
    td.receiver = 10003;
    td.length = td.scorer_yards = td.receiver_yards = 25;
    // 1200 seconds in is shown as "2nd Qtr 10:00" by the touchdowns command.
    td.game_time = 1200;
    td.conversion = kXpMade;

    PackageContext context;
    context.resource_folder = home().resource;
    base::BusyCounter busy;
    // Saved into the resource folder, where the failure cases find it as stats2025.nfl.
    ASSERT_TRUE(SaveStatsFile(stats, context, 2025, true, 0, busy).ok());
  }

  // Puts the command word first: points when points is true, else score.
  CliOutput Run(bool points, std::vector<std::string> args) {
    args.insert(args.begin(), points ? "points" : "score");
    return RunCli(fixture_.program, fixture_.platform, args);
  }

  testing_support::ProgramFixture fixture_;
};

TEST_F(ScoringCommandsTest, ScoreMatchesTheHandCount) {
  const CliOutput run = Run(false, {"--league", kLeagueId, "--week", "5"});
  ASSERT_EQ(run.code, 0) << run.err;
  // Alpha's starters give 13 + 10 + 12.5 + 7 = 42.5, and with its 0.9 bonus the week is 43.4.
  // Offense is the starters less the 7 of the defense. Delta has no players, so only its bonus of
  // 5 counts.
  EXPECT_EQ(run.lines,
            (std::vector<std::string>{
                "franchise\tname\tstarter\tbench\tbackup\tpotential\tbonus\toffense\tdefense\tweek",
                "1\tAlpha\t42.5\t4.5\t0.0\t42.5\t0.9\t35.5\t7.0\t43.4",
                "2\tBeta\t30.0\t0.0\t0.0\t30.0\t2.0\t19.0\t11.0\t32.0",
                "3\tGamma\t7.0\t0.0\t0.0\t7.0\t0.0\t7.0\t0.0\t7.0",
                "4\tDelta\t0.0\t0.0\t0.0\t0.0\t5.0\t0.0\t0.0\t5.0",
                "game\taway\taway_score\thome\thome_score",
                "1\tAlpha\t43.4\tBeta\t32.0",
                "2\tGamma\t7.0\tDelta\t5.0",
            }));
  EXPECT_TRUE(run.err.empty());
}

TEST_F(ScoringCommandsTest, PointsListEveryScoredPlayerWithDetail) {
  const CliOutput run = Run(true, {"--league", kLeagueId, "--week", "5", "--detail"});
  ASSERT_EQ(run.code, 0) << run.err;
  std::vector<std::string> rows;
  for (const std::string& line : run.lines) {
    // Detail lines start with two spaces; only the player rows are kept, in id order.
    if (!line.starts_with("  ")) rows.push_back(line);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "player_id\tname\tposition\tteam\tpoints",
                      "501\tBills\tDef\tBUF\t7.0",
                      "503\tDolphins\tDef\tMIA\t11.0",
                      "10001\tArrow,Jake\tQB\tBUF\t13.0",
                      "10002\tBolt,Ray\tRB\tBUF\t10.0",
                      "10003\tCatch,Lee\tWR\tBUF\t12.5",
                      "10004\tDash,Tim\tWR\tIND\t4.5",
                      "10005\tEcho,Max\tQB\tMIA\t0.0",
                      "10006\tFlash,Ken\tRB\tMIA\t4.5",
                      "10007\tGlide,Sam\tWR\tCIN\t7.0",
                      "10008\tHook,Dan\tWR\tNEP\t14.5",
                  }));
  const auto receiver =
      std::find(run.lines.begin(), run.lines.end(), "10003\tCatch,Lee\tWR\tBUF\t12.5");
  ASSERT_NE(receiver, run.lines.end());
  // The adjustment comes first, then each scored stat with its points: 1.5 + 6 + 2.5 + 2.5 = 12.5.
  EXPECT_EQ(std::vector<std::string>(receiver + 1, receiver + 5),
            (std::vector<std::string>{"  Stat correction\t1.5", "  64  Receiving Yards\t6.0",
                                      "  5  Receptions\t2.5", "  25 yd Receiving TD\t2.5"}));
}

TEST_F(ScoringCommandsTest, PointsWithoutDetailAreOneLinePerPlayer) {
  const CliOutput run = Run(true, {"--week", "5", "--league", kLeagueId});
  ASSERT_EQ(run.code, 0) << run.err;
  // A header and ten player rows; the flags may come in any order.
  EXPECT_EQ(run.lines.size(), 11u);
}

// The week's scores and projections as JSON: every game is final, so each
// projection is the score and each chance 1 or 0.
TEST_F(ScoringCommandsTest, ScoreJsonCarriesCertainProjectionsOfAFinalWeek) {
  const CliOutput run = Run(false, {"--league", kLeagueId, "--week", "5", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  // --json writes the whole result on one line.
  ASSERT_EQ(run.lines.size(), 1u);
  const Json scores = Json::parse(run.lines[0]);
  EXPECT_EQ(scores["franchises"][0]["projection"], 43.4);
  EXPECT_EQ(scores["franchises"][3]["projection"], 5);
  const Json& first = scores["matchups"][0];
  EXPECT_EQ(first["away_projection"], 43.4);
  EXPECT_EQ(first["home_projection"], 32);
  EXPECT_EQ(first["away_win_probability"], 1);
  EXPECT_EQ(first["home_win_probability"], 0);
  EXPECT_EQ(scores["matchups"][1]["away_win_probability"], 1);
}

// The host published week 5: it agrees with Alpha, differs from Beta by
// 1.5 and from Gamma by less than the tolerance, and gives Delta nothing.
class HostCheckCommandTest : public ScoringCommandsTest {
 protected:
  void SetUp() override {
    // Rewrites the league file after the base SetUp, adding host points under three franchise
    // names. Delta gets none.
    ScoringCommandsTest::SetUp();
    std::string text = kLeagueFile;
    for (const auto& [name, points] :
         {std::pair{"Alpha", "43.4"}, std::pair{"Beta", "33.5"}, std::pair{"Gamma", "7.004"}}) {
      const std::string line = std::string("FRANCHISE_NAME ") + name + "\r\n";
      // Each name line is found in the unchanged text, and the points line is put right after it.
      text.replace(text.find(line), line.size(), line + "WEEKLY_POINTS05 " + points + "\r\n");
    }
    Put(home().HomeFile(std::string(kLeagueId) + ".vrl"), text);
  }

  CliOutput Check(std::vector<std::string> args) {
    args.insert(args.begin(), {"check", "--league", kLeagueId});
    return RunCli(fixture_.program, fixture_.platform, args);
  }
};

TEST_F(HostCheckCommandTest, ListsTheFranchiseTheHostScoredOtherwise) {
  const std::vector<std::string> expected = {"week\tfranchise\tname\tours\thost",
                                             "5\t2\tBeta\t32.0\t33.5"};
  // The same one difference comes out with --week 5 and with no week at all.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--week", "5"}, std::vector<std::string>{}}) {
    const CliOutput run = Check(args);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.lines, expected);
  }
  // Without --week, the JSON lists the weeks checked (only week 5 here) and gives both scores as
  // numbers.
  const CliOutput json = Check({"--json"});
  ASSERT_EQ(json.code, 0) << json.err;
  EXPECT_EQ(json.lines[0],
            "{\"league\":\"77001\",\"weeks_checked\":[5],\"differences\":[{\"week\":5,"
            "\"franchise\":2,\"name\":\"Beta\",\"ours\":32,\"host\":33.5}]}");
}

TEST_F(HostCheckCommandTest, RefusesAWeekNotFinalOrNotPublished) {
  // Week 6 has no games in the schedule and is refused as not final.
  const CliOutput early = Check({"--week", "6"});
  EXPECT_EQ(early.code, 1);
  EXPECT_EQ(early.err,
            "scrimlet-cli check: the games of week 6 are not all final yet; the host's points "
            "are compared after them\n");
  // Week 4's game is final, but the file holds no host points for week 4.
  const CliOutput unpublished = Check({"--week", "4"});
  EXPECT_EQ(unpublished.code, 1);
  EXPECT_EQ(unpublished.err,
            "scrimlet-cli check: the league file holds no host points for week 4; import the "
            "league again once the host has published them\n");
}

struct FailureCase {
  const char* name;
  const char* file;  // removed, or damaged when `damage` is set
  bool damage;
  const char* message;  // after "scrimlet-cli score: "
  bool with_path;       // the message ends with the file's path
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ScoringFailureTest : public ScoringCommandsTest,
                           public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ScoringFailureTest, OneLineAndExitCode1) {
  const FailureCase& c = GetParam();
  // Only the league file lives in the home folder; the rest are resources.
  const std::string path =
      std::string(c.file) == "77001.vrl" ? home().HomeFile(c.file) : home().ResourceFile(c.file);
  // A damaged file is replaced by text that is not a statistics file; otherwise the file is
  // removed outright.
  if (c.damage) {
    Put(path, "not a statistics file");
  } else {
    std::filesystem::remove(path);
  }
  const CliOutput run = Run(false, {"--league", kLeagueId, "--week", "5"});
  EXPECT_EQ(run.code, 1);
  // One message, with the path appended only for the damaged statistics file, and nothing on the
  // output.
  EXPECT_EQ(run.err,
            std::string("scrimlet-cli score: ") + c.message + (c.with_path ? path : "") + "\n");
  EXPECT_TRUE(run.lines.empty());
}

// A missing player database and a missing schedule give the same kNoDatabases message. The league
// file's message tells how to get the file.
INSTANTIATE_TEST_SUITE_P(
    Files, ScoringFailureTest,
    ::testing::Values(FailureCase{"league file", "77001.vrl", false,
                                  "no league 77001 yet: run `scrimlet-cli import --league 77001`",
                                  false},
                      FailureCase{"player database", "play2005.nfl", false, kNoDatabases, false},
                      FailureCase{"schedule", "sch2005.nfl", false, kNoDatabases, false},
                      FailureCase{"statistics", "stats2025.nfl", false, kNoStatistics, false},
                      FailureCase{"damaged statistics", "stats2025.nfl", true,
                                  "cannot read the statistics file ", true}));

// The line with every run of blanks made one blank.
std::string Squeezed(const std::string& line) {
  // Makes column padding irrelevant: "Buffalo   Bills" becomes "Buffalo Bills". A leading run also
  // shrinks to one blank, and tabs are left as they are.
  std::string out;
  for (char c : line) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

TEST_F(ScoringCommandsTest, NflGamesListsTheWeeksGamesThenTheByes) {
  const CliOutput run = RunCli(fixture_.program, fixture_.platform,
                               {"nfl-games", "--league", kLeagueId, "--week", "5"});
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_GT(run.lines.size(), 8u);
  std::vector<std::string> lines;
  // The first eight lines: a header, then each game as its away line, its home line and a blank
  // line, then the first bye.
  for (size_t i = 0; i < 8; ++i) lines.push_back(Squeezed(run.lines[i]));
  // Both games kick off together: the lower home team first. Every team
  // without a game in week 5 (the schedule holds only weeks 4 and 5) is on
  // its bye.
  EXPECT_EQ(lines, (std::vector<std::string>{"NFL Team Pts Status", "Indianapolis Colts 10 Final",
                                             "Buffalo Bills 24", "", "New England Patriots 0 Final",
                                             "Miami Dolphins 13", "", "New York Jets BYE"}));
  // Seven lines before the byes and 28 teams on their bye: only the four that play in week 5 are
  // left out.
  EXPECT_EQ(run.lines.size(), 7u + 28u);
  // The columns line up.
  EXPECT_EQ(run.lines[1].find("10"), run.lines[2].find("24"));
}

TEST_F(ScoringCommandsTest, NflGamesJsonWithQuartersFromTheScoringPlays) {
  const CliOutput run = RunCli(fixture_.program, fixture_.platform,
                               {"nfl-games", "--week", "5", "--quarters", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const Json json = Json::parse(run.out);
  // No league file in the league list: the games all the same.
  EXPECT_TRUE(json["league"].is_null());
  ASSERT_EQ(json["games"].size(), 2u);
  const Json& first = json["games"][0];
  EXPECT_EQ(first["state"], "final");
  EXPECT_EQ(first["status"], "Final");
  EXPECT_EQ(first["away"]["team"], "IND");
  EXPECT_EQ(first["home"]["points"], 24);
  // Quarters come from the scoring plays alone, not from the final score. BUF's one touchdown at
  // game time 1200, with its extra point, gives 7 in the second quarter, although BUF scored 24.
  EXPECT_EQ(first["home"]["quarters"], Json::parse("[0,7,0,0]"));
  EXPECT_EQ(json["byes"].size(), 28u);
  EXPECT_EQ(json["byes"][0], "NYJ");
}

TEST_F(ScoringCommandsTest, TouchdownsListTheWeeksScoringPlays) {
  const CliOutput run = RunCli(fixture_.program, fixture_.platform,
                               {"touchdowns", "--league", kLeagueId, "--week", "5"});
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(Squeezed(run.lines[0]),
            "Time Team Yds Touchdown or FG TD Player(s) Points After TD XP Player(s)");
  // Names print first name first from "Arrow,Jake"; no one is listed for the extra point.
  EXPECT_EQ(Squeezed(run.lines[1]),
            "2nd Qtr 10:00 BUF 25 Passing TD Jake Arrow to Lee Catch XP Make (none)");

  const CliOutput json_run =
      RunCli(fixture_.program, fixture_.platform, {"touchdowns", "--week", "5", "--json"});
  ASSERT_EQ(json_run.code, 0) << json_run.err;
  const Json json = Json::parse(json_run.out);
  EXPECT_EQ(json["week"], 5);
  ASSERT_EQ(json["plays"].size(), 1u);
  // The JSON adds the raw game time and the player ids, with 0 where the text says "(none)".
  EXPECT_EQ(json["plays"][0], Json::parse(R"json({"game": 1, "time": "2nd Qtr 10:00",
      "game_time": 1200, "team": "BUF", "yards": 25, "type": "Passing TD",
      "players": "Jake Arrow to Lee Catch", "conversion": "XP Make", "conversion_players": "(none)",
      "scorer": 10001, "receiver": 10003, "conversion_player": 0, "conversion_receiver": 0})json"));

  const CliOutput empty_week =
      RunCli(fixture_.program, fixture_.platform, {"touchdowns", "--week", "4", "--json"});
  ASSERT_EQ(empty_week.code, 0) << empty_week.err;
  // A week without scoring plays still exits 0, with an empty list.
  EXPECT_TRUE(Json::parse(empty_week.out)["plays"].empty());
}

TEST_F(ScoringCommandsTest, TopListsThePointsOfThePointsCommandHighestFirst) {
  std::map<std::string, std::string> points;  // player id -> points
  // Keeps the points command's player rows, the ones with five cells, by player id.
  for (const std::string& line : Run(true, {"--league", kLeagueId, "--week", "5"}).lines) {
    const std::vector<std::string> cells = base::Split(line, '\t');
    if (cells.size() == 5) points[cells[0]] = cells[4];
  }
  const CliOutput run = RunCli(fixture_.program, fixture_.platform,
                               {"top", "--league", kLeagueId, "--week", "5", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const Json json = Json::parse(run.out);
  EXPECT_EQ(json["sort"], "pts");
  const Json& players = json["players"];
  // Both team defenses and every week-5 player line; the bye week's
  // receiver has no line.
  ASSERT_EQ(players.size(), 9u);
  // Starts above any score, so the first player passes the highest-first check.
  double previous = 1e9;
  for (const Json& player : players) {
    const std::string id = std::to_string(player["id"].get<int>());
    SCOPED_TRACE(id);
    // top must round each player to the same text the points command printed, at precision 1.
    EXPECT_EQ(league::FormatPoints(player["pts"].get<double>(), 1), points[id]);
    EXPECT_LE(player["pts"].get<double>(), previous);
    previous = player["pts"].get<double>();
  }
  // Hook's 14.5 is the week's best.
  EXPECT_EQ(players[0]["player"], "Dan Hook");
  EXPECT_EQ(players[0]["team"], "NEP");
  EXPECT_EQ(players[0]["rec-yds"], 112);

  const CliOutput text = RunCli(fixture_.program, fixture_.platform,
                                {"top", "--league", kLeagueId, "--week", "5", "--limit", "2"});
  // --limit 2 leaves a header and two players.
  ASSERT_EQ(text.lines.size(), 3u);
  // Cut at 25 characters, inside the game status.
  EXPECT_EQ(Squeezed(text.lines[1]).substr(0, 25), "WR Dan Hook NEP 14.5 Fina");
}

TEST_F(ScoringCommandsTest, TopNarrowsToPositionsAndSortsByAColumn) {
  // --position may repeat and matches in either case.
  const CliOutput run = RunCli(fixture_.program, fixture_.platform,
                               {"top", "--league", kLeagueId, "--week", "5", "--position", "wr",
                                "--position", "QB", "--sort", "rec", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const Json json = Json::parse(run.out);
  // Hook's 7 catches, Catch's 5 and Dash's 3 come first, then Arrow's 13.0 ahead of Echo's 0.0.
  std::vector<int> ids;
  for (const Json& player : json["players"]) ids.push_back(player["id"]);
  // Receptions, most first; the quarterbacks without any by points.
  EXPECT_EQ(ids, (std::vector<int>{10008, 10003, 10004, 10001, 10005}));
}

TEST_F(ScoringCommandsTest, TopRefusesUnknownColumnsAndPositions) {
  const CliOutput column = RunCli(fixture_.program, fixture_.platform,
                                  {"top", "--league", kLeagueId, "--week", "5", "--sort", "yds"});
  // An unknown --sort column is a usage error, exit 2.
  EXPECT_EQ(column.code, 2);
  EXPECT_TRUE(column.err.starts_with("scrimlet-cli top: --sort takes one of pos, player, team, "))
      << column.err;
  const CliOutput position =
      RunCli(fixture_.program, fixture_.platform,
             {"top", "--league", kLeagueId, "--week", "5", "--position", "TE"});
  EXPECT_EQ(position.code, 2);
  // The error lists the positions the league file names.
  EXPECT_TRUE(position.err.starts_with(
      "scrimlet-cli top: the league lists no position TE (it lists QB, RB, WR, Def)\n"))
      << position.err;
}

TEST_F(ScoringCommandsTest, PageCommandsNeedTheStatistics) {
  // Both page commands need the statistics, even without a league.
  std::filesystem::remove(home().ResourceFile("stats2025.nfl"));
  for (const char* command : {"nfl-games", "top"}) {
    const CliOutput run = RunCli(fixture_.program, fixture_.platform, {command, "--week", "5"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, std::string("scrimlet-cli ") + command + ": " + kNoStatistics + "\n");
  }
}

// The rooting guide needs the league list; over a week whose games are
// all final there is no one left to cheer for, and the leagues are
// listed with the weights the settings give them.
TEST_F(ScoringCommandsTest, RootSaysWhenNoOneIsLeftToPlay) {
  // With no league list the guide has nothing to work from and exits 1.
  CliOutput run = RunCli(fixture_.program, fixture_.platform, {"root", "--week", "5"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err,
            "scrimlet-cli root: no league yet; import one with scrimlet-cli import --league ID\n");

  league::LeagueRecord entry;
  entry.league_id = kLeagueId;
  entry.league_name = "Scoring";
  entry.franchise = 1;
  fixture_.program.league_list.leagues = {entry};
  // The list names league 77001, with the owner as franchise 1.
  app::SaveLeagueList(fixture_.program, fixture_.platform);
  // A weight that is not a number, given for a league not in the list, does not stop the command,
  // and 77001's weight of 2.5 is used.
  Put(home().SettingsFile(), "[Main]\nLeagueWeights=77001=2.5 77002=x\n");
  run = RunCli(fixture_.program, fixture_.platform, {"root", "--week", "5"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "No player of the owner's matchups is still to play in week 5.\n");
  run = RunCli(fixture_.program, fixture_.platform, {"root", "--week", "5", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const Json guide = Json::parse(run.out);
  EXPECT_EQ(guide["week"], 5);
  ASSERT_EQ(guide["leagues"].size(), 1u);
  EXPECT_EQ(guide["leagues"][0]["league"], kLeagueId);
  EXPECT_EQ(guide["leagues"][0]["weight"], 2.5);
  // No game is left to play, so the list is empty.
  EXPECT_EQ(guide["games"], Json::array());
}

// A usage error: its first line; the usage line follows.
struct UsageCase {
  std::vector<std::string> args;
  const char* err;
};

class ScoringUsageTest : public ScoringCommandsTest,
                         public ::testing::WithParamInterface<UsageCase> {};

TEST_P(ScoringUsageTest, ExitCode2) {
  // Run(true) makes every case a points command, so the points usage line follows each message.
  const CliOutput run = Run(true, GetParam().args);
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, std::string(GetParam().err) +
                         "usage: scrimlet-cli points --league ID --week N [--detail]\n");
}

// Missing, out-of-range and malformed values and an unknown flag are all usage errors.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ScoringUsageTest,
    ::testing::Values(
        UsageCase{{"--week", "5"}, "scrimlet-cli points: --league is required\n"},
        UsageCase{{"--league", kLeagueId}, "scrimlet-cli points: --week is required\n"},
        UsageCase{{"--league", kLeagueId, "--week", "23"},
                  "scrimlet-cli points: --week takes a week from 1 to 22\n"},
        UsageCase{{"--league", "../x", "--week", "5"},
                  "scrimlet-cli points: --league takes 1 to 10 letters or digits\n"},
        UsageCase{{"--league", kLeagueId, "--week"}, "scrimlet-cli points: --week needs a value\n"},
        UsageCase{{"--league", kLeagueId, "--week", "5", "--all"},
                  "scrimlet-cli points: unknown option --all\n"}));

}  // namespace
}  // namespace scrimlet::cli
