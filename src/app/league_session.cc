/*
 * Records a file's inode, size and modification time to tell whether it changed.
 */
#include "app/league_session.h"

#include <sys/stat.h>

namespace scrimlet::app {

FileStamp StampOfFile(const std::string& path) {
  struct stat info {};
  // If stat fails, the stamp is left default-constructed.
  if (::stat(path.c_str(), &info) != 0) return FileStamp{};
  FileStamp stamp;
  stamp.inode = static_cast<uint64_t>(info.st_ino);
  stamp.modified_ns = static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                      static_cast<int64_t>(info.st_mtim.tv_nsec);
  stamp.size = static_cast<int64_t>(info.st_size);
  return stamp;
}

}  // namespace scrimlet::app
