// announce [--league ID] --week N [--voice V] [--all] [--wav FILE]: the
// announcements of a week's statistics as the window would make them,
// with the options and voice it saved, pass after pass until a pass says
// nothing more, each printed as one line of clip words; with --wav the
// clips of all of them, in order, are written into one WAV file in the
// clips' own format.

#include <algorithm>

#include "announce/announcer.h"
#include "app/options.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/files.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "nfldata/stats_file.h"
#include "platform/ini_settings_file.h"
#include "platform/wav.h"

namespace scrimlet::cli {

namespace {

// Passes end long before this: every pass that says something moves the
// announcer on. The bound only guards against a fault.
constexpr int kMaxPasses = 100000;

constexpr const char* kWaitingForConversion =
    "the plays after a touchdown without its conversion wait until the conversion is reported";

constexpr Flag kFlags[] = {
    LeagueFlag("the league of the owner's franchise (default: the first of the league list)"),
    WeekFlag("the week whose statistics are announced", true),
    {.name = "--voice",
     .kind = FlagKind::kText,
     .value_name = "V",
     .help = "the voice of the clips: tenor, alto or shouty (default: tenor)"},
    {.name = "--all", .help = "announce every scoring play, as if nothing had been said yet"},
    {.name = "--wav",
     .kind = FlagKind::kText,
     .value_name = "FILE",
     .help = "write the clips of every announcement, in order, into one WAV file"},
};

// The clips of the announcements joined into one sound. Words without a
// clip stay silent, as they would in the window.
base::Status JoinClips(Runtime& runtime, const std::vector<announce::Announcement>& said,
                       platform::WavSound& joined) {
  bool have_format = false;
  for (const announce::Announcement& announcement : said) {
    for (const announce::Sound& sound : announcement.sounds) {
      std::string path;
      if (sound.kind == announce::Sound::Kind::kWord) {
        path = app::ClipOfWord(runtime.program(), runtime.platform(), sound.text);
      } else if (sound.kind == announce::Sound::Kind::kFile) {
        path = sound.text;
      }
      if (path.empty()) {
        if (sound.kind == announce::Sound::Kind::kWord) {
          runtime.err() << "no clip for \"" << Utf8(sound.text) << "\"\n";
        }
        continue;
      }
      std::string bytes;
      platform::WavSound clip;
      if (!base::ReadFile(path, bytes).ok() || !platform::ParseWav(bytes, clip)) {
        runtime.err() << "not a WAV file: " << path << "\n";
        continue;
      }
      if (!have_format) {
        joined = clip;
        joined.data.clear();
        have_format = true;
      } else if (!clip.SameFormat(joined)) {
        runtime.err() << "left out, its format differs from the first clip's: " << path << "\n";
        continue;
      }
      joined.data += clip.data;
    }
  }
  if (!have_format) return base::Status::Error("no clip to write");
  return base::Status::Ok();
}

int Run(Runtime& runtime, const ParsedArgs& args) {
  app::Program& program = runtime.program();
  platform::Platform& platform = runtime.platform();
  // The options and voice saved by the window; --voice overrides the voice.
  app::LoadOptions(platform::IniSettingsFile(program.folders.SettingsFile()), program.options);
  app::MakeVoiceFolders(program.folders);
  if (args.Has("--voice")) {
    const std::string& voice = args.Text("--voice");
    auto found = std::find(app::kVoices.begin(), app::kVoices.end(), voice);
    if (found == app::kVoices.end()) return runtime.UsageError("unknown voice \"" + voice + "\"");
    program.options.voice = static_cast<int>(found - app::kVoices.begin());
  }

  const int week = args.Int("--week");
  app::PrepareHeadless(program, platform, week);
  const std::string stats_file =
      program.folders.ResourceFile(nfldata::SeasonFileName(program.season));
  if (!base::FileExists(stats_file)) return runtime.Fail(kNoStatistics);
  if (const base::Status loaded = app::LoadSeasonStatistics(program, platform, program.season);
      !loaded.ok()) {
    return runtime.Fail(Utf8(loaded.message()));
  }
  // Every merge of a package leaves the plays in game-time order; a file
  // written otherwise is said in that order all the same.
  nfldata::SortScoringPlays(program.stats);
  std::string league_id = args.Text("--league");
  if (league_id.empty() && !program.league_list.leagues.empty()) {
    league_id = program.league_list.leagues.front().league_id;
  }
  if (!league_id.empty() && !app::OpenLeague(program, platform, league_id) &&
      args.Has("--league")) {
    return runtime.Fail("no league " + league_id + " yet: run `scrimlet-cli import --league " +
                        league_id + "`");
  }

  // As right after an update: the alarm (when chosen) leads the first
  // announcement.
  program.live.new_statistics = true;
  const bool all = args.Has("--all");
  std::vector<announce::Announcement> said;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    announce::PassResult result = app::ComposeAnnouncements(program, platform, !all);
    if (result.empty()) {
      // A pass that counts an announcement but says nothing holds a
      // touchdown whose conversion is not reported yet: the window waits
      // for it too, and every later play waits behind it.
      if (result.count > 0) runtime.err() << kWaitingForConversion << "\n";
      break;
    }
    for (announce::Announcement& announcement : result.announcements) {
      runtime.out() << Utf8(announcement.Line()) << "\n";
      said.push_back(std::move(announcement));
    }
  }

  if (args.Has("--wav")) {
    platform::WavSound joined;
    if (base::Status status = JoinClips(runtime, said, joined); !status.ok()) {
      return runtime.Fail(status.message());
    }
    const std::string& file = args.Text("--wav");
    if (!base::WriteFileAtomically(file, platform::WavFileBytes(joined)).ok()) {
      return runtime.Fail("cannot write " + file);
    }
  }
  return kExitOk;
}

}  // namespace

extern const Command kAnnounceCommand{
    .name = "announce",
    .summary = "Say a week's announcements as lines of clip words; --wav writes them as sound",
    .details =
        "Runs announcement passes as the window does until one says nothing more.\n"
        "Each announcement prints as one line of clip words, in the order spoken.",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
