// HttpClient over a plain TCP socket, speaking HTTP/1.0 as the servers
// expect: one request per connection, the reply read until the server
// closes it. Waits in a local event loop, so the window keeps painting
// and the one-second timer keeps ticking during a download.

#ifndef SCRIMLET_PLATFORM_QT_QT_HTTP_CLIENT_H_
#define SCRIMLET_PLATFORM_QT_QT_HTTP_CLIENT_H_

#include <functional>
#include <string>

#include "platform/http_client.h"

namespace scrimlet::platform {

class QtHttpClient : public HttpClient {
 public:
  explicit QtHttpClient(HttpOptions options = HttpOptions()) : options_(std::move(options)) {}

  base::Status Get(const std::string& url, HttpResponse& response) override;
  base::Status GetToFile(const std::string& url, const std::string& path) override;
  base::Status PostForm(const std::string& url, const std::string& body,
                        HttpResponse& response) override;
  void SetCookie(const std::string& cookie) override { cookie_ = cookie; }

  // Called with each request line sent ("POST /2025/download HTTP/1.0").
  void SetRequestObserver(std::function<void(const std::string&)> observer) {
    observer_ = std::move(observer);
  }

 private:
  base::Status Request(std::string method, std::string url, const std::string& body,
                       HttpResponse& response);

  HttpOptions options_;
  std::string cookie_;
  std::function<void(const std::string&)> observer_;
};

// Parses a raw HTTP reply (status line, headers, body; chunked bodies
// decoded). Returns false when the reply is malformed or cut short.
bool ParseHttpReply(const std::string& raw, HttpResponse& response, std::string& error);

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_QT_QT_HTTP_CLIENT_H_
