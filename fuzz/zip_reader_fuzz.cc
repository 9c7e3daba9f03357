// The zip reader on any archive bytes, or on a well-formed archive whose
// members come from the input, reading into memory with its caps: the
// member cap of the reader and the total cap of the call. What it hands
// back must be only the members asked for, under the spelling asked for,
// within both caps, and nothing at all when it fails.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "platform/libzip/libzip_reader.h"
#include "platform/libzip/zip_writer.h"
#include "scratch_space.h"

namespace {

using namespace scrimlet;

// A private file for the archive.
const std::string& ArchivePath() {
  static const std::string path = fuzz::ScratchPath("scrimlet_zip_fuzz_", ".zip");
  return path;
}

struct RemoveArchive {
  ~RemoveArchive() { base::RemoveFile(ArchivePath()); }
} remove_archive;

// "name\ndata" pieces separated by NUL bytes become the members; a data
// part of "*N" stands for N KiB of zeros, so that members far larger
// than their compressed size are cheap to make.
bool BuildArchive(std::string_view input, bool deflated, std::string& archive) {
  std::vector<platform::ZipMember> members;
  while (!input.empty() && members.size() < 20) {
    const size_t nul = input.find('\0');
    std::string_view piece = input.substr(0, nul);
    input.remove_prefix(nul == std::string_view::npos ? input.size() : nul + 1);
    const size_t newline = piece.find('\n');
    platform::ZipMember member;
    member.stored = !deflated;
    member.name = std::string(piece.substr(0, newline));
    if (member.name.empty()) continue;
    const std::string_view body =
        newline == std::string_view::npos ? "" : piece.substr(newline + 1);
    const int kib = base::StartsWith(body, "*") ? base::ParseInt(body.substr(1)).value_or(0) : 0;
    if (kib > 0 && kib <= 256) {
      member.data.assign(static_cast<size_t>(kib) << 10, '\0');
    } else {
      member.data = std::string(body);
    }
    members.push_back(std::move(member));
  }
  return platform::BuildZip(members, archive).ok();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // Byte 0: how the archive is made and the member cap; byte 1: the total
  // cap, and whether a built archive's members are deflated (one in four).
  const uint64_t member_cap = uint64_t{1} << (8 + (data[0] >> 1) % 12);
  const uint64_t total_cap = uint64_t{1} << (8 + data[1] % 12);
  const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::string archive;
  if ((data[0] & 1) == 0) {
    archive = std::string(input);
  } else if (!BuildArchive(input, (data[1] & 0xC0) == 0xC0, archive)) {
    return 0;
  }
  fuzz::WriteScratchFile(ArchivePath(), archive);

  const std::vector<std::string> wanted = {"indstats.nfl", "ORBINFO.rtf", "play2005.nfl"};
  platform::LibzipReader zip(member_cap);
  std::vector<platform::ZipData> members = {{"left over", "from before"}};
  const platform::ZipResult read = zip.Read(ArchivePath(), wanted, total_cap, members);
  if (!read.ok()) {
    if (!members.empty()) abort();
  } else {
    uint64_t total = 0;
    for (const platform::ZipData& member : members) {
      bool asked = false;
      for (const std::string& name : wanted) asked = asked || member.name == name;
      if (!asked || member.data.size() > member_cap) abort();
      total += member.data.size();
    }
    if (total > total_cap) abort();
  }

  std::vector<std::string> names;
  zip.List(ArchivePath(), names);
  return 0;
}
