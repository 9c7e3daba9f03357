// Preloaded into scrimlet-cli by the update kill test. Counts the renames
// into, and the deletions from, the folder $SCRIMLET_KILL_FOLDER (not its
// sub-folders), and kills the process with SIGKILL just before the one
// numbered $SCRIMLET_KILL_AT (from 1). Every file the program writes
// becomes visible through a rename, so this stops it at every write and
// every rename of a database install, and nowhere else in that folder.

#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

int counted = 0;

bool InFolder(const char* path) {
  const char* folder = std::getenv("SCRIMLET_KILL_FOLDER");
  if (folder == nullptr || path == nullptr) return false;
  const std::string p(path);
  const size_t slash = p.rfind('/');
  return slash != std::string::npos && p.substr(0, slash) == folder;
}

void Step(const char* path) {
  if (!InFolder(path)) return;
  const char* at = std::getenv("SCRIMLET_KILL_AT");
  if (at != nullptr && ++counted == std::atoi(at)) ::raise(SIGKILL);
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  Step(to);
  static const auto next = Next<int (*)(const char*, const char*)>("rename");
  return next(from, to);
}

extern "C" int unlink(const char* path) {
  Step(path);
  static const auto next = Next<int (*)(const char*)>("unlink");
  return next(path);
}
