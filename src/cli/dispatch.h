// scrimlet-cli's command line: the global options, help and version, and
// the command named.

#ifndef SCRIMLET_CLI_DISPATCH_H_
#define SCRIMLET_CLI_DISPATCH_H_

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/launch.h"
#include "cli/runtime.h"

namespace scrimlet::cli {

// Makes the runtime a command runs on, once the command line named a
// command and its flags parsed; help and usage errors never make one.
using RuntimeFactory = std::function<std::unique_ptr<Runtime>(
    const app::LaunchOptions& launch, std::ostream& out, std::ostream& err)>;

// Runs scrimlet-cli with `args`, the words after the program's name:
//   [--home DIR] [--server URL] COMMAND [FLAGS]   runs the command
//   --help, help                                  lists the commands
//   help COMMAND, COMMAND --help                  describes one command
//   --version                                     "scrimlet-cli VERSION"
// Help and version go to `out`. Returns the exit code: kExitOk, the
// command's own, or kExitUsage after a line on `err` saying what is wrong
// (no command, an unknown command or option, a bad flag value).
int Dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const RuntimeFactory& make_runtime);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_DISPATCH_H_
