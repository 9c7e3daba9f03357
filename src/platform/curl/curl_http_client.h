// HttpClient over libcurl, speaking HTTP/1.0 as the servers expect. A
// request runs on the multi interface and the calling thread waits in
// short polls, so that an abort from another thread ends it at once and
// progress is reported as it goes. The window calls it only from its
// transfers' worker thread.

#ifndef SCRIMLET_PLATFORM_CURL_CURL_HTTP_CLIENT_H_
#define SCRIMLET_PLATFORM_CURL_CURL_HTTP_CLIENT_H_

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "base/files.h"
#include "platform/http_client.h"

namespace scrimlet::platform {

class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(HttpOptions options = HttpOptions());

  base::Status Get(const std::string& url, HttpResponse& response) override;
  base::Status GetToFile(const std::string& url, const std::string& path) override;
  base::Status GetToFileIfChanged(const std::string& url, const std::string& path,
                                  Validators& validators, bool& not_modified) override;
  base::Status PostForm(const std::string& url, const std::string& body,
                        HttpResponse& response) override;
  void SetCookie(const std::string& cookie) override { cookie_ = cookie; }

  // Called with each request line sent, redirections included
  // ("POST /2025/download HTTP/1.0").
  void SetRequestObserver(std::function<void(const std::string&)> observer) {
    observer_ = std::move(observer);
  }

  // Called between polls with the bytes of the body received so far and
  // the whole size, 0 while the server has not said it.
  void SetProgressObserver(std::function<void(uint64_t bytes, uint64_t total)> observer) {
    progress_ = std::move(observer);
  }

  // Ends the requests under way at their next poll: they fail with
  // "Download interrupted". Later requests run as usual. Safe to call from
  // any thread.
  void Abort() { aborts_.fetch_add(1); }

  // With it on, a redirection to another address or port than the one the
  // request was sent to fails ("Redirected to another server") before
  // anything is sent there.
  void SetSameServerOnly(bool on) { same_server_only_ = on; }

 private:
  // One request: a POST of `form_body` when given, else a GET. The body
  // goes into `file` when given, else into `response.body`.
  // With `conditional`, the request names the copy held, and a 304 reply
  // succeeds (status_code 304, no body).
  base::Status Request(const std::string& url, const std::string* form_body, HttpResponse& response,
                       base::AtomicFileWriter* file, const Validators* conditional = nullptr);

  HttpOptions options_;
  std::string cookie_;
  std::function<void(const std::string&)> observer_;
  std::function<void(uint64_t, uint64_t)> progress_;
  bool same_server_only_ = false;
  // Each Abort() moves it on; a request ends when it differs from the
  // value it saw at its start.
  std::atomic<uint64_t> aborts_{0};
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_CURL_CURL_HTTP_CLIENT_H_
