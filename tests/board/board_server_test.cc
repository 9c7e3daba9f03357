/*
 * Tests the board's HTTP server end to end over real loopback connections: the static files, the
 * /api/state snapshot, the token check for a server bound off loopback, start-up errors, and the
 * /api/events stream of server-sent events. BoardServerTest starts a server on a port the system
 * picks and makes short-lived clients to it. StreamReader keeps one stream open on its own thread
 * and gathers everything received into one string, which tests poll. Publish sets the snapshot and
 * queues its events, and PublishEvent queues a single event. A stream opened after a Publish
 * begins with that state, and /api/state answers 503 until the first Publish.
 */
#include "board/board_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace scrimlet::board {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Keeps the parsed state and its raw text in step, because responses are compared against the text
// byte for byte.
std::shared_ptr<const BoardSnapshot> Snapshot(int64_t cycle, const std::string& text) {
  auto snapshot = std::make_shared<BoardSnapshot>();
  snapshot->cycle = cycle;
  snapshot->state = Json::parse(text);
  snapshot->state_text = text;
  return snapshot;
}

// Every event carries {"n":n}, so a test can find one event in a stream by searching for that
// text, such as {"n":3}.
BoardEvent Event(const std::string& kind, int n) { return BoardEvent{kind, Json{{"n", n}}}; }

// An event stream read on a thread of its own, kept as one text.
class StreamReader {
 public:
  // The thread captures headers by value because it outlives the constructor's parameter. The
  // receiver appends each chunk under the mutex and returns !stop_, and returning false makes
  // httplib end the request. The thread starts in the constructor body, after every member is
  // built, so the callback never sees an unbuilt mutex_ or stop_.
  StreamReader(int port, httplib::Headers headers = {}) : client_("127.0.0.1", port) {
    client_.set_read_timeout(10, 0);
    thread_ = std::thread([this, headers] {
      client_.Get("/api/events", headers, [this](const char* data, size_t length) {
        std::lock_guard lock(mutex_);
        text_.append(data, length);
        return !stop_;
      });
    });
  }
  // The order matters. stop_ ends the read at the next chunk, and client_.stop() closes the socket
  // so a read that is waiting returns. Only then can join finish without waiting out the 10 s read
  // timeout.
  ~StreamReader() {
    stop_ = true;
    client_.stop();
    thread_.join();
  }
  // Returns a copy taken under the lock, so callers can search it while the thread keeps
  // appending.
  std::string Text() {
    std::lock_guard lock(mutex_);
    return text_;
  }
  // Waits up to two seconds for `part`.
  bool WaitFor(const std::string& part) {
    const auto end = steady_clock::now() + std::chrono::seconds(2);
    while (steady_clock::now() < end) {
      // Polls every 5 ms; each poll copies the whole text.
      if (Text().find(part) != std::string::npos) return true;
      std::this_thread::sleep_for(milliseconds(5));
    }
    return false;
  }

 private:
  httplib::Client client_;
  std::thread thread_;
  std::mutex mutex_;
  std::string text_;
  // Atomic because the destructor writes it on one thread while the receiver reads it on the
  // stream thread.
  std::atomic<bool> stop_{false};
};

class BoardServerTest : public ::testing::Test {
 protected:
  // The port is forced to 0 whatever the caller passed, so the system picks a free one and
  // server_->port() reports it afterwards.
  void StartServer(BoardServerOptions options = {}) {
    options.port = 0;
    server_ = std::make_unique<BoardServer>(options);
    std::string error;
    ASSERT_TRUE(server_->Start(error)) << error;
  }
  httplib::Client Client() {
    httplib::Client client("127.0.0.1", server_->port());
    client.set_read_timeout(5, 0);
    return client;
  }
  // Returns -1 when there is no response at all, such as a refused connection, so it cannot be
  // mistaken for any HTTP status.
  int Status(const std::string& path, const httplib::Headers& headers = {}) {
    auto result = Client().Get(path, headers);
    return result ? result->status : -1;
  }

  std::unique_ptr<BoardServer> server_;
};

TEST_F(BoardServerTest, ServesTheBoardFilesAndRefusesEveryOtherPath) {
  StartServer();
  struct Case {
    std::string path;
    int status;
  };
  // Only these exact paths serve files. Trailing slashes, near-miss names, plain and
  // percent-encoded traversal in either letter case, an encoded NUL and a doubled slash all get
  // 404. A 10000-character path gets 414.
  const Case cases[] = {
      {"/", 200},
      {"/index.html", 200},
      {"/board.js", 200},
      {"/board.css", 200},
      {"/api/state", 503},  // no cycle yet
      {"/api/nothing", 404},
      {"/board.js/", 404},
      {"/boardxjs", 404},
      {"/../etc/passwd", 404},
      {"/%2e%2e/%2e%2e/etc/passwd", 404},
      {"/%2E%2E%2Fscrimlet.ini", 404},
      {"/..%2f..%2fboard.conf", 404},
      {"/board.js%00.html", 404},
      {"//etc/passwd", 404},
      {"/" + std::string(10000, 'a'), 414},
  };
  for (const Case& c : cases) {
    auto result = Client().Get(c.path);
    ASSERT_TRUE(result) << c.path.substr(0, 40);
    EXPECT_EQ(result->status, c.status) << c.path.substr(0, 40);
    // Error replies must be short and must not be an HTML page.
    if (c.status >= 400) {
      EXPECT_LT(result->body.size(), 100u) << c.path.substr(0, 40);
      EXPECT_EQ(result->body.find("html"), std::string::npos);
    }
    // Both headers are expected on every response, errors included.
    EXPECT_EQ(result->get_header_value("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(result->get_header_value("Referrer-Policy"), "no-referrer");
  }
  // A single 9000-byte header is enough to be refused with 400.
  EXPECT_EQ(Status("/", {{"X-Long", std::string(9000, 'x')}}), 400);
  // The path exists but takes only GET, so POST gets 405 rather than 404.
  auto posted = Client().Post("/api/state", "x", "text/plain");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->status, 405);
  auto page = Client().Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(page->body.find("board.js"), std::string::npos);
}

TEST_F(BoardServerTest, StateIsTheLastPublishedSnapshot) {
  StartServer();
  // Two publishes in a row: the body must be the second snapshot's state_text exactly.
  server_->Publish(Snapshot(1, R"({"cycle":1})"), BoardState{}, {});
  server_->Publish(Snapshot(2, R"({"cycle":2})"), BoardState{}, {});
  auto result = Client().Get("/api/state");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, R"({"cycle":2})");
  EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
}

// The token is required because of the bind address, even though the test connects from loopback.
// Empty, wrong-case, shorter and longer tokens are all refused, so the match is exact and
// case-sensitive. A valid token on an unknown path still gets 404.
TEST_F(BoardServerTest, OffLoopbackEveryRequestNeedsTheToken) {
  BoardServerOptions options;
  options.bind = "0.0.0.0";
  options.token = "Secret123";
  StartServer(options);
  server_->Publish(Snapshot(1, R"({"cycle":1})"), BoardState{}, {});
  struct Case {
    std::string path;
    int status;
  };
  const Case cases[] = {
      {"/", 403},
      {"/api/state", 403},
      {"/api/events", 403},
      {"/?token=", 403},
      {"/?token=secret123", 403},
      {"/?token=Secret12", 403},
      {"/?token=Secret1234", 403},
      {"/?token=Secret123", 200},
      {"/api/state?token=Secret123", 200},
      {"/nothing?token=Secret123", 404},
  };
  for (const Case& c : cases) EXPECT_EQ(Status(c.path), c.status) << c.path;
}

// Builds options for tests that make a BoardServer directly, without the fixture's forced port 0.
BoardServerOptions Options(const std::string& bind, int port, const std::string& token = "") {
  BoardServerOptions options;
  options.bind = bind;
  options.port = port;
  options.token = token;
  return options;
}

// first stays alive for the whole test so its port remains taken when second tries it.
TEST(BoardServerStart, SaysWhyItCannotServe) {
  BoardServer first(Options("127.0.0.1", 0));
  std::string error;
  ASSERT_TRUE(first.Start(error)) << error;
  const int port = first.port();

  BoardServer second(Options("127.0.0.1", port));
  EXPECT_FALSE(second.Start(error));
  EXPECT_EQ(error, "Port " + std::to_string(port) +
                       " of 127.0.0.1 is already in use; choose another with --port.");

  BoardServer open(Options("0.0.0.0", 0));
  EXPECT_FALSE(open.Start(error));
  EXPECT_EQ(error, "A board open to the network needs an access token.");

  // A token is given so that the address check is the one that fails, not the missing-token check.
  BoardServer nowhere(Options("192.0.2.1", 0, "t"));
  EXPECT_FALSE(nowhere.Start(error));
  EXPECT_EQ(error, "This computer has no address 192.0.2.1.");
}

TEST(BoardServerStart, KnowsLoopbackAddresses) {
  for (const char* address : {"127.0.0.1", "127.1.2.3", "::1", "localhost"}) {
    EXPECT_TRUE(IsLoopback(address)) << address;
  }
  for (const char* address : {"0.0.0.0", "192.168.1.5", "::", "128.0.0.1", "", "127.0.0.1x"}) {
    EXPECT_FALSE(IsLoopback(address)) << address;
  }
  const std::string token = NewBoardToken();
  EXPECT_EQ(token.size(), 24u);
  EXPECT_NE(token, NewBoardToken());
  EXPECT_EQ(BoardUrls("127.0.0.1", 8650, ""), std::vector<std::string>{"http://127.0.0.1:8650/"});
  EXPECT_EQ(BoardUrls("192.168.1.5", 80, "abc"),
            std::vector<std::string>{"http://192.168.1.5:80/?token=abc"});
}

// A stream starts with "retry: 2000" and then the current state. Events from a later Publish must
// arrive within a second. An event name with newlines and a colon is written without them, so
// "alert\n\ndata: x" becomes "alertdatax" and cannot inject a second field.
TEST_F(BoardServerTest, StreamStartsWithTheStateAndCarriesEachEventOnce) {
  StartServer();
  server_->Publish(Snapshot(1, R"({"cycle":1})"), BoardState{}, {});
  StreamReader reader(server_->port());
  ASSERT_TRUE(reader.WaitFor("event: state\ndata: {\"cycle\":1}\n\n"));
  EXPECT_TRUE(reader.Text().starts_with("retry: 2000\n\n"));

  const auto published = steady_clock::now();
  server_->Publish(Snapshot(2, R"({"cycle":2})"), BoardState{},
                   {Event("play", 1), Event("play", 2), Event("cycle", 3)});
  ASSERT_TRUE(reader.WaitFor("event: cycle\ndata: {\"n\":3}\n\n"));
  EXPECT_LT(steady_clock::now() - published, std::chrono::seconds(1));
  server_->PublishEvent(BoardEvent{"alert\n\ndata: x", Json{{"n", 4}}});
  ASSERT_TRUE(reader.WaitFor("{\"n\":4}"));
  const std::string text = reader.Text();
  EXPECT_NE(text.find("event: play\ndata: {\"n\":1}\n\n"), std::string::npos);
  EXPECT_NE(text.find("event: alertdatax\ndata: {\"n\":4}\n\n"), std::string::npos);
  // Each event once, in order.
  size_t at = 0;
  // Each search starts where the previous event was found, which checks the order. A second search
  // from found + 1 must fail, which proves the event came only once.
  for (int n = 1; n <= 4; ++n) {
    const std::string data = "{\"n\":" + std::to_string(n) + "}";
    const size_t found = text.find(data, at);
    ASSERT_NE(found, std::string::npos) << n;
    EXPECT_EQ(text.find(data, found + 1), std::string::npos) << n;
    at = found;
  }
}

// Reconnecting with an id the server gave replays only later events and no state. An unknown id,
// whether small, too large for any integer or not a number, gets the full state instead.
TEST_F(BoardServerTest, AReconnectingStreamGetsWhatItMissed) {
  StartServer();
  server_->Publish(Snapshot(1, R"({"cycle":1})"), BoardState{}, {Event("play", 1)});
  std::string first_id;
  {
    StreamReader reader(server_->port());
    ASSERT_TRUE(reader.WaitFor("event: state"));
    server_->PublishEvent(Event("play", 2));
    ASSERT_TRUE(reader.WaitFor("{\"n\":2}"));
    const std::string text = reader.Text();
    const size_t id = text.find("id: ");
    // Copies the value of the first id line in the stream, from after "id: " up to its newline.
    first_id = text.substr(id + 4, text.find('\n', id) - id - 4);
  }
  // The first reader has been destroyed at the end of its scope, so this event is published while
  // no stream is open.
  server_->PublishEvent(Event("play", 3));
  StreamReader back(server_->port(), {{"Last-Event-ID", first_id}});
  ASSERT_TRUE(back.WaitFor("{\"n\":3}"));
  EXPECT_EQ(back.Text().find("event: state"), std::string::npos);
  EXPECT_EQ(back.Text().find("{\"n\":2}"), std::string::npos);

  // An id it never gave (another run's, or junk): the whole state.
  for (const char* id : {"1", "99999999999999999999999", "abc"}) {
    StreamReader other(server_->port(), {{"Last-Event-ID", id}});
    EXPECT_TRUE(other.WaitFor("event: state")) << id;
  }
}

// A socket that asks for the stream and then never reads.
int OpenSilentStream(int port) {
  // A 4096-byte receive buffer lets the kernel's window fill quickly, so the server's writes to
  // this socket stall soon.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int small = 4096;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  // A bare HTTP/1.1 request is written by hand; the socket is then never read.
  const std::string request = "GET /api/events HTTP/1.1\r\nHost: x\r\n\r\n";
  if (::send(fd, request.data(), request.size(), 0) < 0) return -1;
  return fd;
}

// Six silent sockets plus two readers fill max_streams of 8, so a ninth stream must be refused at
// once. Then 40 events of 64 KiB each (about 2.5 MiB) are published, far more than the silent
// sockets can buffer. No publish may block, and reader a must still get every event.
TEST_F(BoardServerTest, ClientsThatNeverReadAreDroppedWithoutHoldingUpTheRest) {
  BoardServerOptions options;
  options.write_timeout_seconds = 1;
  options.max_streams = 8;
  StartServer(options);
  server_->Publish(Snapshot(1, R"({"cycle":1})"), BoardState{}, {});
  std::vector<int> silent;
  for (int i = 0; i < 6; ++i) silent.push_back(OpenSilentStream(server_->port()));
  const auto until = steady_clock::now() + std::chrono::seconds(2);
  // Waits until the server has counted all six streams, because connect returns before the server
  // registers them.
  while (server_->open_streams() < 6 && steady_clock::now() < until) {
    std::this_thread::sleep_for(milliseconds(5));
  }
  ASSERT_EQ(server_->open_streams(), 6);

  // Streams beyond the limit are refused rather than queued.
  StreamReader a(server_->port());
  StreamReader b(server_->port());
  ASSERT_TRUE(a.WaitFor("event: state"));
  ASSERT_TRUE(b.WaitFor("event: state"));
  EXPECT_EQ(Status("/api/events"), 503);

  // Far more than the silent sockets' buffers hold: publishing never
  // waits for them, and a reading client keeps up.
  const std::string big(64 * 1024, 'x');
  steady_clock::duration slowest{};
  for (int n = 0; n < 40; ++n) {
    const auto start = steady_clock::now();
    server_->Publish(Snapshot(n, R"({"cycle":0})"), BoardState{},
                     {BoardEvent{"play", Json{{"n", n}, {"pad", big}}}});
    slowest = std::max(slowest, steady_clock::now() - start);
  }
  // A publish that waited for a silent client would take its 5 s write
  // timeout; the slack is for slow sanitizer builds.
  EXPECT_LT(slowest, milliseconds(1000));
  // The comma after 39 matches only n = 39, not a longer number that starts with 39, since the pad
  // field follows n.
  EXPECT_TRUE(a.WaitFor("{\"n\":39,"));
  EXPECT_EQ(Status("/api/state"), 200);

  // The write timeout ends them; the readers stay.
  const auto deadline = steady_clock::now() + std::chrono::seconds(20);
  // Large ticks keep the silent streams' writes blocked until the write timeout drops them. The
  // loop gives up after 20 s.
  while (server_->open_streams() > 2 && steady_clock::now() < deadline) {
    server_->PublishEvent(BoardEvent{"tick", Json{{"pad", big}}});
    std::this_thread::sleep_for(milliseconds(100));
  }
  EXPECT_EQ(server_->open_streams(), 2);
  for (int fd : silent) ::close(fd);
}

// Stop must return within 3 s while a stream is still open. open_streams is read only after the
// reader is destroyed.
TEST_F(BoardServerTest, StopEndsOpenStreams) {
  StartServer();
  server_->Publish(Snapshot(1, R"({"cycle":1})"), BoardState{}, {});
  auto reader = std::make_unique<StreamReader>(server_->port());
  ASSERT_TRUE(reader->WaitFor("event: state"));
  const auto start = steady_clock::now();
  server_->Stop();
  EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(3));
  reader.reset();
  EXPECT_EQ(server_->open_streams(), 0);
}

}  // namespace
}  // namespace scrimlet::board
