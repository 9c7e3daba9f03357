/*
 * Checks ParseWindowCommandLine against data-driven tables of arguments. Each case gives the
 * expected action, the start of the text shown to the user, and the launch fields home, server and
 * page. A second table covers the tracing and polling options, including values outside their
 * ranges. A last slot checks that the help text lists the options users may pass and leaves out
 * those meant for developers. Every case prepends a program path, because the parser reads the
 * list the way argv is laid out.
 */
#include "ui/command_line.h"

#include <QtTest>

#include "app/program.h"

namespace scrimlet::ui {

using Action = WindowCommandLine::Action;

// QTest runs each private slot as a test. A slot named with "_data" fills the table that the slot
// of the same name without the suffix reads through QFETCH.
class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // The text column is compared as a prefix with startsWith, so an empty text matches any output.
  // Those rows check only the action and the launch fields.
  void ReadsTheCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");  // the start of the text
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("page");

    // Actions are stored as int because the column is declared int. The test slot casts
    // result.action back the same way to compare it.
    const int run = static_cast<int>(Action::kRun);
    const int help = static_cast<int>(Action::kHelp);
    const int version = static_cast<int>(Action::kVersion);
    const int usage = static_cast<int>(Action::kUsageError);
    // The expected version line is built from ProgramVersion, so these rows keep passing when the
    // version changes.
    const QString version_text =
        QString("scrimlet %1\n").arg(QString::fromStdString(app::ProgramVersion()));
    QTest::newRow("nothing") << QStringList{} << run << ""
                             << ""
                             << ""
                             << "";
    QTest::newRow("home and server")
        << QStringList{"--home", "/tmp/h", "--server", "http://127.0.0.1:1"} << run << ""
        << "/tmp/h"
        << "http://127.0.0.1:1"
        << "";
    QTest::newRow("value after an equals sign") << QStringList{"--home=/tmp/h"} << run << ""
                                                << "/tmp/h"
                                                << ""
                                                << "";
    // --screenshot is the option that lets --page be accepted; the rows below show --page refused
    // without it.
    QTest::newRow("screenshot of a page")
        << QStringList{"--screenshot", "x.png", "--page", "NFL Games"} << run << ""
        << ""
        << ""
        << "NFL Games";
    QTest::newRow("help") << QStringList{"--help"} << help << "Usage: scrimlet [options]\n"
                          << ""
                          << ""
                          << "";
    // A help flag anywhere wins over both the stray word and --home: the action is help and home
    // stays empty.
    QTest::newRow("help wins over a mistake")
        << QStringList{"--home", "/tmp/h", "-h", "stray"} << help << "Usage: scrimlet"
        << ""
        << ""
        << "";
    QTest::newRow("version") << QStringList{"--version"} << version << version_text << ""
                             << ""
                             << "";
    QTest::newRow("short version") << QStringList{"-v"} << version << version_text << ""
                                   << ""
                                   << "";
    // The message names the option without its leading dashes, then starts a usage line.
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << usage << "scrimlet: Unknown option 'bogus'.\nusage: "
        << ""
        << ""
        << "";
    // An option that takes a value, given last, is a usage error rather than taking an empty
    // value.
    QTest::newRow("missing value")
        << QStringList{"--home"} << usage << "scrimlet: Missing value after '--home'."
        << ""
        << ""
        << "";
    QTest::newRow("stray word") << QStringList{"league"} << usage
                                << "scrimlet: unexpected argument 'league'"
                                << ""
                                << ""
                                << "";
    QTest::newRow("page without screenshot")
        << QStringList{"--page", "Options"} << usage << "scrimlet: --page needs --screenshot"
        << ""
        << ""
        << "";
    QTest::newRow("week without screenshot")
        << QStringList{"--week", "2"} << usage << "scrimlet: --week needs --screenshot"
        << ""
        << ""
        << "";
    // The week must lie in 1 to 22, so 23 is refused even though --screenshot is present.
    QTest::newRow("week out of the season") << QStringList{"--screenshot", "a.png", "--week", "23"}
                                            << usage << "scrimlet: --week takes a week from 1 to 22"
                                            << ""
                                            << ""
                                            << "";
  }

  void ReadsTheCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, text);
    QFETCH(QString, home);
    QFETCH(QString, server);
    QFETCH(QString, page);
    // The rows list only options. The parser takes the first element as the program's own path.
    arguments.prepend("/usr/bin/scrimlet");
    const WindowCommandLine result = ParseWindowCommandLine(arguments);
    QCOMPARE(static_cast<int>(result.action), action);
    // On failure, QVERIFY2 prints the text the parser actually produced.
    QVERIFY2(QString::fromStdString(result.text).startsWith(text), result.text.c_str());
    QCOMPARE(QString::fromStdString(result.launch.home), home);
    QCOMPARE(QString::fromStdString(result.launch.server), server);
    QCOMPARE(QString::fromStdString(result.launch.page), page);
  }

  // An empty error column means the row must parse as a run. In that case the trace file and poll
  // seconds are compared.
  void ReadsTheTimingOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");  // the start of the usage error; empty: none
    QTest::addColumn<QString>("trace_file");
    QTest::addColumn<int>("poll_seconds");
    QTest::newRow("none") << QStringList{} << ""
                          << "" << 0;
    QTest::newRow("trace and poll")
        << QStringList{"--trace-updates", "/tmp/t.jsonl", "--poll-seconds", "5"} << ""
        << "/tmp/t.jsonl" << 5;
    // The equals form with nothing after it gives an empty file name, and that is refused.
    QTest::newRow("trace without a file")
        << QStringList{"--trace-updates="} << "scrimlet: --trace-updates needs a file name"
        << "" << 0;
    // 0 and 3601 lie just outside 1 to 3600, -2 is negative, "fast" is not a number and "" is
    // empty. All five get the same message.
    for (const char* bad : {"0", "3601", "-2", "fast", ""}) {
      QTest::newRow(qPrintable(QString("poll %1").arg(bad)))
          << QStringList{"--poll-seconds", bad}
          << "scrimlet: --poll-seconds takes a number of seconds from 1 to 3600"
          << "" << 0;
    }
  }

  void ReadsTheTimingOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QString, trace_file);
    QFETCH(int, poll_seconds);
    // A bare program name works in first place as well as a full path does.
    arguments.prepend("scrimlet");
    const WindowCommandLine result = ParseWindowCommandLine(arguments);
    // Rows that expect an error stop after checking the action and the start of the message.
    if (!error.isEmpty()) {
      QCOMPARE(static_cast<int>(result.action), static_cast<int>(Action::kUsageError));
      QVERIFY2(QString::fromStdString(result.text).startsWith(error), result.text.c_str());
      return;
    }
    QCOMPARE(static_cast<int>(result.action), static_cast<int>(Action::kRun));
    QCOMPARE(QString::fromStdString(result.trace_file), trace_file);
    QCOMPARE(result.poll_seconds, poll_seconds);
  }

  // Each name must appear in the help exactly as written, with its placeholder, such as "--week
  // <N>".
  void HelpListsEveryOption() {
    const std::string help = ParseWindowCommandLine({"scrimlet", "--help"}).text;
    for (const char* option :
         {"--home <DIR>", "--server <URL>", "--screenshot <FILE>", "--page <CAPTION>", "--week <N>",
          "--trace-updates <FILE>", "-h, --help", "-v, --version"}) {
      QVERIFY2(help.find(option) != std::string::npos, option);
    }
    // Measurements for developers are not offered.
    QVERIFY(help.find("--first-paint") == std::string::npos);
    // --poll-seconds is left out of the help, although ReadsTheTimingOptions shows the parser
    // accepts it.
    QVERIFY(help.find("--poll-seconds") == std::string::npos);
    // --week is both listed in the help and read into launch.week.
    QCOMPARE(
        ParseWindowCommandLine({"scrimlet", "--screenshot", "a.png", "--week", "2"}).launch.week,
        2);
    // Options the parser would refuse are not offered.
    QVERIFY(help.find("--help-all") == std::string::npos);
  }
};

}  // namespace scrimlet::ui

// APPLESS creates no application object; the parser runs without one.
QTEST_APPLESS_MAIN(scrimlet::ui::CommandLineTest)
#include "command_line_test.moc"
