/*
 * Tests how a cycle's alerts reach the desktop. NotificationOf folds them into one notification,
 * RaiseAlerts shows it through the platform notifier and reports refusals, and HandleChosenActions
 * turns clicks on it into opening a league. The fixture writes two small leagues to disk and to
 * the league list so that clicks have somewhere to lead. A recording notifier keeps what was shown
 * and lets each test pick the clicks.
 */
#include "app/alerts.h"

#include <gtest/gtest.h>

#include "app/subsystems.h"
#include "base/files.h"
#include "league/league_list.h"
#include "support/program_fixture.h"

namespace scrimlet::app {
namespace {

using testing_support::ProgramFixture;

// A swing from 50% to 70% in the given league; the opponent holds one Windows-1252 byte, which the
// body text is expected to carry as UTF-8.
Alert SwingIn(const std::string& league_id, const std::string& name) {
  Alert alert;
  alert.state.league_id = league_id;
  alert.state.league_name = name;
  alert.state.opponent = "M\xFCller";  // Windows-1252
  alert.state.chance = 0.7;
  alert.before = 0.5;
  return alert;
}

// Three alerts give one body line each, in order, and a title with their count, but only two
// actions: "default" for the first league and one labelled button for Money, because the repeated
// Gridiron alert adds no button.
TEST(NotificationOfTest, OneLinePerAlertAClickForTheFirstLeagueAButtonPerOther) {
  const platform::DesktopNotification n = NotificationOf(
      {SwingIn("10001", "Gridiron"), SwingIn("10002", "Money"), SwingIn("10001", "Gridiron")});
  EXPECT_EQ(n.title, "Scrimlet: 3 alerts");
  EXPECT_EQ(n.body,
            "Gridiron: your chance against M\u00fcller went from 50% to 70%\n"
            "Money: your chance against M\u00fcller went from 50% to 70%\n"
            "Gridiron: your chance against M\u00fcller went from 50% to 70%");
  ASSERT_EQ(n.actions.size(), 2u);
  EXPECT_EQ(n.actions[0].key, "default");
  EXPECT_EQ(n.actions[1].key, "league:10002");
  EXPECT_EQ(n.actions[1].label, "Open Money");
}

class AlertsTest : public ::testing::Test {
 protected:
  AlertsTest() {
    f.platform.notifier = &notifier;
    f.program.selected_week = 1;
    for (const char* id : {"10001", "10002"}) {
      // Each league file is CRLF text with info, rules and two franchise sections, which lets a
      // click open the league.
      const std::string text = std::string("[LINFO]\r\nLEAGUE_NAME L") + id +
                               "\r\nFRANCHISES 2\r\nH2H YES\r\nH2H01 1,2\r\n\r\n"
                               "[RULES]\r\nQB\r\nPY 0-999 1/25\r\n\r\n"
                               "[FRANCHISE0001]\r\nFRANCHISE_NAME One\r\n\r\n"
                               "[FRANCHISE0002]\r\nFRANCHISE_NAME Two\r\n";
      EXPECT_TRUE(
          base::WriteFileAtomically(f.program.folders.HomeFile(std::string(id) + ".vrl"), text)
              .ok());
      league::LeagueRecord entry;
      entry.league_id = id;
      entry.league_name = std::string("L") + id;
      entry.franchise = 1;
      f.program.league_list.leagues.push_back(entry);
    }
    // The list is saved and read back, so the program holds it as loaded from disk rather than as
    // built here.
    SaveLeagueList(f.program, f.platform);
    LoadLeagueList(f.program, f.platform);
  }

  ProgramFixture f;
  platform::RecordingNotifier notifier;
};

TEST_F(AlertsTest, ACycleGoesOutAsOneNotificationAndNothingGoesOutForNone) {
  RaiseAlerts(f.program, f.platform, {});
  EXPECT_TRUE(notifier.shown.empty());
  RaiseAlerts(f.program, f.platform, {SwingIn("10002", "L10002"), SwingIn("10001", "L10001")});
  ASSERT_EQ(notifier.shown.size(), 1u);
  // A click on it opens the league of its first alert on Fantasy Games.
  notifier.to_choose = {{1, "default"}};
  EXPECT_EQ(HandleChosenActions(f.program, f.platform), "10002");
  EXPECT_EQ(f.program.session.id(), "10002");
  EXPECT_EQ(f.program.screen.active_page, kFantasyGamesPage);
  notifier.to_choose = {{1, "league:10001"}};
  EXPECT_EQ(HandleChosenActions(f.program, f.platform), "10001");
  EXPECT_EQ(f.program.session.id(), "10001");
}

TEST_F(AlertsTest, ClicksThatLeadNowhereChangeNothing) {
  RaiseAlerts(f.program, f.platform, {SwingIn("10002", "L10002")});
  notifier.to_choose = {
      {99, "default"},        // not one the program showed
      {1, "league:10009"},    // a league not on the list
      {1, "something-else"},  // an action the program never offered
  };
  EXPECT_EQ(HandleChosenActions(f.program, f.platform), "");
  EXPECT_FALSE(f.program.session.loaded());
  f.platform.notifier = nullptr;
  EXPECT_EQ(HandleChosenActions(f.program, f.platform), "");
}

TEST_F(AlertsTest, NoServiceIsSaidOnceAndTheProgramCarriesOn) {
  notifier.refusal = "no desktop notification service is running";
  RaiseAlerts(f.program, f.platform, {SwingIn("10001", "L10001")});
  EXPECT_EQ(f.program.alerts.problem,
            "Alerts are not shown on the desktop: no desktop notification service is running.");
  EXPECT_EQ(f.status.PanelText(platform::kProgressPanel), f.program.alerts.problem);
  f.program.alerts.problem.clear();  // the command line printed it
  RaiseAlerts(f.program, f.platform, {SwingIn("10001", "L10001")});
  // Both refusals are counted by the notifier, yet the problem text is set only the first time, so
  // once cleared it is not repeated.
  EXPECT_EQ(notifier.refused, 2);
  EXPECT_TRUE(f.program.alerts.problem.empty());
  // A service that comes back takes the next ones.
  notifier.refusal.clear();
  RaiseAlerts(f.program, f.platform, {SwingIn("10001", "L10001")});
  EXPECT_EQ(notifier.shown.size(), 1u);
}

// With the fixture's options, RunAlerts drops the alerts kept from before and shows nothing.
TEST_F(AlertsTest, DisabledAlertsRunNothing) {
  f.program.alerts.last = {SwingIn("10001", "L10001")};
  RunAlerts(f.program, f.platform);
  EXPECT_TRUE(f.program.alerts.last.empty());
  EXPECT_TRUE(notifier.shown.empty());
}

}  // namespace
}  // namespace scrimlet::app

namespace scrimlet::app {
namespace {

TEST(AlertOptionsTest, BadEntriesAreSkippedAndTheRestKept) {
  platform::MemorySettingsStore store;
  store.values["Main/AlertPoints"] = " 15 ";
  // Only 10001=2 and 10003=0.5 survive; an entry without an id, with a value that is not a number,
  // negative, as large as 1e9 or empty is dropped without losing the rest.
  store.values["Main/LeagueWeights"] = "10001=2 10003=0.5 bad =3 10004=x 10005=-1 10006=1e9 10007=";
  store.values["Main/QuietLeagues"] = "  10002   10003 ";
  store.values["Main/DesktopAlerts"] = "false";
  Options options;
  LoadAlertOptions(store, options);
  EXPECT_EQ(options.alert_points, 15);
  EXPECT_EQ(options.league_weights, (std::map<std::string, double>{{"10001", 2}, {"10003", 0.5}}));
  EXPECT_EQ(options.LeagueWeight("10001"), 2);
  EXPECT_EQ(options.LeagueWeight("10009"), 1);
  EXPECT_FALSE(options.LeagueAlerts("10002"));
  EXPECT_TRUE(options.LeagueAlerts("10001"));
  EXPECT_FALSE(options.desktop_alerts);

  // 0, 101, a word or nothing fall back to 10, while the blank-padded " 15 " above was read as 15.
  for (const char* points : {"0", "101", "ten", ""}) {
    store.values["Main/AlertPoints"] = points;
    Options fresh;
    LoadAlertOptions(store, fresh);
    EXPECT_EQ(fresh.alert_points, 10) << points;
  }

  // What is saved reads back the same.
  platform::MemorySettingsStore saved;
  // Written to a fresh store and read into fresh options, the weights, quiet leagues, points and
  // the false desktop switch must all come back unchanged.
  SaveOptions(options, saved);
  Options back;
  LoadOptions(saved, back);
  EXPECT_EQ(back.alert_points, 15);
  EXPECT_EQ(back.league_weights, options.league_weights);
  EXPECT_EQ(back.quiet_leagues, options.quiet_leagues);
  EXPECT_FALSE(back.desktop_alerts);
}

}  // namespace
}  // namespace scrimlet::app
