/*
 * Puts scoring progress into the status bar: ShowStatus writes the progress, time and status
 * panels, and StatusBarProgress calls it at the start and end of each scoring step, colouring the
 * step's category word while it runs and putting it back plain afterwards.
 */
#include "app/status_bar.h"

#include <string>

namespace scrimlet::app {

namespace {

// Stat points go under Stats; every other step goes under Scores.
int CategoryOf(scoring::ScoringStep step) {
  return step == scoring::ScoringStep::kStatPoints ? kStatsCategory : kScoresCategory;
}

}  // namespace

void ShowStatus(platform::StatusSink& sink, std::string_view text, int category, int colour,
                std::string_view detail) {
  // Both tables are indexed from 1: colour 2 (kRedStatus) gives "clRed", and category 3
  // (kStatsCategory) gives "Stats".
  static constexpr const char* kColours[] = {"clYellow", "clRed", "clAqua", "#00DD00"};
  static constexpr const char* kWords[] = {"FileIO", "Report", "Stats", "Scores"};
  auto coloured = [colour](std::string_view s) {
    // A plain or out-of-range colour leaves the text unmarked.
    if (colour < kYellowStatus || colour > kGreenStatus) return std::string(s);
    return std::string("<font bgColor=\"") + kColours[colour - 1] + "\">" + std::string(s) +
           "</font>";
  };
  if (!detail.empty()) sink.SetPanelText(platform::kProgressPanel, std::string(detail));
  if (!text.empty()) sink.SetPanelText(platform::kTimePanel, coloured(text));
  if (category >= kFileIoCategory && category <= kScoresCategory) {
    const std::string word = kWords[category - 1];
    std::string panel = sink.PanelText(platform::kStatusPanel);
    const size_t at = panel.find(word);
    if (at != std::string::npos) {
      // The word's whole bar-delimited segment is replaced. With "FileIO|Stats|Scores" and Stats,
      // only "Stats" changes, and an earlier colouring of it is overwritten rather than nested. A
      // word the panel does not show changes nothing.
      const size_t bar_before = panel.rfind('|', at);
      const size_t begin = bar_before == std::string::npos ? 0 : bar_before + 1;
      const size_t bar_after = panel.find('|', at + word.size());
      const size_t end = bar_after == std::string::npos ? panel.size() : bar_after;
      panel.replace(begin, end - begin, coloured(word));
      sink.SetPanelText(platform::kStatusPanel, panel);
    }
  }
  // No forced repaint here: letting window events run in the middle of a
  // computation would let the live timer drop the scores being computed.
}

void StatusBarProgress::Started(scoring::ScoringStep step, int season, int week) {
  const bool stat_points = step == scoring::ScoringStep::kStatPoints;
  ShowStatus(sink_, stat_points ? "Calculating StatPoints" : "Calculating Scores", CategoryOf(step),
             stat_points ? kRedStatus : kYellowStatus,
             std::to_string(season) + " #" + std::to_string(week));
}

void StatusBarProgress::Finished(scoring::ScoringStep step) {
  ShowStatus(sink_, "OK", CategoryOf(step), kPlainStatus, "");
}

}  // namespace scrimlet::app
