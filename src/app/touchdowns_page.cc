/*
 * Builds and handles the Touchdowns page. Building loads the season's statistics and aligns the
 * announcer's handled times with them. The view then builds the list, asking the announcer about
 * each play whether it was handled. A selector click changes the choice and applies the filter
 * again. Both paths end in TouchdownsFiltered, which notifies the grids and tells the user when
 * every game was chosen instead. A double click makes the announcer forget a play and, if anything
 * was forgotten, marks its row not handled. The view work runs inside a busy section.
 */
#include "app/touchdowns_page.h"

#include "announce/announcer.h"
#include "app/subsystems.h"
#include "base/busy.h"
#include "views/touchdowns.h"

namespace scrimlet::app {

namespace {

// Shown only when applying the selector left nothing and every game was chosen instead.
constexpr const char* kNoTouchdownsMessage =
    "There aren't any TDs to display, so ALL games will be selected.";

// The selector was applied; `all_chosen` when it left nothing and every
// game was chosen instead.
void TouchdownsFiltered(Program& program, platform::Platform& platform, bool all_chosen) {
  program.Notify(ProgramView::kGrids);
  if (all_chosen) platform.prompts.ShowInfo(kNoTouchdownsMessage);
}

}  // namespace

void BuildTouchdownsPage(Program& program, platform::Platform& platform) {
  (void)LoadSeasonStatistics(program, platform, program.season);
  // A play whose time the server corrected is still the play handled.
  announce::AlignHandledTimes(program.announcer, program.stats, program.selected_week);
  // The lambda captures only this read-only reference, so the view can ask whether each play was
  // handled without reaching the rest of the program.
  const announce::AnnouncerState& announcer = program.announcer;
  bool all_chosen = false;
  {
    // The section closes at the brace, so the busy count falls back before the grids are notified
    // and any message is shown.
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
  // The choice changes first and the filter is then applied to the changed page, using the same
  // selector items the build used.
  views::TouchdownsSelectorClick(items, row, program.screen.touchdowns);
  bool all_chosen = false;
  {
    base::BusySection busy(platform.busy);
    all_chosen = views::ApplyTDFilter(items, program.screen.touchdowns);
  }
  TouchdownsFiltered(program, platform, all_chosen);
}

void TouchdownsDoubleClick(Program& program, platform::Platform&, CellRef cell) {
  views::TouchdownsPage& page = program.screen.touchdowns;
  // A row that holds no play gives nothing, and the click is ignored.
  const std::optional<views::ListedPlay> play = views::PlayOfRow(page, cell.row);
  if (!play) return;
  // Counts the announcer's entries forgotten for this team and game time in the selected week.
  // With 0, nothing was known as handled, so the row and the grids are left as they are.
  const int removed =
      announce::ForgetPlay(program.announcer, program.selected_week, play->team, play->game_time);
  if (removed == 0) return;
  views::MarkPlayNotHandled(page, cell.row);
  program.Notify(ProgramView::kGrids);
}

void TouchdownsCellEvent(Program& program, platform::Platform& platform, const CellEvent& event) {
  // Only a single click on the selector and a double click on the list are handled; any other grid
  // or action is ignored.
  if (event.grid == Grid::kTouchdownsSelector && event.action == CellAction::kClick) {
    TouchdownsSelectorClick(program, platform, event.cell.row);
  } else if (event.grid == Grid::kTouchdownsList && event.action == CellAction::kDoubleClick) {
    TouchdownsDoubleClick(program, platform, event.cell);
  }
}

}  // namespace scrimlet::app
