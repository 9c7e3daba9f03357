/*
 * Compares the selected week's statistics and scoring plays with the AnnouncerState kept between
 * calls, and builds clip-word announcements for what has changed. AnnouncePlays creates a fresh
 * Pass whose Run takes its steps in a fixed order: optional first-use seeding, the watched
 * statistics, the red zone (only when nothing counted yet), the scoring plays and the fantasy
 * score. Each announcement is built between Begin and End, and End adds to the count when asked
 * to. The statistics and scoring-play loops stop taking new lines or plays once anything has
 * counted. The free functions below clear, match, align and forget the handled-play entries that
 * the pass reads.
 */
#include "announce/announcer.h"

#include <cmath>
#include <cstdlib>

#include "announce/clip_words.h"
#include "base/files.h"
#include "base/seasons.h"
#include "nfldata/players.h"

namespace scrimlet::announce {

namespace {

using nfldata::ScoringPlay;
using nfldata::StatLine;

// Team and week must be equal, and the times may differ by less than kSamePlaySeconds either way.
// An entry at 600 matches a play at 615 (15 < 20) but not one at 620.
bool SamePlay(const AudioTD& entry, const ScoringPlay& play) {
  return entry.team == play.team && entry.week == play.week &&
         std::abs(entry.game_time - play.game_time) < kSamePlaySeconds;
}

// Index i holds the slot kWatchedSlots[i], so the array can be indexed by WatchedStat.
std::array<int32_t, kWatchedStats> WatchedValues(const StatLine& line) {
  std::array<int32_t, kWatchedStats> values{};
  for (int i = 0; i < kWatchedStats; ++i) {
    values[static_cast<size_t>(i)] = line.Slot(kWatchedSlots[static_cast<size_t>(i)]);
  }
  return values;
}

bool AnyAboveZero(const std::array<int32_t, kWatchedStats>& values) {
  for (int32_t v : values) {
    if (v > 0) return true;
  }
  return false;
}

// One pass over the statistics, composing what it says.
class Pass {
 public:
  // Holds references to state and input, so the Pass must not outlive either. Only the state
  // carries over to the next pass.
  Pass(AnnouncerState& state, const PassInput& input)
      : state_(state),
        in_(input),
        o_(input.options),
        data_(input.data),
        week_(input.data.week),
        teams_(base::TeamsInSeason(input.data.season)) {}

  PassResult Run() {
    // A week stays live after week_live turns false, as long as state_.live_week still names it.
    if (in_.week_live) state_.live_week = week_;
    live_ = state_.live_week == week_;
    // Seeds only when no play has been handled yet, such as at start-up or after
    // ClearAnnouncedPlays.
    if (state_.audio_tds.empty() && in_.take_known_as_said) FirstUse();
    Statistics();
    if (result_.count == 0 && live_ && o_.enable_sounds && o_.announce_red_zone) RedZone();
    ScoringPlays();
    if (o_.announce_my_fantasy_score) FantasyScoreStep();
    return std::move(result_);
  }

 private:
  // The record's id: the team number on a team line, else the player id.
  int RecordId(int line) const {
    // Line numbers up to the team count are team lines, so the line number is the team number.
    // Later lines carry their own id.
    return line <= data_.stats.teams ? line
                                     : data_.stats.weeks[static_cast<size_t>(week_)][line].id;
  }
  bool ValidWeek() const { return data_.stats.ValidWeek(week_); }

  // Enters every play of every week as handled with conversion_done true, so ScoringPlays skips
  // them. It also stores the current values of teams and individuals, so that only later growth is
  // spoken.
  void FirstUse() {
    for (const ScoringPlay& play : data_.stats.plays) {
      state_.audio_tds.push_back(AudioTD{play.team, play.week, true, play.game_time});
    }
    if (!ValidWeek()) return;
    const nfldata::StatArray& lines = data_.stats.weeks[static_cast<size_t>(week_)];
    for (int i = 1; i <= lines.line_count(); ++i) {
      const int id = RecordId(i);
      const bool team = id >= 1 && id <= teams_;
      if (!team && id < nfldata::kFirstIndividualId) continue;
      const auto values = WatchedValues(lines[i]);
      if (AnyAboveZero(values)) state_.StatsOf(id).values = values;
    }
  }

  // Compares each line's watched values with those last stored for its id. The loop stops before
  // the next line once something has counted, although one line may yield several announcements.
  void Statistics() {
    if (!ValidWeek()) return;
    const nfldata::StatArray& lines = data_.stats.weeks[static_cast<size_t>(week_)];
    for (int i = 1; i <= lines.line_count() && result_.count < 1; ++i) {
      const StatLine& line = lines[i];
      const auto values = WatchedValues(line);
      if (!AnyAboveZero(values)) continue;
      const int id = RecordId(i);
      if (id < 1 || (id > teams_ && id < nfldata::kFirstIndividualId)) continue;
      AudioStat& entry = state_.StatsOf(id);
      // The old values must be copied before the overwrite, because grew() compares against them.
      const auto last = entry.values;
      entry.values = values;
      // Values are stored even when sounds are off or the week isn't live, so that growth absorbed
      // then is never announced later.
      if (!o_.enable_sounds || !live_) continue;
      auto grew = [&](WatchedStat stat) {
        return last[static_cast<size_t>(stat)] < values[static_cast<size_t>(stat)];
      };
      // Turnovers and punts are only spoken for individual lines. First downs are spoken for team
      // lines too.
      const bool player = id >= nfldata::kFirstIndividualId;
      if (o_.announce_turnovers && player) {
        if (grew(kIntercepted)) Counted({"turnover"}, id, "interceptedbythe", line.opponent);
        if (grew(kSacked)) Counted({"sack"}, id, "wassackedbythe", line.opponent);
        if (grew(kFumblesLost)) Counted({"turnover"}, id, "lostafumbletothe", line.opponent);
      }
      if (o_.announce_first_downs && grew(kFirstDowns)) {
        Begin();
        Say("firstdown");
        SayId(line.team, false);
        End(true);
      }
      if (o_.announce_fourth_downs && player && grew(kPunts)) {
        Begin();
        Say("fourthdown");
        SayId(line.team, false);
        Say("puntedtothe");
        SayId(line.opponent, true);
        End(true);
      }
    }
  }

  // "turnover", the player, what happened, the opponent's full name.
  void Counted(const std::string& first, int player, const std::string& what, int opponent) {
    Begin();
    Say(first);
    SayId(player, false);
    Say(what);
    SayId(opponent, false);
    End(true);
  }

  // Losing the ball or leaving the red zone resets the team's flag, so its next visit is spoken
  // again. One pause precedes only the first red-zone announcement of the pass. These are not
  // counted, so several teams may be spoken in one pass.
  void RedZone() {
    bool paused = false;
    for (int team = 1; team <= teams_; ++team) {
      AudioStat& entry = state_.StatsOf(team);
      if (!(views::TeamHasBallFor(data_, team, 0) && views::TeamInRedZoneFor(data_, team, 0))) {
        entry.red_zone = false;
        continue;
      }
      if (entry.red_zone) continue;
      entry.red_zone = true;
      Begin();
      if (!paused) current_.sounds.push_back(Sound::Pause(kRedZonePauseMs));
      paused = true;
      SayId(team, false);
      Say("redzone");
      End(false);
    }
  }

  bool PassesFranchiseFilter(const ScoringPlay& play) const {
    if (!o_.only_my_team) return true;
    const int mine = data_.my_franchise;
    const auto& rosters = data_.league.rosters;
    // An owner franchise outside the roster list gives false, so nothing is spoken with the filter
    // on.
    if (mine < 1 || mine >= static_cast<int>(rosters.size())) return false;
    const int ids[] = {play.scorer,
                       play.receiver,
                       play.scorer2,
                       play.receiver2,
                       play.conversion_player,
                       play.conversion_receiver,
                       play.conversion_player2,
                       play.conversion_receiver2};
    for (const league::RosterEntry& entry : rosters[static_cast<size_t>(mine)].entries) {
      for (int id : ids) {
        // An id of 0 names no one and is skipped.
        if (id != 0 && entry.player_id == id) return true;
      }
    }
    return false;
  }

  // Handles this week's plays in order, at most one spoken per pass. A play matching a handled
  // entry is marked announced and takes that entry's conversion state, and the entry takes the
  // play's corrected time. A play whose entry says done is skipped.
  void ScoringPlays() {
    for (const ScoringPlay& play : data_.stats.plays) {
      if (result_.count >= 1) break;
      if (play.week != week_) continue;
      PlayFlags& flags = state_.play_flags[KeyOf(play)];
      bool matched = false;
      for (AudioTD& entry : state_.audio_tds) {
        if (!SamePlay(entry, play)) continue;
        matched = true;
        flags.announced = true;
        entry.game_time = play.game_time;
        flags.conversion_done = entry.conversion_done;
      }
      if (matched && flags.conversion_done) continue;

      // A play that is not to be spoken is done with: turning the option
      // on later does not bring back old plays.
      bool done = true;
      const bool asked = state_.asked.count(KeyOf(play)) > 0;
      if ((live_ || asked) && o_.enable_sounds && o_.announce_tds && PassesFranchiseFilter(play)) {
        Begin();
        // Only a new play brings the alarm. A later pass that only adds the conversion has none.
        if (!matched) SoundAlarm();
        done = false;
        if (!flags.announced) SayPlay(play);
        // False while the conversion is unknown. The next pass matches the entry, marks the play
        // announced and says only the conversion.
        if (!flags.conversion_done) done = SayConversion(play);
        if (o_.announce_nfl_scores && !flags.announced) {
          SayScores(play);
          flags.announced = true;
        }
        End(true);
      }

      // One entry per play: a play handled again updates its entry.
      if (matched) {
        for (AudioTD& entry : state_.audio_tds) {
          if (SamePlay(entry, play)) entry.conversion_done = done;
        }
      } else {
        state_.audio_tds.push_back(AudioTD{play.team, play.week, done, play.game_time});
      }
      // An asked-for play stays asked until everything about it has been said.
      if (asked && done) state_.asked.erase(KeyOf(play));
    }
  }

  // Order: kind of score, team full name, scorer, yardage, play-type phrase, receiver. A field
  // goal with length 45 says "45-yards" and a 12-yard touchdown "12-yard". A field goal with
  // length below 1 is "missedfieldgoal". A safety says no yardage.
  void SayPlay(const ScoringPlay& play) {
    const bool field_goal = play.play_type == nfldata::kPlayFieldGoal;
    const bool safety = play.play_type == nfldata::kPlaySafety;
    if (field_goal) {
      Say(play.length < 1 ? "missedfieldgoal" : "fieldgoal");
    } else {
      Say(safety ? "safety" : "touchdown");
    }
    SayId(play.team, false);
    SayId(play.scorer, false);
    if (!safety) {
      Say(std::to_string(std::abs(static_cast<int>(play.length))) +
          (field_goal ? "-yards" : "-yard"));
    }
    switch (play.play_type) {
      case nfldata::kPlayPassingTd:
        Say("passingtdto");
        break;
      case nfldata::kPlayRushingTd:
        Say("rushingtd");
        break;
      case nfldata::kPlayPuntReturnTd:
        Say("puntreturntd");
        break;
      case nfldata::kPlayKickoffReturnTd:
        Say("kickoffreturntd");
        break;
      case nfldata::kPlayInterceptionReturnTd:
        Say("interceptionreturntd");
        break;
      case nfldata::kPlayFumbleRecoveryTd:
      case nfldata::kPlayOwnFumbleRecoveryTd:
        Say("fumblerecoverytd");
        break;
      case nfldata::kPlayBlockedFgTd:
        Say("blockedkickreturntd");
        break;
      case nfldata::kPlayBlockedPuntTd:
        Say("blockedpuntreturntd");
        break;
      default:
        break;
    }
    // The receiver of a return is the player who lost the ball: not said.
    if (play.play_type != nfldata::kPlayInterceptionReturnTd &&
        play.play_type != nfldata::kPlayFumbleRecoveryTd) {
      SayId(play.receiver, false);
    }
  }

  // Says the conversion; returns whether nothing more is to be said.
  bool SayConversion(const ScoringPlay& play) {
    bool done = true;
    switch (play.conversion) {
      case nfldata::kXpMade:
        Say("extrapoint");
        SayId(play.conversion_player, false);
        Say("kickisgood");
        break;
      case nfldata::kXpMissed:
        Say("extrapointfailed");
        break;
      case nfldata::kTwoPointPass:
        Say("2pointconversionpass");
        SayId(play.conversion_player, false);
        Say("to");
        SayId(play.conversion_receiver, false);
        break;
      case nfldata::kTwoPointRush:
        Say("2pointconversionrush");
        SayId(play.conversion_player, false);
        break;
      case nfldata::kTwoPointPassFailed:
      case nfldata::kTwoPointRushFailed:
        Say("2pointconversionfailed");
        break;
      default:  // not yet known
        done = false;
        break;
    }
    // Nothing follows a safety, a field goal or a conversion return.
    if (play.play_type == nfldata::kPlaySafety || play.play_type == nfldata::kPlayFieldGoal ||
        play.play_type == nfldata::kPlayTwoPointReturn) {
      done = true;
    }
    return done;
  }

  // Points scored of a team this week (its team line's slot 2).
  int TeamScore(int team) const {
    if (!ValidWeek() || team < 1 || team > data_.stats.teams) return 0;
    const nfldata::StatArray& lines = data_.stats.weeks[static_cast<size_t>(week_)];
    if (team > lines.line_count()) return 0;
    return lines[team].Slot(nfldata::kSlotPointsScored);
  }

  // 0 when unknown, which makes SayScores stop after the scoring team's score.
  int OpponentOf(int team) const {
    if (!ValidWeek() || team < 1 || team > data_.stats.teams) return 0;
    const nfldata::StatArray& lines = data_.stats.weeks[static_cast<size_t>(week_)];
    if (team > lines.line_count()) return 0;
    return lines[team].opponent;
  }

  // Nicknames here, then the points, for example "bills" followed by NumberWords of 21.
  void SayScores(const ScoringPlay& play) {
    SayId(play.team, true);
    SayNumber(TeamScore(play.team));
    const int opponent = OpponentOf(play.team);
    if (opponent == 0) return;
    SayId(opponent, true);
    SayNumber(TeamScore(opponent));
  }

  // With no scores given, both are 0 and nothing happens. Speech needs both previous scores
  // nonzero, so the first nonzero pair is only stored. For example, last 0/0 then 10/5 is stored
  // silently; next 12/15 after a 10/5 lead says "lostlead" "12" "15". A tie adds no phrase, only
  // the numbers, and this is not counted.
  void FantasyScoreStep() {
    const FantasyScore score = in_.fantasy.value_or(FantasyScore{});
    const double my = score.my;
    const double opp = score.opp;
    if (my == state_.last_my_score && opp == state_.last_opp_score) return;
    if (my == 0 && opp == 0) return;
    if (state_.last_my_score != 0 && state_.last_opp_score != 0) {
      Begin();
      SoundAlarm();
      if (state_.last_my_score > state_.last_opp_score) {
        if (my > opp) Say("winning");
        if (my < opp) Say("lostlead");
      } else {
        if (my > opp) Say("pulledahead");
        if (my < opp) Say("losing");
      }
      SayNumber(std::trunc(my));
      SayNumber(std::trunc(opp));
      End(false);
    }
    state_.last_my_score = my;
    state_.last_opp_score = opp;
  }

  // One alarm per arming of the flag. The flag is cleared even with the alarm option off. An empty
  // alarm_file uses the "alarm" word; a named file that is missing sounds nothing. The sound goes
  // into current_, so Begin must come first.
  void SoundAlarm() {
    if (in_.new_statistics == nullptr || !*in_.new_statistics) return;
    *in_.new_statistics = false;
    if (!o_.sound_alarm) return;
    if (o_.alarm_file.empty()) {
      Say("alarm");
    } else if (base::FileExists(o_.alarm_file)) {
      current_.sounds.push_back(Sound::File(o_.alarm_file));
    }
  }

  void Begin() { current_ = Announcement(); }
  // An empty announcement is dropped but still counts when counts is true.
  void End(bool counts) {
    if (counts) ++result_.count;
    if (!current_.sounds.empty()) result_.announcements.push_back(std::move(current_));
    current_ = Announcement();
  }
  void Say(const std::string& word) { current_.sounds.push_back(Sound::Word(word)); }
  // Ids up to teams_ are said as team names, higher ids as player numbers.
  void SayId(int id, bool nickname) {
    for (std::string& word : IdWords(id, nickname, teams_)) Say(word);
  }
  void SayNumber(double value) {
    for (std::string& word : NumberWords(value)) Say(word);
  }

  AnnouncerState& state_;
  const PassInput& in_;
  const AnnounceOptions& o_;
  const views::ViewData& data_;
  const int week_;
  const int teams_;
  // Overwritten by Run before any step reads it.
  bool live_ = true;  // the week's plays and statistics may be said
  PassResult result_;
  Announcement current_;
};

}  // namespace

// Exact game time: unlike SamePlay, a corrected time gives a different key.
PlayKey KeyOf(const ScoringPlay& play) { return {play.week, play.team, play.game_time}; }

// Appending may reallocate audio_stats, which invalidates references from earlier calls. The id is
// narrowed to int16_t.
AudioStat& AnnouncerState::StatsOf(int id) {
  auto found = stats_index.find(id);
  if (found != stats_index.end()) return audio_stats[found->second];
  stats_index.emplace(id, audio_stats.size());
  AudioStat& entry = audio_stats.emplace_back();
  entry.id = static_cast<int16_t>(id);
  return entry;
}

void ClearAnnouncedPlays(AnnouncerState& state) {
  state.audio_tds.clear();
  state.play_flags.clear();
  // With live_week 0, the next week is live only when the input says so.
  state.live_week = 0;
  state.asked.clear();
}

void ClearAnnouncementLists(AnnouncerState& state) {
  ClearAnnouncedPlays(state);
  state.audio_stats.clear();
  state.stats_index.clear();
}

bool PlayHandled(const AnnouncerState& state, const ScoringPlay& play) {
  for (const AudioTD& entry : state.audio_tds) {
    if (SamePlay(entry, play)) return true;
  }
  return false;
}

// Each entry takes the matched play's time, so successive corrections are measured from the latest
// time. An entry at 600 becomes 615, and a later 630 still matches; 600 against 630 would not.
void AlignHandledTimes(AnnouncerState& state, const nfldata::SeasonStats& stats, int week) {
  for (const ScoringPlay& play : stats.plays) {
    if (play.week != week) continue;
    for (AudioTD& entry : state.audio_tds) {
      if (SamePlay(entry, play)) entry.game_time = play.game_time;
    }
  }
}

int ForgetPlay(AnnouncerState& state, int week, int team, int game_time) {
  int removed = 0;
  std::vector<AudioTD>& entries = state.audio_tds;
  // The scan runs backwards, so the last element moved into slot i comes from an index already
  // checked.
  for (size_t i = entries.size(); i-- > 0;) {
    const AudioTD& entry = entries[i];
    if (entry.week != week || entry.team != team || entry.game_time != game_time) continue;
    entries[i] = entries.back();
    entries.pop_back();
    ++removed;
  }
  state.play_flags.erase(PlayKey{week, team, game_time});
  // The key is added even when no entry was removed.
  state.asked.insert(PlayKey{week, team, game_time});
  return removed;
}

// A file sound contributes its path.
std::string Announcement::Line() const {
  std::string line;
  for (const Sound& sound : sounds) {
    if (sound.kind == Sound::Kind::kPause) continue;
    if (!line.empty()) line += ' ';
    line += sound.text;
  }
  return line;
}

PassResult AnnouncePlays(AnnouncerState& state, const PassInput& input) {
  return Pass(state, input).Run();
}

}  // namespace scrimlet::announce
