// The real clock, sound player and settings file, on Qt Core and Qt
// Multimedia.

#ifndef SCRIMLET_PLATFORM_QT_QT_SYSTEM_H_
#define SCRIMLET_PLATFORM_QT_QT_SYSTEM_H_

#include <functional>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"

class QObject;
class QSettings;
class QSoundEffect;
class QTimer;

namespace scrimlet::platform {

class SystemClock : public Clock {
 public:
  base::DateTime Now() override;
  // Waits in a local event loop, so timers and painting go on.
  void Sleep(int milliseconds) override;
};

// Plays WAV files with Qt Multimedia. Every wait is bounded by the clip's
// length from its WAV header plus a margin, so a machine without a sound
// device never hangs. StartFile and StartSilence call back from the event
// loop; a callback still pending when the player goes is dropped.
class QtSoundPlayer : public SoundPlayer {
 public:
  explicit QtSoundPlayer(std::function<void()> beep = nullptr);
  ~QtSoundPlayer() override;
  QtSoundPlayer(const QtSoundPlayer&) = delete;
  QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

  void PlayFile(const std::string& path) override;
  void StartFile(const std::string& path, std::function<void()> finished) override;
  void StartSilence(int milliseconds, std::function<void()> finished) override;
  void Stop() override;
  void Beep() override;

 private:
  // Ends the sound under way and calls its `finished` from the event loop.
  void Finish();

  std::function<void()> beep_;
  std::unique_ptr<QObject> owner_;  // parent of the effect and the timer
  QSoundEffect* effect_ = nullptr;  // the clip playing, if any
  QTimer* limit_ = nullptr;         // ends a clip (or a silence) in time
  std::function<void()> finished_;
};

// The INI file through QSettings.
class QtSettingsStore : public SettingsStore {
 public:
  explicit QtSettingsStore(const std::string& path);
  ~QtSettingsStore() override;

  std::optional<std::string> Value(const std::string& section,
                                   const std::string& key) const override;
  void SetValue(const std::string& section, const std::string& key,
                const std::string& value) override;
  void Sync() override;

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_QT_QT_SYSTEM_H_
