/*
 * Writes a runtime's error messages, prefixed with the current command's name, and returns the
 * matching exit code.
 */
#include "cli/runtime.h"

#include "cli/command.h"

namespace scrimlet::cli {

int Runtime::Fail(std::string_view message) {
  err_ << "scrimlet-cli";
  if (command_ != nullptr) err_ << " " << command_->name;
  err_ << ": " << message << "\n";
  return kExitFailure;
}

int Runtime::UsageError(std::string_view message) {
  // Without a command there is no usage line to print.
  if (command_ == nullptr) {
    Fail(message);
    return kExitUsage;
  }
  return cli::UsageError(err_, *command_, message);
}

}  // namespace scrimlet::cli
