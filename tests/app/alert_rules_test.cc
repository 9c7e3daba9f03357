#include "app/alert_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scrimlet::app {
namespace {

MatchupState Matchup(double chance, double time_left = 1, const std::string& league = "10001",
                     int matchup = 3) {
  MatchupState s;
  s.league_id = league;
  s.league_name = league == "10001" ? "Gridiron" : "Money";
  s.matchup = matchup;
  s.opponent = "Pylon Pirates";
  s.chance = chance;
  s.time_left = time_left;
  return s;
}

AlertCycle Cycle(std::vector<MatchupState> matchups, int week = 1, bool live = true) {
  return AlertCycle{2025, week, live, std::move(matchups)};
}

// What a run of updates of one matchup raises: "-" for nothing, else the
// kinds as letters (s swing, c close, d decided).
std::string Raised(AlertRules& rules, const std::vector<MatchupState>& steps) {
  std::string out;
  for (const MatchupState& step : steps) {
    const std::vector<Alert> alerts = rules.Update(Cycle({step}));
    if (alerts.empty()) out += '-';
    for (const Alert& a : alerts) {
      out += a.kind == AlertKind::kSwing ? 's' : a.kind == AlertKind::kClose ? 'c' : 'd';
    }
  }
  return out;
}

TEST(AlertRulesTest, RaisesWhatEachRunOfUpdatesCallsFor) {
  struct Case {
    const char* name;
    std::vector<MatchupState> steps;
    const char* raised;
  };
  const Case cases[] = {
      // The first update is quiet however far the chance is from even.
      {"swings of ten points or more, never on the first update",
       {Matchup(0.50), Matchup(0.55), Matchup(0.66), Matchup(0.56), Matchup(0.6), Matchup(0.2)},
       "--ss-s"},
      {"close once: late, between 35% and 65%, where it was not",
       {Matchup(0.7, 0.3), Matchup(0.64, 0.2), Matchup(0.7, 0.2), Matchup(0.64, 0.2),
        Matchup(0.35, 0.1)},
       "-c--s"},
      {"close from the first update is not news", {Matchup(0.5, 0.2), Matchup(0.55, 0.1)}, "--"},
      {"not close with a quarter left or more", {Matchup(0.7, 0.5), Matchup(0.64, 0.25)}, "--"},
      {"decided once, by the chance either way or the final whistle",
       {Matchup(0.95, 0.1), Matchup(0.991, 0.1), Matchup(0.95, 0.05), Matchup(1, 0)},
       "-d--"},
      {"lost for good", {Matchup(0.03, 0.1), Matchup(0.01, 0.05)}, "-d"},
      {"the final whistle decides a level game", {Matchup(0.5, 0.01), Matchup(0.5, 0)}, "-d"},
      {"decided comes before the swing that decided it", {Matchup(0.8), Matchup(0.995)}, "-d"},
      {"close comes before the swing that made it", {Matchup(0.9, 0.2), Matchup(0.6, 0.2)}, "-c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AlertRules rules(10);
    EXPECT_EQ(Raised(rules, c.steps), c.raised);
  }
}

TEST(AlertRulesTest, TheThresholdIsAnOption) {
  AlertRules rules(25);
  EXPECT_EQ(Raised(rules, {Matchup(0.5), Matchup(0.7), Matchup(0.95)}), "--s");
  rules.set_swing_points(5);
  EXPECT_EQ(Raised(rules, {Matchup(0.9)}), "s");
}

TEST(AlertRulesTest, QuietAfterAChangeOfWeekAndOutsideTheLiveWeek) {
  AlertRules rules;
  EXPECT_TRUE(rules.Update(Cycle({Matchup(0.5)})).empty());
  EXPECT_EQ(rules.Update(Cycle({Matchup(0.8)})).size(), 1u);
  // Week 2: the first update of it is quiet; so are the close and
  // decided memories of week 1.
  EXPECT_TRUE(rules.Update(Cycle({Matchup(0.1)}, 2)).empty());
  EXPECT_EQ(rules.Update(Cycle({Matchup(0.5)}, 2)).size(), 1u);
  // A week not being played raises nothing, and coming back to the live
  // week is a first update again.
  EXPECT_TRUE(rules.Update(Cycle({Matchup(0.995)}, 2, false)).empty());
  EXPECT_TRUE(rules.Update(Cycle({Matchup(0.1)}, 2)).empty());
  EXPECT_EQ(rules.Update(Cycle({Matchup(0.5)}, 2)).size(), 1u);
}

TEST(AlertRulesTest, EachLeagueAndMatchupOnItsOwnAndQuietLeaguesFollowedSilently) {
  AlertRules rules;
  MatchupState quiet = Matchup(0.5, 1, "10002", 1);
  quiet.alerts = false;
  rules.Update(Cycle({Matchup(0.5), quiet}));
  // Same matchup number, another league: only Gridiron's swing is raised.
  quiet.chance = 0.9;
  std::vector<Alert> alerts = rules.Update(Cycle({Matchup(0.7), quiet}));
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].state.league_id, "10001");
  EXPECT_DOUBLE_EQ(alerts[0].before, 0.5);
  // Switched on again, the league compares with what it was last seen at.
  quiet.alerts = true;
  quiet.chance = 0.85;
  EXPECT_TRUE(rules.Update(Cycle({Matchup(0.7), quiet})).empty());
  // A matchup first seen mid-week starts quiet.
  alerts = rules.Update(Cycle({Matchup(0.7), quiet, Matchup(0.99, 1, "10001", 4)}));
  EXPECT_TRUE(alerts.empty());
}

TEST(AlertRulesTest, TextsSayWhatHappened) {
  struct Case {
    AlertKind kind;
    MatchupState state;
    const char* text;
  };
  const Case cases[] = {
      {AlertKind::kSwing, Matchup(0.634),
       "Gridiron: your chance against Pylon Pirates went from 48% to 63%"},
      {AlertKind::kClose, Matchup(0.52, 0.2),
       "Gridiron: close game against Pylon Pirates, your chance 52% with 20% of the playing "
       "time left"},
      {AlertKind::kDecided, Matchup(0.995, 0.1),
       "Gridiron: as good as won against Pylon Pirates (100%)"},
      {AlertKind::kDecided, Matchup(0.004, 0.1),
       "Gridiron: as good as lost against Pylon Pirates (0%)"},
      {AlertKind::kDecided, Matchup(0, 0), "Gridiron: lost against Pylon Pirates"},
      {AlertKind::kDecided, Matchup(0.5, 0), "Gridiron: tied against Pylon Pirates"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AlertText(Alert{c.kind, c.state, 0.48}), c.text);
  }
  const Alert one{AlertKind::kSwing, Matchup(0.7), 0.5};
  EXPECT_EQ(AlertsTitle({one}), "Scrimlet: Gridiron");
  EXPECT_EQ(AlertsTitle({one, one}), "Scrimlet: 2 alerts");
}

}  // namespace
}  // namespace scrimlet::app
