#include "platform/wav.h"

#include <cstdint>

#include "base/files.h"

namespace scrimlet::platform {

namespace {

uint32_t Le32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

}  // namespace

int WavDurationMsOfBytes(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return -1;
  uint32_t byte_rate = 0;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    std::string_view id = b.substr(pos, 4);
    uint32_t size = Le32(b, pos + 4);
    if (id == "fmt " && size >= 16 && pos + 20 <= b.size()) {
      byte_rate = Le32(b, pos + 8 + 8);
    } else if (id == "data") {
      if (byte_rate == 0) return -1;
      // A stream writer may leave the size unknown (0 or all ones): use
      // what the file holds.
      uint64_t data = size;
      uint64_t held = b.size() - (pos + 8);
      if (data == 0 || data > held) data = held;
      return static_cast<int>(data * 1000 / byte_rate);
    }
    pos += 8 + static_cast<size_t>(size) + (size & 1);
  }
  return -1;
}

int WavDurationMs(const std::string& path) {
  std::string bytes;
  if (!base::ReadFile(path, bytes, uint64_t{64} << 20).ok()) return -1;
  return WavDurationMsOfBytes(bytes);
}

}  // namespace scrimlet::platform
