/*
 * Gathers the commands defined in other files into one table and looks them up by name.
 * FindCommand walks the table in its listed order, so with a duplicate name only the first entry
 * is ever found.
 */
#include "cli/command_list.h"

namespace scrimlet::cli {

// Each is defined in its own file: kWeekCommand in week_command.cc and so on.
extern const Command kWeekCommand;
extern const Command kImportCommand;
extern const Command kLiveCommand;
extern const Command kLeagueCommand;
extern const Command kScoreCommand;
extern const Command kPointsCommand;
extern const Command kGamesCommand;
extern const Command kPlayersCommand;
extern const Command kStatsCommand;
extern const Command kUpdateCommand;
extern const Command kChatCommand;
extern const Command kNflGamesCommand;
extern const Command kTopCommand;
extern const Command kAnnounceCommand;
extern const Command kMyLeaguesCommand;
extern const Command kImpactCommand;
extern const Command kCheckCommand;
extern const Command kTouchdownsCommand;
extern const Command kServeCommand;
extern const Command kRootCommand;

std::span<const Command* const> Commands() {
  // This order is the help's order and differs from the declarations above. A new command needs
  // both its extern declaration and an entry here.
  static const Command* const kCommands[] = {
      &kWeekCommand,  &kImportCommand,     &kLiveCommand,      &kLeagueCommand,
      &kScoreCommand, &kPointsCommand,     &kGamesCommand,     &kPlayersCommand,
      &kStatsCommand, &kUpdateCommand,     &kAnnounceCommand,  &kNflGamesCommand,
      &kTopCommand,   &kChatCommand,       &kMyLeaguesCommand, &kImpactCommand,
      &kCheckCommand, &kTouchdownsCommand, &kServeCommand,     &kRootCommand,
  };
  return kCommands;
}

// Linear search with an exact, case-sensitive match on the name. It returns null for any name not
// in the table.
const Command* FindCommand(std::string_view name) {
  for (const Command* command : Commands()) {
    if (command->name == name) return command;
  }
  return nullptr;
}

}  // namespace scrimlet::cli
