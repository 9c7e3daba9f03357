// Building zip archives in memory: the demo server's packages and database
// archives, and test fixtures. The program itself only reads archives.

#ifndef SCRIMLET_PLATFORM_LIBZIP_ZIP_WRITER_H_
#define SCRIMLET_PLATFORM_LIBZIP_ZIP_WRITER_H_

#include <string>
#include <utility>
#include <vector>

#include "base/status.h"

namespace scrimlet::platform {

struct ZipMember {
  std::string name;
  std::string data;
  // Kept as it is rather than deflated: deflating sets up a quarter of a
  // megabyte of state per member, which fuzzers building thousands of
  // archives a second cannot afford on every one.
  bool stored = false;
};

// Adds the members in order to `archive`, deflated unless stored. Every member carries the
// same fixed time stamp, so equal members give equal bytes.
base::Status BuildZip(const std::vector<ZipMember>& members, std::string& archive);

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_LIBZIP_ZIP_WRITER_H_
