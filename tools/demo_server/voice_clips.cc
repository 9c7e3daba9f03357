/*
 * Turns the announcer's clip words into spoken WAV data. PhraseOfWord maps a word to text by
 * trying, in order, the fixed-word table, team names and nicknames, yardages, and plain numbers or
 * player ids. VoiceClips::Clip checks the voice, looks the word up in a per-voice cache folder,
 * and on a miss has Speak run espeak-ng to synthesise the phrase into a temporary file that is
 * then renamed into place.
 */
#include "voice_clips.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "nfldata/teams.h"

// Passed to posix_spawnp so espeak-ng inherits the server's environment, including the PATH used
// to find it.
extern char** environ;

namespace scrimlet::demo {

namespace {

// Every setting is text because it goes straight into espeak-ng's argument list.
struct VoiceSettings {
  const char* name;
  const char* espeak_voice;
  const char* pitch;
  const char* speed;
  const char* amplitude;
};

// Each entry is the name clients ask for, the espeak-ng voice, then pitch (-p), speed (-s) and
// amplitude (-a).
constexpr VoiceSettings kVoices[] = {
    {"tenor", "en-us+m3", "40", "170", "100"},
    {"alto", "en-us+f2", "65", "160", "100"},
    {"shouty", "en-us+announcer", "75", "195", "180"},
};

// A null result means the name is not one of kVoices.
const VoiceSettings* FindVoice(const std::string& voice) {
  for (const VoiceSettings& v : kVoices) {
    if (voice == v.name) return &v;
  }
  return nullptr;
}

const std::map<std::string, std::string>& FixedWords() {
  // Keys are the compact clip words and values the text espeak-ng is asked to say; the
  // function-local static builds the map once, on first call.
  static const std::map<std::string, std::string> words = {
      {"turnover", "turnover"},
      {"interceptedbythe", "intercepted by the"},
      {"sack", "sack"},
      {"wassackedbythe", "was sacked by the"},
      {"lostafumbletothe", "lost a fumble to the"},
      {"firstdown", "first down"},
      {"fourthdown", "fourth down"},
      {"puntedtothe", "punted to the"},
      {"redzone", "in the red zone"},
      {"missedfieldgoal", "missed field goal"},
      {"fieldgoal", "field goal"},
      {"safety", "safety"},
      {"touchdown", "touchdown"},
      {"passingtdto", "passing touchdown to"},
      {"rushingtd", "rushing touchdown"},
      {"puntreturntd", "punt return touchdown"},
      {"kickoffreturntd", "kickoff return touchdown"},
      {"interceptionreturntd", "interception return touchdown"},
      {"fumblerecoverytd", "fumble recovery touchdown"},
      {"blockedkickreturntd", "blocked kick return touchdown"},
      {"blockedpuntreturntd", "blocked punt return touchdown"},
      {"extrapoint", "extra point"},
      {"kickisgood", "the kick is good"},
      {"extrapointfailed", "extra point failed"},
      {"2pointconversionpass", "two point conversion pass"},
      {"2pointconversionrush", "two point conversion run"},
      {"2pointconversionfailed", "two point conversion failed"},
      {"to", "to"},
      {"winning", "you are winning"},
      {"lostlead", "you lost the lead"},
      {"pulledahead", "you pulled ahead"},
      {"losing", "you are losing"},
      {"point", "point"},
      {"alarm", "score update"},
  };
  return words;
}

// Team names as clip words: lower case, no blanks or full stops.
std::string TeamWord(const std::string& name) {
  std::string word;
  for (char c : base::LowerCase(name)) {
    // Example: "St. Louis" becomes "stlouis".
    if (c != ' ' && c != '.') word += c;
  }
  return word;
}

bool AllDigits(const std::string& s) {
  // At most six digits, so std::stoi later cannot overflow an int; the empty string is rejected.
  if (s.empty() || s.size() > 6) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

bool IsKnownVoice(const std::string& voice) { return FindVoice(voice) != nullptr; }

std::optional<std::string> PhraseOfWord(const std::string& word,
                                        const std::function<std::string(int)>& player_name) {
  const auto& fixed = FixedWords();
  // Fixed words are matched first, so no later rule can give such a word a different phrase.
  if (auto it = fixed.find(word); it != fixed.end()) return it->second;

  for (int t = 1; t <= nfldata::kMaxTeams; ++t) {
    const nfldata::ProTeamEntry& team = nfldata::ProTeam(t);
    // A word may match a team's full name or its nickname; the original spelling, with blanks, is
    // what gets spoken.
    if (word == TeamWord(team.name)) return team.name;
    if (word == TeamWord(team.nickname)) return team.nickname;
  }

  for (const char* suffix : {"-yards", "-yard"}) {
    // A word with either suffix must have one to six digits before it ("25-yards" says "25 yards",
    // "1-yard" says "1 yard"); any other prefix rejects the word instead of trying the number
    // rules.
    if (base::EndsWith(word, suffix)) {
      std::string number = word.substr(0, word.size() - std::string(suffix).size());
      if (AllDigits(number)) return number + (std::string(suffix) == "-yard" ? " yard" : " yards");
      return std::nullopt;
    }
  }

  // Numbers of 1000 and up are tried as player ids; with no callback or an empty name they are
  // rejected, while 0 to 999 are spoken as written. Example: "7" says "7"; "1234" says player
  // 1234's name or fails.
  if (AllDigits(word)) {
    const int value = std::stoi(word);
    // Team numbers and numbers of points and yards are spoken as numbers;
    // ids of players are spoken as the player's name.
    if (value >= 1000 && player_name) {
      std::string name = player_name(value);
      if (!name.empty()) return name;
    }
    if (value <= 999) return word;
  }
  return std::nullopt;
}

base::Status Speak(const std::string& voice, const std::string& text, const std::string& path) {
  const VoiceSettings* settings = FindVoice(voice);
  if (settings == nullptr) return base::Status::Error("unknown voice " + voice);
  // Each argument is its own argv entry and "--" precedes the text, so a phrase is never read as
  // an espeak-ng option.
  std::vector<std::string> args = {"espeak-ng",
                                   "-v",
                                   settings->espeak_voice,
                                   "-p",
                                   settings->pitch,
                                   "-s",
                                   settings->speed,
                                   "-a",
                                   settings->amplitude,
                                   "-w",
                                   path,
                                   "--",
                                   text};
  std::vector<char*> argv;
  // argv points into the strings of `args`, which stay alive until the function returns, past the
  // spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0) {
    return base::Status::Error("cannot run espeak-ng");
  }
  int status = 0;
  // The wait blocks until synthesis ends; a signal or any nonzero exit status counts as failure.
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return base::Status::Error("espeak-ng failed");
  }
  return base::Status::Ok();
}

base::Status VoiceClips::Clip(const std::string& voice, const std::string& word,
                              const std::function<std::string(int)>& player_name,
                              std::string& wav) {
  // Both checks run before the lock, so rejected requests never touch the cache.
  if (!IsKnownVoice(voice)) return base::Status::Error("unknown voice");
  std::optional<std::string> phrase = PhraseOfWord(word, player_name);
  if (!phrase) return base::Status::Error("unknown word");
  // One mutex serialises every cache read and synthesis of this object, across all voices.
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string folder = base::JoinPath(cache_, voice);
  base::MakeFolders(folder);
  const std::string path = base::JoinPath(folder, word + ".wav");
  // A cached file under 2000 bytes is not served and is spoken again.
  if (base::ReadFile(path, wav).ok() && wav.size() >= 2000) return base::Status::Ok();
  // Speak into a temporary name and rename, so a concurrent request never
  // serves half a file.
  const std::string temp = path + ".tmp-" + std::to_string(::getpid());
  base::Status spoken = Speak(voice, *phrase, temp);
  if (!spoken.ok()) {
    base::RemoveFile(temp);
    return spoken;
  }
  // On a failed rename the temporary file is removed so none are left behind.
  if (!base::RenameFile(temp, path)) {
    base::RemoveFile(temp);
    return base::Status::Error("cannot store the clip");
  }
  // The bytes returned are read back from the final path.
  return base::ReadFile(path, wav);
}

}  // namespace scrimlet::demo
