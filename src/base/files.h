// Whole-file reading and writing. Every file the program owns is written
// whole to a temporary file in the same folder and renamed into place, so
// a crash or a full disk leaves the previous file intact.

#ifndef SCRIMLET_BASE_FILES_H_
#define SCRIMLET_BASE_FILES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "base/status.h"

namespace scrimlet::base {

// Reads the whole file into `contents`. Fails (leaving `contents` empty)
// when the file is missing, unreadable or larger than `max_bytes`.
Status ReadFile(const std::string& path, std::string& contents,
                uint64_t max_bytes = uint64_t{1} << 30);

// A whole file mapped for reading: no copy, and its pages come from the
// page cache as they are read. Only for files replaced by renaming, as
// every file the program writes is: a file cut short in place while
// mapped would fault when the lost part is read. A small file is read
// into memory instead: unmapping flushes the address translations of every
// core that ran the process, which costs more than copying a few pages.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps the whole file, dropping any earlier one. Fails (leaving the
  // object empty) when the file is missing, unreadable or larger than
  // `max_bytes`.
  Status Open(const std::string& path, uint64_t max_bytes = uint64_t{1} << 30);

  std::string_view data() const {
    return address_ != nullptr ? std::string_view(static_cast<const char*>(address_), size_)
                               : std::string_view(copy_);
  }

  // Files below this size are read rather than mapped.
  static constexpr size_t kSmallestMapped = size_t{64} << 10;

 private:
  void Close();

  void* address_ = nullptr;
  size_t size_ = 0;
  std::string copy_;
};

// Replaces `path` with `contents` atomically: on failure the old file, if
// any, is unchanged and no temporary file is left behind.
Status WriteFileAtomically(const std::string& path, std::string_view contents);

// A file written piece by piece under a temporary name in the folder of
// `path`, then renamed into place by Commit(). Until Commit() succeeds the
// old file, if any, is unchanged; a writer dropped before then, or whose
// Append() or Commit() failed, leaves no temporary file behind.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::string path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the temporary file; every other call fails until this succeeds.
  Status Open();
  Status Append(std::string_view data);
  // Flushes the file to disk and renames it to `path`.
  Status Commit();

 private:
  Status Fail(const std::string& what);

  std::string path_;
  std::string temp_;
  int fd_ = -1;
};

bool FileExists(const std::string& path);

// Size in bytes, or -1 when the file does not exist.
int64_t FileSize(const std::string& path);

// What tells one version of a file from another: a file replaced through
// a rename is a new inode even when its size and time match.
struct FileStamp {
  uint64_t inode = 0;
  int64_t modified_ns = 0;
  int64_t size = -1;  // -1: no such file

  bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at `path`; size -1 when there is none.
FileStamp StampOfFile(const std::string& path);

// Removes the file if it exists; returns true when it is gone afterwards.
bool RemoveFile(const std::string& path);

// Renames, replacing an existing target.
bool RenameFile(const std::string& from, const std::string& to);

// Creates the folder and its missing parents; true when it exists after.
bool MakeFolders(const std::string& path);

// Whether `name` is one of the program's own temporary names: a file of
// AtomicFileWriter ("<name>.tmp-XXXXXX") or a work folder
// ("<name>.tmp-XXXXXX"), the X being the six characters mkstemp and
// mkdtemp choose.
bool IsTemporaryName(std::string_view name);

// Removes from `folder` (not its sub-folders) the temporary files and
// folders of the program's own naming that were last changed at least
// `min_age_seconds` ago: what a run that was killed left behind. Younger
// ones may belong to a run still going. Returns how many it removed.
int RemoveLeftoverTemporaries(const std::string& folder, int64_t min_age_seconds);

// Joins a folder and a name with exactly one "/" between them.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace scrimlet::base

#endif  // SCRIMLET_BASE_FILES_H_
