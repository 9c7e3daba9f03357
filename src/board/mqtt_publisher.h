// The board on an MQTT broker, for home-automation hubs: each league's
// matchup as a retained state topic with discovery configs, so that its
// sensors appear by themselves, an availability topic that the broker
// turns to "offline" through the last will, and one event message per
// scoring play. The connection lives on libmosquitto's own thread and
// reconnects in the background: publishing never waits for the broker.

#ifndef SCRIMLET_BOARD_MQTT_PUBLISHER_H_
#define SCRIMLET_BOARD_MQTT_PUBLISHER_H_

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/status.h"
#include "board/board_feed.h"
#include "board/board_settings.h"

namespace scrimlet::board {

struct MqttAddress {
  std::string host;
  int port = 1883;
};

// "mqtt://HOST[:PORT]" (an IPv6 host in brackets); a message for the
// user when it is not one.
base::Status ParseMqttUrl(const std::string& url, MqttAddress& address);

// One message as it goes to the broker.
struct MqttMessage {
  std::string topic;
  std::string payload;
  bool retain = false;
};

// The topics of the settings: "ROOT/status" (availability),
// "ROOT/league/ID/state", "ROOT/event/KIND".
std::string AvailabilityTopic(const BoardSettings& settings);

// The retained messages of a cycle: each league's state, then the
// discovery configs of its sensors and of the plays' event entity.
std::vector<MqttMessage> RetainedMessages(const BoardSettings& settings, const BoardState& state);

// An event's message: its data with "event_type" set to its kind.
MqttMessage EventMessage(const BoardSettings& settings, const BoardEvent& event);

class MqttPublisher : public BoardSink {
 public:
  MqttPublisher(MqttAddress address, BoardSettings settings);
  ~MqttPublisher() override;
  MqttPublisher(const MqttPublisher&) = delete;
  MqttPublisher& operator=(const MqttPublisher&) = delete;

  // Starts connecting in the background. False only when the client could
  // not be made at all (`error` says why); a broker that is down is
  // retried until Stop.
  bool Start(std::string& error);
  // Waits up to `timeout_ms` for the messages published so far to reach
  // the broker; whether they all did.
  bool Flush(int timeout_ms);
  // Says "offline", disconnects and ends the thread. Idempotent.
  void Stop();

  bool connected() const;

  void Publish(const std::shared_ptr<const BoardSnapshot>& snapshot, const BoardState& state,
               const std::vector<BoardEvent>& events) override;
  void PublishEvent(const BoardEvent& event) override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace scrimlet::board

#endif  // SCRIMLET_BOARD_MQTT_PUBLISHER_H_
