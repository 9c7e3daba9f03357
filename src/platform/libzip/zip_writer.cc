#include "platform/libzip/zip_writer.h"

#include <zip.h>

#include <memory>

namespace scrimlet::platform {

namespace {

constexpr time_t kFixedTime = 1735689600;  // 2025-01-01 00:00:00 UTC
constexpr int kCompressionLevel = 6;

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
// One reference to a source; the archive holds another while it is open.
using SourceRef = std::unique_ptr<zip_source_t, SourceFree>;

struct ZipDiscard {
  void operator()(zip_t* zip) const { zip_discard(zip); }
};
// An open archive that is thrown away unless it is closed.
using OpenZip = std::unique_ptr<zip_t, ZipDiscard>;

base::Status SourceError(zip_source_t* source, const char* what) {
  return base::Status::Error(std::string(what) + ": " +
                             zip_error_strerror(zip_source_error(source)));
}

// An empty archive written into `buffer`, which keeps its own reference to
// the buffer so that the bytes outlive the archive.
base::Status OpenInBuffer(SourceRef& buffer, OpenZip& zip) {
  zip_error_t error;
  zip_error_init(&error);
  buffer.reset(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (buffer == nullptr) {
    zip_error_fini(&error);
    return base::Status::Error("cannot create a zip buffer");
  }
  zip.reset(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
  zip_error_fini(&error);
  if (zip == nullptr) return base::Status::Error("cannot open a zip buffer");
  // The archive took over our reference; take another for reading back.
  zip_source_keep(buffer.get());
  return base::Status::Ok();
}

// Adds a member, deflated, with the fixed time stamp. The archive reads
// the member's data when it is closed.
base::Status AddMember(zip_t* zip, const ZipMember& member) {
  zip_source_t* data = zip_source_buffer(zip, member.data.data(), member.data.size(), 0);
  if (data == nullptr) return base::Status::Error("cannot add " + member.name);
  const zip_int64_t index = zip_file_add(zip, member.name.c_str(), data, ZIP_FL_OVERWRITE);
  if (index < 0) {
    zip_source_free(data);
    return base::Status::Error("cannot add " + member.name);
  }
  zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), kFixedTime, 0);
  zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                           member.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                           member.stored ? 0 : kCompressionLevel);
  return base::Status::Ok();
}

// Writes the archive into its buffer. The archive is gone afterwards,
// written or discarded.
base::Status Close(OpenZip& zip) {
  if (zip_close(zip.get()) != 0) return base::Status::Error("cannot finish the zip");
  zip.release();
  return base::Status::Ok();
}

// The bytes of a closed archive's buffer.
base::Status ReadBuffer(zip_source_t* buffer, std::string& archive) {
  if (zip_source_open(buffer) != 0) return SourceError(buffer, "cannot read the zip");
  char chunk[65536];
  while (true) {
    const zip_int64_t n = zip_source_read(buffer, chunk, sizeof chunk);
    if (n < 0) {
      base::Status status = SourceError(buffer, "cannot read the zip");
      zip_source_close(buffer);
      return status;
    }
    if (n == 0) break;
    archive.append(chunk, static_cast<size_t>(n));
  }
  zip_source_close(buffer);
  return base::Status::Ok();
}

}  // namespace

base::Status BuildZip(const std::vector<ZipMember>& members, std::string& archive) {
  archive.clear();
  SourceRef buffer;
  OpenZip zip;
  if (base::Status status = OpenInBuffer(buffer, zip); !status.ok()) return status;
  for (const ZipMember& member : members) {
    if (base::Status status = AddMember(zip.get(), member); !status.ok()) return status;
  }
  if (base::Status status = Close(zip); !status.ok()) return status;
  return ReadBuffer(buffer.get(), archive);
}

}  // namespace scrimlet::platform
