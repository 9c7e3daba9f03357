#include "announce/announcer.h"
#include "app/my_leagues.h"
#include "app/subsystems.h"
#include "base/busy.h"
#include "base/files.h"
#include "league/league_file.h"
#include "views/touchdowns.h"

namespace scrimlet::app {

views::ViewData ViewDataOf(const Program& program) {
  return views::ViewData{program.nfl,
                         program.stats,
                         program.session.league,
                         program.session.score_book,
                         program.season,
                         program.selected_week,
                         program.options.ZoneIndex(),
                         program.session.league.settings.my_franchise};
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

namespace {

// The league on screen is read again when its file changed on disk since
// it was read (imported from the command line while the window is open);
// the owner's franchise stays with it and its points are computed afresh.
void ReloadLeagueChangedOnDisk(Program& program, platform::Platform& platform) {
  if (!program.session.loaded()) return;
  std::string path;
  if (!league::LeagueFilePath(program.folders.home, program.session.id(), path).ok()) return;
  const base::FileStamp stamp = base::StampOfFile(path);
  if (stamp.size < 0 || stamp == program.session.file) return;
  const std::string id = program.session.id();
  LoadLeague(program, platform, id, false, true);
}

}  // namespace

void BuildPageContent(Program& program, platform::Platform& platform, int page) {
  ReloadLeagueChangedOnDisk(program, platform);
  switch (page) {
    case kFantasyGamesPage:
      ScoreWeek(program, platform, program.selected_week);
      views::BuildFantasyGamesGrid(ViewDataOf(program), FantasyGamesOptionsOf(program.options),
                                   program.screen.fantasy_games);
      program.Notify(ProgramView::kGrids);
      break;
    case kNflGamesPage:
      BuildNflGamesPage(program, platform);
      break;
    case kTopPerformersPage:
      BuildTopPerformersPage(program, platform);
      break;
    case kTouchdownsPage:
      BuildTouchdownsPage(program, platform);
      break;
    case kMyLeaguesPage:
      ShowMyLeagues(program, platform);
      break;
    case kGetLeaguePage:
      if (program.view != nullptr) program.view->FocusLeagueIdField();
      break;
    case kChatPage:
      UpdateChat(program, platform);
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

namespace {

constexpr const char* kNoTouchdownsMessage =
    "There aren't any TDs to display, so ALL games will be selected.";

// The Touchdowns page's selector was applied; `all_chosen` when it left
// nothing and every game was chosen instead.
void TouchdownsFiltered(Program& program, platform::Platform& platform, bool all_chosen) {
  program.Notify(ProgramView::kGrids);
  if (all_chosen) platform.prompts.ShowInfo(kNoTouchdownsMessage);
}

}  // namespace

void BuildTouchdownsPage(Program& program, platform::Platform& platform) {
  (void)LoadSeasonStatistics(program, platform, program.season);
  // A play whose time the server corrected is still the play handled.
  announce::AlignHandledTimes(program.announcer, program.stats, program.selected_week);
  const announce::AnnouncerState& announcer = program.announcer;
  bool all_chosen = false;
  {
    base::BusySection busy(platform.busy);
    all_chosen = views::BuildTouchdowns(
        ViewDataOf(program), program.screen.game_selector.items,
        [&announcer](const nfldata::ScoringPlay& play) {
          return announce::PlayHandled(announcer, play);
        },
        program.screen.touchdowns);
  }
  TouchdownsFiltered(program, platform, all_chosen);
}

void TouchdownsSelectorClick(Program& program, platform::Platform& platform, int row) {
  const std::vector<std::string>& items = program.screen.game_selector.items;
  views::TouchdownsSelectorClick(items, row, program.screen.touchdowns);
  bool all_chosen = false;
  {
    base::BusySection busy(platform.busy);
    all_chosen = views::ApplyTDFilter(items, program.screen.touchdowns);
  }
  TouchdownsFiltered(program, platform, all_chosen);
}

void TouchdownsDoubleClick(Program& program, platform::Platform&, int row, int) {
  views::TouchdownsPage& page = program.screen.touchdowns;
  const std::optional<views::ListedPlay> play = views::PlayOfRow(page, row);
  if (!play) return;
  const int removed =
      announce::ForgetPlay(program.announcer, program.selected_week, play->team, play->game_time);
  if (removed == 0) return;
  views::Cell& cell = page.grid.At(views::kTdPlayersColumn, row);
  for (int i = 0; i < removed; ++i) cell.text += views::kSpeakerMark;
  program.Notify(ProgramView::kGrids);
}

}  // namespace scrimlet::app
