// Reading zip archives: the statistics package and the database archives.

#ifndef SCRIMLET_PLATFORM_ZIP_READER_H_
#define SCRIMLET_PLATFORM_ZIP_READER_H_

#include <cstdint>
#include <string>
#include <vector>

namespace scrimlet::platform {

enum class ZipError {
  kNone,
  kNotZipOrIncomplete,  // not an archive, or cut short
  kOther,               // anything else: unreadable, disk full, ...
};

struct ZipResult {
  ZipError error = ZipError::kNone;
  std::string message;
  bool ok() const { return error == ZipError::kNone; }
};

struct ZipData {
  std::string name;
  std::string data;
};

class ZipReader {
 public:
  virtual ~ZipReader() = default;

  // Lists the member names.
  virtual ZipResult List(const std::string& archive, std::vector<std::string>& names) = 0;

  // Extracts into `folder`, overwriting: the members named in `only`, or
  // every member when `only` is empty. A member whose name holds a folder
  // part, "..", or a name not allowed in `only` is never written.
  virtual ZipResult Extract(const std::string& archive, const std::string& folder,
                            const std::vector<std::string>& only) = 0;

  // Reads the members named in `only` (matched without case, by plain name
  // only: a member with a folder part or ".." is never taken) into memory,
  // under the spelling of `only`, in archive order. Fails, leaving
  // `members` empty, when the wanted members declare more than
  // `max_total_bytes` in all (before any is read), when a member's data
  // outgrows what it declared, or on damage.
  virtual ZipResult Read(const std::string& archive, const std::vector<std::string>& only,
                         uint64_t max_total_bytes, std::vector<ZipData>& members) = 0;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_ZIP_READER_H_
