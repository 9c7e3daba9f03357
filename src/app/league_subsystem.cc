#include "app/subsystems.h"
#include "base/calendar.h"
#include "league/franchise_rosters.h"
#include "league/league_display.h"
#include "league/league_file.h"
#include "league/pool_rules.h"
#include "nfldata/player_pool.h"

namespace scrimlet::app {

void LoadLeagueList(Program& program, platform::Platform&) {
  program.league_selector.items = {"(select league)"};
  program.league_selector.index = 0;
}

void SaveLeagueList(Program&, platform::Platform&) {}

bool LeagueListEmpty(const Program&) { return true; }

void LeagueSelectorChanged(Program&, platform::Platform&) {}

void BuildFranchiseRosters(Program& program, int franchise) {
  const nfldata::PoolRules rules = league::PoolRulesOf(program.league);
  nfldata::NflData& nfl = program.nfl;
  league::PlayerTableRosterPlayers players(nfl.players, [&](base::DateTime moment) {
    nfldata::ApplyPlayerStatus(nfl, rules, false, moment, moment);
  });
  league::RosterView view;
  view.season = program.season;
  view.selected_week = program.selected_week;
  view.selected_week_has_games = WeekHasStatistics(program, program.selected_week);
  const base::DateTime moment =
      base::SeasonCalendar::Get().WeekEnd(program.season, program.selected_week);
  league::BuildFranchiseRosters(program.league, players, franchise, moment, view);
}

void LoadLeague(Program& program, platform::Platform& platform, const std::string& league_id,
                bool screen, bool score) {
  league::LeagueLoadOptions options;
  options.selected_week = program.selected_week;
  options.delay_points_against = program.options.delay_points_against;
  options.season = program.season;
  if (!league::LoadLeagueFile(program.folders.home, league_id, options, program.league).ok()) {
    return;
  }
  ParseScoringRules(program);
  BuildPlayerPool(program);
  BuildFranchiseRosters(program, 0);
  league::CarryOverLineups(program.league, program.selected_week);

  if (score) {
    const league::NewFantasyLeague& settings = program.league.settings;
    if (program.selected_week > 2 &&
        settings.lineup_rules[nfldata::kQuarterback].bye_week_carryover > 0) {
      CalculateScores(program, platform, program.season, program.selected_week - 1, true);
    }
    CalculateScores(program, platform, program.season, program.selected_week, true);
  }

  if (screen) {
    program.grid_decimals = std::clamp(program.league.settings.precision, 0, 15);
    RebuildPositionSelector(program);
    program.disclaimer_html = league::DisclaimerHtml(program.servers, program.league.server_label,
                                                     program.season, league_id);
    league::FranchiseSelectorRows rows = league::FranchiseSelectorFor(program.league, {});
    program.franchise_selector.items = std::move(rows.items);
    program.franchise_selector.index = rows.index;
    program.Notify(ProgramView::kDisclaimer | ProgramView::kSelectors);
    FranchiseSelectorChanged(program, platform);
  }
}

void FranchiseSelectorChanged(Program& program, platform::Platform& platform) {
  const int index = program.franchise_selector.index;
  if (index > 0) {
    program.league.settings.my_franchise = index;
    program.my_leagues_rebuild = true;
  }
  BuildPageContent(program, platform, program.active_page);
}

}  // namespace scrimlet::app
