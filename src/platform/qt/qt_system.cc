#include "platform/qt/qt_system.h"

#include <QAudioDevice>
#include <QDateTime>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSettings>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#include "base/files.h"
#include "platform/wav.h"

namespace scrimlet::platform {

namespace {

constexpr int kPlaybackMarginMs = 500;

// Qt Multimedia warns of a missing output device for every clip it is
// given, which on a machine without sound buries the terminal in one line
// per word. Without a device the clips are not handed to it at all: the
// announcements keep their pace (each sound still lasts its length) and
// the user is told once per run.
bool HasAudioOutput() {
  if (!QMediaDevices::defaultAudioOutput().isNull()) return true;
  static bool told = false;
  if (!told) {
    told = true;
    qWarning("No audio device detected: the announcements are silent.");
  }
  return false;
}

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
  if (!HasAudioOutput()) {
    SystemClock().Sleep(length_ms);
    return;
  }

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

QtSoundPlayer::QtSoundPlayer(std::function<void()> beep)
    : beep_(std::move(beep)), owner_(std::make_unique<QObject>()) {
  limit_ = new QTimer(owner_.get());
  limit_->setSingleShot(true);
  QObject::connect(limit_, &QTimer::timeout, owner_.get(), [this] { Finish(); });
}

QtSoundPlayer::~QtSoundPlayer() {
  finished_ = nullptr;
  Stop();
}

void QtSoundPlayer::StartFile(const std::string& path, std::function<void()> finished) {
  Stop();
  finished_ = std::move(finished);
  const int length_ms = WavDurationMs(path);
  if (length_ms < 0) {  // missing or not a WAV file
    limit_->start(0);
    return;
  }
  if (!HasAudioOutput()) {
    limit_->start(length_ms);
    return;
  }
  effect_ = new QSoundEffect(owner_.get());
  QSoundEffect* effect = effect_;
  QObject::connect(effect, &QSoundEffect::playingChanged, owner_.get(), [this, effect] {
    if (effect == effect_ && !effect->isPlaying() && effect->status() != QSoundEffect::Loading) {
      Finish();
    }
  });
  QObject::connect(effect, &QSoundEffect::statusChanged, owner_.get(), [this, effect] {
    if (effect == effect_ && effect->status() == QSoundEffect::Error) Finish();
  });
  effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
  effect->play();
  limit_->start(length_ms + kPlaybackMarginMs);
}

void QtSoundPlayer::StartSilence(int milliseconds, std::function<void()> finished) {
  Stop();
  finished_ = std::move(finished);
  limit_->start(std::max(milliseconds, 0));
}

void QtSoundPlayer::Stop() {
  limit_->stop();
  if (effect_ != nullptr) {
    // Let go of it first: stopping emits playingChanged at once, and its
    // handler must see no clip under way. It may also be inside one of its
    // own signals now, so it is deleted later.
    QSoundEffect* effect = effect_;
    effect_ = nullptr;
    effect->stop();
    effect->deleteLater();
  }
  finished_ = nullptr;
}

void QtSoundPlayer::Finish() {
  std::function<void()> finished = std::move(finished_);
  Stop();
  if (!finished) return;
  // From a fresh turn of the event loop: the callback may start the next
  // clip or a whole update, which should not run inside a sound signal.
  QTimer::singleShot(0, owner_.get(), std::move(finished));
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
