// The command line reads the window's settings file without Qt: every
// value QSettings writes must read back the same through IniSettingsFile.

#include <QTemporaryDir>
#include <QtTest>

#include "base/files.h"
#include "platform/ini_settings_file.h"
#include "platform/qt/qt_system.h"

namespace scrimlet::platform {

// Each test function makes its own QTemporaryDir, so no row sees a file or key left by another
// row.
class SettingsFileTest : public QObject {
  Q_OBJECT

 private slots:
  void ReadsWhatQtWrites_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("address") << "http://127.0.0.1:8642/scrimlet/scrimlet.zip";
    QTest::newRow("empty") << "";
    QTest::newRow("spaces kept inside and around") << "  two  words  ";
    QTest::newRow("comma") << "a,b";
    QTest::newRow("semicolon") << "a;b";
    QTest::newRow("equals and hash") << "k=v #1";
    QTest::newRow("quotes") << "say \"hi\" 'there'";
    QTest::newRow("backslashes") << "C:\\dir\\file";
    QTest::newRow("control characters") << "tab\there\nline";
    QTest::newRow("leading at") << "@String(x)";
    // fromUtf8 puts characters outside ASCII into the row, so toStdString hands the store
    // multi-byte UTF-8.
    QTest::newRow("non-ASCII") << QString::fromUtf8("M\xC3\xBCller \xE2\x82\xAC \xF0\x9F\x8F\x88");
  }

  void ReadsWhatQtWrites() {
    QFETCH(QString, value);
    QTemporaryDir dir;
    const std::string path = dir.filePath("scrimlet.ini").toStdString();
    {
      // The store lives in an inner scope, so it is synced and destroyed before the plain reader
      // opens the same file.
      QtSettingsStore qt(path);
      qt.SetValue("Servers", "UpdateServer", value.toStdString());
      // A key written after the tested one, and the same key in another section, show whether an
      // odd value spills into the next line or section.
      qt.SetValue("Servers", "ClipServer", "after");
      qt.SetValue("Main", "UpdateServer", "other section");
      qt.Sync();
    }
    const IniSettingsFile file(path);
    QCOMPARE(QString::fromStdString(file.Value("Servers", "UpdateServer").value_or("<none>")),
             value);
    QCOMPARE(file.Value("Servers", "ClipServer").value_or("<none>"), std::string("after"));
    QCOMPARE(file.Value("Main", "UpdateServer").value_or("<none>"), std::string("other section"));
    // An absent key must give no value at all, not an empty string.
    QVERIFY(!file.Value("Servers", "Missing").has_value());
  }

  // Texts that QSettings reads in its own ways from a file written by
  // hand: the reader must see the same.
  void ReadsHandWrittenFilesAsQtDoes_data() {
    // These rows have no expected value of their own: whatever QSettings reads from the line is
    // the answer.
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << "Key=value";
    QTest::newRow("spaces around") << "  Key  =  value  ";
    QTest::newRow("comment after") << "Key=value ; note";
    QTest::newRow("quoted part") << "Key=\"a;b\" c";
    QTest::newRow("spaces between words") << "Key=two  words";
    QTest::newRow("spaces before quotes") << "Key=a  \"b\"";
    QTest::newRow("unquoted list") << "Key=a, b";
    QTest::newRow("hex escape") << "Key=\\x41\\x20b";
    QTest::newRow("escaped at") << "Key=@@home";
    // A backslash just before the newline: the pair is read the same way by both readers or the
    // row fails.
    QTest::newRow("continued line") << "Key=one\\\ntwo";
  }

  void ReadsHandWrittenFilesAsQtDoes() {
    QFETCH(QString, line);
    QTemporaryDir dir;
    const std::string path = dir.filePath("scrimlet.ini").toStdString();
    // CRLF line ends. The trailing Other=1 catches a reader that swallows or misreads the line
    // after the tested one.
    base::WriteFileAtomically(path, "[Servers]\r\n" + line.toStdString() + "\r\nOther=1\r\n");
    const QtSettingsStore qt(path);
    const IniSettingsFile file(path);
    auto text = [](const std::optional<std::string>& value) {
      return QString::fromStdString(value.value_or("<none>"));
    };
    QCOMPARE(text(file.Value("Servers", "Key")), text(qt.Value("Servers", "Key")));
    QCOMPARE(text(file.Value("Servers", "Other")), text(qt.Value("Servers", "Other")));
  }
};

}  // namespace scrimlet::platform

// A GUI-less main, because the store and the reader need no widgets.
QTEST_GUILESS_MAIN(scrimlet::platform::SettingsFileTest)
#include "settings_file_test.moc"
