// Zip archives put together for fuzz inputs, a few microseconds each.
//
// platform::BuildZip goes through libzip's writer, which sets up and
// clears a quarter of a megabyte of deflate state for every archive: a
// quarter of each run of a target that builds one per input. Here the
// members are deflated with the smallest window and hash zlib allows
// (any inflater reads that), and the headers are written directly.

#ifndef SCRIMLET_FUZZ_QUICK_ZIP_H_
#define SCRIMLET_FUZZ_QUICK_ZIP_H_

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/libzip/zip_writer.h"

namespace scrimlet::fuzz {

namespace quick_zip_internal {

inline void Put16(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>((value >> 8) & 0xff));
}

inline void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

// Raw deflate of `data`, or false when zlib fails.
inline bool Deflate(const std::string& data, std::string& out) {
  z_stream stream{};
  // Window 2^9 and memory level 1: some 6 KB of state instead of 268 KB.
  if (deflateInit2(&stream, 1, Z_DEFLATED, -9, 1, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  out.resize(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return result == Z_STREAM_END;
}

}  // namespace quick_zip_internal

// Writes `members` as a zip archive into `archive`, each stored or
// deflated as it asks, all with one fixed time stamp. False when a member
// is too large for a plain (not zip64) archive or zlib fails.
inline bool QuickZip(const std::vector<platform::ZipMember>& members, std::string& archive) {
  using quick_zip_internal::Put16;
  using quick_zip_internal::Put32;
  constexpr uint32_t kDosTime = 0;                         // 00:00:00
  constexpr uint32_t kDosDate = (45 << 9) | (1 << 5) | 1;  // 2025-01-01
  archive.clear();
  if (members.size() > UINT16_MAX) return false;
  std::string directory;
  for (const platform::ZipMember& member : members) {
    if (member.data.size() > UINT32_MAX / 2 || member.name.size() > UINT16_MAX) return false;
    std::string deflated;
    if (!member.stored && !quick_zip_internal::Deflate(member.data, deflated)) return false;
    const std::string& body = member.stored ? member.data : deflated;
    const auto crc =
        static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(member.data.data()),
                                    static_cast<uInt>(member.data.size())));
    const auto offset = static_cast<uint32_t>(archive.size());
    const uint32_t method = member.stored ? 0 : 8;
    // What the local header and the directory entry share, from the
    // method on.
    std::string common;
    Put16(common, method);
    Put16(common, kDosTime);
    Put16(common, kDosDate);
    Put32(common, crc);
    Put32(common, static_cast<uint32_t>(body.size()));
    Put32(common, static_cast<uint32_t>(member.data.size()));
    Put16(common, static_cast<uint32_t>(member.name.size()));
    Put16(common, 0);  // extra field length

    Put32(archive, 0x04034b50);
    Put16(archive, 20);  // version needed: 2.0
    Put16(archive, 0);   // flags
    archive += common;
    archive += member.name;
    archive += body;

    Put32(directory, 0x02014b50);
    Put16(directory, 20);  // made by: 2.0
    Put16(directory, 20);
    Put16(directory, 0);
    directory += common;
    Put16(directory, 0);  // comment length
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offset);
    directory += member.name;
  }
  const auto directory_offset = static_cast<uint32_t>(archive.size());
  archive += directory;
  Put32(archive, 0x06054b50);
  Put16(archive, 0);
  Put16(archive, 0);
  Put16(archive, static_cast<uint32_t>(members.size()));
  Put16(archive, static_cast<uint32_t>(members.size()));
  Put32(archive, static_cast<uint32_t>(directory.size()));
  Put32(archive, directory_offset);
  Put16(archive, 0);  // comment length
  return true;
}

}  // namespace scrimlet::fuzz

#endif  // SCRIMLET_FUZZ_QUICK_ZIP_H_
