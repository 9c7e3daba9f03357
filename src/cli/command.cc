/*
 * Builds the text a command shows about itself. The usage line joins the program name, the command
 * name and the flag synopsis, and both the usage error and the help page start from it. The help
 * page adds the summary, any details and the flag list.
 */
#include "cli/command.h"

namespace scrimlet::cli {

std::string UsageLine(const Command& command) {
  std::string line = "usage: scrimlet-cli " + std::string(command.name);
  const std::string synopsis = FlagSynopsis(command.flags);
  // A command without flags gets no trailing space.
  if (!synopsis.empty()) line += " " + synopsis;
  return line;
}

int UsageError(std::ostream& err, const Command& command, std::string_view message) {
  err << "scrimlet-cli " << command.name << ": " << message << "\n" << UsageLine(command) << "\n";
  return kExitUsage;
}

std::string CommandHelp(const Command& command) {
  std::string help = UsageLine(command) + "\n\n" + std::string(command.summary) + "\n";
  if (!command.details.empty()) help += "\n" + std::string(command.details) + "\n";
  if (!command.flags.empty()) help += "\nOptions:\n" + FlagHelp(command.flags);
  return help;
}

}  // namespace scrimlet::cli
