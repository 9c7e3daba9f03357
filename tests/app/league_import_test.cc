/*
 * These tests drive league import against a fake league host that answers each download query with
 * a canned reply, and then check the written league file, the league list, the screen state and
 * the prompts. ImportTest serves a two-franchise league whose lookup names srv:1; single tests
 * swap one reply, make one fail, or hold transfers to look at the state while the import waits.
 * Two parameterised suites feed replies that are no league, or are bad at some position, and
 * require that the file and list already kept stay as they were.
 */
#include <gtest/gtest.h>

#include "app/subsystems.h"
#include "base/date_time.h"
#include "base/files.h"
#include "base/text.h"
#include "support/case_name.h"
#include "support/fake_league_host.h"
#include "support/fakes.h"
#include "support/program_fixture.h"

namespace scrimlet::app {
namespace {

using testing_support::ProgramFixture;

// Every download request in these tests is expected to go to this address on srv:1, the server
// that both the configuration and the lookup reply name.
const char kBase[] = "http://srv:1/2025/download";

std::string Query(const std::string& type, int week = 0) {
  return base::LeagueDownloadQuery("10001", type, week);
}

using testing_support::FakeLeagueHost;

class ImportTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order (f, host, platform), so f and host exist before
  // Platform() takes references to them.
  ImportTest() : f(base::ServerConfig::ForServer("srv:1")), platform(Platform()) {
    f.program.options.league_id = "10001";
    // The lookup names the configured server, so the downloads that follow stay on kBase.
    host.replies[base::LeagueLookupQuery("10001", "")] = "SUBDOMAIN=srv:1\r\n";
    host.replies[Query("LINFO")] =
        "LEAGUE_NAME Test League\r\nFRANCHISES 2\r\nH2H YES\r\nQB 1\r\nH2H12 1,2\r\n"
        "SERVER ignored\r\nSTADIUM dropped\r\n";
    host.replies[Query("RULES")] = "QB\r\nPY 0-999 1/25\r\n";
    host.replies[Query("PLAYER_ADJUSTMENTS")] = "";
    host.replies[Query("PLAYERS")] = "900 Smith, Jim|DAL|QB\r\n";
    // The PASSWORD line is not in the file written from this reply.
    host.replies[Query("FRANCHISE0001")] =
        "FRANCHISE_NAME Alpha\r\nROSTER 1001,1002\r\nPASSWORD secret\r\n";
    host.replies[Query("FRANCHISE0002")] = "FRANCHISE_NAME Beta\r\nROSTER 1003\r\n";
  }

  // No transfers object is given, so the tests that set none expect ImportLeague to have finished
  // when it returns.
  platform::Platform Platform() {
    return platform::Platform{host,    f.chat_http, f.sound, f.prompts, f.status,
                              f.clock, f.random,    f.zip,   f.busy};
  }

  // The read status is not checked; callers only compare the text returned.
  std::string LeagueFile() {
    std::string text;
    base::ReadFile(f.program.folders.HomeFile("10001.vrl"), text);
    return text;
  }

  ProgramFixture f;
  FakeLeagueHost host;
  platform::Platform platform;
};

// Beside the window: nothing of the program changes until the downloads
// have come, a second press starts nothing, and the end comes once.
TEST_F(ImportTest, BesideTheWindowItChangesNothingUntilTheDownloadsEnd) {
  // ManualTransfers holds each download until CompleteNext, so the test can see the program while
  // the import waits.
  platform::ManualTransfers transfers(host);
  platform.transfers = &transfers;
  int ended = 0;
  bool result = false;
  // With transfers the call returns false at once, and the outcome comes later through the
  // callback.
  EXPECT_FALSE(ImportLeague(f.program, platform, true, [&](bool imported) {
    ++ended;
    result = imported;
  }));
  // A second start while one import waits is refused.
  EXPECT_FALSE(ImportLeague(f.program, platform));  // one at a time
  EXPECT_EQ(transfers.Pending(), 1u);
  // The held transfer has not reached the fake host, so no request is logged yet.
  EXPECT_TRUE(host.requests.empty());
  EXPECT_EQ(f.program.screen.import.status, "Contacting Server...");
  EXPECT_FALSE(f.program.options.run_timer);

  // One completion here is enough for the import to end: the callback has run once, with true.
  transfers.CompleteNext();
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(result);
  EXPECT_FALSE(f.program.import_running);
  EXPECT_TRUE(f.program.session.league.settings.league_loaded);
  EXPECT_FALSE(LeagueFile().empty());
  EXPECT_TRUE(f.program.options.run_timer);
}

TEST_F(ImportTest, WritesLoadsAndListsTheLeague) {
  ASSERT_TRUE(ImportLeague(f.program, platform));
  // Sections come in the order LINFO, RULES, PLAYERS, then each franchise, each one headed by its
  // name in brackets and ended by a blank line.
  EXPECT_EQ(LeagueFile(),
            "[LINFO]\r\nSERVER srv:1\r\nLEAGUE_NAME Test League\r\nFRANCHISES 2\r\nH2H YES\r\n"
            "QB 1\r\nH2H12 1,2\r\n\r\n[RULES]\r\nQB\r\nPY 0-999 1/25\r\n\r\n[PLAYERS]\r\n"
            "900 Smith, Jim|DAL|QB\r\n\r\n[FRANCHISE0001]\r\nFRANCHISE_NAME Alpha\r\n"
            "ROSTER 1001,1002\r\n\r\n[FRANCHISE0002]\r\nFRANCHISE_NAME Beta\r\nROSTER 1003\r\n");
  EXPECT_EQ(f.program.session.league.settings.league_name, "Test League");
  ASSERT_EQ(f.program.league_list.leagues.size(), 1u);
  EXPECT_EQ(f.program.league_list.leagues[0].franchise, 0);
  // The league is the selector's second item, and the selector is moved onto it.
  EXPECT_EQ(f.program.screen.league_selector.items[1], "10001- Test League");
  EXPECT_EQ(f.program.screen.league_selector.index, 1);
  EXPECT_TRUE(f.program.options.run_timer);
  EXPECT_EQ(f.program.screen.active_page, kFantasyGamesPage);
  EXPECT_EQ(f.program.screen.import.status, "Complete.");
  EXPECT_FALSE(f.program.screen.import.please_wait_visible);
  EXPECT_TRUE(f.prompts.errors.empty());
  // The lookup, then LINFO, RULES, adjustments, players and two franchises.
  ASSERT_EQ(host.requests.size(), 7u);
  // The lookup is a POST to the same download address, with DOWNLOAD_TYPE=LEAGUE_INFO and an empty
  // password.
  EXPECT_EQ(host.requests[0], std::string("POST ") + kBase + " " +
                                  "LEAGUE_ID=10001&LEAGUE_PASSWORD=&DOWNLOAD_TYPE=LEAGUE_INFO&"
                                  "VERSION=400");
  // One sleep of 1000 ms is taken during the import.
  EXPECT_EQ(f.clock.sleeps, std::vector<int>{1000});
  EXPECT_FALSE(f.busy.busy());

  // The list file holds the league.
  std::string list;
  ASSERT_TRUE(base::ReadFile(f.program.folders.HomeFile("leagues2025.vrl"), list).ok());
  EXPECT_NE(list.find("LEAGUE_ID=10001\r\nLEAGUE_NAME=Test League\r\nFRANCHISE_ID=0000\r\n"),
            std::string::npos);
}

// The second import skips the lookup, updates the listed entry in place with the new name and
// keeps the franchise chosen in the list.
TEST_F(ImportTest, SecondImportSkipsLookupAndKeepsFranchise) {
  ASSERT_TRUE(ImportLeague(f.program, platform));
  f.program.league_list.leagues[0].franchise = 2;
  host.replies[Query("LINFO")] = "LEAGUE_NAME Renamed\r\nFRANCHISES 2\r\n";
  host.requests.clear();
  ASSERT_TRUE(ImportLeague(f.program, platform));
  EXPECT_EQ(host.requests[0].find("LEAGUE_INFO"), std::string::npos);
  ASSERT_EQ(f.program.league_list.leagues.size(), 1u);
  EXPECT_EQ(f.program.league_list.leagues[0].league_name, "Renamed");
  EXPECT_EQ(f.program.league_list.leagues[0].franchise, 2);
}

// A reply of "Invalid League ID" is a refusal; its text is shown as the error, and neither the
// file nor the list is made.
TEST_F(ImportTest, RefusedLeagueWritesNothing) {
  host.replies[Query("LINFO")] = "Invalid League ID\r\n";
  EXPECT_FALSE(ImportLeague(f.program, platform));
  EXPECT_EQ(f.prompts.errors, std::vector<std::string>{"Invalid League ID"});
  EXPECT_FALSE(base::FileExists(f.program.folders.HomeFile("10001.vrl")));
  EXPECT_TRUE(f.program.league_list.leagues.empty());
  EXPECT_FALSE(f.program.options.run_timer);
  EXPECT_FALSE(f.program.screen.import.please_wait_visible);
}

// Only the last download, FRANCHISE0002, fails, after all the others came in; still, the file and
// the list keep the first import's content and name.
TEST_F(ImportTest, TransportErrorKeepsTheOldFileAndList) {
  ASSERT_TRUE(ImportLeague(f.program, platform));
  const std::string before = LeagueFile();
  host.replies[Query("LINFO")] = "LEAGUE_NAME Changed\r\nFRANCHISES 2\r\n";
  host.failing = Query("FRANCHISE0002");
  EXPECT_FALSE(ImportLeague(f.program, platform));
  EXPECT_EQ(f.prompts.errors, std::vector<std::string>{"Failed: Connection reset by peer"});
  EXPECT_EQ(LeagueFile(), before);
  EXPECT_EQ(f.program.league_list.leagues[0].league_name, "Test League");
  EXPECT_FALSE(f.program.options.run_timer);
  // The page says the import failed; its bar is empty again.
  EXPECT_EQ(f.program.screen.import.status, "Could not import league 10001.");
  EXPECT_EQ(f.program.screen.import.position, 0);
}

// A league imported in the window has no franchise chosen yet: the owner
// is asked to choose his, once.
TEST_F(ImportTest, ANewLeagueAsksForTheOwnersFranchise) {
  // The first import from the window adds one information prompt about choosing a franchise.
  ASSERT_TRUE(ImportLeague(f.program, platform));
  ASSERT_EQ(f.prompts.infos.size(), 1u);
  EXPECT_EQ(f.prompts.infos[0],
            "Please choose your franchise in the box at the top of the window: your fantasy "
            "score, \"Only Announce TDs for My Franchise\" and the league chat need it.");
  // A league already listed is not asked about again, nor one whose
  // franchise the caller chooses.
  ASSERT_TRUE(ImportLeague(f.program, platform));
  EXPECT_EQ(f.prompts.infos.size(), 1u);
  f.program.league_list.leagues.clear();
  // With false as the third argument the caller picks the franchise, so even an unlisted league
  // brings no prompt.
  ASSERT_TRUE(ImportLeague(f.program, platform, false));
  EXPECT_EQ(f.prompts.infos.size(), 1u);
}

// A refused section is left out, but the import still succeeds and shows the refusal text as an
// error.
TEST_F(ImportTest, RefusedSectionIsLeftOut) {
  host.replies[Query("PLAYERS")] = "Missing players\r\n";
  ASSERT_TRUE(ImportLeague(f.program, platform));
  EXPECT_EQ(LeagueFile().find("[PLAYERS]"), std::string::npos);
  EXPECT_EQ(f.prompts.errors, std::vector<std::string>{"Missing players"});
}

// With week 12 selected, the matchups reply's H2H12 line takes the place of the one LINFO gave.
TEST_F(ImportTest, WeekTwelveMergesMatchups) {
  f.program.selected_week = 12;
  host.replies[Query("MATCHUPS", 12)] = "H2H12 2,1\r\n";
  ASSERT_TRUE(ImportLeague(f.program, platform));
  const std::string file = LeagueFile();
  EXPECT_NE(file.find("H2H12 2,1\r\n"), std::string::npos);
  EXPECT_EQ(file.find("H2H12 1,2"), std::string::npos);
}

TEST_F(ImportTest, BadLeagueIdIsRefusedBeforeAnyRequest) {
  // An empty id, one with a query separator, a path and an eleven-digit id are each refused with
  // their own error, before any request.
  for (const char* id : {"", "1&X=2", "../../etc", "12345678901"}) {
    f.program.options.league_id = id;
    EXPECT_FALSE(ImportLeague(f.program, platform));
  }
  EXPECT_TRUE(host.requests.empty());
  EXPECT_EQ(f.prompts.errors.size(), 4u);
}

// The alternate protocol sends the query in the URL of a GET, and the reply file vrl.txt in the
// resource folder is gone once the import ends.
TEST_F(ImportTest, AlternateProtocolGetsAndDeletesTheReplyFile) {
  f.program.options.use_alternate_protocol = true;
  ASSERT_TRUE(ImportLeague(f.program, platform));
  EXPECT_EQ(host.requests[1], std::string("GET ") + kBase + "?" + Query("LINFO"));
  EXPECT_FALSE(base::FileExists(f.program.folders.ResourceFile("vrl.txt")));
  EXPECT_NE(LeagueFile().find("[FRANCHISE0002]"), std::string::npos);
}

// A lookup label that is no host name is not used: requests stay on kBase and the file keeps
// SERVER srv:1.
TEST_F(ImportTest, LookupLabelThatIsNoHostNameIsIgnored) {
  host.replies[base::LeagueLookupQuery("10001", "")] = "SUBDOMAIN=evil.example/steal?x=\r\n";
  ASSERT_TRUE(ImportLeague(f.program, platform));
  EXPECT_EQ(host.requests[1].rfind(std::string("POST ") + kBase, 0), 0u);
  EXPECT_NE(LeagueFile().find("SERVER srv:1\r\n"), std::string::npos);
}

// Changing the franchise selector sets the session's franchise and the list entry, and asks for
// the leagues page to be rebuilt.
TEST_F(ImportTest, FranchiseChoiceIsKeptInTheList) {
  ASSERT_TRUE(ImportLeague(f.program, platform));
  f.program.screen.franchise_selector.index = 2;
  FranchiseSelectorChanged(f.program, platform);
  EXPECT_EQ(f.program.session.league.settings.my_franchise, 2);
  EXPECT_EQ(f.program.league_list.leagues[0].franchise, 2);
  EXPECT_TRUE(f.program.screen.my_leagues_rebuild);
  // Loading the league again selects the listed franchise.
  LoadLeague(f.program, platform, "10001", true, false);
  EXPECT_EQ(f.program.screen.franchise_selector.index, 2);
  EXPECT_EQ(f.program.screen.franchise_selector.items[2], "Beta");
}

// With selector index 2 the second listed league, 10002, is on screen; re-importing 10001 leaves
// 10001 at 0 and 10002 at 2, so the shown league's franchise is not copied onto the imported one.
TEST_F(ImportTest, ReimportFromGetLeagueKeepsTheShownLeaguesFranchise) {
  // League 10002 on screen with franchise 2; 10001 re-imported meanwhile.
  ASSERT_TRUE(ImportLeague(f.program, platform));
  f.program.league_list.leagues.push_back(
      {"10002", "Other League", 2, "09/01/2025 01:00pm", 1756731600});
  f.program.screen.league_selector.index = 2;
  ASSERT_TRUE(ImportLeague(f.program, platform));
  EXPECT_EQ(f.program.league_list.leagues[0].franchise, 0);
  EXPECT_EQ(f.program.league_list.leagues[1].franchise, 2);
}

TEST_F(ImportTest, DailyReimportOnChoosingAnOldLeague) {
  ASSERT_TRUE(ImportLeague(f.program, platform));
  league::LeagueRecord& entry = f.program.league_list.leagues[0];
  // 2 * 86400 seconds puts the listed import two days before the clock.
  entry.league_timestamp = base::ToUnixSeconds(f.clock.Now()) - 2 * 86400;
  f.program.options.auto_check_updates = true;
  f.program.screen.league_selector.index = 1;
  f.clock.Set(base::EncodeDateTime(2025, 9, 14, 13, 5));
  host.requests.clear();

  // Held Shift suppresses the re-import, so selecting the league sends nothing.
  f.prompts.shift_down = true;  // Shift held: no re-import
  LeagueSelectorChanged(f.program, platform);
  EXPECT_TRUE(host.requests.empty());

  f.prompts.shift_down = false;
  LeagueSelectorChanged(f.program, platform);
  EXPECT_FALSE(host.requests.empty());
  // The hint shows the moved clock, 13:05 on 09/14/2025, in 12-hour form.
  EXPECT_EQ(f.program.screen.update_starters_hint, "(Last Updated 09/14/2025 01:05 PM)");
}

// A 200 reply that is no league must not replace the league that is kept.
struct NotALeagueCase {
  // name labels the case in test output through PrintTo and CaseName.
  const char* name;
  // linfo is the body served for LINFO on the second import.
  const char* linfo;
  // error is the one prompt expected.
  const char* error;
};

// gtest prints a case by its name alone.
void PrintTo(const NotALeagueCase& c, std::ostream* os) { *os << c.name; }

class NotALeagueTest : public ImportTest, public testing::WithParamInterface<NotALeagueCase> {};

// A good import comes first, so that there is a file and a list that the bad reply must leave as
// they are.
TEST_P(NotALeagueTest, StopsWithAClearErrorAndChangesNothing) {
  ASSERT_TRUE(ImportLeague(f.program, platform));
  const std::string file = LeagueFile();
  std::string list;
  base::ReadFile(f.program.folders.HomeFile("leagues2025.vrl"), list);
  f.prompts.errors.clear();
  host.requests.clear();
  host.replies[Query("LINFO")] = GetParam().linfo;

  EXPECT_FALSE(ImportLeague(f.program, platform));
  EXPECT_EQ(f.prompts.errors, std::vector<std::string>{GetParam().error});
  EXPECT_EQ(LeagueFile(), file);
  std::string list_after;
  base::ReadFile(f.program.folders.HomeFile("leagues2025.vrl"), list_after);
  EXPECT_EQ(list_after, list);
  EXPECT_EQ(f.program.league_list.leagues[0].league_name, "Test League");
  // Nothing is asked after the settings.
  EXPECT_EQ(host.requests.size(), 1u);
}

// A reply without LEAGUE_NAME names no league; one whose FRANCHISES value is missing or outside 1
// to 100 is refused with that count; WEEKS_PER_SEASON is range-checked as well.
INSTANTIATE_TEST_SUITE_P(
    Replies, NotALeagueTest,
    testing::Values(
        NotALeagueCase{"maintenance page",
                       "<html><body><h1>Down for maintenance</h1></body></html>\r\n",
                       "The league host's reply is not a league (it names no league). Nothing "
                       "was changed."},
        NotALeagueCase{"empty body", "",
                       "The league host's reply is not a league (it names no league). Nothing "
                       "was changed."},
        NotALeagueCase{"random text", "qwe rty\r\nasd fgh\r\n",
                       "The league host's reply is not a league (it names no league). Nothing "
                       "was changed."},
        NotALeagueCase{"negative franchises", "LEAGUE_NAME X\r\nFRANCHISES -4\r\n",
                       "The league host's reply is not a league: it gives -4 franchises, a league "
                       "has 1 to 100. Nothing was changed."},
        NotALeagueCase{"absurd franchises", "LEAGUE_NAME X\r\nFRANCHISES 1000\r\n",
                       "The league host's reply is not a league: it gives 1000 franchises, a "
                       "league has 1 to 100. Nothing was changed."},
        NotALeagueCase{"no franchises", "LEAGUE_NAME X\r\n",
                       "The league host's reply is not a league: it gives no franchises, a league "
                       "has 1 to 100. Nothing was changed."},
        NotALeagueCase{"weeks out of range",
                       "LEAGUE_NAME X\r\nFRANCHISES 2\r\nWEEKS_PER_SEASON -17\r\n",
                       "The league host's reply is not a league: WEEKS_PER_SEASON -17 is out of "
                       "range."}),
    testing_support::CaseName());

// 17 << 20 is 17,825,792 bytes of roster digits, more than any load of the file reads back.
TEST_F(ImportTest, ALeagueTooLargeToReadBackIsNotWritten) {
  ASSERT_TRUE(ImportLeague(f.program, platform));
  const std::string file = LeagueFile();
  f.prompts.errors.clear();
  // 17 MB of roster lines: more than any load reads.
  host.replies[Query("FRANCHISE0002")] =
      "FRANCHISE_NAME Beta\r\nROSTER " + std::string(17 << 20, '1') + "\r\n";
  EXPECT_FALSE(ImportLeague(f.program, platform));
  ASSERT_EQ(f.prompts.errors.size(), 1u);
  // Only the start of the message is fixed; the file from the first import stays.
  EXPECT_EQ(f.prompts.errors[0].rfind("The league is too large to keep", 0), 0u);
  EXPECT_EQ(LeagueFile(), file);
}

// Every reply is checked before anything is written: a bad reply at any
// position of the sequence leaves the league file and the list as they
// were, says which reply was wrong, and asks nothing after it.
class BadReplyTest : public testing::TestWithParam<testing_support::BadReplyCase> {
 protected:
  // This fixture does not derive from ImportTest; it serves the whole league from the support
  // helpers, and its members have the same declaration order, so Platform() again sees f and host
  // already built.
  BadReplyTest() : platform(Platform()) {
    f.program.options.league_id = testing_support::kHostLeague;
    f.program.selected_week = testing_support::kMatchupsWeek;
    testing_support::ServeWholeLeague(host);
  }

  platform::Platform Platform() {
    return platform::Platform{host,    f.chat_http, f.sound, f.prompts, f.status,
                              f.clock, f.random,    f.zip,   f.busy};
  }

  std::string Read(const std::string& name) {
    std::string text;
    base::ReadFile(f.program.folders.HomeFile(name), text);
    return text;
  }

  ProgramFixture f;
  FakeLeagueHost host;
  platform::Platform platform;
};

TEST_P(BadReplyTest, ChangesNothingAndSaysWhichReply) {
  const testing_support::BadReplyCase& c = GetParam();
  ASSERT_TRUE(ImportLeague(f.program, platform));
  ASSERT_TRUE(f.prompts.errors.empty());
  const std::string file = Read("10001.vrl");
  const std::string list = Read("leagues2025.vrl");
  // The lookup is made again only for another league or season.
  f.program.league_host.looked_up_id.clear();
  f.clock.Set(base::EncodeDateTime(2025, 11, 30, 13, 0));
  host.replies[testing_support::HostQuery(c.type)] = c.body;
  host.requests.clear();

  const bool imported = ImportLeague(f.program, platform);

  // An empty error marks a reply that is acceptable: the import succeeds and, since no other reply
  // differs, the file comes out the same.
  if (c.error.empty()) {
    EXPECT_TRUE(imported);
    EXPECT_TRUE(f.prompts.errors.empty()) << f.prompts.errors.front();
    EXPECT_EQ(Read("10001.vrl"), file);
    return;
  }
  EXPECT_EQ(f.prompts.errors, std::vector<std::string>{c.error});
  // A refused section is left out and the import goes on, so the file differs but the import
  // succeeds.
  if (c.refused_section_left_out) {
    EXPECT_TRUE(imported);
    EXPECT_NE(Read("10001.vrl"), file);
    return;
  }
  EXPECT_FALSE(imported);
  EXPECT_EQ(Read("10001.vrl"), file);
  EXPECT_EQ(Read("leagues2025.vrl"), list);
  EXPECT_FALSE(f.program.options.run_timer);
  ASSERT_FALSE(host.requests.empty());
  // The last request naming the bad reply's type shows that nothing was asked after it.
  EXPECT_NE(host.requests.back().find("DOWNLOAD_TYPE=" + c.type), std::string::npos)
      << "asked on after the bad reply: " << host.requests.back();
}

// Cases come from the support library and are named through CaseName.
INSTANTIATE_TEST_SUITE_P(Replies, BadReplyTest, testing::ValuesIn(testing_support::BadReplyCases()),
                         testing_support::CaseName());

}  // namespace
}  // namespace scrimlet::app
