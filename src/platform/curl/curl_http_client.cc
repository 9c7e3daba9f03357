#include "platform/curl/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text.h"
#include "platform/shared_library.h"

namespace scrimlet::platform {

namespace {

// How long one wait for the sockets lasts before an abort is seen and
// progress reported.
constexpr int kPollMilliseconds = 25;

// libcurl is opened with the first request rather than linked: loading
// it and the dozens of libraries it needs took a command longer than its
// own work, and most commands make no request at all.
constexpr char kCurlLibrary[] = "libcurl.so.4";

struct CurlLibrary {
  bool Open() {
    SharedLibrary library;
    return library.Open(kCurlLibrary) && library.Find("curl_global_init", global_init) &&
           library.Find("curl_easy_init", easy_init) &&
           library.Find("curl_easy_setopt", easy_setopt) &&
           library.Find("curl_easy_getinfo", easy_getinfo) &&
           library.Find("curl_easy_strerror", easy_strerror) &&
           library.Find("curl_easy_cleanup", easy_cleanup) &&
           library.Find("curl_multi_init", multi_init) &&
           library.Find("curl_multi_add_handle", multi_add_handle) &&
           library.Find("curl_multi_remove_handle", multi_remove_handle) &&
           library.Find("curl_multi_perform", multi_perform) &&
           library.Find("curl_multi_poll", multi_poll) &&
           library.Find("curl_multi_info_read", multi_info_read) &&
           library.Find("curl_multi_strerror", multi_strerror) &&
           library.Find("curl_multi_cleanup", multi_cleanup) &&
           library.Find("curl_slist_append", slist_append) &&
           library.Find("curl_slist_free_all", slist_free_all);
  }

  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_multi_init) multi_init = nullptr;
  decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&::curl_multi_perform) multi_perform = nullptr;
  decltype(&::curl_multi_poll) multi_poll = nullptr;
  decltype(&::curl_multi_info_read) multi_info_read = nullptr;
  decltype(&::curl_multi_strerror) multi_strerror = nullptr;
  decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

CurlLibrary curl;

struct EasyDeleter {
  void operator()(CURL* easy) const { curl.easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl.multi_cleanup(multi); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl.slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// An easy handle added to a multi handle; taken out again before either
// is cleaned up.
class Attachment {
 public:
  Attachment(CURLM* multi, CURL* easy) : multi_(multi), easy_(easy) {}
  ~Attachment() { curl.multi_remove_handle(multi_, easy_); }
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;

 private:
  CURLM* multi_;
  CURL* easy_;
};

// Opens and starts libcurl once; every use of `curl` comes after this
// returned true.
bool CurlReady() {
  static const bool ready = curl.Open() && curl.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

// What the callbacks of one transfer fill in.
struct Transfer {
  uint64_t cap = 0;
  uint64_t received = 0;
  bool too_large = false;
  std::string* body = nullptr;
  base::AtomicFileWriter* file = nullptr;
  base::Status file_status;
  // Of the last response: a redirection starts the lists anew.
  std::string status_line;
  std::vector<std::string> header_lines;
  const std::function<void(const std::string&)>* observer = nullptr;
  // With the same-server rule: the host and port the request was sent to,
  // which every redirection must name, and the address and port of its
  // first connection, which every later one must share.
  bool same_server_only = false;
  std::string server;
  std::string first_peer;
  bool left_server = false;
};

// "host:port" of an absolute or scheme-relative address, the host in lower
// case and the port made explicit; empty for a relative reference, which
// stays on the server it came from.
std::string ServerOf(std::string_view address) {
  std::string_view rest = address;
  std::string scheme;
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
  } else {
    const size_t colon = rest.find(':');
    const size_t delimiter = rest.find_first_of("/?#");
    if (colon == std::string_view::npos || colon == 0 ||
        (delimiter != std::string_view::npos && delimiter < colon) ||
        rest.substr(colon + 1, 2) != "//") {
      return std::string();
    }
    scheme = base::LowerCase(rest.substr(0, colon));
    rest.remove_prefix(colon + 3);
  }
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority;
  std::string_view port;
  const size_t bracket = authority.find(']');
  const size_t colon = authority.find(':', bracket == std::string_view::npos ? 0 : bracket);
  if (colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  const std::string default_port = scheme == "https" ? "443" : "80";
  // An empty host cannot be the server's: it is kept empty and so differs.
  return base::LowerCase(host) + ":" + (port.empty() ? default_port : std::string(port));
}

bool IsRedirectStatusLine(std::string_view status_line) {
  const size_t space = status_line.find(' ');
  return space != std::string_view::npos && status_line.substr(space + 1, 1) == "3";
}

// Called once a connection stands, before the request goes out: with the
// same-server rule a redirection to another address or port is refused
// before anything is sent there.
int OnConnected(void* user, char* peer_ip, char*, int peer_port, int) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  const std::string peer = std::string(peer_ip) + ":" + std::to_string(peer_port);
  if (transfer.first_peer.empty()) {
    transfer.first_peer = peer;
  } else if (peer != transfer.first_peer) {
    transfer.left_server = true;
    return CURL_PREREQFUNC_ABORT;
  }
  return CURL_PREREQFUNC_OK;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Returning less than `n` ends the transfer.
  if (transfer.received + n > transfer.cap) {
    transfer.too_large = true;
    return 0;
  }
  transfer.received += n;
  if (transfer.file != nullptr) {
    transfer.file_status = transfer.file->Append(std::string_view(data, n));
    if (!transfer.file_status.ok()) return 0;
  } else {
    transfer.body->append(data, n);
  }
  return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (base::StartsWith(line, "HTTP/")) {
    transfer.status_line = line;
    transfer.header_lines.clear();
  } else if (!line.empty()) {
    // With the same-server rule a redirection elsewhere ends the transfer
    // here, while its header is read: no name is looked up and no
    // connection opened for a place the server chose.
    if (transfer.same_server_only && IsRedirectStatusLine(transfer.status_line) &&
        base::LowerCase(line.substr(0, std::min<size_t>(line.size(), 9))) == "location:") {
      const std::string target = ServerOf(base::Trim(std::string_view(line).substr(9)));
      if (!target.empty() && target != transfer.server) {
        transfer.left_server = true;
        return 0;
      }
    }
    transfer.header_lines.push_back(std::move(line));
  }
  return n;
}

int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  if (type != CURLINFO_HEADER_OUT) return 0;
  const Transfer& transfer = *static_cast<const Transfer*>(user);
  std::string_view text(data, size);
  text = text.substr(0, text.find("\r\n"));
  // The request line opens the header; any later piece of it is no news.
  const size_t version = text.rfind(" HTTP/");
  if (version != std::string_view::npos && text.find(' ') < version) {
    (*transfer.observer)(std::string(text));
  }
  return 0;
}

std::string HeaderValue(const std::vector<std::string>& lines, std::string_view name) {
  const std::string wanted = base::LowerCase(name);
  for (const std::string& line : lines) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (base::LowerCase(base::Trim(std::string_view(line).substr(0, colon))) == wanted) {
      return base::Trim(std::string_view(line).substr(colon + 1));
    }
  }
  return std::string();
}

bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The text after "Failed: " for a transfer that libcurl ended with `code`.
std::string TransferError(CURLcode code, CURL* easy, const Transfer& transfer,
                          const std::string& url) {
  switch (code) {
    case CURLE_WRITE_ERROR:
      if (transfer.too_large) return "Reply too large";
      if (!transfer.file_status.ok()) return transfer.file_status.message();
      break;
    case CURLE_FILESIZE_EXCEEDED:
      return "Reply too large";
    case CURLE_OPERATION_TIMEDOUT:
      return "Connection timed out";
    case CURLE_TOO_MANY_REDIRECTS:
      return "Too many redirects";
    case CURLE_COULDNT_RESOLVE_HOST:
      return "Host not found";
    case CURLE_PARTIAL_FILE:
      return "Connection closed before the end of the reply";
    case CURLE_GOT_NOTHING:
      return "Incomplete reply";
    case CURLE_WEIRD_SERVER_REPLY:
      return "Not an HTTP reply";
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: {
      // The address was checked before: a redirection to somewhere other
      // than http, or a reply in no version of HTTP.
      const std::string location = HeaderValue(transfer.header_lines, "Location");
      if (!location.empty()) return "Invalid address: " + location;
      if (code == CURLE_UNSUPPORTED_PROTOCOL) return "Not an HTTP reply";
      return "Invalid address: " + url;
    }
    case CURLE_COULDNT_CONNECT:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR: {
      // The system's own words: "Connection refused", "Connection reset
      // by peer".
      long os_error = 0;
      if (curl.easy_getinfo(easy, CURLINFO_OS_ERRNO, &os_error) == CURLE_OK && os_error != 0) {
        return std::strerror(static_cast<int>(os_error));
      }
      break;
    }
    default:
      break;
  }
  return curl.easy_strerror(code);
}

// The reason of a status outside 200-299: the status line after the
// version ("404 Not Found"), or the bare code.
std::string StatusReason(const std::string& status_line, long status) {
  const size_t space = status_line.find(' ');
  if (space != std::string::npos) {
    std::string reason = base::Trim(std::string_view(status_line).substr(space + 1));
    if (!reason.empty()) return reason;
  }
  return std::to_string(status);
}

// What a request sends and how: options, cookie, observer, form body.
struct RequestSetup {
  const HttpOptions& options;
  const std::string& cookie;
  const std::function<void(const std::string&)>& observer;
  const std::string* form_body;  // null for a GET
  bool same_server_only;
  const Validators* conditional;  // null: an unconditional request
};

// Whether a validator the server sent may go back in a header line: no
// line breaks or other control characters.
bool IsHeaderSafe(std::string_view value) {
  for (char c : value) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// Sets every option of the easy handle for one request.
base::Status Configure(CURL* h, const std::string& url, const RequestSetup& setup,
                       Transfer& transfer, HeaderList& headers) {
  const HttpOptions& options = setup.options;
  const std::string* form_body = setup.form_body;
  curl.easy_setopt(h, CURLOPT_URL, url.c_str());
  curl.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http");
  curl.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http");
  curl.easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  curl.easy_setopt(h, CURLOPT_USERAGENT, options.user_agent.c_str());
  curl.easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout_ms));
  curl.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // One request per connection, as HTTP/1.0 means it: a server that
  // offers keep-alive and then closes anyway would have the request sent
  // twice.
  curl.easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
  curl.easy_setopt(h, CURLOPT_FOLLOWLOCATION, options.follow_redirects ? 1L : 0L);
  curl.easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(options.max_redirects));
  curl.easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_body_bytes));
  curl.easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
  curl.easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl.easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
  curl.easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
  if (!setup.cookie.empty()) curl.easy_setopt(h, CURLOPT_COOKIE, setup.cookie.c_str());
  if (setup.same_server_only) {
    transfer.same_server_only = true;
    transfer.server = ServerOf(url);
    curl.easy_setopt(h, CURLOPT_PREREQFUNCTION, OnConnected);
    curl.easy_setopt(h, CURLOPT_PREREQDATA, &transfer);
  }
  if (setup.observer) {
    transfer.observer = &setup.observer;
    // The debug function sees the request headers only when verbose; it
    // takes the place of the verbose output, so nothing is printed.
    curl.easy_setopt(h, CURLOPT_DEBUGFUNCTION, OnDebug);
    curl.easy_setopt(h, CURLOPT_DEBUGDATA, &transfer);
    curl.easy_setopt(h, CURLOPT_VERBOSE, 1L);
  }
  std::vector<std::string> lines;
  if (form_body != nullptr) lines.push_back("Content-Type: application/x-www-form-urlencoded");
  if (setup.conditional != nullptr) {
    const Validators& held = *setup.conditional;
    if (!held.etag.empty() && IsHeaderSafe(held.etag)) {
      lines.push_back("If-None-Match: " + held.etag);
    }
    if (!held.last_modified.empty() && IsHeaderSafe(held.last_modified)) {
      lines.push_back("If-Modified-Since: " + held.last_modified);
    }
  }
  for (const std::string& line : lines) {
    curl_slist* list = curl.slist_append(headers.get(), line.c_str());
    if (list == nullptr) return base::Status::Error("Out of memory");
    if (!headers) headers.reset(list);
  }
  if (headers) curl.easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  if (form_body != nullptr) {
    curl.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form_body->size()));
    curl.easy_setopt(h, CURLOPT_POSTFIELDS, form_body->data());
  }
  return base::Status::Ok();
}

// Runs the transfer to its end, polling and calling `between_polls`
// between polls; `code` is the transfer's result. Fails on a time-out, an abort
// (`aborts` moved on from `aborts_at_start`) or a multi-interface error.
base::Status Wait(CURLM* multi, int timeout_ms, const std::function<void()>& between_polls,
                  const std::atomic<uint64_t>& aborts, uint64_t abortsat_start, CURLcode& code) {
  // libcurl's own time-out covers the transfer; this one also covers the
  // time spent between polls.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (true) {
    int running = 0;
    CURLMcode multi_code = curl.multi_perform(multi, &running);
    if (multi_code != CURLM_OK) return base::Status::Error(curl.multi_strerror(multi_code));
    if (running == 0) break;
    if (aborts.load() != abortsat_start) return base::Status::Error("Download interrupted");
    if (std::chrono::steady_clock::now() >= deadline) {
      return base::Status::Error("Connection timed out");
    }
    multi_code = curl.multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    if (multi_code != CURLM_OK) return base::Status::Error(curl.multi_strerror(multi_code));
    if (between_polls) between_polls();
    if (aborts.load() != abortsat_start) return base::Status::Error("Download interrupted");
  }
  code = CURLE_OK;
  int left = 0;
  while (CURLMsg* message = curl.multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE) code = message->data.result;
  }
  return base::Status::Ok();
}

}  // namespace

CurlHttpClient::CurlHttpClient(HttpOptions options) : options_(std::move(options)) {}

base::Status CurlHttpClient::Request(const std::string& url, const std::string* form_body,
                                     HttpResponse& response, base::AtomicFileWriter* file,
                                     const Validators* conditional) {
  response = HttpResponse();
  const uint64_t aborts_at_start = aborts_.load();
  // libcurl guesses a scheme for an address without one; the servers'
  // addresses always carry theirs.
  if (!base::StartsWith(base::LowerCase(url), "http://")) {
    return base::Status::Error("Invalid address: " + url);
  }
  if (!CurlReady()) return base::Status::Error("The network library did not start");

  // Declared before the handles: libcurl may call back, and reads the
  // header list, until they are cleaned up.
  Transfer transfer;
  transfer.cap = options_.max_body_bytes;
  transfer.body = &response.body;
  transfer.file = file;
  HeaderList headers;
  MultiHandle multi(curl.multi_init());
  EasyHandle easy(curl.easy_init());
  if (!multi || !easy) return base::Status::Error("Out of memory");
  CURL* h = easy.get();
  const RequestSetup setup{options_, cookie_, observer_, form_body, same_server_only_, conditional};
  if (base::Status configured = Configure(h, url, setup, transfer, headers); !configured.ok()) {
    return configured;
  }
  if (curl.multi_add_handle(multi.get(), h) != CURLM_OK) {
    return base::Status::Error("Out of memory");
  }
  Attachment attachment(multi.get(), h);

  CURLcode code = CURLE_OK;
  const std::function<void()> between_polls = [this, h] {
    if (!progress_) return;
    curl_off_t bytes = 0;
    curl_off_t total = -1;
    curl.easy_getinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &bytes);
    curl.easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    progress_(static_cast<uint64_t>(std::max<curl_off_t>(bytes, 0)),
              static_cast<uint64_t>(std::max<curl_off_t>(total, 0)));
  };
  base::Status waited =
      Wait(multi.get(), options_.timeout_ms, between_polls, aborts_, aborts_at_start, code);
  if (waited.ok() && transfer.left_server) {
    waited = base::Status::Error("Redirected to another server");
  } else if (waited.ok() && code != CURLE_OK) {
    waited = base::Status::Error(TransferError(code, h, transfer, url));
  }
  if (!waited.ok()) {
    response = HttpResponse();  // half a reply is none
    return waited;
  }
  long status = 0;
  curl.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  response.status_code = static_cast<int>(status);
  response.header_lines = std::move(transfer.header_lines);
  if (options_.follow_redirects && IsRedirect(status)) {
    // A redirection libcurl did not follow.
    return base::Status::Error("Redirect without a location");
  }
  if (conditional != nullptr && status == 304) return base::Status::Ok();
  if (status < 200 || status > 299) {
    return base::Status::Error(StatusReason(transfer.status_line, status));
  }
  return base::Status::Ok();
}

base::Status CurlHttpClient::Get(const std::string& url, HttpResponse& response) {
  return Request(url, nullptr, response, nullptr);
}

base::Status CurlHttpClient::GetToFile(const std::string& url, const std::string& path) {
  base::AtomicFileWriter file(path);
  base::Status status = file.Open();
  HttpResponse response;
  if (status.ok()) status = Request(url, nullptr, response, &file);
  if (status.ok()) status = file.Commit();
  if (!status.ok()) base::RemoveFile(path);
  return status;
}

base::Status CurlHttpClient::GetToFileIfChanged(const std::string& url, const std::string& path,
                                                Validators& validators, bool& not_modified) {
  not_modified = false;
  base::AtomicFileWriter file(path);
  base::Status status = file.Open();
  HttpResponse response;
  if (status.ok()) status = Request(url, nullptr, response, &file, &validators);
  if (status.ok() && response.status_code == 304) {
    // The copy held is current: it stays, and the writer's own temporary
    // file goes with it.
    not_modified = true;
    return status;
  }
  if (status.ok()) status = file.Commit();
  if (!status.ok()) {
    base::RemoveFile(path);
    return status;
  }
  validators.etag = HeaderValue(response.header_lines, "ETag");
  validators.last_modified = HeaderValue(response.header_lines, "Last-Modified");
  return status;
}

base::Status CurlHttpClient::PostForm(const std::string& url, const std::string& body,
                                      HttpResponse& response) {
  return Request(url, &body, response, nullptr);
}

}  // namespace scrimlet::platform
