// Command-line and settings input shared by the window and the command
// line program: the home folder, the server addresses.

#ifndef SCRIMLET_APP_LAUNCH_H_
#define SCRIMLET_APP_LAUNCH_H_

#include <string>
#include <vector>

#include "base/server_addresses.h"
#include "platform/settings_store.h"

namespace scrimlet::app {

struct LaunchOptions {
  std::string home;        // --home DIR
  std::string server;      // --server URL (or $SCRIMLET_SERVER)
  std::string screenshot;  // --screenshot FILE
  std::string page;        // --page CAPTION (the last, when given more than once)
  // Every --page CAPTION of the window's command line, in order.
  std::vector<std::string> pages;
  int week = 0;  // --week N with --screenshot: the week shown; 0 the week of today
  // Nobody is there to answer a dialog (--screenshot, tests): messages go
  // to the error stream instead.
  bool unattended = false;
  std::vector<std::string> rest;  // everything not taken
  std::string error;              // non-empty when the arguments are malformed
};

// Takes --home, --server, --screenshot and --page (each followed by its
// value, or written as --flag=value); leaves other arguments in `rest`.
LaunchOptions ParseLaunchOptions(const std::vector<std::string>& args);

// The server addresses: the "Servers" section of the settings over the
// defaults, all replaced by one server when `server` (or, when that is
// empty, $SCRIMLET_SERVER) is given.
base::ServerConfig LoadServerConfig(const platform::SettingsStore& settings,
                                    const std::string& server);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_LAUNCH_H_
