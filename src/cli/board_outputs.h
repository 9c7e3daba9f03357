// What `serve` and `live` share to put the live model outside the
// program: the --mqtt flag and the publisher it starts.

#ifndef SCRIMLET_CLI_BOARD_OUTPUTS_H_
#define SCRIMLET_CLI_BOARD_OUTPUTS_H_

#include <memory>

#include "board/mqtt_publisher.h"
#include "cli/flags.h"
#include "cli/runtime.h"

namespace scrimlet::cli {

inline constexpr Flag kMqttFlag{
    .name = "--mqtt",
    .kind = FlagKind::kText,
    .value_name = "URL",
    .help = "publish the matchups and plays to an MQTT broker, mqtt://HOST:PORT"};

// Starts the publisher of --mqtt with the home folder's board settings;
// null without the flag. On a bad address it says so on the error stream
// and returns null with `failed` set. The user name and password are
// never printed.
std::unique_ptr<board::MqttPublisher> StartMqtt(Runtime& runtime, const ParsedArgs& args,
                                                bool& failed);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_BOARD_OUTPUTS_H_
