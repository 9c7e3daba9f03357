/*
 * Builds each cycle's alert input from the listed league sessions and runs it through the
 * AlertRules kept in program.alerts. What they raise becomes one desktop notification, and clicks
 * on it are later mapped back to a league to open. RunAlerts refreshes the rooting guide, then
 * calls AlertCycleOf, AlertRules::Update and RaiseAlerts in that order. RaiseAlerts records each
 * shown notification's id against its first alert's league in a bounded map. HandleChosenActions
 * reads that map for clicks on the body, and reads the key prefix for per-league buttons.
 */
#include "app/alerts.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/rooting_guide.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/encoding.h"
#include "league/league_list.h"

namespace scrimlet::app {

namespace {

// A button's key is this prefix followed by the league id; HandleChosenActions strips it to find
// the league.
constexpr const char* kLeagueActionPrefix = "league:";
// Notifications long gone are forgotten past this many.
constexpr size_t kMostRemembered = 256;

std::string NameOf(const league::League& league, int franchise) {
  // Franchises are numbered from 1, so 0 and any number past the team list give "?".
  if (franchise < 1 || franchise >= static_cast<int>(league.teams.size())) return "?";
  return league.teams[static_cast<size_t>(franchise)].name;
}

// Opens a league of the list on the Fantasy Games page; false when the
// list no longer holds it.
bool OpenAlertedLeague(Program& program, platform::Platform& platform,
                       const std::string& league_id) {
  const int index = league::FindLeague(program.league_list, league_id);
  // FindLeague answers 0 for a league id the list no longer holds.
  if (index == 0) return false;
  SelectLeague(program, platform, index);
  SelectPage(program, platform, kFantasyGamesPage);
  return true;
}

}  // namespace

AlertCycle AlertCycleOf(const Program& program) {
  AlertCycle cycle;
  cycle.season = program.season;
  cycle.week = program.selected_week;
  cycle.live_week = WeekHasGameStates(program.stats, program.selected_week);
  for (const league::LeagueRecord& entry : program.league_list.leagues) {
    auto found = program.listed_sessions.find(entry.league_id);
    // Leagues of the list with no session contribute no matchups.
    if (found == program.listed_sessions.end()) continue;
    const LeagueSession& session = found->second;
    const scoring::WeekProjections& projections = session.score_book.projections;
    const league::League& league = session.league;
    // Projections scored for another week or season would be compared as if current, so those
    // sessions are skipped.
    if (!session.loaded() || league.settings.no_head_to_head ||
        projections.week != program.selected_week || projections.season != program.season) {
      continue;
    }
    const int mine = session.my_franchise();
    // Games and projections are both indexed from 1, with slot 0 unused, hence the - 1. For
    // example, 6 games and 7 projection slots give 6.
    const int games =
        std::min(league.games.count(), static_cast<int>(projections.games.size()) - 1);
    for (int g = 1; g <= games; ++g) {
      const league::FantasyGame& game = league.games[g];
      const scoring::MatchupProjection& projection = projections.games[static_cast<size_t>(g)];
      if (!projection.valid || game.week != projections.week) continue;
      // The away side is tested first, and the home side only when the owner is not away.
      const bool away = game.away_franchise == mine;
      if (!away && game.home_franchise != mine) continue;
      MatchupState state;
      state.league_id = entry.league_id;
      state.league_name = league.settings.league_name;
      state.matchup = g;
      state.opponent = NameOf(league, away ? game.home_franchise : game.away_franchise);
      state.chance = away ? projection.away_win : projection.home_win;
      state.time_left = projection.PlayingTimeLeft();
      // Matchups of leagues with alerts off are still added, so the rules keep following them.
      state.alerts = program.options.LeagueAlerts(entry.league_id);
      cycle.matchups.push_back(std::move(state));
    }
  }
  return cycle;
}

platform::DesktopNotification NotificationOf(const std::vector<Alert>& alerts) {
  platform::DesktopNotification out;
  out.title = base::Cp1252ToUtf8(AlertsTitle(alerts));
  std::vector<std::string> leagues;
  for (const Alert& alert : alerts) {
    if (!out.body.empty()) out.body += '\n';
    out.body += base::Cp1252ToUtf8(AlertText(alert));
    bool listed = false;
    // A linear search over the leagues already given a button.
    for (const std::string& id : leagues) listed = listed || id == alert.state.league_id;
    if (listed) continue;
    leagues.push_back(alert.state.league_id);
    // With alerts from A, A and B, the actions become "Open" as the default (league A, via the
    // shown map) and "Open B" under key "league:B".
    if (leagues.size() == 1) {
      out.actions.push_back({platform::kDefaultAction, "Open"});
    } else {
      out.actions.push_back({kLeagueActionPrefix + alert.state.league_id,
                             "Open " + base::Cp1252ToUtf8(alert.state.league_name)});
    }
  }
  return out;
}

void RunAlerts(Program& program, platform::Platform& platform) {
  AlertState& state = program.alerts;
  // Cleared before the enabled check, so with alerts off the last list is always empty.
  state.last.clear();
  if (!state.enabled) return;
  RefreshRootingGuide(program, platform);
  // Read from the options on every run, so a changed threshold applies from the next cycle on.
  state.rules.set_swing_points(program.options.alert_points);
  state.last = state.rules.Update(AlertCycleOf(program));
  RaiseAlerts(program, platform, state.last);
}

void RaiseAlerts(Program& program, platform::Platform& platform, const std::vector<Alert>& alerts) {
  AlertState& state = program.alerts;
  if (alerts.empty() || platform.notifier == nullptr) return;
  uint32_t id = 0;
  std::string why;
  if (platform.notifier->Show(NotificationOf(alerts), id, why)) {
    if (state.shown.size() >= kMostRemembered) state.shown.erase(state.shown.begin());
    // A click on the body opens the first alert's league, the same one NotificationOf gave the
    // default action.
    state.shown[id] = alerts.front().state.league_id;
    return;
  }
  // problem_said is never reset here, so the reason is reported once per run of the program.
  if (state.problem_said) return;
  state.problem_said = true;
  state.problem = "Alerts are not shown on the desktop: " + why + ".";
  platform.status.SetPanelText(platform::kProgressPanel, state.problem);
}

std::string HandleChosenActions(Program& program, platform::Platform& platform) {
  if (platform.notifier == nullptr) return std::string();
  std::string opened;
  for (const platform::ChosenAction& action : platform.notifier->TakeChosenActions()) {
    std::string league_id;
    if (action.key == platform::kDefaultAction) {
      // A notification whose id was dropped from the map opens nothing.
      auto found = program.alerts.shown.find(action.notification);
      if (found != program.alerts.shown.end()) league_id = found->second;
    } else if (action.key.rfind(kLeagueActionPrefix, 0) == 0) {
      league_id = action.key.substr(std::char_traits<char>::length(kLeagueActionPrefix));
    }
    // When several actions arrive, the last league that actually opened is the one returned.
    if (!league_id.empty() && OpenAlertedLeague(program, platform, league_id)) opened = league_id;
  }
  return opened;
}

}  // namespace scrimlet::app
