/*
 * Reads and writes the board's settings file: "key = value" lines for the access token and the
 * MQTT settings. The kKeys table maps each key to its BoardSettings field, so reading, writing and
 * the file's order all come from one place. Loading reads the file, puts back the default for an
 * unusable topic, then lets the environment's MQTT user and password override. BoardToken reads
 * the file alone and writes a new token through an owner-only temporary file renamed over the old
 * one.
 */
#include "board/board_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/files.h"
#include "base/text.h"
#include "board/board_server.h"

namespace scrimlet::board {

namespace {

struct Key {
  const char* name;
  std::string BoardSettings::*field;
};

constexpr Key kKeys[] = {
    {"token", &BoardSettings::token},
    {"mqtt_user", &BoardSettings::mqtt_user},
    {"mqtt_password", &BoardSettings::mqtt_password},
    {"topic_root", &BoardSettings::topic_root},
    {"discovery_prefix", &BoardSettings::discovery_prefix},
};

std::string Trim(std::string text) {
  const char* blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  // A line of blanks alone trims to "".
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// Topic levels may not hold the wildcards or be empty; anything else
// falls back to the default.
bool UsableTopic(const std::string& topic) {
  // "scrimlet/board" passes, while "", "home/#" and "/scrimlet" fall back to the default.
  return !topic.empty() && topic.find_first_of("#+") == std::string::npos && topic.front() != '/' &&
         topic.back() != '/';
}

}  // namespace

std::string BoardSettingsPath(const std::string& home) {
  return base::JoinPath(home, "board.conf");
}

namespace {

// The file alone, without the environment.
BoardSettings ReadSettingsFile(const std::string& path) {
  BoardSettings settings;
  std::string text;
  // A missing or unreadable file leaves every field at its default.
  if (base::FileExists(path) && base::ReadFile(path, text).ok()) {
    for (const std::string& line : base::SplitLines(text)) {
      const size_t equals = line.find('=');
      // The line is split at its first '=', so a value may itself hold '='. Unknown keys are
      // ignored, and a repeated key keeps its last value.
      if (equals == std::string::npos || Trim(line).starts_with('#')) continue;
      const std::string key = Trim(line.substr(0, equals));
      const std::string value = Trim(line.substr(equals + 1));
      for (const Key& k : kKeys) {
        if (key == k.name) settings.*k.field = value;
      }
    }
  }
  const BoardSettings defaults;
  if (!UsableTopic(settings.topic_root)) settings.topic_root = defaults.topic_root;
  if (!UsableTopic(settings.discovery_prefix))
    settings.discovery_prefix = defaults.discovery_prefix;
  return settings;
}

}  // namespace

BoardSettings LoadBoardSettings(const std::string& path) {
  BoardSettings settings = ReadSettingsFile(path);
  // An empty SCRIMLET_MQTT_USER leaves the file's user, but a set SCRIMLET_MQTT_PASSWORD replaces
  // the file's even when it is empty.
  if (const char* user = std::getenv("SCRIMLET_MQTT_USER"); user != nullptr && *user != '\0') {
    settings.mqtt_user = user;
  }
  if (const char* password = std::getenv("SCRIMLET_MQTT_PASSWORD"); password != nullptr) {
    settings.mqtt_password = password;
  }
  return settings;
}

std::string BoardSettingsText(const BoardSettings& settings) {
  std::string text =
      "# Scrimlet's live board and MQTT. The token opens the board from other\n"
      "# computers; delete it (or make a new one) to shut out old links.\n";
  // Every key is written, empty ones too, so reading this text back gives the same fields.
  for (const Key& k : kKeys) text += std::string(k.name) + " = " + settings.*k.field + "\n";
  return text;
}

base::Status SaveBoardSettings(const std::string& path, const BoardSettings& settings) {
  const std::string text = BoardSettingsText(settings);
  const std::string temporary = path + ".tmp";
  // Created owner-only: the token must never be readable by others, not
  // even for a moment.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return base::Status::Error("Cannot write " + path + ": " + std::strerror(errno));
  // Set again because umask can narrow the mode of open, and because an existing temporary file
  // keeps its old mode.
  bool ok = ::fchmod(fd, 0600) == 0;
  size_t written = 0;
  while (ok && written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    // An interrupted write is retried; a write of zero bytes counts as a failure.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) written += static_cast<size_t>(n);
  }
  // Synced before the rename, so the renamed file has its bytes on disk. errno is saved before
  // close can change it.
  ok = ::fsync(fd) == 0 && ok;
  const int error = errno;
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    // Uses the rename's errno when the writes succeeded, otherwise the saved one.
    const std::string reason = std::strerror(ok ? errno : error);
    ::unlink(temporary.c_str());
    return base::Status::Error("Cannot write " + path + ": " + reason);
  }
  return base::Status::Ok();
}

std::string BoardToken(const std::string& path, bool renew, base::Status& saved) {
  // The environment's user and password stay out of the file.
  BoardSettings stored = ReadSettingsFile(path);
  saved = base::Status::Ok();
  // With renew, or with no stored token, a new one is made and saved. It is returned even when the
  // save fails, with `saved` holding the error.
  if (!stored.token.empty() && !renew) return stored.token;
  stored.token = NewBoardToken();
  saved = SaveBoardSettings(path, stored);
  return stored.token;
}

}  // namespace scrimlet::board
