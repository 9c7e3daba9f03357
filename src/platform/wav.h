#ifndef SCRIMLET_PLATFORM_WAV_H_
#define SCRIMLET_PLATFORM_WAV_H_

#include <string>
#include <string_view>

namespace scrimlet::platform {

// Playing time of a WAV file in milliseconds from its RIFF header (byte
// rate and data size); -1 when the file is missing or not a WAV file.
int WavDurationMs(const std::string& path);
int WavDurationMsOfBytes(std::string_view bytes);

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_WAV_H_
