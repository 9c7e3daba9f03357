// Voice clips for the announcer, spoken by espeak-ng and cached as WAV
// files: the announcer's fixed words as phrases, numbers, yardages, team
// names and players by id.

#ifndef SCRIMLET_TOOLS_DEMO_SERVER_VOICE_CLIPS_H_
#define SCRIMLET_TOOLS_DEMO_SERVER_VOICE_CLIPS_H_

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "base/status.h"

namespace scrimlet::demo {

// The voices and their espeak-ng settings.
bool IsKnownVoice(const std::string& voice);

// What a clip word says, or nothing when the word is not one the announcer
// uses. `player_name` answers a player id with a name (empty: unknown).
std::optional<std::string> PhraseOfWord(const std::string& word,
                                        const std::function<std::string(int)>& player_name);

class VoiceClips {
 public:
  explicit VoiceClips(std::string cache_folder) : cache_(std::move(cache_folder)) {}

  // The WAV bytes of a word in a voice, synthesised on first use and then
  // served from the cache. Fails for unknown voices and words.
  base::Status Clip(const std::string& voice, const std::string& word,
                    const std::function<std::string(int)>& player_name, std::string& wav);

 private:
  std::string cache_;
  std::mutex mutex_;  // requests arrive on several threads
};

// Runs espeak-ng (without a shell) to speak `text` into a WAV file.
base::Status Speak(const std::string& voice, const std::string& text, const std::string& path);

}  // namespace scrimlet::demo

#endif  // SCRIMLET_TOOLS_DEMO_SERVER_VOICE_CLIPS_H_
