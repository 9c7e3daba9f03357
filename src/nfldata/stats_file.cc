#include "nfldata/stats_file.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/files.h"
#include "base/page_block.h"
#include "nfldata/field_stream.h"
#include "nfldata/stat_values.h"

namespace scrimlet::nfldata {

namespace {

// Walks every field by its type without applying anything: true when the
// data ends exactly after a whole field.
bool FieldsIntact(std::string_view data) {
  FieldReader reader(data);
  DataFileHeader header;
  reader.ReadHeader(header);
  while (!reader.AtEnd()) {
    reader.ReadTag();
    reader.SkipField();
  }
  return !reader.failed();
}

// Below this size a season file's few lines move little as the weeks
// grow: there the counting walk of ReserveLines costs more than it saves.
constexpr size_t kSmallestCountedFile = size_t{64} << 10;

// Gives each week room for the lines the file holds for it. A season has
// tens of thousands of lines; growing the weeks line by line would move
// them again and again, which costs more than this extra walk.
void ReserveLines(SeasonStats& stats, std::string_view data) {
  if (data.size() < kSmallestCountedFile) return;
  std::array<size_t, kStatWeeks + 1> lines{};
  FieldReader reader(data);
  DataFileHeader header;
  reader.ReadHeader(header);
  int32_t week = 0;
  while (!reader.AtEnd()) {
    const int32_t tag = reader.ReadTag();
    if (tag == kTagWeek) {
      week = reader.ReadIntField();
      continue;
    }
    if (tag == kTagLine && stats.ValidWeek(week)) ++lines[static_cast<size_t>(week)];
    reader.SkipField();
  }
  // A week never holds more lines than there are ids, whatever a file
  // repeats.
  const size_t most = static_cast<size_t>(kLastPlayerId + stats.teams);
  size_t total = 0;
  for (size_t& week_lines : lines) {
    week_lines = std::min(week_lines, most);
    total += week_lines + 1;
  }
  // One block for the whole season rather than a heap block a week: see
  // base::PageBlock. A small season stays on the heap.
  const std::shared_ptr<base::PageBlock> block = base::PageBlock::Make(total * sizeof(StatLine));
  for (int w = 1; w <= kStatWeeks; ++w) {
    stats.weeks[static_cast<size_t>(w)].Reserve(lines[static_cast<size_t>(w)], block);
  }
}

// Applies the fields of a statistics file to `stats`. Tags select their
// records as they come; a field whose record is not selected is read and
// dropped. Returns false when the data ends inside a field.
class StatsFileReader {
 public:
  StatsFileReader(SeasonStats& stats, std::string_view data, int first_week)
      : stats_(stats), reader_(data), week_(first_week) {}

  FieldReader& reader() { return reader_; }

  bool Run() {
    while (!reader_.AtEnd()) {
      const int32_t tag = reader_.ReadTag();
      if (reader_.failed()) break;
      Apply(tag);
    }
    return !reader_.failed();
  }

 private:
  StatLine* Line() {
    if (line_ == 0) return nullptr;
    return &stats_.weeks[static_cast<size_t>(line_week_)][line_];
  }
  TeamGameState* State() {
    return state_ == 0 ? nullptr : &stats_.game_states[static_cast<size_t>(state_)];
  }
  ScoringPlay* Play() { return play_ < 0 ? nullptr : &stats_.plays[static_cast<size_t>(play_)]; }

  void Apply(int32_t tag) {
    if (tag >= kTagFirstSlot && tag <= kTagFirstSlot + kSlotLastFileSlot - 1) {
      const int32_t value = reader_.ReadIntField();
      if (StatLine* line = Line()) line->SetSlot(tag - 100, value);
      return;
    }
    if (tag >= kTagFirstExtraSlot && tag <= kTagFirstExtraSlot + kExtraSlotCount - 1) {
      const int32_t value = reader_.ReadIntField();
      if (StatLine* line = Line()) line->SetSlot(tag - 300, value);
      return;
    }
    if (tag >= kTagStateWeek && tag <= kTagStatePeriodSeconds) {
      ApplyState(tag);
      return;
    }
    if (tag >= kTagPlayWeek && tag <= kTagPlayConversionReceiver2) {
      ApplyPlay(tag, reader_.ReadIntField());
      return;
    }
    if (tag > kTagSummary && tag <= GameSummary::kLastTag) {
      const int32_t value = reader_.ReadIntField();
      if (summary_ >= 0) stats_.game_summaries[static_cast<size_t>(summary_)].Set(tag, value);
      return;
    }
    switch (tag) {
      case kTagWeek:
        week_ = reader_.ReadIntField();
        return;
      case kTagLine: {
        const int32_t id = reader_.ReadIntField();
        line_ = 0;
        // Ids are 16-bit: a larger number names no player and must not
        // alias one through its low bits.
        if (stats_.ValidWeek(week_) && id >= 1 && id <= kLastPlayerId) {
          line_ = FindStatLine(stats_, id, week_, true);
          line_week_ = week_;
        }
        return;
      }
      case kTagTeamLineId: {
        const int32_t id = reader_.ReadIntField();
        if (line_ >= 1 && line_ <= stats_.teams) {
          stats_.weeks[static_cast<size_t>(line_week_)].SetTeamLineId(line_,
                                                                      static_cast<int16_t>(id));
        }
        return;
      }
      case kTagLineTeam:
      case kTagLineOpponent:
      case kTagLineGameStatus:
      case kTagLineReserved: {
        const int32_t value = reader_.ReadIntField();
        StatLine* line = Line();
        if (line == nullptr) return;
        if (tag == kTagLineTeam) line->team = static_cast<uint8_t>(value);
        if (tag == kTagLineOpponent) line->opponent = static_cast<uint8_t>(value);
        if (tag == kTagLineGameStatus) line->game_status = static_cast<uint8_t>(value);
        if (tag == kTagLineReserved) line->reserved = value;
        return;
      }
      case kTagWeekStatus: {
        const int32_t status = reader_.ReadIntField();
        if (stats_.ValidWeek(week_)) stats_.weeks[static_cast<size_t>(week_)].set_status(status);
        return;
      }
      case kTagState: {
        const int32_t team = reader_.ReadIntField();
        state_ = team >= 1 && team <= kMaxTeams ? team : 0;
        return;
      }
      case kTagPlay: {
        const int32_t team = reader_.ReadIntField();
        play_ = -1;
        if (stats_.plays.size() < kMaxScoringPlays) {
          play_ = AddScoringPlay(stats_);
          stats_.plays.back().team = static_cast<uint8_t>(team);
        }
        return;
      }
      case kTagSummary: {
        const int32_t value = reader_.ReadIntField();
        summary_ = -1;
        if (stats_.game_summaries.size() < kMaxGameSummaries) {
          summary_ = static_cast<int>(stats_.game_summaries.size());
          stats_.game_summaries.emplace_back().Set(kTagSummary, value);
        }
        return;
      }
      default:
        reader_.SkipField();
        return;
    }
  }

  void ApplyState(int32_t tag) {
    if (tag == kTagStatePossession) {
      const uint8_t value = reader_.ReadByteField();
      if (TeamGameState* state = State()) state->possession = value;
      return;
    }
    if (tag == kTagStateClock) {
      std::string clock = reader_.ReadStringField(kClockCapacity);
      if (TeamGameState* state = State()) state->clock = std::move(clock);
      return;
    }
    const int32_t value = reader_.ReadIntField();
    TeamGameState* state = State();
    if (state == nullptr) return;
    const auto byte = static_cast<uint8_t>(value);
    switch (tag) {
      case kTagStateWeek:
        state->week = byte;
        break;
      case kTagStatePeriod:
        state->period = byte;
        break;
      case kTagStateDown:
        state->down = byte;
        break;
      case kTagStateToGo:
        state->to_go = byte;
        break;
      case kTagStateYardLine:
        state->yard_line = byte;
        break;
      case kTagStateFieldSide:
        state->field_side = byte;
        break;
      case kTagStateReserved:
        state->reserved = value;
        break;
      case kTagStatePeriodSeconds:
        state->period_seconds = value;
        break;
      default:
        break;
    }
  }

  // Tags 22-36 fill the play this file opened last; before the file has
  // opened one they are dropped rather than rewrite a play of another
  // load.
  void ApplyPlay(int32_t tag, int32_t value) {
    ScoringPlay* play = Play();
    if (play == nullptr) return;
    const auto byte = static_cast<uint8_t>(value);
    const auto word = static_cast<int16_t>(value);
    switch (tag) {
      case kTagPlayWeek:
        play->week = byte;
        break;
      case kTagPlayType:
        play->play_type = byte;
        break;
      case kTagPlayLength:
        play->length = word;
        break;
      case kTagPlayGameTime:
        play->game_time = word;
        break;
      case kTagPlayScorer:
        play->scorer = word;
        break;
      case kTagPlayScorerYards:
        play->scorer_yards = word;
        break;
      case kTagPlayReceiver:
        play->receiver = word;
        break;
      case kTagPlayReceiverYards:
        play->receiver_yards = word;
        break;
      case kTagPlayConversion:
        play->conversion = byte;
        break;
      case kTagPlayConversionPlayer:
        play->conversion_player = word;
        break;
      case kTagPlayConversionReceiver:
        play->conversion_receiver = word;
        break;
      case kTagPlayScorer2:
        play->scorer2 = word;
        break;
      case kTagPlayReceiver2:
        play->receiver2 = word;
        break;
      case kTagPlayConversionPlayer2:
        play->conversion_player2 = word;
        break;
      case kTagPlayConversionReceiver2:
        play->conversion_receiver2 = word;
        break;
      default:
        break;
    }
  }

  SeasonStats& stats_;
  FieldReader reader_;
  int32_t week_;
  int line_week_ = 0;
  int line_ = 0;
  int state_ = 0;
  int play_ = -1;
  int summary_ = -1;
};

// Reads the file when it exists. `exists` tells a missing file from one
// that could not be read.
base::Status ReadStatsFile(const std::string& path, bool& exists, std::string& data) {
  exists = base::FileExists(path);
  if (!exists) return base::Status::Ok();
  return base::ReadFile(path, data, kMaxStatsFileBytes);
}

base::Status CutShort(const std::string& path) {
  return base::Status::Error("Error reading statistics file " + path + ": the file is cut short");
}

base::Status LoadSeasonFile(SeasonStats& stats, const PackageContext& context, int season) {
  const std::string path = base::JoinPath(context.resource_folder, SeasonFileName(season));
  // Read before clearing anything: a file we cannot read now must not
  // turn into an empty season that the next save writes over it. Mapped
  // rather than copied: it is the largest file the program reads.
  const bool exists = base::FileExists(path);
  base::MappedFile file;
  if (exists) {
    if (base::Status read = file.Open(path, kMaxStatsFileBytes); !read.ok()) return read;
  }
  const std::string_view data = file.data();

  stats.loaded_season = season;
  for (int week = 1; week <= kStatWeeks; ++week) ClearWeekLines(stats, week);
  ClearScoringPlays(stats);
  ClearGameStates(stats);
  if (!exists) {
    RecomputeDerivedSlots(stats, season, 0);
    return base::Status::Ok();
  }

  ReserveLines(stats, data);
  StatsFileReader reader(stats, data, 0);
  DataFileHeader header;
  reader.reader().ReadHeader(header);
  const bool intact = reader.Run();
  // What was read before a cut stays, and so do the derived values of
  // every week; the next save then keeps the readable part. The damaged
  // file is kept beside it for whoever wants the rest back.
  RecomputeDerivedSlots(stats, season, 0);
  if (intact) return base::Status::Ok();
  base::WriteFileAtomically(path + ".damaged", data);
  return CutShort(path);
}

base::Status LoadSingleWeekFile(SeasonStats& stats, const PackageContext& context, int season) {
  const std::string path = base::JoinPath(context.resource_folder, kSingleWeekFileName);
  bool exists = false;
  std::string data;
  base::Status read = ReadStatsFile(path, exists, data);
  if (!read.ok()) return read;
  // The week is replaced wholesale, so a half-read file would leave the
  // week half empty; a damaged file changes nothing instead. A file too
  // short for its header cannot say which week it holds.
  if (exists && (data.size() < kHeaderSize || !FieldsIntact(data))) return CutShort(path);

  if (!exists) {
    ClearGameStates(stats);
    RecomputeDerivedSlots(stats, season, context.week);
    return base::Status::Ok();
  }
  MergeSingleWeek(stats, context, season, data);
  return base::Status::Ok();
}

// Counts of one week that only grow while its games are played.
struct WeekCounts {
  int lines = 0;
  int states = 0;
  int plays = 0;
  int team_points = 0;  // points scored on the team lines, all teams
};

WeekCounts CountWeek(const SeasonStats& stats, int week) {
  WeekCounts counts;
  const StatArray& lines = stats.weeks[static_cast<size_t>(week)];
  counts.lines = lines.line_count();
  for (int n = 1; n <= std::min(stats.teams, lines.line_count()); ++n) {
    counts.team_points += lines[n].Slot(kSlotPointsScored);
  }
  for (const TeamGameState& state : stats.game_states) counts.states += state.week == week;
  for (const ScoringPlay& play : stats.plays) counts.plays += play.week == week;
  return counts;
}

}  // namespace

void MergeSingleWeek(SeasonStats& stats, const PackageContext& context, int season,
                     std::string_view data) {
  ClearGameStates(stats);
  const int week = context.week;
  DataFileHeader header;
  StatsFileReader reader(stats, data, week);
  reader.reader().ReadHeader(header);
  // Without a selected week there is nothing to replace; a header week of
  // 0 must not reach the clearing below, where week 0 means every week.
  if (!stats.ValidWeek(week) || header.week != week) return;

  ClearWeekData(stats, week, 0);
  reader.Run();
  RecomputeDerivedSlots(stats, season, week);
}

base::Status CheckSingleWeek(const SeasonStats& stats, const PackageContext& context,
                             std::string_view data) {
  if (data.size() < kHeaderSize || !FieldsIntact(data)) {
    return base::Status::Error("its statistics are damaged");
  }
  const int week = context.week;
  if (!stats.ValidWeek(week)) return base::Status::Error("no week is selected");
  FieldReader header_reader(data);
  DataFileHeader header;
  header_reader.ReadHeader(header);
  if (header.week != week) {
    return base::Status::Error("its statistics are of week " + std::to_string(header.week) +
                               ", not week " + std::to_string(week));
  }
  SeasonStats scratch(stats.teams);
  StatsFileReader reader(scratch, data, week);
  reader.reader().ReadHeader(header);
  if (!reader.Run()) return base::Status::Error("its statistics are damaged");
  const WeekCounts held = CountWeek(stats, week);
  const WeekCounts read = CountWeek(scratch, week);
  // A file cut short where a field ends reads without error but holds
  // less of the week than the program has. While a week is played its
  // lines and game states only grow, and scoring plays go away only with
  // the points they scored (an overturned score).
  if (read.lines < held.lines || read.states < held.states ||
      (read.plays < held.plays && read.team_points >= held.team_points)) {
    return base::Status::Error("its statistics hold less of week " + std::to_string(week) +
                               " than the program has (" + std::to_string(read.lines) + " lines, " +
                               std::to_string(read.plays) + " scoring plays); it looks cut short");
  }
  return base::Status::Ok();
}

namespace {

// Bit i is set when slots[i] is not zero, for up to 64 slots. Most slots
// of a line are zero, and finding the others without a branch per slot is
// most of the speed of writing a season.
uint64_t NonZeroMask(const int16_t* slots, int count) {
  uint64_t mask = 0;
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= count; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slots + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slots + i + 8));
    const __m128i zeros = _mm_packs_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero));
    const auto zero_bits = static_cast<uint32_t>(_mm_movemask_epi8(zeros));
    mask |= static_cast<uint64_t>(~zero_bits & 0xFFFFu) << i;
  }
#endif
  for (; i < count; ++i) mask |= static_cast<uint64_t>(slots[i] != 0) << i;
  return mask;
}

// Builds the file in one buffer. A season file is rewritten after every
// package, so this is the hot path: fields go straight into the buffer,
// and the mostly-zero slots of a line are skipped four at a time. The
// bytes are those FieldWriter would produce.
class StatsFileWriter {
 public:
  explicit StatsFileWriter(size_t expected) { buffer_.resize(std::max<size_t>(expected, 4096)); }

  void Header(const DataFileHeader& header) {
    FieldWriter writer;
    writer.WriteHeader(header);
    Reserve(writer.data().size());
    Put(writer.data());
  }
  // Room for `bytes` more.
  void Reserve(size_t bytes) {
    if (size_ + bytes > buffer_.size()) buffer_.resize(std::max(buffer_.size() * 2, size_ + bytes));
  }
  // The callers reserve room first.
  void Int(int32_t tag, int32_t value, bool force = false) {
    if (value == 0 && !force) return;
    char* p = buffer_.data() + size_;
    PutInt32(p, tag);
    p[4] = static_cast<char>(kIntField);
    PutInt32(p + 5, value);
    size_ += 9;
  }
  void Byte(int32_t tag, uint8_t value) {
    if (value == 0) return;
    char* p = buffer_.data() + size_;
    PutInt32(p, tag);
    p[4] = static_cast<char>(kByteField);
    p[5] = static_cast<char>(value);
    size_ += 6;
  }
  void String(int32_t tag, std::string_view value) {
    if (value.empty()) return;
    Reserve(9 + value.size());
    char* p = buffer_.data() + size_;
    PutInt32(p, tag);
    p[4] = static_cast<char>(kStringField);
    PutInt32(p + 5, static_cast<int32_t>(value.size()));
    size_ += 9;
    Put(value);
  }
  // Slots [0, count) of `slots` as tags from `first_tag`, zeros left out.
  void Slots(const int16_t* slots, int count, int32_t first_tag) {
    for (int base = 0; base < count; base += 64) {
      for (uint64_t mask = NonZeroMask(slots + base, std::min(64, count - base)); mask != 0;
           mask &= mask - 1) {
        const int i = base + std::countr_zero(mask);
        Int(first_tag + i, slots[i]);
      }
    }
  }
  std::string Release() {
    buffer_.resize(size_);
    return std::move(buffer_);
  }

 private:
  static void PutInt32(char* p, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>((v >> 8) & 0xFF);
    p[2] = static_cast<char>((v >> 16) & 0xFF);
    p[3] = static_cast<char>((v >> 24) & 0xFF);
  }
  void Put(std::string_view bytes) {
    std::memcpy(buffer_.data() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }

  std::string buffer_;
  size_t size_ = 0;
};

// The most one line can take: six identifying fields and every slot.
constexpr size_t kMaxLineBytes = (6 + kSlotLastFileSlot + kExtraSlotCount) * 9;
constexpr size_t kMaxStateBytes = 10 * 9 + 6 + 9 + kClockCapacity;
constexpr size_t kMaxPlayBytes = 16 * 9;

void WriteWeek(const SeasonStats& stats, int week, StatsFileWriter& out) {
  const StatArray& lines = stats.weeks[static_cast<size_t>(week)];
  out.Reserve(18);
  out.Int(kTagWeek, week, true);
  out.Int(kTagWeekStatus, lines.status());
  for (int n = 1; n <= lines.line_count(); ++n) {
    const StatLine& line = lines[n];
    out.Reserve(kMaxLineBytes);
    if (n <= stats.teams) {
      out.Int(kTagLine, n, true);
      out.Int(kTagTeamLineId, line.id, true);
    } else {
      out.Int(kTagLine, line.id, true);
    }
    out.Int(kTagLineTeam, line.team, true);
    out.Int(kTagLineOpponent, line.opponent, true);
    out.Int(kTagLineGameStatus, line.game_status, true);
    out.Int(kTagLineReserved, line.reserved, true);
    out.Slots(line.main_slots.data() + 1, kSlotLastFileSlot, kTagFirstSlot);
    out.Slots(line.extra_slots.data(), kExtraSlotCount, kTagFirstExtraSlot);
  }
  for (int team = 1; team <= kMaxTeams; ++team) {
    const TeamGameState& state = stats.game_states[static_cast<size_t>(team)];
    if (state.week != week) continue;
    out.Reserve(kMaxStateBytes);
    out.Int(kTagState, team);
    out.Int(kTagStateWeek, state.week);
    out.Int(kTagStatePeriod, state.period);
    out.Byte(kTagStatePossession, state.possession);
    out.Int(kTagStateDown, state.down);
    out.Int(kTagStateToGo, state.to_go);
    out.Int(kTagStateYardLine, state.yard_line);
    out.Int(kTagStateFieldSide, state.field_side);
    out.String(kTagStateClock, state.clock);
    out.Int(kTagStateReserved, state.reserved);
    out.Int(kTagStatePeriodSeconds, state.period_seconds);
  }
}

void WritePlay(const ScoringPlay& play, StatsFileWriter& out) {
  out.Reserve(kMaxPlayBytes);
  out.Int(kTagPlay, play.team, true);
  out.Int(kTagPlayWeek, play.week, true);
  out.Int(kTagPlayType, play.play_type);
  out.Int(kTagPlayLength, play.length);
  out.Int(kTagPlayScorerYards, play.scorer_yards);
  out.Int(kTagPlayReceiverYards, play.receiver_yards);
  out.Int(kTagPlayGameTime, play.game_time);
  out.Int(kTagPlayScorer, play.scorer);
  out.Int(kTagPlayReceiver, play.receiver);
  out.Int(kTagPlayScorer2, play.scorer2);
  out.Int(kTagPlayReceiver2, play.receiver2);
  out.Int(kTagPlayConversion, play.conversion);
  out.Int(kTagPlayConversionPlayer, play.conversion_player);
  out.Int(kTagPlayConversionReceiver, play.conversion_receiver);
  out.Int(kTagPlayConversionPlayer2, play.conversion_player2);
  out.Int(kTagPlayConversionReceiver2, play.conversion_receiver2);
}

}  // namespace

std::string SeasonFileName(int season) { return "stats" + std::to_string(season) + ".nfl"; }

base::Status LoadStatsFile(SeasonStats& stats, const PackageContext& context, int season,
                           bool single_week, base::BusyCounter& busy) {
  if (!single_week) {
    const std::string& folder = context.resource_folder;
    if (!base::FileExists(base::JoinPath(folder, SeasonFileName(season))) &&
        base::FileExists(base::JoinPath(folder, "stat" + std::to_string(season) + ".nfl"))) {
      return base::Status::Ok();
    }
  }
  base::BusySection section(busy);
  if (single_week) return LoadSingleWeekFile(stats, context, season);
  if (stats.loaded_season == season) return base::Status::Ok();
  return LoadSeasonFile(stats, context, season);
}

std::string EncodeStatsFile(const SeasonStats& stats, const PackageContext& context, int season,
                            int week) {
  size_t lines = 0;
  for (const StatArray& w : stats.weeks) lines += static_cast<size_t>(w.line_count());
  // Six identifying fields and a handful of slots make a typical line.
  StatsFileWriter out(kHeaderSize + lines * 100 + stats.plays.size() * 100);
  DataFileHeader header;
  header.season = context.season;
  header.version = 1;
  header.week = week;
  header.date = context.today;
  out.Header(header);
  const int weeks = std::min(base::WeeksInSeason(season), kStatWeeks);
  std::array<bool, kStatWeeks + 1> has_state{};
  for (const TeamGameState& state : stats.game_states) {
    if (state.week <= kStatWeeks) has_state[state.week] = true;
  }
  for (int w = 1; w <= weeks; ++w) {
    if (week != 0 && w != week) continue;
    if (stats.weeks[static_cast<size_t>(w)].line_count() == 0) continue;
    // A season load clears every week before it reads the file: a week
    // still as cleared would read back the same without a line of the
    // file, and most weeks of a season are so until they are played.
    if (week == 0 && !has_state[static_cast<size_t>(w)] && IsClearedWeek(stats, w)) continue;
    WriteWeek(stats, w, out);
  }
  for (const ScoringPlay& play : stats.plays) {
    if (week == 0 || play.week == week) WritePlay(play, out);
  }
  return out.Release();
}

base::Status SaveStatsFile(const SeasonStats& stats, const PackageContext& context, int season,
                           bool force, int week, base::BusyCounter& busy) {
  if (week == 0) {
    const bool any_lines = std::any_of(stats.weeks.begin() + 1, stats.weeks.end(),
                                       [](const StatArray& w) { return w.line_count() > 0; });
    if (season == 0 || !any_lines || !force) return base::Status::Ok();
  }
  base::BusySection section(busy);
  const std::string name = week != 0 ? std::string(kSingleWeekFileName) : SeasonFileName(season);
  return base::WriteFileAtomically(base::JoinPath(context.resource_folder, name),
                                   EncodeStatsFile(stats, context, season, week));
}

}  // namespace scrimlet::nfldata
