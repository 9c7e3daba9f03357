// The Qt Multimedia sound player on a machine that may have no sound
// device: every sound ends, and its callback comes from the event loop.

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "base/files.h"
#include "platform/qt/qt_system.h"
#include "platform/wav.h"

namespace scrimlet::platform {

namespace {

// Bounds the waits below; a sound ends within its length plus a margin.
constexpr int kPatienceMs = 5000;

std::string Clip(const QTemporaryDir& dir, const char* name, int milliseconds) {
  WavSound sound;
  sound.sample_rate = 8000;
  sound.byte_rate = 8000;
  sound.block_align = 1;
  sound.bits_per_sample = 8;
  sound.data.assign(static_cast<size_t>(8 * milliseconds), '\x80');
  const std::string path = dir.filePath(name).toStdString();
  base::WriteFileAtomically(path, WavFileBytes(sound));
  return path;
}

}  // namespace

class SoundPlayerTest : public QObject {
  Q_OBJECT

 private slots:
  void StartReturnsAtOnceAndEndsFromTheEventLoop() {
    QTemporaryDir dir;
    QtSoundPlayer player;
    int ended = 0;
    player.StartFile(Clip(dir, "word.wav", 200), [&] { ++ended; });
    QCOMPARE(ended, 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended, 1, kPatienceMs);
    QTest::qWait(100);
    QCOMPARE(ended, 1);
  }

  void AFileThatIsNoClipEndsToo() {
    QTemporaryDir dir;
    QtSoundPlayer player;
    bool ended = false;
    player.StartFile(dir.filePath("missing.wav").toStdString(), [&] { ended = true; });
    QVERIFY(!ended);
    QTRY_VERIFY_WITH_TIMEOUT(ended, kPatienceMs);
  }

  void SilenceEnds() {
    QtSoundPlayer player;
    bool ended = false;
    player.StartSilence(50, [&] { ended = true; });
    QVERIFY(!ended);
    QTRY_VERIFY_WITH_TIMEOUT(ended, kPatienceMs);
  }

  void AStoppedOrReplacedSoundNeverCallsBack() {
    QTemporaryDir dir;
    const std::string clip = Clip(dir, "word.wav", 100);
    QtSoundPlayer player;
    bool first = false;
    bool second = false;
    player.StartFile(clip, [&] { first = true; });
    player.StartFile(clip, [&] { second = true; });
    QTRY_VERIFY_WITH_TIMEOUT(second, kPatienceMs);
    bool third = false;
    player.StartSilence(10, [&] { third = true; });
    player.Stop();
    QTest::qWait(300);
    QVERIFY(!first);
    QVERIFY(!third);
  }

  // Without an output device, a Sunday of clips says so once, not once per
  // clip; with one it says nothing.
  void AMissingDeviceIsToldOnce() {
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    QTemporaryDir dir;
    const std::string clip = Clip(dir, "word.wav", 50);
    QtSoundPlayer player;
    for (int i = 0; i < 3; ++i) {
      bool ended = false;
      player.StartFile(clip, [&] { ended = true; });
      QTRY_VERIFY_WITH_TIMEOUT(ended, kPatienceMs);
      player.PlayFile(clip);
    }
    qInstallMessageHandler(previous);
    QVERIFY2(warnings.filter("No audio device").size() <= 1, qPrintable(warnings.join("\n")));
  }

  void AGonePlayerNeverCallsBack() {
    bool ended = false;
    auto player = std::make_unique<QtSoundPlayer>();
    player->StartSilence(10, [&] { ended = true; });
    player.reset();
    QTest::qWait(200);
    QVERIFY(!ended);
  }
};

}  // namespace scrimlet::platform

QTEST_GUILESS_MAIN(scrimlet::platform::SoundPlayerTest)
#include "sound_player_test.moc"
