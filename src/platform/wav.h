#ifndef SCRIMLET_PLATFORM_WAV_H_
#define SCRIMLET_PLATFORM_WAV_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace scrimlet::platform {

// Playing time of a WAV file in milliseconds from its RIFF header (byte
// rate and data size); -1 when the file is missing or not a WAV file.
int WavDurationMs(const std::string& path);
int WavDurationMsOfBytes(std::string_view bytes);

// The sound of a PCM WAV file: its format and its sample bytes.
struct WavSound {
  uint16_t format = 1;  // 1 = PCM
  uint16_t channels = 1;
  uint32_t sample_rate = 0;
  uint32_t byte_rate = 0;
  uint16_t block_align = 0;
  uint16_t bits_per_sample = 0;
  std::string data;

  // Same format: the samples of both can follow one another in one file.
  bool SameFormat(const WavSound& other) const {
    return format == other.format && channels == other.channels &&
           sample_rate == other.sample_rate && byte_rate == other.byte_rate &&
           block_align == other.block_align && bits_per_sample == other.bits_per_sample;
  }
  // Playing time in milliseconds.
  int DurationMs() const {
    return byte_rate == 0 ? 0 : static_cast<int>(uint64_t{data.size()} * 1000 / byte_rate);
  }
};

// Reads the "fmt " and "data" chunks of a RIFF WAVE file. A data size of
// 0 or beyond the end (as a stream writer may leave it) means "up to the
// end". False, leaving `sound` unspecified, when the bytes are not a WAV
// file with both chunks and a byte rate.
bool ParseWav(std::string_view bytes, WavSound& sound);

// A canonical 44-byte-header WAV file of the sound.
std::string WavFileBytes(const WavSound& sound);

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_WAV_H_
