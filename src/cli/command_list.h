// The commands of scrimlet-cli, in the order the help lists them.

#ifndef SCRIMLET_CLI_COMMAND_LIST_H_
#define SCRIMLET_CLI_COMMAND_LIST_H_

#include <span>
#include <string_view>

#include "cli/command.h"

namespace scrimlet::cli {

std::span<const Command* const> Commands();

// The command called `name`; nullptr when there is none.
const Command* FindCommand(std::string_view name);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_COMMAND_LIST_H_
