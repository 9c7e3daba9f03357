#include "app/my_leagues.h"
#include "app/subsystems.h"

namespace scrimlet::app {

views::ViewData ViewDataOf(const Program& program) {
  return views::ViewData{program.nfl,
                         program.stats,
                         program.league,
                         program.score_book,
                         program.season,
                         program.selected_week,
                         program.options.ZoneIndex(),
                         program.league.settings.my_franchise};
}

views::FantasyGamesOptions FantasyGamesOptionsOf(const Options& o) {
  views::FantasyGamesOptions options;
  options.potential_bench = o.potential_bench;
  options.offense_defense = o.offense_defense;
  options.two_franchises = o.two_franchises;
  options.stats_detail = o.stats_detail;
  options.starters_only = o.starters_only;
  options.separate_starters = o.separate_starters;
  options.indicate_shoulda = o.indicate_shoulda;
  options.time_line = o.time_line;
  options.time_line_cumulative = o.time_line_cumulative;
  options.stats_detail_only_active = o.stats_detail_only_active;
  options.hide_minutes_pie_chart = o.hide_minutes_pie_chart;
  options.sort_by_total_points = o.sort_by_total_points;
  options.show_jersey = o.show_jersey_numbers;
  return options;
}

void BuildPageContent(Program& program, platform::Platform& platform, int page) {
  switch (page) {
    case kFantasyGamesPage:
      ScoreWeek(program, platform, program.selected_week);
      views::BuildFantasyGamesGrid(ViewDataOf(program), FantasyGamesOptionsOf(program.options),
                                   program.screen.fantasy_games);
      program.Notify(ProgramView::kGrids);
      break;
    case kMyLeaguesPage:
      ShowMyLeagues(program, platform);
      break;
    case kGetLeaguePage:
      if (program.view != nullptr) program.view->FocusLeagueIdField();
      break;
    default:
      break;
  }
}

void FantasyGamesClick(Program& program, platform::Platform&, int row, int column) {
  views::GamesGridClick(ViewDataOf(program), FantasyGamesOptionsOf(program.options),
                        program.screen.fantasy_games, row, column);
  program.Notify(ProgramView::kGrids);
}

void SelectFranchiseRow(Program& program, platform::Platform&) {
  if (views::SelectFranchiseRow(ViewDataOf(program), FantasyGamesOptionsOf(program.options),
                                program.screen.fantasy_games)) {
    program.Notify(ProgramView::kGrids);
  }
}

}  // namespace scrimlet::app
