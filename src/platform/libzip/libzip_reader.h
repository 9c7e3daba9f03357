#ifndef SCRIMLET_PLATFORM_LIBZIP_LIBZIP_READER_H_
#define SCRIMLET_PLATFORM_LIBZIP_LIBZIP_READER_H_

#include <cstdint>

#include "platform/zip_reader.h"

namespace scrimlet::platform {

// ZipReader on libzip. Members are written only as plain file names inside
// the target folder, each whole or not at all, and never larger than the
// member cap (a zip bomb is an error, not a full disk).
class LibzipReader : public ZipReader {
 public:
  explicit LibzipReader(uint64_t max_member_bytes = uint64_t{256} << 20)
      : max_member_bytes_(max_member_bytes) {}

  ZipResult List(const std::string& archive, std::vector<std::string>& names) override;
  ZipResult Extract(const std::string& archive, const std::string& folder,
                    const std::vector<std::string>& only) override;
  ZipResult Read(const std::string& archive, const std::vector<std::string>& only,
                 uint64_t max_total_bytes, std::vector<ZipData>& members) override;

 private:
  uint64_t max_member_bytes_;
};

// Whether a member name may be written into the target folder as it is:
// a plain name, no folder part, no "..", no control characters.
bool IsSafeMemberName(const std::string& name);

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_LIBZIP_LIBZIP_READER_H_
