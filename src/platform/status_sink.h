// The main window's status bar and the Options page's status memo, as the
// core writes to them.

#ifndef SCRIMLET_PLATFORM_STATUS_SINK_H_
#define SCRIMLET_PLATFORM_STATUS_SINK_H_

#include <string>

namespace scrimlet::platform {

enum StatusPanel { kTimePanel = 0, kStatusPanel = 1, kProgressPanel = 2 };

class StatusSink {
 public:
  virtual ~StatusSink() = default;

  // Sets a panel's text (the small HTML subset of the status bar).
  virtual void SetPanelText(int panel, const std::string& html) = 0;
  virtual std::string PanelText(int panel) const = 0;

  // The progress panel: a bar whose position is the countdown.
  virtual void SetProgress(int position, int maximum) = 0;

  virtual void AppendMemoLine(const std::string& line) = 0;
  virtual void ClearMemo() = 0;

  // Shows the wait cursor while busy.
  virtual void SetBusy(bool busy) = 0;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_STATUS_SINK_H_
