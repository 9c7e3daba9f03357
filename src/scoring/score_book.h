// The scoring engine's state: the parsed rules, the detail lines of the
// last computed week, every computed player total by season and week, and
// each franchise's evaluated lineup. One ScoreBook is owned by the program;
// everything in it is a cache of the league and the statistics, never
// saved.

#ifndef SCRIMLET_SCORING_SCORE_BOOK_H_
#define SCRIMLET_SCORING_SCORE_BOOK_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "league/league.h"
#include "nfldata/players.h"
#include "scoring/scoring_rules.h"
#include "scoring/stat_points.h"
#include "scoring/week_outlook.h"

namespace scrimlet::scoring {

// One player's points for one week.
struct WeekScore {
  int16_t player = 0;
  uint16_t season = 0;
  uint8_t week = 0;
  double points = 0;
};

// Every stored WeekScore, kept by (season, week) and within a week sorted
// by player. A week with records counts as computed. Only seasons
// 1988-2025 and weeks 1-23 have a place; other keys hold nothing.
class ScoreArray {
 public:
  static constexpr int kFirstSeason = 1988;
  static constexpr int kLastSeason = 2025;
  static constexpr int kWeeks = 23;

  static bool HasPlace(int season, int week) {
    return season >= kFirstSeason && season <= kLastSeason && week >= 1 && week <= kWeeks;
  }

  // The records of one week, sorted by player; empty without a place.
  const std::vector<WeekScore>& Week(int season, int week) const;
  // The same for changing; null without a place. Callers keep the order.
  std::vector<WeekScore>* MutableWeek(int season, int week);

  // Whether the week has records (its scores have been computed).
  bool Computed(int season, int week) const { return !Week(season, week).empty(); }

  // All records of all weeks.
  int count() const;
  void Clear();

 private:
  static constexpr size_t kSlots =
      static_cast<size_t>(kLastSeason - kFirstSeason + 1) * static_cast<size_t>(kWeeks);
  std::array<std::vector<WeekScore>, kSlots> weeks_;
};

// One roster slot in a franchise's lineup evaluation.
enum LineupMark : int {
  kNotChosen = 0,
  kStarterMark = 1,  // the franchise started him
  kChosenMark = 2,   // added when the best lineup takes him
};

struct LineupEntry {
  int slot = 0;  // 1-based roster entry number
  double points = 0;
  int position = 0;  // the player's position, then its lineup group
  int status = league::kNonStarter;
  int mark = kNotChosen;  // kStarterMark + kChosenMark = a starter who was chosen
};

// A franchise's roster of the week in the order of the best-lineup pass.
struct FranchiseLineup {
  std::vector<LineupEntry> entries;  // at most league::kRosterCapacity

  int count() const { return static_cast<int>(entries.size()); }
  // The mark of a roster slot; kNotChosen when the slot is not listed.
  int MarkOfSlot(int slot) const;
};

struct ScoreBook {
  ScoreBook() = default;
  ScoreBook(const ScoreBook&) = delete;
  ScoreBook& operator=(const ScoreBook&) = delete;
  ScoreBook(ScoreBook&&) = default;
  ScoreBook& operator=(ScoreBook&&) = default;

  ScoringRuleList rules;
  StatPointArray stat_points;
  ScoreArray scores;
  // Raised whenever a week's scores are computed; the views read and clear
  // it.
  bool scores_changed = false;
  // Index = franchise number; element 0 unused.
  std::vector<FranchiseLineup> lineups;
  // The weeks before the projected one, and the last week projected
  // (scoring/projections.h).
  SeasonHistory history;
  WeekProjections projections;
};

// The player's stored points for the week, 0 when none. Week 0 gives the
// player's season-points field, which nothing but the roster builder
// writes (to 0).
double PlayerWeekPoints(const ScoreBook& book, const nfldata::PlayerTable& players, int player,
                        int season, int week);

// Sets the player's points for the week, adding a record when he has
// none. Keys without a place are ignored.
void StoreWeekScore(ScoreBook& book, int player, int season, int week, double points);

// Removes the records of the season's week, or of every week of the
// season when `week` is 0. The week then counts as not computed, and a
// history that counted it is dropped.
void RemoveWeekScores(ScoreBook& book, int season, int week);

// The rules are new (a league was loaded): forgets the parsed rules, the
// detail lines with their cache key, every stored week score, the lineups,
// the history and the projections.
void ResetScoreBook(ScoreBook& book);

}  // namespace scrimlet::scoring

#endif  // SCRIMLET_SCORING_SCORE_BOOK_H_
