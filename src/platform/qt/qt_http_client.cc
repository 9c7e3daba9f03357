/*
 * Sends one HTTP/1.0 request per connection and follows redirects. ParseTarget splits an http
 * address into host, port and path, and Request builds the request text from it. An Exchange
 * writes that text on a fresh socket and gathers the raw reply until the server closes, the
 * deadline passes or the size cap is crossed. ParseHttpReply then separates the status, the header
 * lines and the body, decoding chunked bodies or cutting the body to Content-Length. Request
 * repeats this for each redirect under one shared deadline and turns a status outside 2xx into an
 * error.
 */
#include "platform/qt/qt_http_client.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>

#include "base/files.h"
#include "base/text.h"

namespace scrimlet::platform {

namespace {

// Room for the status line and headers on top of the body cap.
constexpr uint64_t kHeaderAllowance = 64 * 1024;

struct Target {
  std::string host;
  int port = 80;
  std::string path;  // with the query
};

bool ParseTarget(const std::string& url, Target& target, std::string& error) {
  QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  if (!parsed.isValid() || parsed.scheme() != "http" || parsed.host().isEmpty()) {
    error = "Invalid address: " + url;
    return false;
  }
  target.host = parsed.host().toStdString();
  target.port = parsed.port(80);
  QString path = parsed.path(QUrl::FullyEncoded);
  if (path.isEmpty()) path = "/";
  target.path = path.toStdString();
  if (parsed.hasQuery()) target.path += "?" + parsed.query(QUrl::FullyEncoded).toStdString();
  return true;
}

// Names match without regard to case and the value is trimmed. The first matching line wins, and a
// missing header gives an empty string, which callers treat as absent.
std::string HeaderValue(const HttpResponse& response, std::string_view name) {
  const std::string wanted = base::LowerCase(name);
  for (const std::string& line : response.header_lines) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (base::LowerCase(base::Trim(line.substr(0, colon))) == wanted) {
      return base::Trim(line.substr(colon + 1));
    }
  }
  return std::string();
}

// Each chunk is a hex size line, with any ";extension" dropped, then that many bytes and two more.
// The zero-size chunk ends the body and anything after it is ignored. It returns false when a size
// line is missing, is not hex, or a chunk is cut short.
bool DecodeChunked(const std::string& raw, std::string& body) {
  body.clear();
  size_t pos = 0;
  while (true) {
    size_t line_end = raw.find("\r\n", pos);
    if (line_end == std::string::npos) return false;
    std::string size_text = raw.substr(pos, line_end - pos);
    if (size_t semi = size_text.find(';'); semi != std::string::npos) size_text.erase(semi);
    size_text = base::Trim(size_text);
    // At most 15 hex digits keeps the size below 2^60, so adding 2 below cannot overflow; for
    // example "1a" decodes to 26.
    if (size_text.empty() || size_text.size() > 15) return false;
    uint64_t size = 0;
    for (char c : size_text) {
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0) return false;
      size = size * 16 + static_cast<uint64_t>(digit);
    }
    pos = line_end + 2;
    if (size == 0) return true;
    // The chunk needs its data plus the two bytes after it; "5\r\nhello\r\n" has 7 bytes left
    // after its size line, which is exactly enough.
    if (raw.size() - pos < size + 2) return false;
    body.append(raw, pos, size);
    pos += size + 2;
  }
}

// One request on one connection, waiting in a local event loop.
class Exchange {
 public:
  // The cap counts every raw byte, status line and headers included.
  explicit Exchange(uint64_t cap) : cap_(cap) {}

  // The handlers below all capture locals by reference, so they must be disconnected before Run
  // returns. Each one is connected with `loop` as its context, and `loop` dies with this call.
  // When several things went wrong, the errors are ranked: too large, then timed out, then socket
  // failure, then interrupted.
  base::Status Run(const Target& target, const std::string& request, int timeout_ms,
                   std::string& raw) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timed_out = false;
    bool too_large = false;
    // Set by every handler that ends the exchange; a loop left without it
    // was ended from outside (the application quitting) and the reply is
    // not whole.
    bool finished = false;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
      timed_out = true;
      finished = true;
      loop.quit();
    });
    QObject::connect(&socket_, &QTcpSocket::connected, &loop,
                     [&] { socket_.write(request.data(), static_cast<qint64>(request.size())); });
    QObject::connect(&socket_, &QTcpSocket::readyRead, &loop, [&] {
      QByteArray chunk = socket_.readAll();
      raw.append(chunk.constData(), static_cast<size_t>(chunk.size()));
      if (raw.size() > cap_) {
        too_large = true;
        finished = true;
        loop.quit();
      }
    });
    QObject::connect(&socket_, &QTcpSocket::disconnected, &loop, [&] {
      finished = true;
      loop.quit();
    });
    QObject::connect(&socket_, &QTcpSocket::errorOccurred, &loop,
                     [&](QAbstractSocket::SocketError error) {
                       // The server closing the connection ends a reply.
                       if (error != QAbstractSocket::RemoteHostClosedError) {
                         finished = true;
                         loop.quit();
                       }
                     });

    // A time-out of zero or less still gets 1 ms, so the deadline timer is always started.
    deadline.start(std::max(timeout_ms, 1));
    socket_.connectToHost(QString::fromStdString(target.host), static_cast<quint16>(target.port));
    // Timers and painting run while this waits, but user input is held back until the loop
    // returns.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    // Read before the abort below, whose own "disconnected" would set it.
    const bool ended = finished;

    // Bytes that arrived after the loop ended but before their readyRead handler ran are still
    // collected here.
    if (socket_.bytesAvailable() > 0 && !too_large) {
      QByteArray rest = socket_.readAll();
      raw.append(rest.constData(), static_cast<size_t>(rest.size()));
    }
    // UnknownSocketError is Qt's value for no error. A remote close is how an HTTP/1.0 reply
    // normally ends, so it is not a failure.
    const bool socket_failed = socket_.error() != QAbstractSocket::UnknownSocketError &&
                               socket_.error() != QAbstractSocket::RemoteHostClosedError;
    const std::string socket_error = socket_.errorString().toStdString();
    socket_.abort();

    // Checking the size again also catches the leftover bytes read after the loop.
    if (too_large || raw.size() > cap_) return base::Status::Error("Reply too large");
    if (timed_out) return base::Status::Error("Connection timed out");
    if (socket_failed) return base::Status::Error(socket_error);
    if (!ended) return base::Status::Error("Download interrupted");
    return base::Status::Ok();
  }

 private:
  uint64_t cap_;
  QTcpSocket socket_;
};

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// The header block may end with CRLF CRLF or with a bare LF LF. A chunked encoding wins over
// Content-Length. With neither, the body is every byte after the headers. Bytes past
// Content-Length are dropped, so Content-Length 5 with "hello!!" gives "hello".
bool ParseHttpReply(const std::string& raw, HttpResponse& response, std::string& error) {
  response = HttpResponse();
  size_t head_end = raw.find("\r\n\r\n");
  size_t separator = 4;
  if (head_end == std::string::npos) {
    head_end = raw.find("\n\n");
    separator = 2;
  }
  if (head_end == std::string::npos) {
    error = "Incomplete reply";
    return false;
  }
  std::vector<std::string> lines = base::SplitLines(raw.substr(0, head_end));
  if (lines.empty() || !base::StartsWith(lines[0], "HTTP/")) {
    error = "Not an HTTP reply";
    return false;
  }
  std::vector<std::string> status_parts = base::Split(lines[0], ' ');
  std::optional<int32_t> code;
  if (status_parts.size() >= 2) code = base::ParseInt(status_parts[1]);
  // "HTTP/1.1 200 OK" splits into three words, and the second gives code 200.
  if (!code || *code < 100 || *code > 999) {
    error = "Not an HTTP reply";
    return false;
  }
  response.status_code = *code;
  response.header_lines.assign(lines.begin() + 1, lines.end());

  std::string body = raw.substr(head_end + separator);
  if (base::LowerCase(HeaderValue(response, "Transfer-Encoding")) == "chunked") {
    if (!DecodeChunked(body, response.body)) {
      error = "Incomplete reply";
      return false;
    }
    return true;
  }
  std::string length_text = HeaderValue(response, "Content-Length");
  if (!length_text.empty()) {
    std::optional<int32_t> length = base::ParseInt(length_text);
    if (!length || *length < 0) {
      error = "Bad Content-Length";
      return false;
    }
    if (body.size() < static_cast<size_t>(*length)) {
      error = "Connection closed before the end of the reply";
      return false;
    }
    body.resize(static_cast<size_t>(*length));
  }
  response.body = std::move(body);
  return true;
}

// The method and the url are taken by value because a redirect may change both.
base::Status QtHttpClient::Request(std::string method, std::string url, const std::string& body,
                                   HttpResponse& response) {
  response = HttpResponse();
  std::string payload = body;
  // One time-out for the whole request, redirections included.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.timeout_ms);
  for (int redirects = 0;; ++redirects) {
    Target target;
    std::string error;
    if (!ParseTarget(url, target, error)) return base::Status::Error(error);

    std::string request = method + " " + target.path + " HTTP/1.0\r\n";
    // The observer sees the request line without its CRLF.
    if (observer_) observer_(request.substr(0, request.size() - 2));
    request += "Host: " + target.host;
    // The Host header names the port only when it is not 80.
    if (target.port != 80) request += ":" + std::to_string(target.port);
    request += "\r\nUser-Agent: " + options_.user_agent + "\r\nAccept: */*\r\n";
    if (!cookie_.empty()) request += "Cookie: " + cookie_ + "\r\n";
    if (method == "POST") {
      request += "Content-Type: application/x-www-form-urlencoded\r\n";
      request += "Content-Length: " + std::to_string(payload.size()) + "\r\n";
    }
    request += "\r\n";
    if (method == "POST") request += payload;

    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // A chain of redirects that has used up the deadline fails before it opens another connection.
    if (left.count() <= 0) return base::Status::Error("Connection timed out");
    std::string raw;
    // Each hop gets a new Exchange, and so a new socket.
    Exchange exchange(options_.max_body_bytes + kHeaderAllowance);
    base::Status status = exchange.Run(target, request, static_cast<int>(left.count()), raw);
    if (!status.ok()) return status;
    if (!ParseHttpReply(raw, response, error)) return base::Status::Error(error);
    // The body is checked on its own because the raw cap also left room for the headers.
    if (response.body.size() > options_.max_body_bytes) {
      return base::Status::Error("Reply too large");
    }

    // When following is off, a 3xx reply falls through to the status check below and fails.
    if (IsRedirect(response.status_code) && options_.follow_redirects) {
      std::string location = HeaderValue(response, "Location");
      if (location.empty()) return base::Status::Error("Redirect without a location");
      // With max_redirects at 2, the first two redirects are followed and the third fails.
      if (redirects >= options_.max_redirects) return base::Status::Error("Too many redirects");
      // A relative Location is resolved against the current address. The next turn rejects it
      // unless the result is still http.
      QUrl next =
          QUrl(QString::fromStdString(url)).resolved(QUrl(QString::fromStdString(location)));
      url = next.toString(QUrl::FullyEncoded).toStdString();
      // A 307 or 308 keeps the method and the body; the other redirects continue as a GET with no
      // body.
      if (response.status_code != 307 && response.status_code != 308) {
        method = "GET";
        payload.clear();
      }
      continue;
    }
    if (response.status_code < 200 || response.status_code > 299) {
      // The error text is everything after the first space of the status line, so "HTTP/1.0 404
      // Not Found" gives "404 Not Found". With no space on that line, it is the bare code.
      std::vector<std::string> lines = base::SplitLines(raw.substr(0, raw.find('\n')));
      std::string reason = std::to_string(response.status_code);
      if (!lines.empty()) {
        size_t space = lines[0].find(' ');
        if (space != std::string::npos) reason = base::Trim(lines[0].substr(space + 1));
      }
      return base::Status::Error(reason);
    }
    return base::Status::Ok();
  }
}

base::Status QtHttpClient::Get(const std::string& url, HttpResponse& response) {
  return Request("GET", url, std::string(), response);
}

// The file at `path` is removed on any failure. On success the body is written atomically.
base::Status QtHttpClient::GetToFile(const std::string& url, const std::string& path) {
  HttpResponse response;
  base::Status status = Request("GET", url, std::string(), response);
  if (!status.ok()) {
    base::RemoveFile(path);
    return status;
  }
  status = base::WriteFileAtomically(path, response.body);
  if (!status.ok()) base::RemoveFile(path);
  return status;
}

base::Status QtHttpClient::PostForm(const std::string& url, const std::string& body,
                                    HttpResponse& response) {
  return Request("POST", url, body, response);
}

}  // namespace scrimlet::platform
