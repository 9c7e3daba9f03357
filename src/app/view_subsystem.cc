#include "app/subsystems.h"

namespace scrimlet::app {

void BuildPageContent(Program& program, platform::Platform&, int page) {
  if (page == kGetLeaguePage && program.view != nullptr) program.view->FocusLeagueIdField();
}

int MyLeaguesSelectedRow(const Program&) { return 0; }

void SelectFranchiseRow(Program&, platform::Platform&) {}

int MyLeaguesRowCount(const Program&) { return 1; }

void MyLeaguesRowClick(Program&, platform::Platform&, int) {}

}  // namespace scrimlet::app
