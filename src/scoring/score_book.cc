/*
 * Keeps computed scores and detail lines searchable by binary search. Each (season, week) slot
 * holds WeekScore records sorted by player. StoreWeekScore keeps that order by inserting in place,
 * and PlayerWeekPoints relies on it. RemoveWeekScores empties slots and drops a SeasonHistory that
 * was built over them. StatPointArray::Sort orders detail lines and indexes each player's run of
 * lines for LinesOf.
 */
#include "scoring/score_book.h"

#include <algorithm>

namespace scrimlet::scoring {

namespace {

// Seasons take kWeeks slots each and weeks are 1-based, so season 1989 week 3 is 1 * 23 + 2 = 25.
// Callers check HasPlace first, because other keys would fall outside weeks_.
size_t SlotOf(int season, int week) {
  return static_cast<size_t>(season - ScoreArray::kFirstSeason) * ScoreArray::kWeeks +
         static_cast<size_t>(week - 1);
}

bool ByPlayer(const WeekScore& score, int player) { return score.player < player; }

}  // namespace

void StatPointArray::Sort() {
  std::stable_sort(lines_.begin(), lines_.end(), [](const StatPoint& a, const StatPoint& b) {
    return a.player != b.player ? a.player < b.player : a.kind < b.kind;
  });
  ClearIndex();
  // Records where each player's lines begin. The closing entry pushed after the loop lets
  // starts_[at + 1] bound the last player's run. Lines of players 3, 3, 7 give players_ {3, 7} and
  // starts_ {0, 2, 3}.
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i == 0 || lines_[i].player != lines_[i - 1].player) {
      players_.push_back(lines_[i].player);
      starts_.push_back(static_cast<int32_t>(i));
    }
  }
  starts_.push_back(static_cast<int32_t>(lines_.size()));
}

std::span<const StatPoint> StatPointArray::LinesOf(int player) const {
  // With an index from Sort, the player is found among players_. Otherwise the lines themselves
  // are searched, which needs them already ordered by player.
  if (!starts_.empty()) {
    auto found = std::lower_bound(players_.begin(), players_.end(), player);
    if (found == players_.end() || *found != player) return {};
    const auto at = static_cast<size_t>(found - players_.begin());
    return std::span<const StatPoint>(lines_).subspan(
        static_cast<size_t>(starts_[at]), static_cast<size_t>(starts_[at + 1] - starts_[at]));
  }
  auto first = std::lower_bound(lines_.begin(), lines_.end(), player,
                                [](const StatPoint& line, int p) { return line.player < p; });
  auto last = std::upper_bound(first, lines_.end(), player,
                               [](int p, const StatPoint& line) { return p < line.player; });
  return {first, last};
}

const std::vector<WeekScore>& ScoreArray::Week(int season, int week) const {
  static const std::vector<WeekScore> kNone;
  return HasPlace(season, week) ? weeks_[SlotOf(season, week)] : kNone;
}

std::vector<WeekScore>* ScoreArray::MutableWeek(int season, int week) {
  return HasPlace(season, week) ? &weeks_[SlotOf(season, week)] : nullptr;
}

int ScoreArray::count() const {
  size_t total = 0;
  for (const std::vector<WeekScore>& week : weeks_) total += week.size();
  return static_cast<int>(total);
}

void ScoreArray::Clear() {
  for (std::vector<WeekScore>& week : weeks_) week.clear();
}

int FranchiseLineup::MarkOfSlot(int slot) const {
  for (const LineupEntry& entry : entries) {
    if (entry.slot == slot) return entry.mark;
  }
  return kNotChosen;
}

double PlayerWeekPoints(const ScoreBook& book, const nfldata::PlayerTable& players, int player,
                        int season, int week) {
  // Week 0 has no slot; it reads the roster's season-points field instead.
  if (week == 0) return players[player].season_points;
  const std::vector<WeekScore>& scores = book.scores.Week(season, week);
  auto found = std::lower_bound(scores.begin(), scores.end(), player, ByPlayer);
  return found != scores.end() && found->player == player ? found->points : 0;
}

void StoreWeekScore(ScoreBook& book, int player, int season, int week, double points) {
  std::vector<WeekScore>* scores = book.scores.MutableWeek(season, week);
  if (scores == nullptr) return;
  const auto id = static_cast<int16_t>(player);
  // Inserting at the lower bound keeps the week sorted, and overwriting a found record keeps one
  // record per player.
  auto at = std::lower_bound(scores->begin(), scores->end(), id, ByPlayer);
  if (at != scores->end() && at->player == id) {
    at->points = points;
    return;
  }
  scores->insert(at,
                 WeekScore{id, static_cast<uint16_t>(season), static_cast<uint8_t>(week), points});
}

void RemoveWeekScores(ScoreBook& book, int season, int week) {
  const SeasonHistory& history = book.history;
  // The history holds weeks 1 .. history.week - 1. With history.week 6, removing week 5 or the
  // whole season drops it, while removing week 6 keeps it.
  if (history.built && history.season == season && (week == 0 || week < history.week)) {
    book.history = SeasonHistory{};
  }
  if (week != 0) {
    if (std::vector<WeekScore>* scores = book.scores.MutableWeek(season, week)) scores->clear();
    return;
  }
  for (int w = 1; w <= ScoreArray::kWeeks; ++w) {
    if (std::vector<WeekScore>* scores = book.scores.MutableWeek(season, w)) scores->clear();
  }
}

void ResetScoreBook(ScoreBook& book) {
  book.rules.Clear();
  book.stat_points.Clear();
  book.scores.Clear();
  book.lineups.clear();
  book.history = SeasonHistory{};
  book.projections = WeekProjections{};
}

}  // namespace scrimlet::scoring
