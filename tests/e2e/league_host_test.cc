// The league host's download service of the demo server, as the import
// uses it: lookup, every download type, refusals, and the demo leagues as
// the league loader reads them.

#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <set>

#include "base/files.h"
#include "base/text.h"
#include "e2e/demo_server_fixture.h"
#include "league/league_file.h"
#include "nfldata/nfl_data.h"
#include "support/fakes.h"

namespace scrimlet::e2e {
namespace {

// The key prefixes an import keeps; a reply line outside them is lost.
const std::vector<std::string> kSettingsPrefixes = {
    "LEAGUE_NAME", "FRANCHISES", "CONF",     "DIV",       "H2H",    "WEEK", "PRECISION",
    "MIN_",        "HOME_FIELD", "EXCLUDE_", "SUBTRACT_", "ADD_",   "BYE_", "TIE",
    "COUNT_",      "USE_BEST",   "PLAYER",   "FINAL",     "PRELIM", "PREV", "HIDE",
    "TIMES",       "START",      "ROSTER",   "BACKUP",    "Coach",  "QB",   "RB",
    "WR",          "TE",         "KR",       "PK",        "PN",     "Def",  "Off",
    "ST ",         "TM",         "DT",       "DE",        "LB",     "CB",   "S "};
const std::vector<std::string> kFranchisePrefixes = {
    "FRANCHISE",  "ROSTER", "STARTERS", "NONSTARTERS", "TIEBREAKER", "BACKUP",    "INJURED_RESERVE",
    "TAXI_SQUAD", "WEEK",   "RESULTS",  "OFFENSIVE",   "DEFENSIVE",  "POTENTIAL", "ADJUST"};

bool Kept(const std::string& line, const std::vector<std::string>& prefixes) {
  for (const std::string& prefix : prefixes) {
    if (base::StartsWith(line, prefix)) return true;
  }
  return false;
}

std::vector<std::string> Lines(const platform::HttpResponse& response) {
  return base::SplitLines(response.body);
}

class LeagueHostTest : public DemoServerTest {
 protected:
  // Imports a league as the program does and loads the file it would save.
  league::League Import(const std::string& id, int selected_week = 1) {
    league::LeagueFileSections sections;
    const std::string base = LeagueHostBase(id);
    sections.server_label = base.substr(7, base.size() - 7 - 5);
    for (const std::string& line : Lines(Download(id, "LINFO"))) {
      if (Kept(line, kSettingsPrefixes)) sections.settings.push_back(line);
    }
    sections.has_rules = true;
    sections.rules = Lines(Download(id, "RULES"));
    sections.score_adjustments = Lines(Download(id, "PLAYER_ADJUSTMENTS"));
    sections.players = Lines(Download(id, "PLAYERS"));
    int franchises = 0;
    for (const std::string& line : sections.settings) {
      if (base::StartsWith(line, "FRANCHISES ")) franchises = *base::ParseInt(line.substr(11));
    }
    for (int n = 1; n <= franchises; ++n) {
      league::FranchiseSection section{n, {}};
      for (const std::string& line : Lines(Download(id, "FRANCHISE" + base::ZeroPad(n, 4)))) {
        if (Kept(line, kFranchisePrefixes)) section.lines.push_back(line);
      }
      sections.franchises.push_back(std::move(section));
    }
    league::LeagueLoadOptions options;
    options.selected_week = selected_week;
    return league::LoadLeagueText(league::FormatLeagueFile(sections), id, options);
  }

  // The player database as the program loads it from the work folder.
  static const nfldata::NflData& Database() {
    static const nfldata::NflData* data = [] {
      auto* d = new nfldata::NflData;
      nfldata::LoadNflDatabases(base::JoinPath(ServerWorkFolder(), "nfl"), *d);
      nfldata::LoadSchedule(base::JoinPath(ServerWorkFolder(), "nfl"), *d);
      return d;
    }();
    return *data;
  }
};

TEST_F(LeagueHostTest, TheLookupNamesTheServerItselfAsAWholeHostName) {
  const std::string base =
      base::BuildLeagueHostUrl(config_, config_.default_server_label, 2025, false, false);
  const std::vector<std::string> lines =
      Lines(Post(base + "/download", base::LeagueLookupQuery("10002", "")));
  const std::string port = std::to_string(Server().port());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "SUBDOMAIN=127.0.0.1:" + port), lines.end());
  EXPECT_EQ(LeagueHostBase("10002"), Server().BaseUrl() + "/2025");
}

// The lookup names the host the request was sent to, when the program
// can use it as a whole host name; otherwise this server's address.
TEST_F(LeagueHostTest, TheLookupTrustsOnlyADottedHostHeader) {
  const std::string here = "127.0.0.1:" + std::to_string(Server().port());
  const std::pair<std::string, std::string> cases[] = {
      {"scores.example.com:8080", "scores.example.com:8080"},
      {"localhost:8642", here},
      {"bad host.example.com", here},
      {"example.com:99999", here},
  };
  for (const auto& [host, subdomain] : cases) {
    httplib::Client client("127.0.0.1", Server().port());
    const httplib::Headers headers = {{"Host", host}};
    auto reply = client.Post("/2025/download", headers, base::LeagueLookupQuery("10001", ""),
                             "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply) << host;
    const std::vector<std::string> lines = base::SplitLines(reply->body);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SUBDOMAIN=" + subdomain), lines.end()) << host;
  }
}

TEST_F(LeagueHostTest, NoLineOfAnyReplyIsLostToTheImportFilter) {
  for (const char* id : {"10001", "10002", "10003"}) {
    SCOPED_TRACE(id);
    for (const std::string& line : Lines(Download(id, "LINFO"))) {
      EXPECT_TRUE(Kept(line, kSettingsPrefixes)) << line;
    }
    for (int n = 1; n <= 14; ++n) {
      const std::vector<std::string> lines = Lines(Download(id, "FRANCHISE" + base::ZeroPad(n, 4)));
      if (!lines.empty() && base::StartsWith(lines[0], "Invalid")) break;
      for (const std::string& line : lines) EXPECT_TRUE(Kept(line, kFranchisePrefixes)) << line;
    }
  }
}

struct LeagueCase {
  const char* id;
  int franchises;  // the league average included
  bool total_points;
  bool league_average;
  int week1_matchups;
  int backups;
  bool best_lineup;
  int nonstarter_percent;
  bool min_franchise_score;
  double home_field;
  bool subtract_defense;
  bool defensive_groups;  // DT+DE and CB+S limited
};

class LeagueLoadTest : public LeagueHostTest, public ::testing::WithParamInterface<LeagueCase> {};

TEST_P(LeagueLoadTest, TheImportedFileLoadsIntoTheLeagueMeant) {
  const LeagueCase& c = GetParam();
  const league::League league = Import(c.id);
  const league::NewFantasyLeague& s = league.settings;
  EXPECT_TRUE(s.league_loaded);
  EXPECT_EQ(s.franchise_count, c.franchises);
  EXPECT_EQ(s.no_head_to_head, c.total_points);
  EXPECT_EQ(s.uses_league_average, c.league_average);
  if (c.league_average) {
    EXPECT_TRUE(league.teams[static_cast<size_t>(c.franchises)].league_average);
  }
  int week1 = 0;
  for (const league::FantasyGame& game : league.games) week1 += game.week == 1 ? 1 : 0;
  EXPECT_EQ(week1, c.week1_matchups);
  EXPECT_EQ(s.backup_players, c.backups);
  EXPECT_EQ(s.use_best_lineup, c.best_lineup);
  EXPECT_EQ(s.add_nonstarter_points, c.nonstarter_percent);
  EXPECT_EQ(s.minimum_franchise_score_given, c.min_franchise_score);
  EXPECT_EQ(s.home_field_advantage, c.home_field);
  EXPECT_EQ(s.subtract_defense, c.subtract_defense);
  EXPECT_EQ(s.weeks_per_season, 17);
  EXPECT_EQ(s.lineup_rules[nfldata::kDefensiveLineman].limited, c.defensive_groups);
  EXPECT_EQ(s.lineup_rules[nfldata::kDefensiveBack].limited, c.defensive_groups);
  EXPECT_EQ(s.lineup_rules[nfldata::kTeamDefense].limited, !c.defensive_groups);
  EXPECT_EQ(league.server_label, "127.0.0.1:" + std::to_string(Server().port()));

  // Rules, adjustments (three players, one or two franchises) and the
  // league's own players all arrived.
  ASSERT_FALSE(league.rules_text.empty());
  EXPECT_EQ(league.rules_text.front(), "QB");
  int player_adjustments = 0;
  int franchise_adjustments = 0;
  for (const league::ScoreAdjustment& a : league.adjustments) {
    (a.target > 0 ? player_adjustments : franchise_adjustments) += 1;
  }
  EXPECT_EQ(player_adjustments, 3);
  EXPECT_EQ(franchise_adjustments, 2);
  ASSERT_EQ(league.league_players.size(), 4u);
  EXPECT_EQ(league.league_players[0].player_id, 801);
  EXPECT_EQ(league.league_players[0].position, nfldata::kRunningBack);
  EXPECT_EQ(league.league_players[2].position, nfldata::kRunningBack);
  EXPECT_EQ(Database().players[league.league_players[2].player_id].database_position,
            nfldata::kFullback);
  EXPECT_EQ(league.league_players[3].position, nfldata::kKicker);
  EXPECT_EQ(Database().players[league.league_players[3].player_id].database_position,
            nfldata::kPunter);
}

INSTANTIATE_TEST_SUITE_P(
    DemoLeagues, LeagueLoadTest,
    ::testing::Values(LeagueCase{"10001", 12, false, false, 6, 0, false, 0, false, 0, false, false},
                      LeagueCase{"10002", 10, true, false, 0, 0, true, 25, true, 0, false, false},
                      LeagueCase{"10003", 15, false, true, 21, 2, false, 0, false, 2.5, true,
                                 true}),
    [](const ::testing::TestParamInfo<LeagueCase>& row) {
      return std::string("League") + row.param.id;
    });

// Every franchise's roster holds real players of the database, no player
// is on two rosters, the roster limits hold, and every week's lineup
// starts as many players of each position as the league allows.
TEST_F(LeagueHostTest, RostersAndLineupsKeepTheLeaguesLimits) {
  const nfldata::PlayerTable& players = Database().players;
  for (const char* id : {"10001", "10002", "10003"}) {
    SCOPED_TRACE(id);
    const league::League league = Import(id);
    const league::NewFantasyLeague& s = league.settings;
    std::set<int> rostered;
    int starters_total = 0;
    int starters_playing = 0;
    for (int n = 1; n <= s.franchise_count; ++n) {
      if (league.teams[static_cast<size_t>(n)].league_average) continue;
      SCOPED_TRACE(n);
      std::map<int, int> by_position;
      int roster_size = 0;
      for (const league::PlayerStarter& entry : league.starters) {
        if (entry.week != 1 || entry.franchise != n) continue;
        const nfldata::ProPlayer& p = players[entry.player_id];
        ASSERT_EQ(p.id, entry.player_id) << "not in the database";
        EXPECT_TRUE(rostered.insert(entry.player_id).second) << entry.player_id << " twice";
        ++by_position[p.database_position];
        ++roster_size;
      }
      EXPECT_EQ(roster_size, league.settings.roster_size);
      for (const auto& [position, count] : by_position) {
        const int limit = s.lineup_rules[static_cast<size_t>(position)].roster_limit;
        if (limit != 0) {
          EXPECT_LE(count, limit) << position;
        }
      }

      for (int week = 1; week <= s.weeks_per_season; ++week) {
        std::map<int, int> started;
        int count = 0;
        for (const league::PlayerStarter& entry : league.starters) {
          if (entry.week != week || entry.franchise != n ||
              entry.lineup_status != league::kStarter) {
            continue;
          }
          const int position = players[entry.player_id].database_position;
          ++started[league::LineupPositionOf(s, position)];
          ++count;
          int team = Server().world().TeamOf(entry.player_id, week);
          if (position == nfldata::kHeadCoach) team = entry.player_id;
          if (position == nfldata::kTeamDefense) {
            team = entry.player_id - nfldata::PositionOf(nfldata::kTeamDefense).team_base;
          }
          starters_playing += Server().world().Plays(team, week) ? 1 : 0;
        }
        starters_total += count;
        EXPECT_GE(count, s.starters_minimum) << "week " << week;
        EXPECT_LE(count, s.starters_maximum) << "week " << week;
        for (int position = 1; position < nfldata::kPositionCount; ++position) {
          const league::PositionLineupRule& rule = s.lineup_rules[static_cast<size_t>(position)];
          if (!rule.limited || rule.lineup_group != 0) continue;
          EXPECT_GE(started[position], rule.minimum_starters) << "week " << week << " " << position;
          EXPECT_LE(started[position], rule.maximum_starters) << "week " << week << " " << position;
        }
      }
    }
    // Owners start players whose teams play; byes and injuries rarely
    // leave a lineup short.
    EXPECT_GT(starters_playing, starters_total * 95 / 100);
  }
}

TEST_F(LeagueHostTest, BackupsTaxiSquadAndByesArriveAsLineupMarks) {
  const league::League idp = Import("10003", 5);
  int backups = 0;
  int taxi = 0;
  for (const league::PlayerStarter& entry : idp.starters) {
    if (entry.week != 5) continue;
    backups += entry.lineup_status >= league::kFirstBackup ? 1 : 0;
    taxi += entry.taxi_squad ? 1 : 0;
  }
  EXPECT_EQ(backups, 14 * 2);
  EXPECT_EQ(taxi, 14 * 2);

  const league::League h2h = Import("10001");
  int byes = 0;
  int tiebreakers = 0;
  for (const league::FantasyGame& game : h2h.games) {
    byes += game.week == 15 && game.home_franchise == 0 ? 1 : 0;
  }
  for (const league::PlayerStarter& entry : h2h.starters) tiebreakers += entry.tiebreaker ? 1 : 0;
  EXPECT_EQ(byes, 2);
  EXPECT_EQ(tiebreakers, 12 * 17);
}

TEST_F(LeagueHostTest, MatchupsOfAWeekAreItsScheduleLines) {
  const std::vector<std::string> h2h = Lines(Download("10001", "MATCHUPS", 12));
  ASSERT_EQ(h2h.size(), 1u);
  EXPECT_TRUE(base::StartsWith(h2h[0], "H2H12 "));
  const std::vector<std::string> settings = Lines(Download("10001", "LINFO"));
  EXPECT_NE(std::find(settings.begin(), settings.end(), h2h[0]), settings.end());

  const std::vector<std::string> average = Lines(Download("10003", "MATCHUPS", 12));
  ASSERT_EQ(average.size(), 1u);
  EXPECT_TRUE(base::Contains(average[0], ",AVG"));

  platform::HttpResponse total = Download("10002", "MATCHUPS", 12);
  EXPECT_EQ(total.status_code, 200);
  EXPECT_EQ(total.body, "");
}

TEST_F(LeagueHostTest, TheAlternateProtocolGetsTheSameLines) {
  const std::string base = LeagueHostBase("10003");
  for (const char* type : {"LINFO", "RULES", "PLAYERS", "FRANCHISE0014"}) {
    const std::string query = base::LeagueDownloadQuery("10003", type, 0);
    platform::HttpResponse get = Get(base + "/download?" + query);
    EXPECT_EQ(get.status_code, 200);
    EXPECT_EQ(get.body, Post(base + "/download", query).body) << type;
  }
}

struct RefusalCase {
  const char* name;
  const char* body;
  const char* first_line;
};

class RefusalTest : public DemoServerTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, AnswersWithTheRefusalLine) {
  platform::HttpResponse reply = Post(Url("/2025/download"), GetParam().body);
  EXPECT_EQ(reply.status_code, 200);
  EXPECT_EQ(base::SplitLines(reply.body), std::vector<std::string>{GetParam().first_line});
}

INSTANTIATE_TEST_SUITE_P(
    Download, RefusalTest,
    ::testing::Values(
        RefusalCase{"NoLeague", "DOWNLOAD_TYPE=LINFO&VERSION=400", "Missing league ID"},
        RefusalCase{"EmptyLeague", "LEAGUE_ID=&DOWNLOAD_TYPE=LINFO", "Missing league ID"},
        RefusalCase{"UnknownLeague", "LEAGUE_ID=99999&DOWNLOAD_TYPE=LINFO", "Invalid league ID"},
        RefusalCase{"PathInLeague", "LEAGUE_ID=..%2F10001&DOWNLOAD_TYPE=LINFO",
                    "Invalid league ID"},
        RefusalCase{"NoType", "LEAGUE_ID=10001&VERSION=400", "Missing download type"},
        RefusalCase{"UnknownType", "LEAGUE_ID=10001&DOWNLOAD_TYPE=STANDINGS",
                    "Invalid download type"},
        RefusalCase{"FranchiseBeyondTheLeague", "LEAGUE_ID=10001&DOWNLOAD_TYPE=FRANCHISE0013",
                    "Invalid franchise"},
        RefusalCase{"FranchiseNotFourDigits", "LEAGUE_ID=10001&DOWNLOAD_TYPE=FRANCHISE12",
                    "Invalid franchise"},
        RefusalCase{"FranchiseZero", "LEAGUE_ID=10002&DOWNLOAD_TYPE=FRANCHISE0000",
                    "Invalid franchise"},
        RefusalCase{"MatchupsWithoutWeek", "LEAGUE_ID=10001&DOWNLOAD_TYPE=MATCHUPS",
                    "Missing week"},
        RefusalCase{"MatchupsOfWeek23", "LEAGUE_ID=10001&DOWNLOAD_TYPE=MATCHUPS&WEEK=23",
                    "Invalid week"}),
    [](const ::testing::TestParamInfo<RefusalCase>& row) { return row.param.name; });

}  // namespace
}  // namespace scrimlet::e2e
