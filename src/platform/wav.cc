/*
 * Reads and writes RIFF WAVE files. ParseWav walks the chunks after the 12-byte header, taking the
 * format from "fmt " and the samples from the first "data" chunk after it. WavFileBytes writes
 * those fields back as one fmt chunk and one data chunk. The duration helpers parse first, then
 * divide the data size by the byte rate.
 */
#include "platform/wav.h"

#include <cstdint>

#include "base/files.h"

namespace scrimlet::platform {

namespace {

// Little-endian reads; the caller checks that four (or two) bytes lie at `at`.
uint32_t Le32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t Le16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               static_cast<unsigned char>(b[at + 1]) << 8);
}

void PutLe32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutLe16(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

bool ParseWav(std::string_view b, WavSound& sound) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return false;
  bool have_format = false;
  size_t pos = 12;
  // Each chunk is an 8-byte head (a 4-byte id and a 4-byte little-endian size), then its body.
  while (pos + 8 <= b.size()) {
    std::string_view id = b.substr(pos, 4);
    const uint32_t size = Le32(b, pos + 4);
    const size_t body = pos + 8;
    // A fmt chunk shorter than 16 bytes, or cut off, is stepped over like an unknown chunk.
    if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
      sound.format = Le16(b, body);
      sound.channels = Le16(b, body + 2);
      sound.sample_rate = Le32(b, body + 4);
      sound.byte_rate = Le32(b, body + 8);
      sound.block_align = Le16(b, body + 12);
      sound.bits_per_sample = Le16(b, body + 14);
      have_format = true;
    } else if (id == "data") {
      // Data before any format fails, since the duration divides by the byte rate.
      if (!have_format || sound.byte_rate == 0) return false;
      // A stream writer may leave the size unknown (0 or all ones): use
      // what the file holds.
      const uint64_t held = b.size() - body;
      uint64_t data = size;
      // A size of 0xFFFFFFFF with 1000 bytes held after the head takes 1000 bytes.
      if (data == 0 || data > held) data = held;
      sound.data.assign(b.substr(body, static_cast<size_t>(data)));
      return true;
    }
    // Odd sizes skip one pad byte: a 5-byte chunk at 12 puts the next one at 12 + 8 + 5 + 1 = 26.
    pos = body + static_cast<size_t>(size) + (size & 1);
  }
  return false;
}

int WavDurationMsOfBytes(std::string_view bytes) {
  WavSound sound;
  if (!ParseWav(bytes, sound)) return -1;
  return sound.DurationMs();
}

int WavDurationMs(const std::string& path) {
  std::string bytes;
  // A failed read, with 64 MiB passed as the limit, gives -1.
  if (!base::ReadFile(path, bytes, uint64_t{64} << 20).ok()) return -1;
  return WavDurationMsOfBytes(bytes);
}

std::string WavFileBytes(const WavSound& sound) {
  const uint32_t data_size = static_cast<uint32_t>(sound.data.size());
  std::string out;
  out.reserve(44 + sound.data.size() + 1);
  out += "RIFF";
  // Counts everything after these 8 bytes: 4 for "WAVE", 24 for fmt, 8 for the data head, then the
  // padded data.
  PutLe32(out, 36 + data_size + (data_size & 1));
  out += "WAVE";
  out += "fmt ";
  PutLe32(out, 16);
  PutLe16(out, sound.format);
  PutLe16(out, sound.channels);
  PutLe32(out, sound.sample_rate);
  PutLe32(out, sound.byte_rate);
  PutLe16(out, sound.block_align);
  PutLe16(out, sound.bits_per_sample);
  out += "data";
  PutLe32(out, data_size);
  out += sound.data;
  if (data_size & 1) out += '\0';  // chunks keep an even length
  return out;
}

}  // namespace scrimlet::platform
