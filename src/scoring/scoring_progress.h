// What a scoring computation reports while it runs. Scoring says which step
// of which week it is in; the application decides how that looks.

#ifndef SCRIMLET_SCORING_SCORING_PROGRESS_H_
#define SCRIMLET_SCORING_SCORING_PROGRESS_H_

namespace scrimlet::scoring {

enum class ScoringStep {
  kStatPoints,  // applying the rules: the detail lines of a week
  kScores,      // the players' week totals
};

class ScoringProgress {
 public:
  virtual ~ScoringProgress() = default;
  // `step` begins for (season, week).
  virtual void Started(ScoringStep step, int season, int week) = 0;
  // The step begun last of this kind is through.
  virtual void Finished(ScoringStep step) = 0;
};

}  // namespace scrimlet::scoring

#endif  // SCRIMLET_SCORING_SCORING_PROGRESS_H_
