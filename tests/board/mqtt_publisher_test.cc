/*
 * Tests MQTT URL parsing from a table of cases, and tests MqttPublisher against a real mosquitto
 * broker spawned on a free port for each test. Subscriber is a libmosquitto client subscribed to
 * every topic; it records each message, and tests poll it. The publisher is started, given states
 * and events through Publish, drained with Flush and ended with Stop. Publish must never wait on
 * the broker, and the league states and configs are retained, so a subscriber that connects later
 * still reads them.
 */
#include "board/mqtt_publisher.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <mosquitto.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/case_name.h"
#include "support/temp_dir.h"

// posix_spawnp takes the environment explicitly, so the process's own environment is passed to the
// broker.
extern char** environ;

namespace scrimlet::board {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// For a failing case, host and port hold the values the address started with, because a failed
// parse must leave it untouched.
struct UrlCase {
  std::string name;
  std::string url;
  bool ok;
  std::string host;
  int port;
};

class ParseMqttUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ParseMqttUrlTest, ReadsHostAndPort) {
  const UrlCase& c = GetParam();
  // Starts with values no valid case produces, so any write by a failed parse shows.
  MqttAddress address{"unchanged", 1};
  const base::Status status = ParseMqttUrl(c.url, address);
  EXPECT_EQ(status.ok(), c.ok) << status.message();
  EXPECT_EQ(address.host, c.host);
  EXPECT_EQ(address.port, c.port);
  if (!c.ok) {
    EXPECT_TRUE(status.message().starts_with("--mqtt wants mqtt://HOST:PORT: "));
  }
}

// Accepted: a default port of 1883, a trailing slash, and a bracketed IPv6 host. Refused: other
// schemes, a missing scheme, host or port, port 0 or above 65535, a port that is not a number,
// credentials, a path, and an unclosed bracket.
INSTANTIATE_TEST_SUITE_P(
    Urls, ParseMqttUrlTest,
    ::testing::Values(UrlCase{"host and port", "mqtt://broker.lan:1884", true, "broker.lan", 1884},
                      UrlCase{"default port", "mqtt://10.0.0.2", true, "10.0.0.2", 1883},
                      UrlCase{"trailing slash", "mqtt://h:1/", true, "h", 1},
                      UrlCase{"ipv6", "mqtt://[::1]:1885", true, "::1", 1885},
                      UrlCase{"other scheme", "http://h:1883", false, "unchanged", 1},
                      UrlCase{"no scheme", "h:1883", false, "unchanged", 1},
                      UrlCase{"no host", "mqtt://:1883", false, "unchanged", 1},
                      UrlCase{"empty port", "mqtt://h:", false, "unchanged", 1},
                      UrlCase{"port zero", "mqtt://h:0", false, "unchanged", 1},
                      UrlCase{"port too big", "mqtt://h:65536", false, "unchanged", 1},
                      UrlCase{"port not a number", "mqtt://h:12a", false, "unchanged", 1},
                      UrlCase{"user in url", "mqtt://u:p@h:1883", false, "unchanged", 1},
                      UrlCase{"path", "mqtt://h:1883/x", false, "unchanged", 1},
                      UrlCase{"unclosed bracket", "mqtt://[::1:1883", false, "unchanged", 1}),
    testing_support::CaseName());

// Binds port 0 on loopback, reads the port the system gave, and closes the socket so the broker
// can take that port.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// A real mosquitto broker on a port of its own, for one test.
class Broker {
 public:
  // posix_spawnp searches PATH. started_ tells only that the spawn worked, not that the broker is
  // listening yet, which is why Subscriber retries its connection.
  explicit Broker(int port) {
    const std::string port_text = std::to_string(port);
    const char* argv[] = {"mosquitto", "-p", port_text.c_str(), nullptr};
    started_ = ::posix_spawnp(&pid_, "mosquitto", nullptr, nullptr, const_cast<char**>(argv),
                              environ) == 0;
  }
  // Sends SIGTERM and then reaps the child, so no broker outlives its test.
  ~Broker() {
    if (!started_) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  bool started() const { return started_; }

 private:
  pid_t pid_ = 0;
  bool started_ = false;
};

struct Received {
  std::string topic;
  std::string payload;
  bool retain;
};

// Everything the broker sends to a client subscribed to "#".
class Subscriber {
 public:
  explicit Subscriber(int port) {
    mosquitto_lib_init();
    // this is passed as the user pointer so the capture-less callbacks can reach the object.
    client_ = mosquitto_new(nullptr, true, this);
    mosquitto_message_callback_set(client_, [](mosquitto*, void* self, const mosquitto_message* m) {
      auto* me = static_cast<Subscriber*>(self);
      std::lock_guard lock(me->mutex_);
      me->messages_.push_back(
          {m->topic,
           std::string(static_cast<const char*>(m->payload), static_cast<size_t>(m->payloadlen)),
           m->retain});
    });
    // Subscribing on every connect, not once, restores the subscription after a reconnect.
    mosquitto_connect_callback_set(client_, [](mosquitto* client, void*, int) {
      mosquitto_subscribe(client, nullptr, "#", 1);
    });
    // The network loop starts before connecting. Connecting is retried up to 200 times, 20 ms
    // apart, about 4 s, while the broker comes up.
    mosquitto_loop_start(client_);
    // The broker takes a moment to listen.
    for (int i = 0; i < 200 && mosquitto_connect(client_, "127.0.0.1", port, 30) != 0; ++i) {
      std::this_thread::sleep_for(milliseconds(20));
    }
  }
  ~Subscriber() {
    mosquitto_disconnect(client_);
    // false lets the loop thread finish on its own after the disconnect instead of being forced to
    // stop.
    mosquitto_loop_stop(client_, false);
    mosquitto_destroy(client_);
  }
  // Returns a copy under the lock, because the loop thread keeps appending.
  std::vector<Received> Messages() {
    std::lock_guard lock(mutex_);
    return messages_;
  }
  std::vector<Received> On(const std::string& prefix) {
    std::vector<Received> found;
    for (const Received& m : Messages()) {
      if (m.topic.starts_with(prefix)) found.push_back(m);
    }
    return found;
  }
  // Waits up to `seconds` for `done` to hold.
  bool WaitUntil(const std::function<bool()>& done, int seconds = 5) {
    const auto end = steady_clock::now() + std::chrono::seconds(seconds);
    while (steady_clock::now() < end) {
      if (done()) return true;
      std::this_thread::sleep_for(milliseconds(10));
    }
    // Checks once more at the deadline, so a condition that became true during the last sleep
    // still counts.
    return done();
  }

 private:
  mosquitto* client_ = nullptr;
  std::mutex mutex_;
  std::vector<Received> messages_;
};

// Two leagues: a matchup with a projection and a total-points league.
BoardState TwoLeagues(double my_points) {
  BoardState state;
  state.season = 2025;
  state.week = 3;
  BoardLeague head;
  head.row.league_id = "10001";
  head.row.league_name = "M\xfcller League";  // Windows-1252
  head.row.my_name = "Blitz";
  head.row.my_points = my_points;
  head.row.opponent = 4;
  head.row.opponent_name = "Pirates";
  head.row.opponent_points = 40;
  head.row.win_probability = 0.25;
  BoardLeague total;
  total.row.league_id = "10002";
  total.row.league_name = "Total";
  total.row.my_points = 50;
  state.leagues = {head, total};
  return state;
}

// Returns count play events followed by one cycle event.
std::vector<BoardEvent> Plays(int count) {
  std::vector<BoardEvent> events;
  for (int n = 1; n <= count; ++n)
    events.push_back({"play", Json{{"play", "TD " + std::to_string(n)}}});
  events.push_back({"cycle", Json{{"cycle", 1}}});
  return events;
}

bool WaitConnected(MqttPublisher& publisher) {
  // Waits up to 500 × 10 ms, that is 5 s.
  for (int i = 0; i < 500 && !publisher.connected(); ++i) {
    std::this_thread::sleep_for(milliseconds(10));
  }
  return publisher.connected();
}

TEST(MqttPublisherTest, PublishesStatesDiscoveryAndOneEventPerPlay) {
  const int port = FreePort();
  Broker broker(port);
  ASSERT_TRUE(broker.started()) << "mosquitto is not installed";
  Subscriber subscriber(port);
  BoardSettings settings;
  settings.topic_root = "sl";
  MqttPublisher publisher({"127.0.0.1", port}, settings);
  std::string error;
  ASSERT_TRUE(publisher.Start(error)) << error;
  ASSERT_TRUE(WaitConnected(publisher));

  // A null snapshot is passed, since only the board state and events matter here. Flush waits up
  // to 3000 ms for the publishes to leave.
  publisher.Publish(nullptr, TwoLeagues(37.5), Plays(3));
  ASSERT_TRUE(publisher.Flush(3000));
  ASSERT_TRUE(subscriber.WaitUntil([&] { return subscriber.On("sl/event/").size() >= 3; }));

  const std::vector<Received> states = subscriber.On("sl/league/");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].topic, "sl/league/10001/state");
  const Json first = Json::parse(states[0].payload);
  EXPECT_EQ(first["my_points"], 37.5);
  EXPECT_EQ(first["win_probability"], 0.25);
  // The league name, given in Windows-1252, arrives converted to UTF-8.
  EXPECT_EQ(first["name"], "M\u00fcller League");
  // The second league has no opponent, so opponent_points is null and not zero.
  EXPECT_EQ(Json::parse(states[1].payload)["opponent_points"], nullptr);

  const std::vector<Received> configs = subscriber.On("homeassistant/");
  // Five sensor configs for each of the two leagues, plus one more, make 11.
  ASSERT_EQ(configs.size(), 2 * 5 + 1u);
  const Json points = Json::parse(
      subscriber.On("homeassistant/sensor/scrimlet_10001/my_points/config").at(0).payload);
  EXPECT_EQ(points["state_topic"], "sl/league/10001/state");
  EXPECT_EQ(points["availability_topic"], "sl/status");
  EXPECT_EQ(points["unique_id"], "scrimlet_10001_my_points");
  EXPECT_EQ(points["value_template"], "{{ value_json.my_points }}");

  const std::vector<Received> events = subscriber.On("sl/event/");
  // Three plays give three events; the cycle event is not published.
  ASSERT_EQ(events.size(), 3u);  // the plays; the cycle stays off the broker
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(events[static_cast<size_t>(n)].topic, "sl/event/play");
    const Json play = Json::parse(events[static_cast<size_t>(n)].payload);
    EXPECT_EQ(play["event_type"], "play");
    EXPECT_EQ(play["play"], "TD " + std::to_string(n + 1));
  }
  EXPECT_EQ(subscriber.On("sl/status").back().payload, "online");

  publisher.Stop();
  ASSERT_TRUE(
      subscriber.WaitUntil([&] { return subscriber.On("sl/status").back().payload == "offline"; }));

  // What a hub that starts later reads: the retained state and configs.
  Subscriber late(port);
  ASSERT_TRUE(late.WaitUntil(
      [&] { return late.On("sl/league/").size() == 2 && late.On("homeassistant/").size() == 11; }));
  EXPECT_TRUE(late.On("sl/league/")[0].retain);
  EXPECT_EQ(late.On("homeassistant/").size(), 11u);
  EXPECT_TRUE(late.On("sl/event/").empty());
}

// With no broker on the port, 100 publishes must each return within 50 ms. The broker then starts,
// and the last state (cycle 99, so my_points is 99) must arrive without another Publish.
TEST(MqttPublisherTest, ABrokerThatIsDownNeverHoldsUpTheCycle) {
  const int port = FreePort();
  MqttPublisher publisher({"127.0.0.1", port}, BoardSettings());
  std::string error;
  ASSERT_TRUE(publisher.Start(error)) << error;
  steady_clock::duration slowest{};
  for (int cycle = 0; cycle < 100; ++cycle) {
    const auto start = steady_clock::now();
    publisher.Publish(nullptr, TwoLeagues(cycle), Plays(2));
    slowest = std::max(slowest, steady_clock::now() - start);
  }
  EXPECT_LT(slowest, milliseconds(50));
  EXPECT_FALSE(publisher.connected());

  // It comes up: the last state arrives without another cycle.
  Broker broker(port);
  ASSERT_TRUE(broker.started());
  Subscriber subscriber(port);
  ASSERT_TRUE(subscriber.WaitUntil(
      [&] { return !subscriber.On("scrimlet/league/10001/state").empty(); }, 10));
  EXPECT_EQ(Json::parse(subscriber.On("scrimlet/league/10001/state").back().payload)["my_points"],
            99);
  const auto stopping = steady_clock::now();
  publisher.Stop();
  EXPECT_LT(steady_clock::now() - stopping, std::chrono::seconds(3));
}

TEST(MqttPublisherTest, StopDoesNotWaitForABrokerThatNeverAnswers) {
  // 192.0.2.0/24 is reserved for documentation: nothing answers there.
  MqttPublisher publisher({"192.0.2.1", 1883}, BoardSettings());
  std::string error;
  // Start succeeds even though nothing answers, because connecting goes on in the background. The
  // 200 ms pause lets that attempt get under way before Stop.
  ASSERT_TRUE(publisher.Start(error));
  std::this_thread::sleep_for(milliseconds(200));
  const auto start = steady_clock::now();
  publisher.Stop();
  EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
}  // namespace scrimlet::board
