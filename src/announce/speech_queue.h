// The sounds of the announcements waiting to be played, in order. The
// application plays them one after another without waiting for them, so
// the window stays responsive while they play.

#ifndef SCRIMLET_ANNOUNCE_SPEECH_QUEUE_H_
#define SCRIMLET_ANNOUNCE_SPEECH_QUEUE_H_

#include <deque>
#include <functional>

#include "announce/announcer.h"

namespace scrimlet::announce {

struct SpeechQueue {
  std::deque<Sound> sounds;
  bool playing = false;          // a sound is under way, or its clip is being fetched
  bool starting = false;         // inside the loop that starts the next sound
  std::function<void()> on_end;  // runs once when the last sound has played
  // Counts the stops: a clip that arrives after a stop is not played.
  unsigned stops = 0;

  // Whether sounds are playing or waiting.
  bool busy() const { return playing || !sounds.empty(); }

  void Append(const std::vector<Announcement>& announcements) {
    for (const Announcement& a : announcements)
      sounds.insert(sounds.end(), a.sounds.begin(), a.sounds.end());
  }
};

}  // namespace scrimlet::announce

#endif  // SCRIMLET_ANNOUNCE_SPEECH_QUEUE_H_
