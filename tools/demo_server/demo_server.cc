#include "demo_server.h"

#include <httplib.h>

#include <cstdio>

#include "base/files.h"
#include "base/text.h"

namespace scrimlet::demo {

namespace {

constexpr size_t kMaxRequestBody = 64 * 1024;
constexpr int kSeason = 2025;

bool IsSecretKey(const std::string& key) {
  return base::Contains(base::UpperCase(key), "PASSWORD");
}

void Text(httplib::Response& response, const std::string& body) {
  response.set_content(body, "text/plain");
}

}  // namespace

std::string LoggedTarget(const std::string& path,
                         const std::multimap<std::string, std::string>& params) {
  std::string target = path;
  char separator = '?';
  for (const auto& [key, value] : params) {
    target += separator + key + "=" + (IsSecretKey(key) ? std::string("***") : value);
    separator = '&';
  }
  return target;
}

DemoServer::DemoServer(ServerOptions options)
    : options_(std::move(options)),
      server_(std::make_unique<httplib::Server>()),
      clips_(base::JoinPath(options_.work_folder, "clips")) {}

DemoServer::~DemoServer() { Stop(); }

bool DemoServer::Start(std::string& error) {
  if (!base::MakeFolders(options_.work_folder)) {
    error = "cannot create the work folder " + options_.work_folder;
    return false;
  }
  Routes();
  server_->set_payload_max_length(kMaxRequestBody);
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port);
    return false;
  }
  return true;
}

void DemoServer::Run() { server_->listen_after_bind(); }

void DemoServer::RunInBackground() {
  thread_ = std::thread([this] { Run(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void DemoServer::Stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

void DemoServer::Log(const httplib::Request& request, const httplib::Response& response) const {
  if (!options_.log) return;
  std::fprintf(stderr, "%s %s %d %zu\n", request.method.c_str(),
               LoggedTarget(request.path, request.params).c_str(), response.status,
               response.body.size());
}

void DemoServer::Routes() {
  httplib::Server& s = *server_;
  s.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    Log(request, response);
  });
  s.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (response.body.empty()) {
      Text(response, std::to_string(response.status) + "\n");
    }
  });
  s.set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        response.status = 500;
        Text(response, "500 Internal Server Error\n");
      });

  // Maker's update server.
  s.Get("/scrimlet/scrimlet.txt",
        [this](const httplib::Request& request, httplib::Response& response) {
          const std::string host = request.get_header_value("Host");
          const std::string base =
              "http://" + (host.empty() ? "127.0.0.1:" + std::to_string(port_) : host);
          Text(response, base + "/scrimlet/scrimlet.zip\r\n");
        });
  s.Get("/scrimlet/Scrimlet.INF", [](const httplib::Request&, httplib::Response& response) {
    Text(response, "[update]\r\nversion=2025.12.1.0\r\n");
  });

  // Voice clips.
  s.Get(R"(/sounds/([a-z]+)/([A-Za-z0-9-]{1,40})\.wav)",
        [this](const httplib::Request& request, httplib::Response& response) {
          std::string wav;
          base::Status status = clips_.Clip(request.matches[1], request.matches[2], nullptr, wav);
          if (!status.ok()) {
            response.status = 404;
            return;
          }
          response.set_content(wav, "audio/wav");
        });
  (void)kSeason;
}

}  // namespace scrimlet::demo
