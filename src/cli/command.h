// A command of scrimlet-cli. Adding one means a file that defines its
// Command and a line in the list of command_list.cc.

#ifndef SCRIMLET_CLI_COMMAND_H_
#define SCRIMLET_CLI_COMMAND_H_

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "cli/flags.h"

namespace scrimlet::cli {

class Runtime;

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct Command {
  std::string_view name = {};
  std::string_view summary = {};  // one line for the command list
  std::string_view details = {};  // what "help COMMAND" adds under the summary; may be empty
  std::span<const Flag> flags = {};
  // Runs the command on flags that parsed; returns the exit code.
  int (*run)(Runtime& runtime, const ParsedArgs& args) = nullptr;
};

// "usage: scrimlet-cli NAME FLAGS".
std::string UsageLine(const Command& command);

// "scrimlet-cli NAME: message" and the usage line on `err`; returns
// kExitUsage.
int UsageError(std::ostream& err, const Command& command, std::string_view message);

// What "scrimlet-cli help COMMAND" prints: the usage line, the summary and
// details, and every flag with its help.
std::string CommandHelp(const Command& command);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_COMMAND_H_
