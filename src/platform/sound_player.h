#ifndef SCRIMLET_PLATFORM_SOUND_PLAYER_H_
#define SCRIMLET_PLATFORM_SOUND_PLAYER_H_

#include <functional>
#include <string>

namespace scrimlet::platform {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;

  // Plays a WAV file and returns when it has finished (or could not be
  // played). Never waits much longer than the clip lasts.
  virtual void PlayFile(const std::string& path) = 0;

  // Starts a WAV file and returns at once; `finished` runs once when the
  // clip has ended or could not be played, never much later than the clip
  // lasts. A player with an event loop calls it from there; this default
  // plays the file to its end and calls it before returning. One sound at
  // a time: starting another first stops the one under way.
  virtual void StartFile(const std::string& path, std::function<void()> finished) {
    PlayFile(path);
    if (finished) finished();
  }

  // Calls `finished` after `milliseconds` of silence, on the same terms
  // as StartFile. The default waits no time at all.
  virtual void StartSilence(int /*milliseconds*/, std::function<void()> finished) {
    if (finished) finished();
  }

  // Stops the sound or silence under way; its `finished` never runs.
  virtual void Stop() {}

  // The system's default beep.
  virtual void Beep() = 0;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_SOUND_PLAYER_H_
