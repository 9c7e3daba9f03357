// scrimlet-cli: Scrimlet's headless commands.

#include <iostream>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/dispatch.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Hands the words after the program name, the standard streams and the console runtime factory
  // to Dispatch; its result becomes the exit status.
  return scrimlet::cli::Dispatch(args, std::cout, std::cerr, scrimlet::cli::MakeConsoleRuntime);
}
