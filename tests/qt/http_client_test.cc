/*
 * Tests QtHttpClient against a real httplib server on a loopback port, a raw QTcpServer that
 * stalls mid-reply, and a port nothing listens on, then checks ParseHttpReply on raw reply text.
 * Each test builds its own TestServer. Its handlers copy what the client sent (version,
 * User-Agent, Cookie, body, Content-Type) into public fields, which the test reads after the
 * client call returns. The cases cover GET and form POST, refused connections, timeouts, a reply
 * cut off when the Qt event loop exits, a body cap on file downloads, redirect limits and error
 * statuses.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "base/files.h"
#include "platform/qt/qt_http_client.h"
#include "support/temp_dir.h"

namespace scrimlet::platform {
namespace {

// A real HTTP server on a free loopback port, in its own thread.
class TestServer {
 public:
  TestServer() {
    // Besides recording the request, the handler sends a Set-Cookie header, so the test can find
    // it in the client's header_lines.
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
    // The 1500 ms sleep is far longer than the 300 ms timeout SlowServerTimesOut sets, so only the
    // client's own timeout can end that wait early.
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'x'), "text/plain");
    });
    // Each hop redirects to the next lower number until 0 answers, so /hop/n takes n redirects;
    // for example, /hop/2 goes to /hop/1, then to /hop/0, which answers "arrived".
    server_.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      int n = std::stoi(req.matches[1]);
      if (n == 0) {
        res.set_content("arrived", "text/plain");
      } else {
        res.set_redirect("/hop/" + std::to_string(n - 1));
      }
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    // Binding before the thread starts lets the constructor know the port, so Url works as soon as
    // construction ends.
    port = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // listen_after_bind blocks until stop is called, so joining without stopping first would never
  // return.
  ~TestServer() {
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  int port = 0;
  std::string last_version, last_agent, last_cookie, last_body, last_type;

 private:
  httplib::Server server_;
  std::thread thread_;
};

// A loopback port nothing listens on: bound once to learn a free number,
// then closed.
int FreePort() {
  // Binding to port 0 lets the kernel pick a free port, and getsockname reads the number back;
  // once the socket is closed, nothing is listening there.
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

TEST(QtHttpClientTest, GetSpeaksHttp10WithOurUserAgentAndCookie) {
  TestServer server;
  QtHttpClient client;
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
    // rfind with position 0 only matches at the start, so this is a prefix test for the header
    // name.
    if (line.rfind("Set-Cookie:", 0) == 0) saw_cookie_header = true;
  }
  EXPECT_TRUE(saw_cookie_header);
}

TEST(QtHttpClientTest, PostSendsFormBody) {
  TestServer server;
  QtHttpClient client;
  HttpResponse response;
  ASSERT_TRUE(client.PostForm(server.Url("/form"), "LEAGUE_ID=10001&VERSION=400", response).ok());
  EXPECT_EQ(response.body, "posted");
  EXPECT_EQ(server.last_body, "LEAGUE_ID=10001&VERSION=400");
  EXPECT_EQ(server.last_type, "application/x-www-form-urlencoded");
}

TEST(QtHttpClientTest, RefusedConnectionFails) {
  QtHttpClient client;
  HttpResponse response;
  base::Status status =
      client.Get("http://127.0.0.1:" + std::to_string(FreePort()) + "/x", response);
  ASSERT_FALSE(status.ok());
  // Only the word "refused" is required, not the whole message, and the message is printed if the
  // check fails.
  EXPECT_NE(status.message().find("refused"), std::string::npos) << status.message();
}

TEST(QtHttpClientTest, SlowServerTimesOut) {
  TestServer server;
  HttpOptions options;
  options.timeout_ms = 300;
  QtHttpClient client(options);
  HttpResponse response;
  auto start = std::chrono::steady_clock::now();
  base::Status status = client.Get(server.Url("/slow"), response);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "Connection timed out");
  // The limit is below the server's 1500 ms sleep, so passing shows the client gave up before any
  // reply could arrive.
  EXPECT_LT(took, std::chrono::milliseconds(1400));
}

TEST(QtHttpClientTest, ReplyCutOffByTheApplicationQuittingIsAFailure) {
  // A server that sends the start of a reply without a length and then
  // waits; the window closes, and the application quits, meanwhile: what
  // arrived so far is no reply.
  QTcpServer stalling;
  ASSERT_TRUE(stalling.listen(QHostAddress::LocalHost));
  QObject::connect(&stalling, &QTcpServer::newConnection, [&] {
    QTcpSocket* peer = stalling.nextPendingConnection();
    // The header has no Content-Length and the socket stays open, so the reply has no end the
    // client could detect.
    peer->write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\npartial");
  });
  QtHttpClient client;
  base::Status status;
  // A zero delay runs Get from inside the event loop that exec starts, and the timer below quits
  // that loop 300 ms later while Get is still waiting.
  QTimer::singleShot(0, [&] {
    HttpResponse response;
    status =
        client.Get("http://127.0.0.1:" + std::to_string(stalling.serverPort()) + "/x", response);
  });
  QTimer::singleShot(300, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "Download interrupted");
}

TEST(QtHttpClientTest, BodyOverTheCapIsAFailedDownload) {
  TestServer server;
  HttpOptions options;
  // The cap of 1000 is under the 5000 bytes /big sends.
  options.max_body_bytes = 1000;
  QtHttpClient client(options);
  testing_support::TempDir dir;
  const std::string path = dir.File("scrimlet.zip");
  // The file is given old contents first, so the later check shows the failed download leaves no
  // file at the path, not even the old one.
  ASSERT_TRUE(base::WriteFileAtomically(path, "old").ok());
  base::Status status = client.GetToFile(server.Url("/big"), path);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "Reply too large");
  EXPECT_FALSE(base::FileExists(path));
}

TEST(QtHttpClientTest, FollowsUpToFiveRedirects) {
  TestServer server;
  QtHttpClient client;
  HttpResponse response;
  ASSERT_TRUE(client.Get(server.Url("/hop/5"), response).ok());
  EXPECT_EQ(response.body, "arrived");
  // /hop/6 needs six redirects, one more than the limit this test allows.
  EXPECT_FALSE(client.Get(server.Url("/hop/6"), response).ok());

  HttpOptions no_redirects;
  no_redirects.follow_redirects = false;
  QtHttpClient chat(no_redirects);
  // With redirects turned off, a 302 counts as a failure, but status_code still holds the code the
  // server sent.
  EXPECT_FALSE(chat.Get(server.Url("/hop/1"), response).ok());
  EXPECT_EQ(response.status_code, 302);
}

TEST(QtHttpClientTest, ErrorStatusFailsWithReason) {
  TestServer server;
  QtHttpClient client;
  testing_support::TempDir dir;
  base::Status status = client.GetToFile(server.Url("/missing"), dir.File("clip.wav"));
  EXPECT_FALSE(status.ok());
  // The message is the status code followed by its reason phrase, and no file is created for the
  // error reply.
  EXPECT_EQ(status.message(), "404 Not Found");
  EXPECT_FALSE(base::FileExists(dir.File("clip.wav")));
  ASSERT_TRUE(client.GetToFile(server.Url("/hello"), dir.File("ok.txt")).ok());
  std::string body;
  ASSERT_TRUE(base::ReadFile(dir.File("ok.txt"), body).ok());
  EXPECT_EQ(body, "hello body");
}

TEST(ParseHttpReplyTest, ChunkedAndShortReplies) {
  HttpResponse response;
  std::string error;
  // The chunk sizes 5 and 3 take "hello" and " ok", and the 0 chunk ends the body, giving "hello
  // ok".
  ASSERT_TRUE(ParseHttpReply(
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n3\r\n ok\r\n0\r\n\r\n",
      response, error));
  EXPECT_EQ(response.body, "hello ok");
  // Content-Length promises 10 bytes but only 5 arrive, so the reply is rejected as short.
  EXPECT_FALSE(
      ParseHttpReply("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nshort", response, error));
  EXPECT_FALSE(ParseHttpReply("garbage", response, error));
  // A status line whose code is not a number fails, just as text with no status line at all does.
  EXPECT_FALSE(ParseHttpReply("HTTP/1.0 abc\r\n\r\n", response, error));
}

}  // namespace
}  // namespace scrimlet::platform
