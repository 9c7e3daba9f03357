// The board's and MQTT's settings, shared by the window and the command
// line: "board.conf" in the home folder, one "key = value" a line. The
// access token is kept here across restarts until the user makes a new
// one. The file is written whole, readable by its owner only, since it
// holds the token and may hold the broker's password.

#ifndef SCRIMLET_BOARD_BOARD_SETTINGS_H_
#define SCRIMLET_BOARD_BOARD_SETTINGS_H_

#include <string>

#include "base/status.h"

namespace scrimlet::board {

struct BoardSettings {
  std::string token;  // empty until first needed
  std::string mqtt_user;
  std::string mqtt_password;
  std::string topic_root = "scrimlet";
  std::string discovery_prefix = "homeassistant";
};

// "HOME/board.conf".
std::string BoardSettingsPath(const std::string& home);

// The settings of `path`; defaults for a missing file and for lines it
// cannot read. SCRIMLET_MQTT_USER and SCRIMLET_MQTT_PASSWORD in the
// environment take the place of the file's user and password.
BoardSettings LoadBoardSettings(const std::string& path);

// The settings as file text.
std::string BoardSettingsText(const BoardSettings& settings);

// Writes the file whole (owner-only). On failure the old file is left.
base::Status SaveBoardSettings(const std::string& path, const BoardSettings& settings);

// The token of the file at `path`; a new one is made and saved first when
// there is none or `renew`. On a failed save the token still serves this
// run, and `saved` says why it will not outlast it.
std::string BoardToken(const std::string& path, bool renew, base::Status& saved);

}  // namespace scrimlet::board

#endif  // SCRIMLET_BOARD_BOARD_SETTINGS_H_
