// The status bar's texts: the time panel's coloured progress word, the
// category words of the status panel and the progress panel's detail, and
// the scoring progress shown through them.

#ifndef SCRIMLET_APP_STATUS_BAR_H_
#define SCRIMLET_APP_STATUS_BAR_H_

#include <string_view>

#include "platform/status_sink.h"
#include "scoring/scoring_progress.h"

namespace scrimlet::app {

// The status panel's category words, in the order the panel lists them.
enum StatusCategory : int {
  kNoCategory = 0,
  kFileIoCategory = 1,
  kReportCategory = 2,
  kStatsCategory = 3,
  kScoresCategory = 4,
};
enum StatusColour : int {
  kPlainStatus = 0,
  kYellowStatus = 1,
  kRedStatus = 2,
  kAquaStatus = 3,
  kGreenStatus = 4,
};

// Progress in the status bar: `detail` (when not empty) in the progress
// panel, `text` (when not empty, coloured) in the time panel, and the
// category's word recoloured where the status panel shows it.
void ShowStatus(platform::StatusSink& sink, std::string_view text, int category, int colour,
                std::string_view detail);

// Scoring's steps as the status bar shows them: "Calculating StatPoints"
// in red, "Calculating Scores" in yellow, then "OK".
class StatusBarProgress : public scoring::ScoringProgress {
 public:
  explicit StatusBarProgress(platform::StatusSink& sink) : sink_(sink) {}
  void Started(scoring::ScoringStep step, int season, int week) override;
  void Finished(scoring::ScoringStep step) override;

 private:
  platform::StatusSink& sink_;
};

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_STATUS_BAR_H_
