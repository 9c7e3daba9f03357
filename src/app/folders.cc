/*
 * Chooses the program's home folder and derives the resource and sounds paths from it. Home comes
 * from the flag, then $SCRIMLET_HOME, then $XDG_DATA_HOME or $HOME. PrepareFolders fills in the
 * paths, creates the resource folder and clears stale temporary files.
 */
#include "app/folders.h"

#include <cstdlib>

#include "base/files.h"

namespace scrimlet::app {

std::string Folders::HomeFile(std::string_view name) const { return base::JoinPath(home, name); }

std::string Folders::ResourceFile(std::string_view name) const {
  return base::JoinPath(resource, name);
}

std::string Folders::VoiceFolder(std::string_view voice) const {
  return base::JoinPath(sounds, voice);
}

std::string ResolveHome(std::string_view home_flag) {
  if (!home_flag.empty()) return std::string(home_flag);
  // A variable set to an empty value is skipped as if it were unset.
  if (const char* env = std::getenv("SCRIMLET_HOME"); env != nullptr && *env != '\0') return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return base::JoinPath(xdg, "Scrimlet");
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return base::JoinPath(home, ".local/share/Scrimlet");
  }
  // The last resort is relative, so it lands in the current working directory.
  return "Scrimlet";
}

Folders PrepareFolders(const std::string& home) {
  Folders folders;
  folders.home = home;
  folders.resource = base::JoinPath(home, "Resource");
  folders.sounds = base::JoinPath(home, "Sounds");
  // Only the resource path is created here; the sounds folder is not.
  base::MakeFolders(folders.resource);
  // A run killed while writing leaves its temporary files; a minute is
  // far longer than any write of a run still going.
  constexpr int64_t kLeftoverAgeSeconds = 60;
  base::RemoveLeftoverTemporaries(folders.home, kLeftoverAgeSeconds);
  base::RemoveLeftoverTemporaries(folders.resource, kLeftoverAgeSeconds);
  return folders;
}

}  // namespace scrimlet::app
