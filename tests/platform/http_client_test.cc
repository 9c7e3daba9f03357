/*
 * Tests CurlHttpClient against servers on the loopback interface: a cpp-httplib server with fixed
 * routes in its own thread, a one-connection socket server that sends canned bytes, and a
 * listening socket that only reports whether anyone connected. Each test drives Get, PostForm or
 * GetToFile and checks the status message, the response and what the server saw. The cases cover
 * the HTTP/1.0 request, cookies, timeouts, aborts, body caps, redirection limits, the same-server
 * rule and malformed replies.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "base/files.h"
#include "platform/curl/curl_http_client.h"
#include "support/temp_dir.h"

namespace scrimlet::platform {
namespace {

// A real HTTP server on a free loopback port, in its own thread.
class TestServer {
 public:
  TestServer() {
    // Each handler stores what it saw in the public last_ fields, written on the server thread and
    // read by the test after the request returns.
    server_.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
      last_version = req.version;
      last_agent = req.get_header_value("User-Agent");
      last_cookie = req.get_header_value("Cookie");
      res.set_header("Set-Cookie", "SESSION=abc; path=/");
      res.set_content("hello body", "text/plain");
    });
    server_.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      last_body = req.body;
      last_type = req.get_header_value("Content-Type");
      res.set_content("posted", "text/plain");
    });
    // Sleeps 1500 ms, far beyond the 300 ms timeout the slow test sets, so only the client's
    // timeout can end that request.
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // 5000 bytes sent with a Content-Length, so a 1000-byte cap can refuse the body from the
      // header.
      res.set_content(std::string(5000, 'x'), "text/plain");
    });
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      // The provider receives the count sent so far. Ten writes of 500 bytes reach 5000 and end
      // the body, which goes out chunked with no length, so the cap is only found while the body
      // arrives.
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 5000) {
          sink.done();
        } else {
          sink.write(std::string(500, 'x').data(), 500);
        }
        return true;
      });
    });
    // Each /hop/n redirects to /hop/n-1 and /hop/0 answers with the body, so /hop/n takes n
    // redirections.
    server_.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      int n = std::stoi(req.matches[1]);
      if (n == 0) {
        res.set_content("arrived", "text/plain");
      } else {
        res.set_redirect("/hop/" + std::to_string(n - 1));
      }
    });
    server_.Get("/to-https", [](const httplib::Request&, httplib::Response& res) {
      // A redirection to https, which the client must refuse as an invalid address.
      res.set_redirect("https://127.0.0.1/hello");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    // Binding to any port gives each server its own free port, so two servers can run at once.
    port = server_.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks in its thread. The constructor waits until the server runs, so a
    // request made right after construction finds it listening.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~TestServer() {
    // stop() makes listen_after_bind return so the join can finish.
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  // Answers `path` with a redirection to `target`.
  void Redirect(const std::string& path, const std::string& target) {
    // Routes can be added while the server is listening; the target is captured by value.
    server_.Get(path, [target](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(target);
    });
  }

  int port = 0;
  std::string last_version, last_agent, last_cookie, last_body, last_type;

 private:
  httplib::Server server_;
  std::thread thread_;
};

// A server for one connection that answers any request with the bytes
// given, then closes the connection or holds it open until the client
// leaves.
class CannedServer {
 public:
  enum Ending { kClose, kHoldOpen };

  // The socket is bound to port 0 on loopback, and getsockname reads back the port the kernel
  // chose.
  CannedServer(std::string reply, Ending ending) : reply_(std::move(reply)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::listen(listener_, 1);
    thread_ = std::thread([this, ending] { Serve(ending); });
  }
  ~CannedServer() {
    // Joining first lets Serve finish with the listener before it is closed. Every wait in Serve
    // is bounded, so the join ends even if no client came.
    thread_.join();
    ::close(listener_);
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }

 private:
  // Every wait is bounded, so a client that never comes cannot hang the
  // test.
  static bool Readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    // Waits at most 5000 ms; poll returns 1 only when the descriptor is ready to read.
    return ::poll(&entry, 1, 5000) == 1;
  }

  void Serve(Ending ending) {
    if (!Readable(listener_)) return;
    const int peer = ::accept(listener_, nullptr, nullptr);
    if (peer < 0) return;
    std::string request;
    char buffer[4096];
    // Reads until the blank line that ends the request headers, so a request body is never waited
    // for.
    while (request.find("\r\n\r\n") == std::string::npos && Readable(peer)) {
      const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    ::send(peer, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    if (ending == kHoldOpen) {
      // Draining until the client closes keeps the connection open with no more data, so a reply
      // without a length never ends on its own.
      while (Readable(peer) && ::recv(peer, buffer, sizeof buffer, 0) > 0) {
      }
    }
    ::close(peer);
  }

  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// A loopback port nothing listens on: bound once to learn a free number,
// then closed.
int FreePort() {
  // Binding to port 0 lets the kernel choose the number. Once the socket is closed nothing listens
  // there, so a connection to that port is refused.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

TEST(CurlHttpClientTest, GetSpeaksHttp10WithOurUserAgentAndCookie) {
  TestServer server;
  CurlHttpClient client;
  // This cookie must arrive as the Cookie header, and the server's Set-Cookie must appear among
  // the returned header lines.
  client.SetCookie("SESSION=xyz");
  HttpResponse response;
  ASSERT_TRUE(client.Get(server.Url("/hello"), response).ok());
  EXPECT_EQ(response.status_code, 200);
  EXPECT_EQ(response.body, "hello body");
  EXPECT_EQ(server.last_version, "HTTP/1.0");
  EXPECT_EQ(server.last_agent, "Mozilla/3.0 (compatible)");
  EXPECT_EQ(server.last_cookie, "SESSION=xyz");
  bool saw_cookie_header = false;
  for (const std::string& line : response.header_lines) {
    if (line.rfind("Set-Cookie:", 0) == 0) saw_cookie_header = true;
  }
  EXPECT_TRUE(saw_cookie_header);
}

TEST(CurlHttpClientTest, PostSendsFormBody) {
  TestServer server;
  CurlHttpClient client;
  HttpResponse response;
  ASSERT_TRUE(client.PostForm(server.Url("/form"), "LEAGUE_ID=10001&VERSION=400", response).ok());
  EXPECT_EQ(response.body, "posted");
  EXPECT_EQ(server.last_body, "LEAGUE_ID=10001&VERSION=400");
  EXPECT_EQ(server.last_type, "application/x-www-form-urlencoded");
}

TEST(CurlHttpClientTest, RefusedConnectionFails) {
  CurlHttpClient client;
  HttpResponse response;
  base::Status status =
      client.Get("http://127.0.0.1:" + std::to_string(FreePort()) + "/x", response);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.message().find("refused"), std::string::npos) << status.message();
}

TEST(CurlHttpClientTest, SlowServerTimesOut) {
  TestServer server;
  HttpOptions options;
  options.timeout_ms = 300;
  CurlHttpClient client(options);
  HttpResponse response;
  auto start = std::chrono::steady_clock::now();
  base::Status status = client.Get(server.Url("/slow"), response);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "Connection timed out");
  // The request must end well before the 1500 ms the handler sleeps.
  EXPECT_LT(took, std::chrono::milliseconds(1400));
}

TEST(CurlHttpClientTest, ReplyCutOffByAbortIsAFailure) {
  // The start of a reply without a length, then nothing: the window
  // closes meanwhile and aborts from its own thread. What arrived so far
  // is no reply.
  CannedServer stalling("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\npartial",
                        CannedServer::kHoldOpen);
  CurlHttpClient client;
  // Abort is called from another thread while Get is blocked on the held-open connection.
  std::thread closer([&client] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    client.Abort();
  });
  HttpResponse response;
  base::Status status = client.Get(stalling.Url(), response);
  closer.join();
  EXPECT_FALSE(status.ok());
  // The partial body already received does not turn the request into a success.
  EXPECT_EQ(status.message(), "Download interrupted");

  // The next request is not cut off.
  TestServer server;
  // The abort affected only the request in progress; the same client succeeds on its next Get.
  EXPECT_TRUE(client.Get(server.Url("/hello"), response).ok());
}

TEST(CurlHttpClientTest, BodyOverTheCapIsAFailedDownload) {
  TestServer server;
  HttpOptions options;
  // Both routes send 5000 bytes, five times this cap.
  options.max_body_bytes = 1000;
  CurlHttpClient client(options);
  testing_support::TempDir dir;
  const std::string path = dir.File("scrimlet.zip");
  // One reply announces its length, the other is found too long while it
  // arrives.
  for (const char* big : {"/big", "/big-chunked"}) {
    SCOPED_TRACE(big);
    // An older file at the destination is removed as well when the download is refused.
    ASSERT_TRUE(base::WriteFileAtomically(path, "old").ok());
    base::Status status = client.GetToFile(server.Url(big), path);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "Reply too large");
    EXPECT_FALSE(base::FileExists(path));
    // Nor any temporary file.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    HttpResponse response;
    // Get applies the same cap as GetToFile.
    EXPECT_EQ(client.Get(server.Url(big), response).message(), "Reply too large");
  }
}

TEST(CurlHttpClientTest, FollowsUpToFiveRedirects) {
  TestServer server;
  CurlHttpClient client;
  HttpResponse response;
  // /hop/5 needs five redirections and succeeds, while /hop/6 needs six and fails.
  ASSERT_TRUE(client.Get(server.Url("/hop/5"), response).ok());
  EXPECT_EQ(response.body, "arrived");
  EXPECT_EQ(client.Get(server.Url("/hop/6"), response).message(), "Too many redirects");

  HttpOptions no_redirects;
  no_redirects.follow_redirects = false;
  CurlHttpClient chat(no_redirects);
  // Without following, the 302 itself is a failure, but its status code is still left in the
  // response.
  EXPECT_FALSE(chat.Get(server.Url("/hop/1"), response).ok());
  EXPECT_EQ(response.status_code, 302);
}

TEST(CurlHttpClientTest, SameServerRuleRefusesARedirectionToAnotherPort) {
  TestServer server;
  TestServer other;
  // A redirection from the first server to the second.
  const std::string away = "/away-" + std::to_string(other.port);
  server.Redirect(away, other.Url("/hello"));
  CurlHttpClient client;
  HttpResponse response;
  // Without the rule, a redirection to another port is followed.
  ASSERT_TRUE(client.Get(server.Url(away), response).ok());  // followed by default
  client.SetSameServerOnly(true);
  std::vector<std::string> requests;
  client.SetRequestObserver([&](const std::string& line) { requests.push_back(line); });
  EXPECT_EQ(client.Get(server.Url(away), response).message(), "Redirected to another server");
  // Only the first request line was observed, so the second server was never asked.
  EXPECT_EQ(requests.size(), 1u);  // nothing was sent to the other server
  // Redirections that stay on the same host and port still work under the rule.
  EXPECT_TRUE(client.Get(server.Url("/hop/2"), response).ok());  // its own redirections go on
}

// A listening loopback socket that only counts: whether anybody connected.
class Tripwire {
 public:
  Tripwire() {
    // Non-blocking, so accept in Touched returns at once when nobody connected.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    ::listen(fd_, 4);
  }
  ~Tripwire() { ::close(fd_); }

  // A pending connection is accepted and closed, so each call reports only connections made since
  // the previous call.
  bool Touched() const {
    const int peer = ::accept(fd_, nullptr, nullptr);
    if (peer < 0) return false;
    ::close(peer);
    return true;
  }

  int port = 0;

 private:
  int fd_ = -1;
};

// With the same-server rule a redirection elsewhere is refused while its
// header is read: no connection is opened there and no name looked up
// (a lookup of a name under .invalid would fail as "Host not found").
TEST(CurlHttpClientTest, SameServerRuleRefusesBeforeConnectingOrLookingUp) {
  TestServer server;
  Tripwire other;
  const std::string port = std::to_string(other.port);
  const struct {
    const char* name;
    std::string target;
  } kCases[] = {
      {"another port", "http://127.0.0.1:" + port + "/hello"},
      {"scheme-relative", "//127.0.0.1:" + port + "/hello"},
      {"another address", "http://127.0.0.2:" + std::to_string(server.port) + "/hello"},
      {"a host name", "http://elsewhere.invalid:" + std::to_string(server.port) + "/hello"},
      {"the default port", "http://127.0.0.1/hello"},
      {"a user part",
       "http://127.0.0.1:" + std::to_string(server.port) + "@127.0.0.1:" + port + "/hello"},
  };
  CurlHttpClient client;
  client.SetSameServerOnly(true);
  int n = 0;
  for (const auto& c : kCases) {
    // Each case gets its own path, since routes added earlier stay registered on the server.
    const std::string path = "/away" + std::to_string(n++);
    server.Redirect(path, c.target);
    HttpResponse response;
    EXPECT_EQ(client.Get(server.Url(path), response).message(), "Redirected to another server")
        << c.name;
    // Cases that name the tripwire's port would leave a pending connection there, which this check
    // would find.
    EXPECT_FALSE(other.Touched()) << c.name;
  }
  // Its own redirections, in any spelling of the server, go on.
  server.Redirect("/same", "HTTP://127.0.0.1:" + std::to_string(server.port) + "/hop/1");
  HttpResponse response;
  // An upper-case scheme with the same address and port counts as the same server, and the /hop/1
  // redirection after it is followed too.
  EXPECT_TRUE(client.Get(server.Url("/same"), response).ok());
  EXPECT_EQ(response.body, "arrived");
}

TEST(CurlHttpClientTest, ErrorStatusFailsWithReason) {
  TestServer server;
  CurlHttpClient client;
  testing_support::TempDir dir;
  base::Status status = client.GetToFile(server.Url("/missing"), dir.File("clip.wav"));
  EXPECT_FALSE(status.ok());
  // A non-success status fails with its code and reason, and no file is created for it.
  EXPECT_EQ(status.message(), "404 Not Found");
  EXPECT_FALSE(base::FileExists(dir.File("clip.wav")));
  ASSERT_TRUE(client.GetToFile(server.Url("/hello"), dir.File("ok.txt")).ok());
  std::string body;
  ASSERT_TRUE(base::ReadFile(dir.File("ok.txt"), body).ok());
  EXPECT_EQ(body, "hello body");
}

TEST(CurlHttpClientTest, ObserverSeesEveryRequestLine) {
  TestServer server;
  CurlHttpClient client;
  std::vector<std::string> lines;
  client.SetRequestObserver([&](const std::string& line) { lines.push_back(line); });
  HttpResponse response;
  ASSERT_TRUE(client.Get(server.Url("/hop/1?league=10001"), response).ok());
  ASSERT_TRUE(client.PostForm(server.Url("/form"), "VERSION=400", response).ok());
  // The redirected /hop/0 request is reported as well, and each line carries only the path and
  // query after the method.
  EXPECT_EQ(lines, (std::vector<std::string>{"GET /hop/1?league=10001 HTTP/1.0",
                                             "GET /hop/0 HTTP/1.0", "POST /form HTTP/1.0"}));
}

TEST(CurlHttpClientTest, RawReplies) {
  struct Case {
    const char* name;
    const char* reply;
    const char* error;  // empty for success
    const char* body;
  };
  const Case cases[] = {
      {"chunked body",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
       "5\r\nhello\r\n3\r\n ok\r\n0\r\n\r\n",
       "", "hello ok"},
      {"body until the server closes", "HTTP/1.0 200 OK\r\n\r\nall of it", "", "all of it"},
      {"shorter than its length", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nshort",
       "Connection closed before the end of the reply", ""},
      {"no status line", "garbage", "Not an HTTP reply", ""},
      {"status without a code", "HTTP/1.0 abc\r\n\r\n", "Not an HTTP reply", ""},
      {"nothing at all", "", "Incomplete reply", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new server and client for each case, since CannedServer answers a single connection.
    CannedServer server(c.reply, CannedServer::kClose);
    CurlHttpClient client;
    HttpResponse response;
    base::Status status = client.Get(server.Url(), response);
    EXPECT_EQ(status.message(), c.error);
    // On failure the expectation is the response's own body, so only successful cases actually
    // check the body.
    EXPECT_EQ(response.body, status.ok() ? c.body : response.body);
  }
}

TEST(CurlHttpClientTest, OnlyPlainHttpAddresses) {
  TestServer server;
  CurlHttpClient client;
  HttpResponse response;
  EXPECT_EQ(client.Get("ftp://127.0.0.1/x", response).message(),
            "Invalid address: ftp://127.0.0.1/x");
  EXPECT_EQ(client.Get("127.0.0.1:" + std::to_string(server.port) + "/hello", response).message(),
            "Invalid address: 127.0.0.1:" + std::to_string(server.port) + "/hello");
  EXPECT_EQ(client.Get(server.Url("/to-https"), response).message(),
            "Invalid address: https://127.0.0.1/hello");
}

}  // namespace
}  // namespace scrimlet::platform
