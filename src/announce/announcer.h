// The announcement pass: compares the week's statistics and scoring plays
// with what has been said already and composes what is to be said now,
// one announcement per pass, as clip words. Playing them is the caller's
// part; the pass never waits.

#ifndef SCRIMLET_ANNOUNCE_ANNOUNCER_H_
#define SCRIMLET_ANNOUNCE_ANNOUNCER_H_

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "nfldata/season_stats.h"
#include "views/view_helpers.h"

namespace scrimlet::announce {

// Two scoring plays of a team in a week are one play when their game
// times differ by less than this (the server corrects times).
inline constexpr int kSamePlaySeconds = 20;
// The wait before the first red-zone announcement of a pass.
inline constexpr int kRedZonePauseMs = 1000;

// The five statistics the announcer follows, in the order it keeps them.
enum WatchedStat { kIntercepted = 0, kSacked, kFumblesLost, kFirstDowns, kPunts };
inline constexpr int kWatchedStats = 5;
inline constexpr std::array<int, kWatchedStats> kWatchedSlots = {
    nfldata::kSlotInterceptionsThrown,  // "IN"
    nfldata::kSlotTimesSacked,          // "TSK"
    nfldata::kSlotFumblesLost,          // "FL"
    nfldata::kSlotFirstDowns,           // "FD"
    nfldata::kSlotPunts,                // "#N"
};

// A scoring play already handled (one entry of AudioTDarray).
struct AudioTD {
  uint8_t team = 0;
  uint8_t week = 0;
  bool conversion_done = false;  // nothing more is to be said about the play
  int16_t game_time = 0;
  bool operator==(const AudioTD&) const = default;
};

// The last seen values of a team or player (one entry of
// AudioStatsArray).
struct AudioStat {
  int16_t id = 0;  // a team number or a player id
  std::array<int32_t, kWatchedStats> values{};
  bool red_zone = false;  // the team's current red-zone visit was announced
};

// What the pass knows of one scoring play while the statistics hold it.
struct PlayFlags {
  bool announced = false;        // the play itself has been spoken
  bool conversion_done = false;  // as its AudioTDarray entry says
};

// A play's identity for its flags: week, team and game time.
using PlayKey = std::tuple<int, int, int>;
PlayKey KeyOf(const nfldata::ScoringPlay& play);

// Everything the announcer remembers between passes.
struct AnnouncerState {
  std::vector<AudioTD> audio_tds;      // AudioTDarray: one entry per play handled
  std::vector<AudioStat> audio_stats;  // AudioStatsArray
  std::map<PlayKey, PlayFlags> play_flags;
  double last_my_score = 0;   // LastMyScore
  double last_opp_score = 0;  // LastOppScore
  // The week last seen live since the week changed (0: none). A week
  // stays live once seen so: the package that ends its last game may also
  // bring that game's last score.
  int live_week = 0;
  // Plays the user asked to hear again (ForgetPlay), said even in a week
  // that is not live.
  std::set<PlayKey> asked;

  // Where each id's entry is in audio_stats.
  std::unordered_map<int, size_t> stats_index;

  // The AudioStatsArray entry of an id, appended when missing. The
  // reference lasts until the next entry is appended.
  AudioStat& StatsOf(int id);
};

// The week changed: no play of the new week has been handled, asked for
// or seen live.
void ClearAnnouncedPlays(AnnouncerState& state);
// Both lists empty, as at start-up.
void ClearAnnouncementLists(AnnouncerState& state);

// Whether a play has an AudioTDarray entry: same team and week, game time
// less than kSamePlaySeconds apart.
bool PlayHandled(const AnnouncerState& state, const nfldata::ScoringPlay& play);
// Gives every entry that matches a play of `week` that play's game time,
// so that corrections add up no further than one step each.
void AlignHandledTimes(AnnouncerState& state, const nfldata::SeasonStats& stats, int week);
// A double click on a play of the Touchdowns page: the entries of `team`
// in `week` with exactly this game time go (the last entry takes each
// freed place) and the play's flags are cleared, so the next pass says it
// again, also in a week that is not live. Returns the number of entries
// removed.
int ForgetPlay(AnnouncerState& state, int week, int team, int game_time);

// One sound of an announcement.
struct Sound {
  enum class Kind { kWord, kFile, kPause };
  Kind kind = Kind::kWord;
  std::string text;  // the clip word, or the path of a file
  int pause_ms = 0;  // kPause: how long

  static Sound Word(std::string word) { return Sound{Kind::kWord, std::move(word), 0}; }
  static Sound File(std::string path) { return Sound{Kind::kFile, std::move(path), 0}; }
  static Sound Pause(int ms) { return Sound{Kind::kPause, std::string(), ms}; }
  bool operator==(const Sound&) const = default;
};

// One thing said: a turnover, a red-zone visit, a scoring play, the
// fantasy score. The alarm that precedes it belongs to it.
struct Announcement {
  std::vector<Sound> sounds;

  // The words and files, in order, separated by blanks (pauses left out).
  std::string Line() const;
};

// The options the pass reads.
struct AnnounceOptions {
  bool enable_sounds = true;         // "Enable Sounds"
  bool announce_tds = true;          // "Announce Touchdowns and Field Goals"
  bool announce_nfl_scores = false;  // "Announce NFL scores"
  bool announce_my_fantasy_score = false;
  bool sound_alarm = false;  // "Sound Alarm before Scoring Updates"
  std::string alarm_file;    // "Select Alarm:"
  bool announce_turnovers = false;
  bool announce_red_zone = false;
  bool announce_first_downs = false;
  bool announce_fourth_downs = false;  // "Announce Fourth Downs (Punts)"
  bool only_my_team = false;           // "Only Announce TDs for My Franchise"
};

// The owner's fantasy matchup of the week: my side's score and the other.
struct FantasyScore {
  double my = 0;
  double opp = 0;
};

struct PassInput {
  explicit PassInput(const views::ViewData& data_in) : data(data_in) {}

  const views::ViewData& data;  // the selected week, its statistics, rosters and owner
  AnnounceOptions options;
  // The new-statistics flag of the live cycle: armed by every update, it
  // lets the alarm sound once before the next announcement.
  bool* new_statistics = nullptr;
  // With "Announce My Fantasy Score": the scores of the week, computed
  // before the pass (0 and 0 when the owner has no matchup).
  std::optional<FantasyScore> fantasy;
  // When the announced-plays list is empty, the pass first takes every
  // play and statistic then known as said (a program started in the middle
  // of a game says nothing already made). Off: everything is new.
  bool take_known_as_said = true;
  // Whether the week's games are being played now (nfldata::WeekIsLive).
  // Plays and statistics of a week never seen live are taken as said
  // without a word, so that looking at a past week does not read it out;
  // only plays asked for again are said.
  bool week_live = true;
};

struct PassResult {
  std::vector<Announcement> announcements;
  int count = 0;  // announcements that count against the one per pass

  bool empty() const { return announcements.empty(); }
};

// One announcement pass (AnnouncePlays): the statistics (turnovers,
// sacks, first downs, punts), the teams in the red zone, the scoring
// plays and the owner's fantasy score, at most one counted announcement.
// Updates `state` (and the new-statistics flag) as what it returns had
// been said.
PassResult AnnouncePlays(AnnouncerState& state, const PassInput& input);

}  // namespace scrimlet::announce

#endif  // SCRIMLET_ANNOUNCE_ANNOUNCER_H_
