/*
 * Serves the board over HTTP from a thread of its own. Start installs the routes, binds and runs
 * the library's loop, while Publish and PublishEvent hand in each cycle's snapshot and events from
 * the program's thread. Events become event-stream frames with rising ids, kept in a bounded queue
 * under one mutex. Each stream connection waits on a condition variable and sends the frames past
 * its last id, or the whole state when it cannot resume. Stop raises a flag that ends every
 * stream, then stops the server and joins its thread.
 */
#include "board/board_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <random>
#include <thread>

namespace scrimlet::board {

// Only textual forms count: "localhost", "::1", or a dotted IPv4 address whose top byte, after the
// shift, is 127. Every other IPv6 form returns false.
bool IsLoopback(const std::string& address) {
  if (address == "localhost" || address == "::1") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return false;
}

std::string NewBoardToken() {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;  // the kernel's random source, not a seeded engine
  // sizeof counts the closing NUL, so sizeof - 2 is the index of the last character: 62
  // characters, indices 0 to 61.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kAlphabet) - 2);
  std::string token;
  // 24 picks out of 62 characters each give about 143 bits.
  for (int i = 0; i < 24; ++i) token += kAlphabet[pick(device)];
  return token;
}

// Loopback addresses are moved to the end, so the first URL is one that other computers can reach.
// An IPv6 bind address is put in brackets, as a URL host needs.
std::vector<std::string> BoardUrls(const std::string& bind, int port, const std::string& token) {
  std::vector<std::string> hosts;
  if (bind == "0.0.0.0") {
    std::vector<std::string> loopback;
    ifaddrs* list = nullptr;
    // When getifaddrs fails, no host is found and the result is empty.
    if (getifaddrs(&list) == 0) {
      for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // Skips entries without an address and every non-IPv4 family.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) == nullptr) continue;
        (IsLoopback(text) ? loopback : hosts).push_back(text);
      }
      freeifaddrs(list);
    }
    hosts.insert(hosts.end(), loopback.begin(), loopback.end());
  } else {
    hosts.push_back(bind.find(':') != std::string::npos ? "[" + bind + "]" : bind);
  }
  std::vector<std::string> urls;
  for (const std::string& host : hosts) {
    std::string url = "http://" + host + ":" + std::to_string(port) + "/";
    if (!IsLoopback(bind)) url += "?token=" + token;
    urls.push_back(url);
  }
  return urls;
}

namespace {

// Compares without stopping at the first difference, so that the time of
// a refusal does not tell how much of a guess was right.
bool SameToken(const std::string& given, const std::string& expected) {
  // A length mismatch refuses at once; only the content is compared in constant time. An absent
  // query parameter arrives empty and fails here against a non-empty token.
  if (given.size() != expected.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < given.size(); ++i) {
    // XOR of equal bytes is zero, so any differing byte leaves a bit set.
    difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
  }
  return difference == 0;
}

// `data` is one line of JSON. A kind is cut to the characters an event
// name may safely hold, so that no kind can end its frame early.
std::string Frame(uint64_t id, const std::string& kind, const std::string& data) {
  // For example, Frame(7, "play", "{...}") gives "id: 7\nevent: play\ndata: {...}\n\n", and a kind
  // "a\nb" becomes "ab". The blank line ends the frame.
  std::string name;
  for (char c : kind) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
        c == '-') {
      name += c;
    }
  }
  if (name.empty()) name = "message";
  std::string frame;
  // Id 0 writes no id line, so a state frame leaves the browser's last event id as it was.
  if (id != 0) frame += "id: " + std::to_string(id) + "\n";
  frame += "event: " + name + "\ndata: " + data + "\n\n";
  return frame;
}

// SO_REUSEADDR lets a restarted server bind at once; SO_REUSEPORT, which
// the library sets by default, would let two servers share the port and
// hide that it is taken.
void BoardSocketOptions(int sock) {
  int yes = 1;
  setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// Called from the pre-routing handler and the error handler, so both every routed reply and every
// error reply get these headers.
void AddSafetyHeaders(httplib::Response& res) {
  res.set_header("Cache-Control", "no-store");
  res.set_header("X-Content-Type-Options", "nosniff");
  // The token is in the address: no other site learns it from a link.
  res.set_header("Referrer-Policy", "no-referrer");
  // Allows only the server's own scripts, styles, images and connections, and no forms, base URL
  // or framing.
  res.set_header("Content-Security-Policy",
                 "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
                 "img-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
}

}  // namespace

struct BoardServer::Impl {
  // A server started s seconds after an earlier one begins s × 65536 ids higher. Ids therefore
  // keep rising unless a run published more than 65536 events for each second it ran.
  explicit Impl(BoardServerOptions o) : options(std::move(o)) {
    // Ids go on rising across restarts, so that a page reconnecting to a
    // new server never skips events it did not see.
    last_id = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count())
              << 16;
  }

  BoardServerOptions options;
  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Atomic because stream handlers on pool threads change it outside the mutex.
  std::atomic<int> streams{0};

  // Guards snapshot, kept, kept_bytes, last_id and stopping. `changed` wakes the streams after
  // each publish and on stop.
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::shared_ptr<const BoardSnapshot> snapshot;
  struct Kept {
    uint64_t id;
    // Shared so that a stream copies only the pointer under the lock and writes the bytes outside
    // it.
    std::shared_ptr<const std::string> frame;
  };
  std::deque<Kept> kept;
  size_t kept_bytes = 0;
  uint64_t last_id = 0;
  bool stopping = false;

  // REQUIRES: `mutex` held; `data` is the event's JSON on one line.
  void Keep(const std::string& kind, const std::string& data) {
    // Ids are given out under the mutex one by one, so `kept` holds consecutive ascending ids.
    // Stream relies on this when it compares the front id with its position.
    ++last_id;
    kept.push_back({last_id, std::make_shared<const std::string>(Frame(last_id, kind, data))});
    kept_bytes += kept.back().frame->size();
    // Cycle events carry the whole state: a byte limit keeps the memory
    // flat however long the server runs.
    while (kept.size() > options.kept_events || kept_bytes > options.kept_bytes) {
      kept_bytes -= kept.front().frame->size();
      kept.pop_front();
    }
  }

  std::string StateFrame() const {
    // Empty before the first Publish; a new stream then starts with the retry line alone.
    return snapshot ? Frame(0, "state", snapshot->state_text) : std::string();
  }

  void Routes();
  void Stream(const httplib::Request& req, httplib::Response& res);
};

namespace {

// What one event-stream connection has sent so far.
struct StreamPosition {
  bool started = false;
  uint64_t after = 0;  // the last event id sent
  std::string resume;  // Last-Event-ID as the client sent it
};

}  // namespace

void BoardServer::Impl::Stream(const httplib::Request& req, httplib::Response& res) {
  // fetch_add returns the count before this stream. With max_streams 128, the 129th stream sees
  // 128, undoes its increment and gets 503.
  if (streams.fetch_add(1) >= options.max_streams) {
    streams.fetch_sub(1);
    res.status = 503;
    res.set_content("Too many open event streams; try again later.\n", "text/plain");
    return;
  }
  // The library calls the provider again and again on one connection; this shared position carries
  // what was sent from one call to the next.
  auto position = std::make_shared<StreamPosition>();
  position->resume = req.get_header_value("Last-Event-ID");
  // Asks reverse proxies that honour this header not to buffer the stream.
  res.set_header("X-Accel-Buffering", "no");
  res.set_chunked_content_provider(
      "text/event-stream",
      [this, position](size_t, httplib::DataSink& sink) {
        std::vector<std::shared_ptr<const std::string>> frames;
        std::string first;
        {
          std::unique_lock lock(mutex);
          if (!position->started) {
            position->started = true;
            // Tells the browser to reconnect 2000 ms after a drop.
            first = "retry: 2000\n\n";
            // A client coming back gets what it missed when it is still
            // kept; any other, the whole state.
            uint64_t resume = 0;
            // Digits only and fewer than 20 of them: 19 digits stay below 10^19, less than 2^64,
            // so stoull neither throws nor overflows.
            const bool resumable = !position->resume.empty() &&
                                   std::all_of(position->resume.begin(), position->resume.end(),
                                               [](char c) { return c >= '0' && c <= '9'; }) &&
                                   position->resume.size() < 20;
            if (resumable) resume = std::stoull(position->resume);
            // Resumes only when the id is not ahead of last_id and the event after it is still
            // kept. With kept ids 100 to 611, resume 99 passes (100 ≤ 100) and resume 98 gets the
            // state. An empty queue also gets the state.
            if (resumable && resume <= last_id && !kept.empty() && kept.front().id <= resume + 1) {
              position->after = resume;
            } else {
              first += StateFrame();
              position->after = last_id;
            }
          } else {
            // Returns on stop, on a newer event, or when the keep-alive interval runs out.
            changed.wait_for(lock, std::chrono::seconds(options.keepalive_seconds),
                             [&] { return stopping || last_id > position->after; });
          }
          if (stopping) return false;
          // Also covers a stream whose events were dropped from `kept` while it waited.
          if (!kept.empty() && kept.front().id > position->after + 1) {
            // It fell behind the events kept: the whole state instead.
            first += StateFrame();
            position->after = last_id;
          }
          for (const Kept& event : kept) {
            if (event.id > position->after) frames.push_back(event.frame);
          }
          // Everything up to last_id is now collected, so the next call waits for a newer id.
          position->after = last_id;
        }
        // An event-stream comment, which the browser ignores; writing it fails once the client is
        // gone.
        if (first.empty() && frames.empty()) first = ": keep-alive\n\n";
        // Writes happen outside the lock, so a slow client holds up no other stream; any failed
        // write ends this stream.
        if (!first.empty() && !sink.write(first.data(), first.size())) return false;
        for (const auto& frame : frames) {
          if (!sink.write(frame->data(), frame->size())) return false;
        }
        return true;
      },
      [this](bool) { streams.fetch_sub(1); });
}

void BoardServer::Impl::Routes() {
  server.set_socket_options(BoardSocketOptions);
  const int threads = options.threads;
  // Each open stream holds one worker for its whole life. With the defaults, 160 - 128 leaves 32
  // workers for the files and the state.
  server.new_task_queue = [threads] {
    return new httplib::ThreadPool(static_cast<size_t>(threads));
  };
  server.set_write_timeout(options.write_timeout_seconds, 0);
  server.set_read_timeout(5, 0);
  server.set_payload_max_length(0);
  const bool needs_token = !IsLoopback(options.bind);
  server.set_pre_routing_handler(
      [this, needs_token](const httplib::Request& req, httplib::Response& res) {
        AddSafetyHeaders(res);
        // The token is checked before the method and the path, so without it nothing is served,
        // not even a 404.
        if (needs_token && !SameToken(req.get_param_value("token"), options.token)) {
          res.status = 403;
          res.set_content("This board needs its access token: open the address Scrimlet shows.\n",
                          "text/plain");
          return httplib::Server::HandlerResponse::Handled;
        }
        if (req.method != "GET" && req.method != "HEAD") {
          res.status = 405;
          res.set_header("Allow", "GET, HEAD");
          res.set_content("The board only reads.\n", "text/plain");
          return httplib::Server::HandlerResponse::Handled;
        }
        // Built-in files are answered here, for GET and HEAD. Any other path goes on to the routes
        // below.
        if (const BoardFile* file = FindBoardFile(req.path)) {
          res.set_content(file->body, file->content_type);
          return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
      });
  server.Get("/api/state", [this](const httplib::Request&, httplib::Response& res) {
    std::shared_ptr<const BoardSnapshot> current;
    {
      std::lock_guard lock(mutex);
      // Only the pointer is copied under the lock; the provider's copy keeps the text alive until
      // the reply is sent.
      current = snapshot;
    }
    if (!current) {
      // Given before the first Publish.
      res.status = 503;
      res.set_content("{\"error\":\"no update cycle has finished yet\"}", "application/json");
      return;
    }
    // Shares the snapshot's text rather than copying it under the lock.
    res.set_content_provider(current->state_text.size(), "application/json",
                             [current](size_t offset, size_t length, httplib::DataSink& sink) {
                               return sink.write(current->state_text.data() + offset, length);
                             });
  });
  server.Get("/api/events",
             [this](const httplib::Request& req, httplib::Response& res) { Stream(req, res); });
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    AddSafetyHeaders(res);
    // Replies that already have a body, such as the 403, 405 and 503 set above, keep it.
    if (!res.body.empty()) return;
    switch (res.status) {
      case 404:
        res.set_content("Not found.\n", "text/plain");
        break;
      case 414:
        res.set_content("The address is too long.\n", "text/plain");
        break;
      default:
        res.set_content("Bad request.\n", "text/plain");
        break;
    }
  });
}

BoardServer::BoardServer(BoardServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}

BoardServer::~BoardServer() { Stop(); }

bool BoardServer::Start(std::string& error) {
  Impl& s = *impl_;
  // Checked before binding, so a network-facing server never runs without a token.
  if (!IsLoopback(s.options.bind) && s.options.token.empty()) {
    error = "A board open to the network needs an access token.";
    return false;
  }
  s.Routes();
  // Cleared so that a failure which sets no errno gives the plain message, without strerror.
  errno = 0;
  if (s.options.port == 0) {
    s.port = s.server.bind_to_any_port(s.options.bind);
    // A negative result is folded into 0, so the single test below covers both ways of binding.
    if (s.port < 0) s.port = 0;
  } else if (s.server.bind_to_port(s.options.bind, s.options.port)) {
    s.port = s.options.port;
  }
  if (s.port == 0) {
    const int code = errno;
    const std::string where = s.options.bind + ":" + std::to_string(s.options.port);
    if (code == EADDRINUSE) {
      error = "Port " + std::to_string(s.options.port) + " of " + s.options.bind +
              " is already in use; choose another with --port.";
    } else if (code == EADDRNOTAVAIL) {
      error = "This computer has no address " + s.options.bind + ".";
    } else {
      error = "Cannot listen on " + where +
              (code != 0 ? ": " + std::string(std::strerror(code)) : "") + ".";
    }
    return false;
  }
  // Captures `s` by reference. The Impl outlives the thread, because the destructor calls Stop,
  // which joins it.
  s.thread = std::thread([&s] { s.server.listen_after_bind(); });
  // A stop before the loop runs would be lost, and the loop would never end.
  for (int waited = 0; waited < 5000 && !s.server.is_running(); ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void BoardServer::Stop() {
  Impl& s = *impl_;
  {
    std::lock_guard lock(s.mutex);
    // Set under the mutex so that no waiting stream misses it between its predicate check and its
    // wait.
    s.stopping = true;
  }
  s.changed.notify_all();
  // Only a successful Start leaves a joinable thread, so a second Stop just sets the flag again.
  if (s.thread.joinable()) {
    s.server.stop();
    s.thread.join();
  }
}

int BoardServer::port() const { return impl_->port; }

int BoardServer::open_streams() const { return impl_->streams.load(); }

namespace {

std::string OneLine(const Json& data) {
  // No indent gives one line, and JSON strings escape their newlines, so each frame holds a single
  // data line. Invalid UTF-8 is replaced instead of throwing.
  return data.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void BoardServer::Publish(const std::shared_ptr<const BoardSnapshot>& snapshot, const BoardState&,
                          const std::vector<BoardEvent>& events) {
  // Dumped before the lock: the stream threads wait on it.
  std::vector<std::string> data;
  for (const BoardEvent& event : events) data.push_back(OneLine(event.data));
  {
    std::lock_guard lock(impl_->mutex);
    // The snapshot and the events change under one lock, so a new stream's state and the ids after
    // it agree.
    impl_->snapshot = snapshot;
    for (size_t i = 0; i < events.size(); ++i) impl_->Keep(events[i].kind, data[i]);
  }
  impl_->changed.notify_all();
}

void BoardServer::PublishEvent(const BoardEvent& event) {
  // Keeps an event without touching the snapshot, so streams get it but /api/state does not
  // change.
  const std::string data = OneLine(event.data);
  {
    std::lock_guard lock(impl_->mutex);
    impl_->Keep(event.kind, data);
  }
  impl_->changed.notify_all();
}

}  // namespace scrimlet::board
