// The window's update trace on the offscreen platform: an update's line
// waits for the paint of the page it rebuilt, and is written without one
// when the page is never painted.

#include "ui/update_trace.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <memory>

namespace scrimlet::ui {

namespace {

// The trace's lines so far.
QList<QJsonObject> Lines(const QString& path) {
  // A missing file gives an empty list. Empty pieces, such as the one after the final '\n', are
  // skipped, so each entry is one written line.
  QFile file(path);
  QList<QJsonObject> lines;
  if (!file.open(QIODevice::ReadOnly)) return lines;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (!line.isEmpty()) lines.append(QJsonDocument::fromJson(line).object());
  }
  return lines;
}

// Only the two transfer times are set. As the first test shows, Transfer(100, 250) comes out as
// sent_us 100 and arrived_us 250 in the written line.
platform::TransferResult Transfer(int64_t sent_us, int64_t ended_us) {
  platform::TransferResult result;
  result.sent_us = sent_us;
  result.ended_us = ended_us;
  return result;
}

}  // namespace

// The trace's page callback returns page_, so only page_'s paints can finish an update. elsewhere_
// is a second window whose paints must not count.
class UpdateTraceTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(folder_.isValid());
    path_ = folder_.filePath("updates.jsonl");
    std::string error;
    // The opened handle is handed to the trace at the end of init. A null handle comes with a
    // message in error.
    std::FILE* file = UpdateTrace::Open(path_.toStdString(), error);
    QVERIFY2(file != nullptr, error.c_str());
    page_ = std::make_unique<QWidget>();
    page_->resize(200, 100);
    elsewhere_ = std::make_unique<QWidget>();
    elsewhere_->resize(200, 100);
    // The callback asks for the page each time, so it names whatever page_ holds at that moment.
    trace_ = std::make_unique<UpdateTrace>(file, [this] { return page_.get(); });
  }

  // The trace goes first, while the page it asks for still exists. Destroying it writes any update
  // still waiting, as the second test relies on.
  void cleanup() {
    trace_.reset();
    page_.reset();
    elsewhere_.reset();
  }

  void AnUpdateIsWrittenOnceItsPageIsPainted() {
    page_->show();
    elsewhere_->show();
    QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
    QVERIFY(QTest::qWaitForWindowExposed(elsewhere_.get()));
    // Lets the paints from showing both windows pass before the update begins.
    QTest::qWait(50);

    trace_->PackageArrived(Transfer(100, 250));
    trace_->PackageOpened(true);
    // Arrived, opened, rebuilt: the line now waits only for the page's paint.
    trace_->PageRebuilt();
    // Another window's paint does not end the update.
    elsewhere_->repaint();
    QTest::qWait(50);
    // The paint of the other window wrote nothing.
    QVERIFY(Lines(path_).isEmpty());

    // update() only schedules a paint, so the check below polls until the line appears.
    page_->update();
    QTRY_COMPARE(Lines(path_).size(), 1);
    const QJsonObject line = Lines(path_).first();
    QCOMPARE(line["update"].toInt(), 1);
    QCOMPARE(line["loaded"].toBool(), true);
    QCOMPARE(line["sent_us"].toInteger(), 100);
    QCOMPARE(line["arrived_us"].toInteger(), 250);
    // The window's own moments, in order.
    const qint64 delivered = line["delivered_us"].toInteger();
    // The window's own times exceed 10^15, so they do not come from the 100 and 250 passed in.
    QVERIFY(delivered > 1'000'000'000'000'000);
    QVERIFY(line["opened_us"].toInteger() >= delivered);
    QVERIFY(line["rebuilt_us"].toInteger() >= line["opened_us"].toInteger());
    QVERIFY(line["painted_us"].toInteger() >= line["rebuilt_us"].toInteger());
  }

  // The page is never shown, so a paint of it never comes.
  void AnUpdateNeverPaintedIsWrittenWithoutAPaint() {
    // The page is hidden: nothing of it is painted.
    trace_->PackageArrived(Transfer(1, 2));
    trace_->PackageOpened(false);
    trace_->PageRebuilt();
    QTest::qWait(50);
    // Until something else happens, the unpainted update stays unwritten.
    QVERIFY(Lines(path_).isEmpty());
    // The next arrival writes the previous update, with painted_us 0.
    trace_->PackageArrived(Transfer(3, 4));
    QList<QJsonObject> lines = Lines(path_);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]["loaded"].toBool(), false);
    QCOMPARE(lines[0]["painted_us"].toInteger(), 0);

    // The last one is written as the window closes.
    trace_.reset();
    lines = Lines(path_);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1]["update"].toInt(), 2);
    QCOMPARE(lines[1]["sent_us"].toInteger(), 3);
    QCOMPARE(lines[1]["rebuilt_us"].toInteger(), 0);
  }

  // Open must fail for a path in a folder that does not exist, and its message must contain that
  // path.
  void AFileThatCannotBeWrittenIsRefusedWithItsName() {
    std::string error;
    const std::string path = folder_.filePath("missing/updates.jsonl").toStdString();
    QVERIFY(UpdateTrace::Open(path, error) == nullptr);
    QVERIFY2(error.find(path) != std::string::npos, error.c_str());
  }

 private:
  QTemporaryDir folder_;
  QString path_;
  std::unique_ptr<QWidget> page_;
  std::unique_ptr<QWidget> elsewhere_;
  std::unique_ptr<UpdateTrace> trace_;
};

}  // namespace scrimlet::ui

// A widget main, because the tests show and paint QWidgets.
QTEST_MAIN(scrimlet::ui::UpdateTraceTest)
#include "update_trace_test.moc"
