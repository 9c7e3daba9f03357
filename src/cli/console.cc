/*
 * Builds the runtime that commands run in from a terminal. MakeConsoleRuntime resolves and
 * prepares the home folder, reads the server settings, then makes ConsoleParts on the heap.
 * ConsoleParts owns the HTTP clients, clock, prompts, status, and the program with a platform that
 * refers to all of them. ConsoleRuntime takes ownership of the parts and passes the program and
 * platform to the base Runtime. Prompts answer on the error stream without waiting, except the
 * password, which is read from the terminal with echo off.
 */
#include "cli/console.h"

#include <string.h>  // explicit_bzero
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <utility>

#include "app/folders.h"
#include "app/program.h"
#include "base/busy.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "cli/output.h"
#include "league/league_import.h"
#include "platform/curl/curl_http_client.h"
#include "platform/ini_settings_file.h"
#include "platform/libzip/libzip_reader.h"
#include "platform/local_clock.h"
#include "platform/platform.h"
#include "platform/sdbus/sdbus_notifier.h"
#include "platform/system_random.h"

namespace scrimlet::cli {

namespace {

// Drops everything from '<' through '>' and leaves entities as written, so "<b>3</b> plays"
// becomes "3 plays".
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

// The league host client follows redirects; the chat client keeps its own
// cookie and follows none.
struct HttpClients {
  HttpClients() : chat_http(ChatOptions()) {}
  static platform::HttpOptions ChatOptions() {
    platform::HttpOptions options;
    options.follow_redirects = false;
    return options;
  }
  platform::CurlHttpClient http;
  platform::CurlHttpClient chat_http;
};

base::ServerConfig LoadServers(const app::Folders& folders, const std::string& server) {
  // Read without Qt, which would take longer to load than most commands
  // take to run.
  const platform::IniSettingsFile settings(folders.SettingsFile());
  return app::LoadServerConfig(settings, server);
}

// Everything the console runtime owns. It lives on the heap, made before
// the runtime that refers into it.
struct ConsoleParts {
  // Members are built in declaration order, and `platform` comes last, so every part it refers to
  // already exists when it is made.
  ConsoleParts(app::Folders folders, base::ServerConfig servers, std::ostream& err)
      : prompts(err),
        status(err),
        program(std::move(folders), std::move(servers)),
        platform{http.http, http.chat_http, sound, prompts, status, clock, random, zip, busy} {
    // It connects only when a command raises a notification (live --notify).
    platform.notifier = &notifier;
    // One server named on the command line keeps every request, and every
    // redirection, on it.
    http.http.SetSameServerOnly(program.servers.single_server);
    http.chat_http.SetSameServerOnly(program.servers.single_server);
    // The debug-league check runs on every request line, so the option's current value decides
    // whether the line reaches the memo.
    http.http.SetRequestObserver([this](const std::string& line) {
      if (base::Trim(program.options.league_id) == league::kDebugLeagueId) {
        status.AppendMemoLine(line);
      }
    });
  }

  HttpClients http;
  platform::LocalClock clock;
  platform::SystemRandom random;
  platform::LibzipReader zip;
  ConsolePrompts prompts;
  ConsoleStatus status;
  SilentSoundPlayer sound;
  base::BusyCounter busy;
  platform::SdBusNotifier notifier;
  app::Program program;
  platform::Platform platform;
};

class ConsoleRuntime : public Runtime {
 public:
  ConsoleRuntime(std::unique_ptr<ConsoleParts> parts, std::ostream& out, std::ostream& err)
      : Runtime(parts->program, parts->platform, out, err),
        parts_(std::move(parts)),
        terminal_(&out == &std::cout && ::isatty(STDOUT_FILENO) != 0) {}

  bool OutIsTerminal() const override { return terminal_; }
  void ShowProgress(bool on) override { parts_->status.set_verbose(on); }
  // While on, memo lines go to the output stream. When off, they fall back to the error stream,
  // and only in verbose mode.
  void ShowMemo(bool on) override { parts_->status.set_memo_stream(on ? &out() : nullptr); }

 private:
  std::unique_ptr<ConsoleParts> parts_;
  bool terminal_;
};

}  // namespace

void ConsolePrompts::ShowError(const std::string& text) {
  // Counts every error shown, besides printing it.
  ++errors;
  err_ << "error: " << Utf8(text) << "\n";
}

void ConsolePrompts::ShowInfo(const std::string& text) { err_ << Utf8(text) << "\n"; }

// Answers at once without reading input, so a command never waits on a question. The printed text
// shows which answer was taken.
platform::Answer ConsolePrompts::AskOkCancel(const std::string& text) {
  err_ << Utf8(text) << " [OK]\n";
  return platform::Answer::kOk;
}

platform::Answer ConsolePrompts::AskYesNoCancel(const std::string& text) {
  err_ << Utf8(text) << " [Yes]\n";
  return platform::Answer::kYes;
}

bool ConsolePrompts::AskPassword(const std::string&, const std::string& prompt,
                                 std::string& password) {
  // Only a person at a terminal is asked; the typed password is not shown.
  if (::isatty(STDIN_FILENO) == 0) return false;
  termios saved{};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return false;
  termios quiet = saved;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  // ECHONL still echoes the newline, so the next output starts on a fresh line.
  quiet.c_lflag |= ECHONL;
  err_ << Utf8(prompt) << " " << std::flush;
  // TCSAFLUSH discards input typed before echo went off. The saved settings are restored whether
  // or not a line was read.
  if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) != 0) return false;
  std::string typed;
  const bool read = static_cast<bool>(std::getline(std::cin, typed));
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  if (!read) return false;
  // A line ending in CR LF leaves the CR behind after getline, and it is removed so it does not
  // become part of the password.
  if (!typed.empty() && typed.back() == '\r') typed.pop_back();
  password = base::Utf8ToCp1252(typed);
  // The UTF-8 copy is zeroed once converted, so only `password` keeps the text.
  explicit_bzero(typed.data(), typed.size());
  return true;
}

void ConsoleStatus::SetPanelText(int panel, const std::string& html) {
  // Only panels 0 to 2 are stored. Other numbers are ignored here and read back as empty.
  if (panel < 0 || panel > 2) return;
  panels_[panel] = html;
  if (verbose_ && panel == platform::kStatusPanel) err_ << Utf8(StripTags(html)) << "\n";
}

std::string ConsoleStatus::PanelText(int panel) const {
  if (panel < 0 || panel > 2) return std::string();
  return panels_[panel];
}

void ConsoleStatus::AppendMemoLine(const std::string& line) {
  // The memo stream takes precedence: with both the memo stream and verbose on, a line goes only
  // to the memo stream.
  if (memo_ != nullptr) {
    *memo_ << Utf8(line) << "\n" << std::flush;
  } else if (verbose_) {
    err_ << Utf8(line) << "\n";
  }
}

std::unique_ptr<Runtime> MakeConsoleRuntime(const app::LaunchOptions& launch, std::ostream& out,
                                            std::ostream& err) {
  // The folders are prepared and the servers loaded first, since the program inside the parts is
  // constructed from them.
  app::Folders folders = app::PrepareFolders(app::ResolveHome(launch.home));
  base::ServerConfig servers = LoadServers(folders, launch.server);
  auto parts = std::make_unique<ConsoleParts>(std::move(folders), std::move(servers), err);
  return std::make_unique<ConsoleRuntime>(std::move(parts), out, err);
}

}  // namespace scrimlet::cli
