/*
 * Turns each board cycle into MQTT messages and sends them through one libmosquitto client. The
 * free functions build the topics and payloads: each league's retained state plus discovery
 * configs, and one event per play. MqttPublisher::Impl holds the client, the last cycle's retained
 * messages and the message ids still awaiting acknowledgement; all of these are guarded by one
 * mutex. Start makes the client and launches Run's thread, which connects, loops and reconnects
 * with a doubling delay. Publish and PublishEvent send only while connected, and Connected sends
 * the stored retained set again after each connect. Stop must come before the client is destroyed.
 */
#include "board/mqtt_publisher.h"

#include <mosquitto.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace scrimlet::board {

namespace {

// Passed as the keep-alive to every connect.
constexpr int kKeepAliveSeconds = 30;
// The cap on WaitToRetry's doubling delay.
constexpr int kMaxRetrySeconds = 30;
// QoS 1 makes the broker acknowledge each publish. That acknowledgement is what empties `pending`
// and lets Flush return true.
constexpr int kQos = 1;

// Topic levels of outside ids: only what a level may hold.
std::string TopicLevel(const std::string& text) {
  std::string level;
  for (char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
    level += plain ? c : '_';
  }
  return level.empty() ? "_" : level;
}

// No indentation, so the payload is one line. The replace handler swaps invalid UTF-8 for a
// replacement character instead of throwing, because the texts come from outside.
std::string OneLine(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// For example, root "scrimlet" and league "12345" give "scrimlet/league/12345/state".
std::string StateTopic(const BoardSettings& settings, const std::string& league_id) {
  return settings.topic_root + "/league/" + TopicLevel(league_id) + "/state";
}

struct Sensor {
  const char* key;
  const char* name;
  const char* unit;
  const char* value_template;
};

// One discovery config per entry for every league, each reading one field of the state payload.
// The win probability is sent as a fraction and shown as a rounded percent, so 0.634 shows as 63;
// a null value stays none. An entry with a null unit gets neither unit nor state_class.
constexpr Sensor kSensors[] = {
    {"my_points", "Points", "pts", "{{ value_json.my_points }}"},
    {"opponent_points", "Opponent points", "pts", "{{ value_json.opponent_points }}"},
    {"my_projection", "Projection", "pts", "{{ value_json.my_projection }}"},
    {"win_probability", "Chance to win", "%",
     "{{ (value_json.win_probability * 100) | round(0) if value_json.win_probability is not none "
     "else none }}"},
    {"opponent", "Opponent", nullptr, "{{ value_json.opponent }}"},
};

}  // namespace

base::Status ParseMqttUrl(const std::string& url, MqttAddress& address) {
  const std::string scheme = "mqtt://";
  const auto bad = [&](const std::string& why) {
    return base::Status::Error("--mqtt wants mqtt://HOST:PORT: " + why);
  };
  if (!url.starts_with(scheme)) return bad("\"" + url + "\" does not start with mqtt://");
  std::string rest = url.substr(scheme.size());
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  // A '/' can only remain here if the URL had a path, since a single trailing slash was already
  // removed.
  if (rest.find_first_of("/@?# ") != std::string::npos) {
    return bad("the address holds no path, user or query");
  }
  std::string host;
  std::string port;
  // A bracketed host may hold colons, so its port is found after the ']' and not at the first
  // colon.
  if (rest.starts_with("[")) {
    const size_t close = rest.find(']');
    if (close == std::string::npos) return bad("an unclosed [");
    host = rest.substr(1, close - 1);
    if (close + 1 < rest.size()) {
      if (rest[close + 1] != ':') return bad("junk after ]");
      port = rest.substr(close + 2);
    }
  } else {
    const size_t colon = rest.find(':');
    host = rest.substr(0, colon);
    if (colon != std::string::npos) port = rest.substr(colon + 1);
  }
  if (host.empty()) return bad("no host");
  MqttAddress parsed{.host = host, .port = 1883};
  // A trailing ':' with nothing after it still counts as a port given, and then fails the digit
  // check.
  if (!port.empty() || rest.ends_with(":")) {
    // The limit of at most five digits keeps stoi from overflowing before the range check. "00000"
    // passes the digit test but reads 0 and is refused.
    const bool digits =
        !port.empty() && port.size() <= 5 &&
        std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || std::stoi(port) < 1 || std::stoi(port) > 65535) {
      return bad("the port must be a number from 1 to 65535");
    }
    parsed.port = std::stoi(port);
  }
  address = parsed;
  return base::Status::Ok();
}

std::string AvailabilityTopic(const BoardSettings& settings) {
  return settings.topic_root + "/status";
}

// Every message is retained, so a hub that subscribes later still gets the current state and
// configs. With no leagues only the plays entity config is produced.
std::vector<MqttMessage> RetainedMessages(const BoardSettings& settings, const BoardState& state) {
  std::vector<MqttMessage> messages;
  const std::string availability = AvailabilityTopic(settings);
  for (const BoardLeague& league : state.leagues) {
    const views::MyLeaguesRow& row = league.row;
    Json value = Json::object();
    value["league"] = JsonText(row.league_id);
    value["name"] = JsonText(row.league_name);
    value["week"] = state.week;
    value["my_franchise"] = JsonText(row.my_name);
    value["my_points"] = OptionalJsonNumber(row.my_points);
    value["opponent"] = JsonText(row.opponent_name);
    value["opponent_points"] = OptionalJsonNumber(row.opponent_points);
    value["my_projection"] = OptionalJsonNumber(row.my_projection);
    value["opponent_projection"] = OptionalJsonNumber(row.opponent_projection);
    value["win_probability"] = OptionalJsonNumber(row.win_probability);
    const std::string topic = StateTopic(settings, row.league_id);
    messages.push_back({topic, OneLine(value), true});

    // The same id names the device, prefixes each sensor's unique_id and is the discovery node id.
    // All of a league's sensors therefore group under one device.
    const std::string id = "scrimlet_" + TopicLevel(row.league_id);
    Json device = Json::object();
    device["identifiers"] = Json::array({id});
    device["name"] = "Scrimlet " + JsonText(row.league_name).get<std::string>();
    device["manufacturer"] = "Scrimlet";
    for (const Sensor& sensor : kSensors) {
      Json config = Json::object();
      config["name"] = sensor.name;
      config["unique_id"] = id + "_" + sensor.key;
      config["object_id"] = id + "_" + sensor.key;
      config["state_topic"] = topic;
      config["value_template"] = sensor.value_template;
      if (sensor.unit != nullptr) {
        config["unit_of_measurement"] = sensor.unit;
        config["state_class"] = "measurement";
      }
      config["availability_topic"] = availability;
      config["device"] = device;
      // For example, prefix "homeassistant", league "12345" and key "my_points" give
      // "homeassistant/sensor/scrimlet_12345/my_points/config".
      messages.push_back(
          {settings.discovery_prefix + "/sensor/" + id + "/" + sensor.key + "/config",
           OneLine(config), true});
    }
  }
  // One event entity for all leagues, under its own "scrimlet" device. It is added once per call,
  // after every league's messages.
  Json plays = Json::object();
  plays["name"] = "Scoring play";
  plays["unique_id"] = "scrimlet_plays";
  plays["object_id"] = "scrimlet_plays";
  plays["state_topic"] = settings.topic_root + "/event/play";
  plays["event_types"] = Json::array({"play"});
  plays["availability_topic"] = availability;
  plays["device"] = Json{{"identifiers", Json::array({"scrimlet"})},
                         {"name", "Scrimlet"},
                         {"manufacturer", "Scrimlet"}};
  messages.push_back(
      {settings.discovery_prefix + "/event/scrimlet/plays/config", OneLine(plays), true});
  return messages;
}

// The kind is written first and the data's own "event_type" key is skipped, so the kind always
// wins. Data that is not an object goes under "data". Events are not retained, since a play is
// past once sent.
MqttMessage EventMessage(const BoardSettings& settings, const BoardEvent& event) {
  Json data = Json::object();
  data["event_type"] = TopicLevel(event.kind);
  if (event.data.is_object()) {
    for (const auto& [key, value] : event.data.items()) {
      if (key != "event_type") data[key] = value;
    }
  } else {
    data["data"] = event.data;
  }
  return {settings.topic_root + "/event/" + TopicLevel(event.kind), OneLine(data), false};
}

// State shared by the caller's threads and the client's thread. The sets, `retained` and
// `stopping` are read and written under `mutex`. `connected` and `retry_seconds` are atomic
// because they are read without the lock.
struct MqttPublisher::Impl {
  MqttAddress address;
  BoardSettings settings;
  mosquitto* client = nullptr;
  std::thread thread;

  std::mutex mutex;
  std::condition_variable changed;
  std::vector<MqttMessage> retained;  // the last cycle's, sent again on each connect
  std::set<int> pending;              // sent, not yet acknowledged
  std::set<int> early;                // acknowledged before Send noted them
  bool stopping = false;
  std::atomic<bool> connected{false};
  std::atomic<int> retry_seconds{1};

  // A publish that fails locally is dropped, and nothing waits for it.
  void Send(const MqttMessage& message) {
    int mid = 0;
    const int rc = mosquitto_publish(client, &mid, message.topic.c_str(),
                                     static_cast<int>(message.payload.size()),
                                     message.payload.data(), kQos, message.retain);
    if (rc != MOSQ_ERR_SUCCESS) return;
    std::lock_guard lock(mutex);
    // The acknowledgement can arrive on the loop thread before this lock is taken. In that case
    // its id is already in `early` and is simply removed. Otherwise the id would stay in `pending`
    // forever and every later Flush would time out.
    if (early.erase(mid) == 0) pending.insert(mid);
  }

  void Acknowledged(int mid) {
    {
      std::lock_guard lock(mutex);
      if (pending.erase(mid) == 0) early.insert(mid);
    }
    changed.notify_all();
  }

  // Runs on the loop thread. The retained "online" overrides the last will's "offline".
  void Connected() {
    connected = true;
    retry_seconds = 1;
    Send({AvailabilityTopic(settings), "online", true});
    std::vector<MqttMessage> again;
    {
      std::lock_guard lock(mutex);
      // The set is copied under the lock and sent after the lock is released, because Send takes
      // the same non-recursive mutex.
      again = retained;
    }
    for (const MqttMessage& message : again) Send(message);
  }

  void Disconnected() {
    connected = false;
    {
      // What was in flight is gone with the connection; the retained
      // state goes again on the next connect.
      std::lock_guard lock(mutex);
      pending.clear();
      early.clear();
    }
    // Wakes any Flush. Because `pending` is now empty, that Flush returns instead of waiting on
    // ids that can no longer be acknowledged.
    changed.notify_all();
  }

  // Sleeps for the retry delay, or until Stop.
  void WaitToRetry() {
    std::unique_lock lock(mutex);
    // The predicate makes Stop end the wait at once.
    changed.wait_for(lock, std::chrono::seconds(retry_seconds.load()), [&] { return stopping; });
    // The delay runs 1, 2, 4, 8, 16, then 30 seconds (32 is capped). Connected resets it to 1.
    retry_seconds = std::min(retry_seconds.load() * 2, kMaxRetrySeconds);
  }

  bool Stopping() {
    std::lock_guard lock(mutex);
    return stopping;
  }

  // The connection's own thread: connects (without blocking, so that Stop
  // never waits on an unreachable broker), runs the client and connects
  // again after any failure, until Stop.
  void Run() {
    bool open = false;
    while (!Stopping()) {
      if (!open) {
        // The connect only starts here. Its outcome arrives through OnConnect during
        // mosquitto_loop.
        open = mosquitto_connect_async(client, address.host.c_str(), address.port,
                                       kKeepAliveSeconds) == MOSQ_ERR_SUCCESS;
        if (!open) {
          WaitToRetry();
          continue;
        }
      }
      // Waits up to 200 ms for traffic. An error means the connection is lost, so the next pass
      // starts a new connect after the delay.
      if (mosquitto_loop(client, 200, 1) != MOSQ_ERR_SUCCESS) {
        open = false;
        Disconnected();
        if (!Stopping()) WaitToRetry();
      }
    }
  }
};

namespace {

// `self` is the Impl given to mosquitto_new. A refused connection (rc not 0) does not mark the
// publisher connected.
void OnConnect(mosquitto*, void* self, int rc) {
  if (rc == 0) static_cast<MqttPublisher::Impl*>(self)->Connected();
}

void OnDisconnect(mosquitto*, void* self, int) {
  static_cast<MqttPublisher::Impl*>(self)->Disconnected();
}

void OnPublish(mosquitto*, void* self, int mid) {
  static_cast<MqttPublisher::Impl*>(self)->Acknowledged(mid);
}

}  // namespace

MqttPublisher::MqttPublisher(MqttAddress address, BoardSettings settings)
    : impl_(std::make_unique<Impl>()) {
  impl_->address = std::move(address);
  impl_->settings = std::move(settings);
}

// Stop joins the loop thread first, so the client is not destroyed while that thread still uses
// it.
MqttPublisher::~MqttPublisher() {
  Stop();
  if (impl_->client != nullptr) mosquitto_destroy(impl_->client);
}

bool MqttPublisher::Start(std::string& error) {
  static std::once_flag initialised;
  // The library is initialised once per process, however many publishers start.
  std::call_once(initialised, [] { mosquitto_lib_init(); });
  Impl& s = *impl_;
  // The process id plus the low 24 bits of the Impl's address give clients in different processes
  // distinct ids, because brokers drop an older session that has the same id.
  const std::string id = "scrimlet-" + std::to_string(::getpid()) + "-" +
                         std::to_string(reinterpret_cast<uintptr_t>(&s) & 0xffffff);
  s.client = mosquitto_new(id.c_str(), true, &s);
  if (s.client == nullptr) {
    error = "Cannot make an MQTT client.";
    return false;
  }
  // Needed because the loop runs on Run's thread while Send publishes from the callers' threads.
  mosquitto_threaded_set(s.client, true);
  if (!s.settings.mqtt_user.empty()) {
    mosquitto_username_pw_set(
        s.client, s.settings.mqtt_user.c_str(),
        s.settings.mqtt_password.empty() ? nullptr : s.settings.mqtt_password.c_str());
  }
  const std::string availability = AvailabilityTopic(s.settings);
  // The broker publishes the retained "offline" (7 bytes) if the connection drops without a clean
  // disconnect.
  mosquitto_will_set(s.client, availability.c_str(), 7, "offline", kQos, true);
  mosquitto_connect_callback_set(s.client, OnConnect);
  mosquitto_disconnect_callback_set(s.client, OnDisconnect);
  mosquitto_publish_callback_set(s.client, OnPublish);
  // The thread captures the Impl by reference. This is valid because `impl_` keeps it at one
  // address until the destructor, which joins the thread first.
  s.thread = std::thread([&s] { s.Run(); });
  return true;
}

bool MqttPublisher::Flush(int timeout_ms) {
  Impl& s = *impl_;
  std::unique_lock lock(s.mutex);
  // wait_for with a predicate returns the predicate's last value: true once every id has been
  // acknowledged, false on timeout.
  return s.changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                            [&] { return s.pending.empty(); });
}

void MqttPublisher::Stop() {
  Impl& s = *impl_;
  // A thread that was never started, or one already joined, makes Stop do nothing. This is what
  // makes Stop idempotent.
  if (!s.thread.joinable()) return;
  if (s.connected) {
    // A clean disconnect does not trigger the will, so "offline" is sent explicitly. Flush gives
    // it up to a second to reach the broker.
    s.Send({AvailabilityTopic(s.settings), "offline", true});
    Flush(1000);
    mosquitto_disconnect(s.client);
  }
  {
    std::lock_guard lock(s.mutex);
    // Set under the mutex so that WaitToRetry's predicate sees it; the notify then wakes that
    // wait.
    s.stopping = true;
  }
  s.changed.notify_all();
  s.thread.join();
}

bool MqttPublisher::connected() const { return impl_->connected; }

void MqttPublisher::Publish(const std::shared_ptr<const BoardSnapshot>&, const BoardState& state,
                            const std::vector<BoardEvent>& events) {
  Impl& s = *impl_;
  std::vector<MqttMessage> messages = RetainedMessages(s.settings, state);
  {
    std::lock_guard lock(s.mutex);
    // Stored even while disconnected, so Connected sends the newest state once the broker is back.
    s.retained = messages;
  }
  // Without a broker nothing waits: the state goes when it comes back, and
  // the plays of the meantime are past.
  if (!s.connected) return;
  for (const MqttMessage& message : messages) s.Send(message);
  for (const BoardEvent& event : events) {
    // Events of kind "cycle" are not sent.
    if (event.kind != "cycle") s.Send(EventMessage(s.settings, event));
  }
}

void MqttPublisher::PublishEvent(const BoardEvent& event) {
  if (impl_->connected) impl_->Send(EventMessage(impl_->settings, event));
}

}  // namespace scrimlet::board
