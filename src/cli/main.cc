// scrimlet-cli: Scrimlet's headless commands.

#include <iostream>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/dispatch.h"

#ifdef SCRIMLET_CLI_WITH_QT
#include <QCoreApplication>
#endif

int main(int argc, char** argv) {
#ifdef SCRIMLET_CLI_WITH_QT
  QCoreApplication qt_app(argc, argv);
#endif
  const std::vector<std::string> args(argv + 1, argv + argc);
  return scrimlet::cli::Dispatch(args, std::cout, std::cerr, scrimlet::cli::MakeConsoleRuntime);
}
