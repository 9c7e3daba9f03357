// The board's HTTP server: the page's files, GET /api/state and the event
// stream GET /api/events, served on threads of its own. It only reads the
// last published snapshot: nothing it serves can change a league, a
// setting or a file, and it never touches the program's state.

#ifndef SCRIMLET_BOARD_BOARD_SERVER_H_
#define SCRIMLET_BOARD_BOARD_SERVER_H_

#include <memory>
#include <string>
#include <vector>

#include "board/board_feed.h"

namespace scrimlet::board {

inline constexpr int kDefaultBoardPort = 8650;

struct BoardServerOptions {
  std::string bind = "127.0.0.1";
  int port = kDefaultBoardPort;  // 0: any free port
  // Required in every request's query (?token=...) unless the server is
  // bound to a loopback address; must not be empty then.
  std::string token;
  // Each open event stream holds a thread; the rest serve the files and
  // the state. Streams beyond `max_streams` get 503.
  int threads = 160;
  int max_streams = 128;
  // A comment line goes to every quiet stream this often, so that a gone
  // client is noticed and proxies keep the connection.
  int keepalive_seconds = 15;
  // A client that takes longer than this to accept a write is dropped.
  int write_timeout_seconds = 5;
  // Events kept for a stream that reconnects with Last-Event-ID, at most
  // this many and this many bytes.
  size_t kept_events = 512;
  size_t kept_bytes = size_t{4} << 20;
};

// Whether `address` is a loopback address: 127.0.0.0/8, ::1, "localhost".
bool IsLoopback(const std::string& address);

// A new access token: 24 random characters of [A-Za-z0-9] from the
// system's random source.
std::string NewBoardToken();

// The addresses that open the board of a server bound to `bind`: one per
// IPv4 address of this computer's network interfaces (loopback last) for
// the any-address "0.0.0.0", else the bind address itself;
// "http://ADDR:PORT/", with "?token=TOKEN" when a token is needed.
std::vector<std::string> BoardUrls(const std::string& bind, int port, const std::string& token);

class BoardServer : public BoardSink {
 public:
  explicit BoardServer(BoardServerOptions options);
  ~BoardServer() override;
  BoardServer(const BoardServer&) = delete;
  BoardServer& operator=(const BoardServer&) = delete;

  // Binds and starts serving. On failure returns false with `error` a
  // sentence for the user ("Port 8642 of 127.0.0.1 is already in use.").
  bool Start(std::string& error);
  // Ends every stream and waits for the server's threads. Idempotent.
  void Stop();

  // The port bound (the one chosen when the options gave 0); 0 before Start.
  int port() const;
  int open_streams() const;

  void Publish(const std::shared_ptr<const BoardSnapshot>& snapshot, const BoardState& state,
               const std::vector<BoardEvent>& events) override;
  void PublishEvent(const BoardEvent& event) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The board's files, built into the program: the path ("/board.js"), its
// content type and its bytes. Null for any other path.
struct BoardFile {
  const char* path;
  const char* content_type;
  const char* body;
};
const BoardFile* FindBoardFile(const std::string& path);

}  // namespace scrimlet::board

#endif  // SCRIMLET_BOARD_BOARD_SERVER_H_
