#include "nfldata/season_stats.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace scrimlet::nfldata {

namespace {

// A team line as a reset leaves it: id and team both the team number, every other field zero.
// IsClearedWeek compares against this same value, so the two stay in step.
StatLine TeamLine(int team) {
  StatLine line;
  line.id = static_cast<int16_t>(team);
  line.team = static_cast<uint8_t>(team);
  return line;
}

// A week that has never been set up gets its team lines before anything
// is appended, so that line n stays team n.
void EnsureTeamLines(SeasonStats& stats, int week) {
  StatArray& lines = stats.weeks[static_cast<size_t>(week)];
  // Any week holding at least one line is taken to have its team lines already; only a week
  // emptied by Clear, or never filled, is set up here.
  if (lines.line_count() > 0) return;
  // ResetToTeamLines sets status 1, so the week's status is saved and put back: giving a week its
  // team lines must not change the status the server sent.
  const int32_t status = lines.status();
  lines.ResetToTeamLines(stats.teams);
  lines.set_status(status);
}

}  // namespace

// Two paths: with a block the array is not yet in, the lines are copied into a vector whose
// allocator draws from that block, and the function returns; otherwise capacity is reserved in
// place and, for memory not in a block, the pages are populated ahead.
void StatArray::Reserve(size_t lines, const std::shared_ptr<base::PageBlock>& block) {
  if (block && block != lines_.get_allocator().block()) {
    // Into the block: the lines held so far move along.
    std::vector<StatLine, base::BlockAllocator<StatLine>> moved{
        base::BlockAllocator<StatLine>(block)};
    moved.reserve(std::max(lines + 1, lines_.size()));
    moved.insert(moved.end(), lines_.begin(), lines_.end());
    lines_ = std::move(moved);
    return;
  }
  // The +1 again covers the header: 1000 lines need 1001 elements.
  lines_.reserve(lines + 1);
#if defined(MADV_POPULATE_WRITE)
  if (lines_.get_allocator().block()) return;  // mapped with the block
  // A season's lines are some 10 MB, filled at once as the file is read:
  // mapping their pages in one call spares a page fault for each, which
  // cost more than reading the file.
  const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<uintptr_t>(lines_.data());
  const uintptr_t end = begin + lines_.capacity() * sizeof(StatLine);
  // Only whole pages inside the buffer are advised: the start rounds up and the end rounds down to
  // a page boundary. With 4096-byte pages, a buffer from 5000 to 20000 gives 8192 to 16384, two
  // pages; a buffer within one page gives last <= first and no call.
  const uintptr_t first = (begin + page - 1) / page * page;
  const uintptr_t last = end / page * page;
  if (last > first) {
    // Advice only: a kernel without it faults the pages in one by one.
    (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
  }
#endif
}

int StatArray::AddLine(int16_t id) {
  lines_.emplace_back();
  lines_.back().id = id;
  const int line = line_count();
  if (id > 0) IndexLine(id, line);
  return line;
}

void StatArray::IndexLine(int16_t id, int line) {
  const auto at = static_cast<size_t>(id);
  // Entries added by the resize are 0, meaning no line. The size at least doubles but stops at
  // kLastPlayerId + 1: from empty, id 150 gives 151 entries; id 200 then gives 302. The id is a
  // positive int16_t here, so the cap never falls below at + 1.
  if (at >= by_id_.size()) {
    // Doubling keeps a week's growth to a few steps; the ids of a real
    // week end far below the top of the range.
    by_id_.resize(std::min(std::max(at + 1, 2 * by_id_.size()), size_t{kLastPlayerId} + 1), 0);
  }
  // A later line with the same id overwrites the entry, so the index holds the last line of each
  // id.
  by_id_[at] = line;
}

int StatArray::FindPlayerLine(int id, int teams) const {
  if (id <= 0 || static_cast<size_t>(id) >= by_id_.size()) return 0;
  const int line = by_id_[static_cast<size_t>(id)];
  // An entry of 0, or any line within the team lines, is reported as 0, so a team line whose id
  // matches a player id is never returned as a player line.
  return line > teams ? line : 0;
}

void StatArray::ResetToTeamLines(int teams) {
  lines_.resize(1);
  // Every load resets every week: room for the team lines at once, not
  // line by line.
  lines_.reserve(static_cast<size_t>(std::max(teams, 0)) + 1);
  lines_[0] = StatLine();
  for (int team = 1; team <= teams; ++team) lines_.push_back(TeamLine(team));
  status_ = 1;
  // The index is emptied: team lines are reached by their number, not through it (see
  // FindStatLine).
  by_id_.clear();
}

void StatArray::Clear() {
  // The week ends with line count 0, so the next AddStatLine, or FindStatLine with create, gives
  // it team lines again.
  lines_.resize(1);
  lines_[0] = StatLine();
  status_ = 1;
  by_id_.clear();
}

void StatArray::RemovePlayerLinesOfTeam(int team, int teams) {
  bool removed = false;
  // Walking down from the last line means the line moved into a freed place has already been
  // checked and kept, so each line is tested once; a matching last line is copied onto itself and
  // popped. The surviving player lines change order.
  for (int line = line_count(); line > teams; --line) {
    if (lines_[static_cast<size_t>(line)].team != team) continue;
    lines_[static_cast<size_t>(line)] = lines_.back();
    lines_.pop_back();
    removed = true;
  }
  // Line numbers moved, so the index is rebuilt; when nothing was removed it still holds.
  if (removed) RebuildIndex();
}

void StatArray::RebuildIndex() {
  by_id_.clear();
  for (int line = 1; line <= line_count(); ++line) {
    const int16_t id = lines_[static_cast<size_t>(line)].id;
    if (id > 0) IndexLine(id, line);
  }
}

const std::string& PlayTypeName(int play_type) {
  static const std::array<std::string, kPlayTypeCount> kNames = {"none",
                                                                 "Passing TD",
                                                                 "Rushing TD",
                                                                 "Receiving TD",
                                                                 "Punt Return TD",
                                                                 "Kickoff Return TD",
                                                                 "Interception Return TD",
                                                                 "Fumble Recovery TD",
                                                                 "Own Fumble Recovery TD",
                                                                 "Blocked FG TD",
                                                                 "Blocked Punt TD",
                                                                 "Missed FG Return TD",
                                                                 "Safety",
                                                                 "Field Goal",
                                                                 "2Pt Return"};
  static const std::string kEmpty;
  // Out-of-range numbers get a reference to a static empty string, which, like the names, lives as
  // long as the program.
  if (play_type < 0 || play_type >= kPlayTypeCount) return kEmpty;
  return kNames[static_cast<size_t>(play_type)];
}

const std::string& ConversionName(int conversion) {
  static const std::array<std::string, kConversionTypeCount> kNames = {
      "none", "XP Make", "XP Miss", "2Pt Pass", "Miss Pass", "2Pt Rush", "Miss Rush"};
  static const std::string kEmpty;
  if (conversion < 0 || conversion >= kConversionTypeCount) return kEmpty;
  return kNames[static_cast<size_t>(conversion)];
}

int QuarterOf(int game_time) {
  if (game_time <= 0) return 0;
  // Ceiling division: 1 to 900 is quarter 1, 901 quarter 2, 3600 quarter 4 and 3601 quarter 5;
  // zero and negative times give 0.
  return (game_time + kSecondsPerQuarter - 1) / kSecondsPerQuarter;
}

int SecondsLeftInQuarter(int game_time) {
  // Counted back from the end of the play's quarter: 1000 lies in quarter 2, so 1800 - 1000 = 800;
  // a time on a boundary such as 900 leaves 0, and 0 gives 0.
  return QuarterOf(game_time) * kSecondsPerQuarter - game_time;
}

void GameSummary::Set(int tag, int32_t value) {
  if (tag < kFirstTag || tag > kLastTag) return;
  // Byte-wide tags keep only the low 8 bits, read as unsigned: 300 is stored as 44 and -1 as 255.
  // Other tags keep the full value.
  const bool byte_field = tag == 51 || tag == 52 || tag == 55 || tag >= 72;
  values[static_cast<size_t>(tag - kFirstTag)] = byte_field ? static_cast<uint8_t>(value) : value;
}

// Out-of-range team counts are clamped rather than refused: 0 becomes 1, and anything above
// kMaxTeams becomes kMaxTeams.
SeasonStats::SeasonStats(int teams_in_season) : teams(std::clamp(teams_in_season, 1, kMaxTeams)) {}

void ClearAllWeeks(SeasonStats& stats) {
  for (StatArray& week : stats.weeks) week.Clear();
}

void ClearWeekLines(SeasonStats& stats, int week) {
  if (!stats.ValidWeek(week)) return;
  stats.weeks[static_cast<size_t>(week)].ResetToTeamLines(stats.teams);
}

bool IsClearedWeek(const SeasonStats& stats, int week) {
  if (!stats.ValidWeek(week)) return false;
  const StatArray& lines = stats.weeks[static_cast<size_t>(week)];
  // The header line is not compared; only status, count and each team line.
  if (lines.status() != 1 || lines.line_count() != stats.teams) return false;
  for (int team = 1; team <= stats.teams; ++team) {
    if (!(lines[team] == TeamLine(team))) return false;
  }
  return true;
}

int AddStatLine(SeasonStats& stats, int week, int16_t id) {
  if (!stats.ValidWeek(week)) return 0;
  EnsureTeamLines(stats, week);
  return stats.weeks[static_cast<size_t>(week)].AddLine(id);
}

int FindStatLine(const SeasonStats& stats, int id, int week) {
  if (!stats.ValidWeek(week)) return 0;
  const StatArray& lines = stats.weeks[static_cast<size_t>(week)];
  // A team id is its own line number and needs no index, but only when the week holds that many
  // lines: in a week with no lines, id 5 gives 0.
  if (id >= 1 && id <= stats.teams) return id <= lines.line_count() ? id : 0;
  return lines.FindPlayerLine(id, stats.teams);
}

int FindStatLine(SeasonStats& stats, int id, int week, bool create) {
  if (!stats.ValidWeek(week)) return 0;
  // Team lines are set up first so that a team id finds its line even in a week never filled; an
  // id outside 1-32767 creates nothing, so it leaves the week as it is.
  if (create && id >= 1 && id <= kLastPlayerId) EnsureTeamLines(stats, week);
  const int line = FindStatLine(static_cast<const SeasonStats&>(stats), id, week);
  // Only player ids, above T and up to 32767, get a new line; team ids, 0 and negative ids return
  // the lookup's result.
  if (line != 0 || !create || id <= stats.teams || id > kLastPlayerId) return line;
  return stats.weeks[static_cast<size_t>(week)].AddLine(static_cast<int16_t>(id));
}

void ClearGameStates(SeasonStats& stats) { stats.game_states.fill(TeamGameState()); }

void ClearWeekData(SeasonStats& stats, int week, int team) {
  // Week 0 resets every week to its team lines and drops every play and state; nothing is left to
  // sort, so it returns early.
  if (week == 0) {
    for (int w = 1; w <= kStatWeeks; ++w) ClearWeekLines(stats, w);
    ClearScoringPlays(stats);
    ClearGameStates(stats);
    return;
  }
  if (!stats.ValidWeek(week)) return;
  // Every team's game state is reset here, whatever week it holds.
  if (team == 0) {
    ClearWeekLines(stats, week);
    RemoveScoringPlays(stats, week, 0);
    ClearGameStates(stats);
  } else if (stats.ValidTeam(team)) {
    StatArray& lines = stats.weeks[static_cast<size_t>(week)];
    lines.RemovePlayerLinesOfTeam(team, stats.teams);
    // The team line is reset only when the week already has it; a week without lines gets none
    // here.
    if (team <= lines.line_count()) lines[team] = TeamLine(team);
    RemoveScoringPlays(stats, week, team);
    stats.game_states[static_cast<size_t>(team)] = TeamGameState();
  } else {
    // A team outside 1 to T changes nothing and skips the sort.
    return;
  }
  SortScoringPlays(stats);
}

int WeekStatus(const SeasonStats& stats, int week) {
  if (!stats.ValidWeek(week)) return 1;
  const int32_t status = stats.weeks[static_cast<size_t>(week)].status();
  // Statuses outside 1-4 read as 1, as do weeks outside 1-23.
  return status >= 1 && status <= 4 ? status : 1;
}

bool WeekIsLive(const SeasonStats& stats, int week) {
  if (!stats.ValidWeek(week) || WeekStatus(stats, week) > 1) return false;
  const StatArray& lines = stats.weeks[static_cast<size_t>(week)];
  if (lines.line_count() == 0) return false;
  // A week may hold fewer lines than T; only the team lines present are read.
  const int teams = std::min(stats.teams, lines.line_count());
  bool games = false;
  for (int team = 1; team <= teams; ++team) {
    if (lines[team].opponent == 0) continue;
    if (lines[team].game_status != kGameFinal) return true;
    games = true;
  }
  // A week whose team lines have no opponents yet counts as live; it returns false only when at
  // least one game exists and every game found is final.
  return !games;
}

int AddScoringPlay(SeasonStats& stats) {
  stats.plays.emplace_back();
  return static_cast<int>(stats.plays.size()) - 1;
}

void ClearScoringPlays(SeasonStats& stats) { stats.plays.clear(); }

void SortScoringPlays(SeasonStats& stats) {
  // Stable, so plays of the same week and second keep the order they were added in.
  std::stable_sort(stats.plays.begin(), stats.plays.end(),
                   [](const ScoringPlay& a, const ScoringPlay& b) {
                     if (a.week != b.week) return a.week < b.week;
                     return a.game_time < b.game_time;
                   });
}

void RemoveScoringPlays(SeasonStats& stats, int week, int team) {
  std::erase_if(stats.plays, [week, team](const ScoringPlay& play) {
    // Team 0 removes every play of the week; plays of other weeks are never touched.
    return play.week == week && (team == 0 || play.team == team);
  });
}

}  // namespace scrimlet::nfldata
