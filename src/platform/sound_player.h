#ifndef SCRIMLET_PLATFORM_SOUND_PLAYER_H_
#define SCRIMLET_PLATFORM_SOUND_PLAYER_H_

#include <string>

namespace scrimlet::platform {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;

  // Plays a WAV file and returns when it has finished (or could not be
  // played). Never waits much longer than the clip lasts.
  virtual void PlayFile(const std::string& path) = 0;

  // The system's default beep.
  virtual void Beep() = 0;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_SOUND_PLAYER_H_
