#include "ui/update_trace.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace scrimlet::ui {

namespace {

int64_t WallMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::string UpdateTraceLine(int update, const UpdateMoments& moments) {
  const auto field = [](const char* name, int64_t value) {
    return std::string(",\"") + name + "\":" + std::to_string(value);
  };
  return "{\"update\":" + std::to_string(update) +
         ",\"loaded\":" + (moments.loaded ? "true" : "false") + field("sent_us", moments.sent_us) +
         field("arrived_us", moments.arrived_us) + field("delivered_us", moments.delivered_us) +
         field("opened_us", moments.opened_us) + field("rebuilt_us", moments.rebuilt_us) +
         field("painted_us", moments.painted_us) + "}";
}

UpdateTrace::UpdateTrace(std::FILE* file, std::function<QWidget*()> page)
    : file_(file), page_(std::move(page)) {}

UpdateTrace::~UpdateTrace() {
  if (pending_) Flush();
  if (file_ != nullptr) std::fclose(file_);
}

std::FILE* UpdateTrace::Open(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr)
    error = "cannot write the update trace " + path + ": " + std::strerror(errno);
  return file;
}

void UpdateTrace::PackageArrived(const platform::TransferResult& result) {
  // An update whose page was never painted (nothing on it changed) is
  // written as it stands before the next one starts.
  if (pending_) Flush();
  pending_ = true;
  moments_ = UpdateMoments();
  moments_.sent_us = result.sent_us;
  moments_.arrived_us = result.ended_us;
  moments_.delivered_us = WallMicros();
}

void UpdateTrace::PackageOpened(bool loaded) {
  moments_.loaded = loaded;
  moments_.opened_us = WallMicros();
}

void UpdateTrace::PageRebuilt() {
  moments_.rebuilt_us = WallMicros();
  watched_ = page_();
  if (watched_ == nullptr) {
    Flush();
    return;
  }
  // Watched only between a rebuild and its paint: the trace costs the
  // window's events nothing the rest of the time.
  qApp->installEventFilter(this);
}

bool UpdateTrace::eventFilter(QObject* watched, QEvent* event) {
  if (!painting_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
      watched_ != nullptr &&
      (watched == watched_ || watched_->isAncestorOf(static_cast<QWidget*>(watched)))) {
    painting_ = true;
    // Once this paint and the rest of its round are done.
    QTimer::singleShot(0, this, [this, update = updates_] {
      if (!pending_ || updates_ != update) return;
      moments_.painted_us = WallMicros();
      Flush();
    });
  }
  return false;
}

void UpdateTrace::Flush() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
  painting_ = false;
  watched_ = nullptr;
  if (!pending_) return;
  pending_ = false;
  ++updates_;
  const std::string line = UpdateTraceLine(updates_, moments_) + "\n";
  std::fputs(line.c_str(), file_);
  // Read while the window runs.
  std::fflush(file_);
}

}  // namespace scrimlet::ui
