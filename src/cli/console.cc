#include "cli/console.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "app/folders.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/seasons.h"
#include "base/text.h"
#include "league/league_import.h"
#include "platform/curl/curl_http_client.h"
#include "platform/libzip/libzip_reader.h"
#include "platform/system_random.h"

#ifdef SCRIMLET_CLI_WITH_QT
#include "platform/qt/qt_system.h"
#endif

namespace scrimlet::cli {

namespace {

std::string StripTags(const std::string& html) {
  std::string out;
  bool in_tag = false;
  for (char c : html) {
    if (c == '<') {
      in_tag = true;
    } else if (c == '>') {
      in_tag = false;
    } else if (!in_tag) {
      out += c;
    }
  }
  return out;
}

#ifndef SCRIMLET_CLI_WITH_QT
class SteadyClock : public platform::Clock {
 public:
  base::DateTime Now() override {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return base::EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour, local.tm_min, local.tm_sec);
  }
  void Sleep(int milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
};
#endif

}  // namespace

void ConsolePrompts::ShowError(const std::string& text) {
  ++errors;
  std::fprintf(stderr, "error: %s\n", Out(text).c_str());
}

void ConsolePrompts::ShowInfo(const std::string& text) {
  std::fprintf(stderr, "%s\n", Out(text).c_str());
}

platform::Answer ConsolePrompts::AskOkCancel(const std::string& text) {
  std::fprintf(stderr, "%s [OK]\n", Out(text).c_str());
  return platform::Answer::kOk;
}

platform::Answer ConsolePrompts::AskYesNoCancel(const std::string& text) {
  std::fprintf(stderr, "%s [Yes]\n", Out(text).c_str());
  return platform::Answer::kYes;
}

bool ConsolePrompts::AskPassword(const std::string&, const std::string&, std::string&) {
  return false;
}

void ConsoleStatus::SetPanelText(int panel, const std::string& html) {
  if (panel < 0 || panel > 2) return;
  panels_[panel] = html;
  if (verbose_ && panel == platform::kStatusPanel) {
    std::fprintf(stderr, "%s\n", Out(StripTags(html)).c_str());
  }
}

std::string ConsoleStatus::PanelText(int panel) const {
  if (panel < 0 || panel > 2) return std::string();
  return panels_[panel];
}

void ConsoleStatus::AppendMemoLine(const std::string& line) {
  if (verbose_) std::fprintf(stderr, "%s\n", Out(line).c_str());
}

struct Runtime::Parts {
  platform::CurlHttpClient http;
  platform::CurlHttpClient chat_http;
#ifdef SCRIMLET_CLI_WITH_QT
  platform::SystemClock clock;
#else
  SteadyClock clock;
#endif
  platform::SystemRandom random;
  platform::LibzipReader zip;
};

Runtime::Runtime(const app::LaunchOptions& launch) : parts_(std::make_unique<Parts>()) {
  app::Folders folders = app::PrepareFolders(app::ResolveHome(launch.home));
#ifdef SCRIMLET_CLI_WITH_QT
  platform::QtSettingsStore settings(folders.SettingsFile());
  base::ServerConfig servers = app::LoadServerConfig(settings, launch.server);
#else
  base::ServerConfig servers =
      launch.server.empty() ? base::ServerConfig() : base::ServerConfig::ForServer(launch.server);
#endif
  program_ = std::make_unique<app::Program>(folders, servers);
  platform_ = std::make_unique<platform::Platform>(
      platform::Platform{parts_->http, parts_->chat_http, sound_, prompts_, status_, parts_->clock,
                         parts_->random, parts_->zip, busy_});
  live_ = std::make_unique<app::LiveCycle>(*program_, *platform_);
  parts_->http.SetRequestObserver([this](const std::string& line) {
    if (base::Trim(program_->options.league_id) == league::kDebugLeagueId) {
      status_.AppendMemoLine(line);
    }
  });
}

Runtime::~Runtime() = default;

std::string Out(const std::string& cp1252) { return base::Cp1252ToUtf8(cp1252); }

int WeekArgument(const std::string& value, const char* command) {
  const int weeks = base::WeeksInSeason(0);
  const int week = base::ParseInt(value).value_or(0);
  if (week < 1 || week > weeks) {
    std::fprintf(stderr, "scrimlet-cli %s: --week takes a week from 1 to %d\n", command, weeks);
    return 0;
  }
  return week;
}

}  // namespace scrimlet::cli
