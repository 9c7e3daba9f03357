// Where the fuzz targets that need files keep them: memory-backed when
// possible, as every input writes a few, and named after the process so
// that what a killed or crashed run left behind can be told apart from
// what a running one uses.

#ifndef SCRIMLET_FUZZ_SCRATCH_SPACE_H_
#define SCRIMLET_FUZZ_SCRATCH_SPACE_H_

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/text.h"

namespace scrimlet::fuzz {

// Writes `bytes` to `path` in place, or aborts. Only the code under test
// needs its files replaced atomically; the two syncs and the rename of
// doing that for every input were a tenth of a run.
inline void WriteScratchFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) abort();
}

inline std::string ScratchFolder() { return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp"; }

// Removes the scratch files and folders named `prefix`<pid>... of
// processes that have ended, and returns the name for this process's own:
// `prefix`<pid>`suffix` in the scratch folder.
inline std::string ScratchPath(std::string_view prefix, std::string_view suffix) {
  const std::string folder = ScratchFolder();
  std::error_code error;
  std::vector<std::filesystem::path> ended;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!base::StartsWith(name, prefix)) continue;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    const size_t digits = rest.find_first_not_of("0123456789");
    // Only names of the same make: the pid, then what `suffix` begins with.
    if (digits == std::string_view::npos || suffix.empty() || rest[digits] != suffix.front()) {
      continue;
    }
    const auto pid = base::ParseInt(rest.substr(0, digits));
    if (!pid || *pid <= 0) continue;
    if (kill(static_cast<pid_t>(*pid), 0) != 0 && errno == ESRCH) ended.push_back(it->path());
  }
  for (const std::filesystem::path& path : ended) std::filesystem::remove_all(path, error);
  return folder + "/" + std::string(prefix) + std::to_string(getpid()) + std::string(suffix);
}

}  // namespace scrimlet::fuzz

#endif  // SCRIMLET_FUZZ_SCRATCH_SPACE_H_
