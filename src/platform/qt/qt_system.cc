#include "platform/qt/qt_system.h"

#include <QDateTime>
#include <QEventLoop>
#include <QSettings>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <cstdio>

#include "base/files.h"
#include "platform/wav.h"

namespace scrimlet::platform {

namespace {

constexpr int kPlaybackMarginMs = 500;

}  // namespace

base::DateTime SystemClock::Now() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  return base::EncodeDate(d.year(), d.month(), d.day()) +
         (t.msecsSinceStartOfDay() / 1000.0) / base::kSecondsPerDay;
}

void SystemClock::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void QtSoundPlayer::PlayFile(const std::string& path) {
  const int length_ms = WavDurationMs(path);
  if (length_ms < 0) return;  // missing or not a WAV file

  QSoundEffect effect;
  effect.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
    if (!effect.isPlaying() && effect.status() != QSoundEffect::Loading) loop.quit();
  });
  QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
    if (effect.status() == QSoundEffect::Error) loop.quit();
  });
  effect.play();
  limit.start(length_ms + kPlaybackMarginMs);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  effect.stop();
}

void QtSoundPlayer::Beep() {
  if (beep_) {
    beep_();
  } else {
    std::fputc('\a', stderr);
    std::fflush(stderr);
  }
}

QtSettingsStore::QtSettingsStore(const std::string& path)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(path), QSettings::IniFormat)) {}

QtSettingsStore::~QtSettingsStore() = default;

std::optional<std::string> QtSettingsStore::Value(const std::string& section,
                                                  const std::string& key) const {
  const QString full = QString::fromStdString(section + "/" + key);
  if (!settings_->contains(full)) return std::nullopt;
  return settings_->value(full).toString().toStdString();
}

void QtSettingsStore::SetValue(const std::string& section, const std::string& key,
                               const std::string& value) {
  settings_->setValue(QString::fromStdString(section + "/" + key), QString::fromStdString(value));
}

void QtSettingsStore::Sync() { settings_->sync(); }

}  // namespace scrimlet::platform
