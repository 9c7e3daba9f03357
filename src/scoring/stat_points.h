// The scoring detail lines of one computed week: one line per rule that
// scored a player (or per scoring play for the per-play rules), plus one
// line per score adjustment of a player.

#ifndef SCRIMLET_SCORING_STAT_POINTS_H_
#define SCRIMLET_SCORING_STAT_POINTS_H_

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace scrimlet::scoring {

enum StatPointKind : uint8_t {
  kAdjustmentLine = 0,  // a score adjustment of the league
  kRuleLine = 1,        // produced by a scoring rule
};

struct StatPoint {
  int16_t player = 0;
  std::string code;  // the rule's code; empty for an adjustment
  uint8_t kind = kRuleLine;
  // The statistic value the rule was evaluated for (a per-play rule: the
  // play's yards); for an adjustment its 1-based number in the league's
  // adjustment list.
  double value = 0;
  double points = 0;
};

// The lines of the one (season, week) last computed, remembered as the
// cache key. Once computed the lines are ordered by player, adjustments
// before rule lines, and otherwise in the order they were made.
class StatPointArray {
 public:
  // Empties the lines and forgets the cache key.
  void Clear() {
    lines_.clear();
    ClearIndex();
    has_key_ = false;
    key_season_ = 0;
    key_week_ = 0;
  }

  void Add(StatPoint line) {
    lines_.push_back(std::move(line));
    ClearIndex();
  }

  // Orders the lines by (player, kind), keeping the order of equal keys.
  void Sort();

  // The lines of one player, in order; empty when he has none. Valid only
  // after Sort.
  std::span<const StatPoint> LinesOf(int player) const;

  bool HasKey(int season, int week) const {
    return has_key_ && key_season_ == season && key_week_ == week;
  }
  void SetKey(int season, int week) {
    has_key_ = true;
    key_season_ = season;
    key_week_ = week;
  }
  bool has_key() const { return has_key_; }
  int key_season() const { return key_season_; }
  int key_week() const { return key_week_; }

  const std::vector<StatPoint>& lines() const { return lines_; }
  int count() const { return static_cast<int>(lines_.size()); }
  bool empty() const { return lines_.empty(); }

 private:
  void ClearIndex() {
    players_.clear();
    starts_.clear();
  }

  std::vector<StatPoint> lines_;
  // Each player's first line, made by Sort: pages ask for the lines of
  // every listed player, and these small arrays stay in the cache where the
  // lines do not.
  std::vector<int16_t> players_;
  std::vector<int32_t> starts_;  // one more than players_: the end
  bool has_key_ = false;
  int key_season_ = 0;
  int key_week_ = 0;
};

}  // namespace scrimlet::scoring

#endif  // SCRIMLET_SCORING_STAT_POINTS_H_
