// Runs scrimlet-cli in-process, as the program would with these words
// after its name, on a test's program and platform.

#ifndef SCRIMLET_TESTS_CLI_RUN_CLI_H_
#define SCRIMLET_TESTS_CLI_RUN_CLI_H_

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "base/text.h"
#include "cli/dispatch.h"
#include "cli/runtime.h"
#include "platform/platform.h"

namespace scrimlet::cli {

struct CliOutput {
  int code = -1;
  std::string out;
  std::vector<std::string> lines;  // of `out`
  std::string err;
  bool made_runtime = false;
};

inline CliOutput RunCli(app::Program& program, platform::Platform& platform,
                        const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  CliOutput run;
  run.code =
      Dispatch(args, out, err, [&](const app::LaunchOptions&, std::ostream& o, std::ostream& e) {
        run.made_runtime = true;
        return std::make_unique<Runtime>(program, platform, o, e);
      });
  run.out = out.str();
  run.lines = base::SplitLines(run.out);
  run.err = err.str();
  return run;
}

}  // namespace scrimlet::cli

#endif  // SCRIMLET_TESTS_CLI_RUN_CLI_H_
