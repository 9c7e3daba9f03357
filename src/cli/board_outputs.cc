/*
 * Turns --mqtt into a running MQTT publisher. It parses the URL into an address, reads the board
 * settings from the home folder, starts the publisher, and only then reports on the error stream
 * where it publishes.
 */
#include "cli/board_outputs.h"

#include "board/board_settings.h"

namespace scrimlet::cli {

std::unique_ptr<board::MqttPublisher> StartMqtt(Runtime& runtime, const ParsedArgs& args,
                                                bool& failed) {
  // Cleared first, so a caller can tell a missing flag (null, not failed) from a bad address or a
  // failed start (null, failed).
  failed = false;
  if (!args.Has("--mqtt")) return nullptr;
  board::MqttAddress address;
  if (base::Status parsed = board::ParseMqttUrl(args.Text("--mqtt"), address); !parsed.ok()) {
    failed = true;
    runtime.Fail(parsed.message());
    return nullptr;
  }
  const board::BoardSettings settings =
      board::LoadBoardSettings(board::BoardSettingsPath(runtime.home()));
  auto publisher = std::make_unique<board::MqttPublisher>(address, settings);
  std::string error;
  if (!publisher->Start(error)) {
    failed = true;
    runtime.Fail(error);
    return nullptr;
  }
  runtime.err() << "MQTT: publishing to " << address.host << ":" << address.port << " under "
                << settings.topic_root << "/ (discovery " << settings.discovery_prefix << "/)\n";
  return publisher;
}

}  // namespace scrimlet::cli
