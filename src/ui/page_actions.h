// What the pages ask of the program. A page never changes the program
// itself: every user action on it is a call of the application layer,
// run through Run, and every click on one of its grids goes the one way
// of Cell to the page's own unit in app/.

#ifndef SCRIMLET_UI_PAGE_ACTIONS_H_
#define SCRIMLET_UI_PAGE_ACTIONS_H_

#include <functional>
#include <utility>

#include "app/options.h"
#include "app/pages.h"
#include "app/program.h"
#include "app/user_actions.h"
#include "platform/platform.h"

namespace scrimlet::ui {

class PageActions {
 public:
  using Action = std::function<void(app::Program&, platform::Platform&)>;

  virtual ~PageActions() = default;

  // Runs `action` on the program; false when it could not run (the window
  // is not attached to a platform yet, and the request is dropped).
  virtual bool Run(const Action& action) = 0;

  // The window's own program-update dialog.
  virtual void CheckProgramUpdate() = 0;

  // A click or double click on a cell of a page's grid.
  void Cell(app::Grid grid, app::CellAction action, app::CellRef cell) {
    Run([event = app::CellEvent{grid, action, cell}](app::Program& program,
                                                     platform::Platform& platform) {
      app::HandleCellEvent(program, platform, event);
    });
  }

  // The user set an option.
  template <typename T>
  void ChangeOption(T app::Options::*field, T value) {
    Run([field, value = std::move(value)](app::Program& program, platform::Platform& platform) {
      app::ChangeOption(program, platform, field, value);
    });
  }
};

}  // namespace scrimlet::ui

#endif  // SCRIMLET_UI_PAGE_ACTIONS_H_
