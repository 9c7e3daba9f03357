/*
 * Adapts the points and score commands to a Runtime, passing its program and platform with
 * std::cout and std::cerr to the stream-taking overloads.
 */
#include <iostream>

#include "cli/console.h"
#include "cli/scoring_commands.h"

namespace scrimlet::cli {

int RunPointsCommand(Runtime& runtime, const std::vector<std::string>& args) {
  return RunPointsCommand(runtime.program(), runtime.platform(), args, std::cout, std::cerr);
}

int RunScoreCommand(Runtime& runtime, const std::vector<std::string>& args) {
  return RunScoreCommand(runtime.program(), runtime.platform(), args, std::cout, std::cerr);
}

}  // namespace scrimlet::cli
