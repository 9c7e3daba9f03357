// WAV files: clips from the clip server and the chosen alarm file. A clip
// that reads is written again and must read back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace scrimlet::platform;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  WavSound sound;
  if (!ParseWav(bytes, sound)) return 0;
  if (sound.data.size() > size) std::abort();
  (void)sound.DurationMs();
  WavSound again;
  if (!ParseWav(WavFileBytes(sound), again) || again.data != sound.data ||
      !again.SameFormat(sound)) {
    std::abort();
  }
  return 0;
}
