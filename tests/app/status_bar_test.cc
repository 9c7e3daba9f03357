/*
 * Tests the status-bar helpers against a recording sink. ShowStatus puts text in the time panel
 * and the progress text in the progress panel, and recolours one field of the pipe-separated
 * status panel. StatusBarProgress turns the start and finish of scoring steps into these panel
 * writes.
 */
#include "app/status_bar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fakes.h"

namespace scrimlet::app {
namespace {

TEST(ShowStatusTest, ColoursTextAndCategory) {
  platform::RecordingStatusSink sink;
  sink.SetPanelText(platform::kStatusPanel, "FileIO|Report|Stats|Scores");
  // Yellow wraps the text in a clYellow font tag, and the Scores category, the fourth field, is
  // wrapped in the same way.
  ShowStatus(sink, "Calculating Scores", kScoresCategory, kYellowStatus, "2025 #3");
  EXPECT_EQ(sink.PanelText(platform::kTimePanel),
            "<font bgColor=\"clYellow\">Calculating Scores</font>");
  EXPECT_EQ(sink.PanelText(platform::kProgressPanel), "2025 #3");
  EXPECT_EQ(sink.PanelText(platform::kStatusPanel),
            "FileIO|Report|Stats|<font bgColor=\"clYellow\">Scores</font>");
  // Empty text still recolours the Stats field green while Scores keeps its yellow.
  ShowStatus(sink, "", kStatsCategory, kGreenStatus, "");
  EXPECT_EQ(sink.PanelText(platform::kStatusPanel),
            "FileIO|Report|<font bgColor=\"#00DD00\">Stats</font>|<font "
            "bgColor=\"clYellow\">Scores</font>");
  // Plain status removes only Scores' colour. The empty progress text leaves the earlier 2025 #3
  // in place.
  ShowStatus(sink, "OK", kScoresCategory, kPlainStatus, "");
  EXPECT_EQ(sink.PanelText(platform::kTimePanel), "OK");
  EXPECT_EQ(sink.PanelText(platform::kProgressPanel), "2025 #3");
  EXPECT_EQ(sink.PanelText(platform::kStatusPanel),
            "FileIO|Report|<font bgColor=\"#00DD00\">Stats</font>|Scores");
}

TEST(StatusBarProgressTest, ShowsEachScoringStepThenOk) {
  platform::RecordingStatusSink sink;
  StatusBarProgress progress(sink);
  // A started kScores shows yellow and kStatPoints red, each as a Calculating line in panel 0.
  // Finishing both ends with OK and keeps the progress text.
  progress.Started(scoring::ScoringStep::kScores, 2025, 3);
  progress.Started(scoring::ScoringStep::kStatPoints, 2025, 3);
  progress.Finished(scoring::ScoringStep::kStatPoints);
  progress.Finished(scoring::ScoringStep::kScores);
  EXPECT_THAT(sink.panel_history,
              testing::Contains(std::make_pair(
                  0, std::string("<font bgColor=\"clYellow\">Calculating Scores</font>"))));
  EXPECT_THAT(sink.panel_history,
              testing::Contains(std::make_pair(
                  0, std::string("<font bgColor=\"clRed\">Calculating StatPoints</font>"))));
  EXPECT_EQ(sink.PanelText(platform::kTimePanel), "OK");
  EXPECT_EQ(sink.PanelText(platform::kProgressPanel), "2025 #3");
}

}  // namespace
}  // namespace scrimlet::app
