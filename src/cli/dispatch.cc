/*
 * Turns the words after the program's name into one exit code. The launch options (--home,
 * --server and the rest) are parsed first, then help, version and unknown options are handled,
 * then the named command's flags are parsed against its declared Flag list. A runtime is built
 * through the RuntimeFactory only when the flags parse and no help is asked for; the runtime is
 * told its command before the command's run function gets it. Usage problems write to err and
 * return kExitUsage, while help and version text go to out.
 */
#include "cli/dispatch.h"

#include <algorithm>

#include "app/program.h"
#include "base/text.h"
#include "cli/command.h"
#include "cli/command_list.h"
#include "cli/flags.h"

namespace scrimlet::cli {

namespace {

constexpr char kUsage[] = "usage: scrimlet-cli [--home DIR] [--server URL] COMMAND [OPTIONS]\n";

std::string CommandList() {
  size_t width = 0;
  // Each summary starts two blanks past the longest name; with the names "games" and "import",
  // width is 6, so "games" gets three blanks and "import" two.
  for (const Command* command : Commands()) width = std::max(width, command->name.size());
  std::string list = "Commands:\n";
  for (const Command* command : Commands()) {
    list += "  " + std::string(command->name) + std::string(width - command->name.size() + 2, ' ') +
            std::string(command->summary) + "\n";
  }
  return list;
}

std::string ProgramHelp() {
  return std::string(kUsage) + "\n" + CommandList() +
         "\n"
         "Options:\n"
         "  --home DIR    the folder of the league files, settings and statistics\n"
         "                (default: $SCRIMLET_HOME, else ~/.local/share/Scrimlet)\n"
         "  --server URL  send every request to this server (default: $SCRIMLET_SERVER,\n"
         "                else the [Servers] section of scrimlet.ini)\n"
         "  --help        show this help\n"
         "  --version     show the version\n"
         "\n"
         "\"scrimlet-cli help COMMAND\" describes a command and its options.\n";
}

int ProgramUsageError(std::ostream& err, const std::string& message) {
  err << "scrimlet-cli: " << message << "\n" << kUsage;
  return kExitUsage;
}

int UnknownCommand(std::ostream& err, const std::string& name) {
  err << "scrimlet-cli: unknown command \"" << name << "\"\n" << CommandList();
  return kExitUsage;
}

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// help [COMMAND]
int Help(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    out << ProgramHelp();
    return kExitOk;
  }
  if (args.size() > 1) {
    err << "scrimlet-cli help: takes one command name\nusage: scrimlet-cli help [COMMAND]\n";
    return kExitUsage;
  }
  const Command* command = FindCommand(args.front());
  if (command == nullptr) return UnknownCommand(err, args.front());
  out << CommandHelp(*command);
  return kExitOk;
}

}  // namespace

int Dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const RuntimeFactory& make_runtime) {
  const app::LaunchOptions launch = app::ParseLaunchOptions(args);
  // Errors in the launch options are reported before anything about the command.
  if (!launch.error.empty()) return ProgramUsageError(err, launch.error);
  // The window's own options.
  if (!launch.screenshot.empty()) return ProgramUsageError(err, "unknown option --screenshot");
  if (!launch.page.empty()) return ProgramUsageError(err, "unknown option --page");
  // With no command word at all, the full help goes to err rather than out, because this is a
  // usage error.
  if (launch.rest.empty()) {
    err << ProgramHelp();
    return kExitUsage;
  }

  const std::string& name = launch.rest.front();
  // Everything after the command name goes to the command's flag parser, or to Help as its
  // argument.
  const std::vector<std::string> rest(launch.rest.begin() + 1, launch.rest.end());
  if (name == "help" || IsHelp(name)) return Help(rest, out, err);
  if (name == "--version") {
    out << "scrimlet-cli " << app::ProgramVersion() << "\n";
    return kExitOk;
  }
  if (base::StartsWith(name, "-")) {
    // A word that starts with a dash here is an option the launch parser did not take. Only the
    // part before '=' is named, so "--foo=bar" is reported as "unknown option --foo".
    return ProgramUsageError(err, "unknown option " + name.substr(0, name.find('=')));
  }
  const Command* command = FindCommand(name);
  if (command == nullptr) return UnknownCommand(err, name);

  ParsedArgs parsed;
  // A flag error is reported through UsageError with the command, not through the program's usage
  // line.
  if (const base::Status status = ParseFlags(command->flags, rest, parsed); !status.ok()) {
    return UsageError(err, *command, status.message());
  }
  if (parsed.help()) {
    out << CommandHelp(*command);
    return kExitOk;
  }
  // Only a real run reaches this point: help and every usage error above return without making a
  // runtime.
  const std::unique_ptr<Runtime> runtime = make_runtime(launch, out, err);
  // The command is set on the runtime before run is called.
  runtime->set_command(command);
  return command->run(*runtime, parsed);
}

}  // namespace scrimlet::cli
