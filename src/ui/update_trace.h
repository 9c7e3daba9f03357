// A trace of the live updates for timing the way from a play to the
// screen: one line per update in a file, each with the moments (Unix
// microseconds) the package request went out, its transfer ended, the
// result reached the window's thread, the package was loaded, the visible
// page was rebuilt and that page was painted. Nothing of it runs unless
// the window is started with --trace-updates.

#ifndef SCRIMLET_UI_UPDATE_TRACE_H_
#define SCRIMLET_UI_UPDATE_TRACE_H_

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "app/live_cycle.h"

namespace scrimlet::ui {

// One update's moments; 0 where the update did not get that far.
struct UpdateMoments {
  bool loaded = false;  // the package was loaded into the statistics
  int64_t sent_us = 0;
  int64_t arrived_us = 0;
  int64_t delivered_us = 0;
  int64_t opened_us = 0;
  int64_t rebuilt_us = 0;
  int64_t painted_us = 0;
};

// The trace line of update number `update`: a JSON object, e.g.
// {"update":3,"loaded":true,"sent_us":...,"painted_us":...}.
std::string UpdateTraceLine(int update, const UpdateMoments& moments);

class UpdateTrace : public QObject, public app::UpdateObserver {
 public:
  // `page` gives the page on show once an update has rebuilt it.
  UpdateTrace(std::FILE* file, std::function<QWidget*()> page);
  // Writes an update still waiting for its paint, and closes the file.
  ~UpdateTrace() override;
  UpdateTrace(const UpdateTrace&) = delete;
  UpdateTrace& operator=(const UpdateTrace&) = delete;

  // Opens (replaces) `path`; null with the reason in `error` when it
  // cannot be written.
  static std::FILE* Open(const std::string& path, std::string& error);

  void PackageArrived(const platform::TransferResult& result) override;
  void PackageOpened(bool loaded) override;
  void PageRebuilt() override;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Writes the update under way, painted or not, and stops watching.
  void Flush();

  std::FILE* file_;
  std::function<QWidget*()> page_;
  QPointer<QWidget> watched_;  // the page whose paint ends the update
  bool pending_ = false;       // an update's line is not written yet
  bool painting_ = false;      // its paint is seen; the line follows the round
  int updates_ = 0;
  UpdateMoments moments_;
};

}  // namespace scrimlet::ui

#endif  // SCRIMLET_UI_UPDATE_TRACE_H_
