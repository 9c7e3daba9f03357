// Blocking HTTP, as the program's downloads need it. The window keeps
// painting while a request waits (the client calls back between polls).

#ifndef SCRIMLET_PLATFORM_HTTP_CLIENT_H_
#define SCRIMLET_PLATFORM_HTTP_CLIENT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"

namespace scrimlet::platform {

struct HttpOptions {
  std::string user_agent = "Mozilla/3.0 (compatible)";
  int timeout_ms = 30000;
  bool follow_redirects = true;
  int max_redirects = 5;
  // A reply body above this size is a failed download, not a full disk.
  uint64_t max_body_bytes = uint64_t{64} << 20;
};

struct HttpResponse {
  int status_code = 0;
  std::string body;
  // Header lines as received, "Name: value".
  std::vector<std::string> header_lines;
};

// What names the copy of a file the program holds, as the server sent it
// (its "ETag" and "Last-Modified" headers). Sent back, they let a server
// that knows them answer 304: the copy is current.
struct Validators {
  std::string etag;
  std::string last_modified;
  bool empty() const { return etag.empty() && last_modified.empty(); }
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // Each call fails on a transport error, a time-out, a body over the cap
  // or a status outside 200-299; the message is the text the user sees
  // after "Failed: ".
  virtual base::Status Get(const std::string& url, HttpResponse& response) = 0;

  // GET into a file. On success the file holds the whole body (replaced
  // atomically); on failure the file does not exist.
  virtual base::Status GetToFile(const std::string& url, const std::string& path) = 0;

  // GET into a file, unless the server answers that the copy `validators`
  // name is current: then `not_modified` is set and the file is left as it
  // was. A new copy replaces `validators` with its own (empty where the
  // server sent none). A client that cannot ask so fetches the file whole.
  virtual base::Status GetToFileIfChanged(const std::string& url, const std::string& path,
                                          Validators& validators, bool& not_modified) {
    not_modified = false;
    validators = Validators();
    return GetToFile(url, path);
  }

  // POST of an application/x-www-form-urlencoded body.
  virtual base::Status PostForm(const std::string& url, const std::string& body,
                                HttpResponse& response) = 0;

  // The cookie ("name=value") sent with every later request; empty sends
  // none.
  virtual void SetCookie(const std::string& cookie) = 0;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_HTTP_CLIENT_H_
