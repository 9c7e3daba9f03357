#include "platform/libzip/zip_writer.h"

#include <zip.h>

namespace scrimlet::platform {

namespace {

constexpr time_t kFixedTime = 1735689600;  // 2025-01-01 00:00:00 UTC

base::Status SourceError(zip_source_t* source, const char* what) {
  return base::Status::Error(std::string(what) + ": " +
                             zip_error_strerror(zip_source_error(source)));
}

}  // namespace

base::Status BuildZip(const std::vector<ZipMember>& members, std::string& archive) {
  archive.clear();
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (buffer == nullptr) {
    zip_error_fini(&error);
    return base::Status::Error("cannot create a zip buffer");
  }
  zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (zip == nullptr) {
    zip_source_free(buffer);
    zip_error_fini(&error);
    return base::Status::Error("cannot open a zip buffer");
  }
  zip_error_fini(&error);
  zip_source_keep(buffer);

  for (const ZipMember& member : members) {
    zip_source_t* data = zip_source_buffer(zip, member.data.data(), member.data.size(), 0);
    if (data == nullptr) {
      zip_discard(zip);
      zip_source_free(buffer);
      return base::Status::Error("cannot add " + member.name);
    }
    zip_int64_t index = zip_file_add(zip, member.name.c_str(), data, ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(data);
      zip_discard(zip);
      zip_source_free(buffer);
      return base::Status::Error("cannot add " + member.name);
    }
    zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), kFixedTime, 0);
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    zip_source_free(buffer);
    return base::Status::Error("cannot finish the zip");
  }

  if (zip_source_open(buffer) != 0) {
    base::Status status = SourceError(buffer, "cannot read the zip");
    zip_source_free(buffer);
    return status;
  }
  char chunk[65536];
  while (true) {
    zip_int64_t n = zip_source_read(buffer, chunk, sizeof chunk);
    if (n < 0) {
      base::Status status = SourceError(buffer, "cannot read the zip");
      zip_source_close(buffer);
      zip_source_free(buffer);
      return status;
    }
    if (n == 0) break;
    archive.append(chunk, static_cast<size_t>(n));
  }
  zip_source_close(buffer);
  zip_source_free(buffer);
  return base::Status::Ok();
}

}  // namespace scrimlet::platform
