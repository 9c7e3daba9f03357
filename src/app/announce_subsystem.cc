/*
 * Turns the announcer's composed plays into a queue of sounds and plays them one after another,
 * fetching missing voice clips along the way. AnnouncePlays composes a pass, appends it to
 * program.speech and starts PlayWaitingSounds. The end callback of each sound restarts
 * PlayWaitingSounds until the queue drains, after which on_end runs once. A clip missing from the
 * voice folder is fetched beside the window when the platform has transfers, and otherwise
 * synchronously by ClipOfWord with the run timer off. StopAnnouncements raises speech.stops, so a
 * fetch that finishes afterwards plays nothing and never continues the queue.
 */
#include "announce/clip_files.h"
#include "announce/clip_words.h"
#include "app/subsystems.h"
#include "base/files.h"

namespace scrimlet::app {

namespace {

// After a failed clip request the announcer waits before the next word.
constexpr int kFailedFetchPauseMs = 2000;

// Copies the announcement fields of the program's options one for one.
announce::AnnounceOptions AnnounceOptionsOf(const Options& o) {
  announce::AnnounceOptions options;
  options.enable_sounds = o.enable_sounds;
  options.announce_tds = o.announce_tds;
  options.announce_nfl_scores = o.announce_nfl_scores;
  options.announce_my_fantasy_score = o.announce_my_fantasy_score;
  options.sound_alarm = o.sound_alarm;
  options.alarm_file = o.alarm_file;
  options.announce_turnovers = o.announce_turnovers;
  options.announce_red_zone = o.announce_red_zone;
  options.announce_first_downs = o.announce_first_downs;
  options.announce_fourth_downs = o.announce_fourth_downs;
  options.only_my_team = o.only_my_team;
  return options;
}

// The owner's matchup of the selected week, scored afresh: the last
// matchup holding the owner's franchise; 0 and 0 when there is none.
announce::FantasyScore OwnerMatchupScore(Program& program, platform::Platform& platform) {
  announce::FantasyScore score;
  const int mine = program.session.league.settings.my_franchise;
  // Without a loaded league or a franchise of the owner, the score stays at zero for both sides.
  if (!program.session.league.settings.league_loaded || mine < 1) return score;
  // The week is scored afresh before its games are read.
  ScoreWeek(program, platform, program.selected_week);
  // The loop does not stop at a match, so when several games of the week hold the owner, the last
  // one wins.
  for (const league::FantasyGame& game : program.session.league.games) {
    if (game.week != program.selected_week) continue;
    if (game.away_franchise == mine) {
      score = {game.away_score, game.home_score};
    } else if (game.home_franchise == mine) {
      score = {game.home_score, game.away_score};
    }
  }
  return score;
}

void SetRunTimer(Program& program, bool on) {
  // Views are notified only on a real change.
  if (program.options.run_timer == on) return;
  program.options.run_timer = on;
  program.Notify(ProgramView::kRunTimer);
}

// With transfers, a word whose clip is missing has it fetched beside the
// window; `then` runs once it has played, or at once, silent, when there
// is none. Returns false when the word is for ClipOfWord: its clip is
// there, it has none, or there are no transfers.
bool FetchClipBeside(Program& program, platform::Platform& platform, const std::string& word,
                     std::function<void()> then) {
  // Without transfers, the word falls to ClipOfWord's blocking fetch.
  if (platform.transfers == nullptr) return false;
  const std::string voice = program.options.VoiceName();
  const std::string folder = program.folders.VoiceFolder(voice);
  const std::string path = announce::ClipFile(folder, word);
  // An empty path means the word has no clip; an existing file is played straight from disk by
  // ClipOfWord.
  if (path.empty() || base::FileExists(path)) return false;
  const std::string file_name = announce::ClipName(word) + ".wav";
  platform.status.SetPanelText(platform::kStatusPanel, "Fetching: <b>" + file_name + "</b>");
  base::MakeFolders(folder);
  platform::Transfer transfer;
  transfer.url = base::ClipUrl(program.servers, voice, file_name);
  transfer.path = path;
  transfer.label = "voice clip " + file_name;
  platform.transfers->Start(
      std::move(transfer), [&program, &platform, path, then = std::move(then),
                            stops = program.speech.stops](platform::TransferResult got) {
        const announce::ClipFetch fetch = announce::CheckFetchedClip(got.status, path);
        if (program.speech.stops != stops) return;  // stopped meanwhile: kept for later
        switch (fetch) {
          case announce::ClipFetch::kFetched:
            platform.sound.StartFile(path, then);
            break;
          case announce::ClipFetch::kFailed:
            platform.sound.StartSilence(kFailedFetchPauseMs, then);
            break;
          // A clip that arrived too small is skipped at once, without the failure pause.
          case announce::ClipFetch::kTooSmall:
            then();
            break;
        }
      });
  return true;
}

// Starts the waiting sounds one after another; each one's end starts the
// next. A player that ends a sound at once (no event loop) is served by
// the loop, not by recursion.
void PlayWaitingSounds(Program& program, platform::Platform& platform) {
  announce::SpeechQueue& speech = program.speech;
  // A sound that ends at once calls next inside StartFile or StartSilence. That nested call
  // returns here, and this outer loop goes on to the next sound because next cleared playing.
  if (speech.starting) return;
  speech.starting = true;
  // The loop stops while a sound plays asynchronously; its end calls next, which starts a fresh
  // pass.
  while (!speech.playing && !speech.sounds.empty()) {
    const announce::Sound sound = std::move(speech.sounds.front());
    speech.sounds.pop_front();
    speech.playing = true;  // also while its clip is fetched
    auto next = [&program, &platform] {
      program.speech.playing = false;
      PlayWaitingSounds(program, platform);
    };
    switch (sound.kind) {
      case announce::Sound::Kind::kPause:
        platform.sound.StartSilence(sound.pause_ms, next);
        break;
      case announce::Sound::Kind::kFile:
        platform.sound.StartFile(sound.text, next);
        break;
      case announce::Sound::Kind::kWord: {
        // When the clip is fetched beside, playing stays true until the transfer's callback runs
        // next.
        if (FetchClipBeside(program, platform, sound.text, next)) break;
        bool fetch_failed = false;
        const std::string path = ClipOfWord(program, platform, sound.text, &fetch_failed);
        if (!path.empty()) {
          platform.sound.StartFile(path, next);
        } else if (fetch_failed) {
          platform.sound.StartSilence(kFailedFetchPauseMs, next);
        } else {
          // A word with no clip and no failed fetch is dropped silently, and the loop goes on to
          // the next sound.
          speech.playing = false;
        }
        break;
      }
    }
  }
  speech.starting = false;
  // on_end is moved out and cleared before it is called, so it runs only once and may install a
  // new one.
  if (!speech.busy() && speech.on_end) {
    std::function<void()> on_end = std::move(speech.on_end);
    speech.on_end = nullptr;
    on_end();
  }
}

}  // namespace

std::string ClipOfWord(Program& program, platform::Platform& platform, const std::string& word,
                       bool* fetch_failed) {
  // Reset first, so every return leaves a defined answer.
  if (fetch_failed != nullptr) *fetch_failed = false;
  const std::string voice = program.options.VoiceName();
  const std::string folder = program.folders.VoiceFolder(voice);
  const std::string path = announce::ClipFile(folder, word);
  if (path.empty()) return std::string();
  if (base::FileExists(path)) return path;

  const std::string file_name = announce::ClipName(word) + ".wav";
  // The run timer is off during the blocking fetch and then put back as it was, on or off.
  const bool was_running = program.options.run_timer;
  SetRunTimer(program, false);
  platform.status.SetPanelText(platform::kStatusPanel, "Fetching: <b>" + file_name + "</b>");
  base::MakeFolders(folder);
  const announce::ClipFetch fetch =
      announce::FetchClip(platform.http, program.servers, voice, file_name, path);
  SetRunTimer(program, was_running);
  if (fetch == announce::ClipFetch::kFetched) return path;
  // A clip that came back too small leaves fetch_failed false, so the caller skips the word
  // without a pause.
  if (fetch_failed != nullptr) *fetch_failed = fetch == announce::ClipFetch::kFailed;
  return std::string();
}

announce::PassResult ComposeAnnouncements(Program& program, platform::Platform& platform,
                                          bool take_known_as_said) {
  std::optional<announce::FantasyScore> fantasy;
  // Left empty unless the owner's fantasy score is to be announced, which saves the rescoring.
  if (program.options.announce_my_fantasy_score) fantasy = OwnerMatchupScore(program, platform);
  const views::ViewData data = ViewDataOf(program);
  announce::PassInput input(data);
  input.options = AnnounceOptionsOf(program.options);
  input.new_statistics = &program.live.new_statistics;
  input.fantasy = fantasy;
  input.take_known_as_said = take_known_as_said;
  // Asking for every play (take_known_as_said off) asks for a past week's
  // too.
  input.week_live =
      !take_known_as_said || nfldata::WeekIsLive(program.stats, program.selected_week);
  return announce::AnnouncePlays(program.announcer, input);
}

void AnnouncePlays(Program& program, platform::Platform& platform) {
  AnnouncePlays(program, platform, nullptr);
}

void AnnouncePlays(Program& program, platform::Platform& platform, std::function<void()> on_end) {
  const announce::PassResult pass = ComposeAnnouncements(program, platform);
  if (pass.empty()) return;
  program.speech.Append(pass.announcements);
  // Replaces any on_end still waiting from an earlier pass.
  program.speech.on_end = std::move(on_end);
  PlayWaitingSounds(program, platform);
}

bool AnnouncementsPlaying(const Program& program) { return program.speech.busy(); }

void StopAnnouncements(Program& program, platform::Platform& platform) {
  // Raising the count makes every clip fetch still under way ignore its result.
  program.speech.stops += 1;
  program.speech.sounds.clear();
  program.speech.on_end = nullptr;
  // The player is stopped only when a sound was started; a word whose clip is being fetched also
  // counts as playing.
  if (program.speech.playing) platform.sound.Stop();
  program.speech.playing = false;
}

void ClearAnnouncedPlays(Program& program) { announce::ClearAnnouncedPlays(program.announcer); }

void ClearAnnouncementLists(Program& program) {
  announce::ClearAnnouncementLists(program.announcer);
}

}  // namespace scrimlet::app
