/*
 * Turns the window program's arguments into a WindowCommandLine, using a QCommandLineParser that
 * needs no QCoreApplication. The checks run in a fixed order: a parse failure, then --help, then
 * --version, then stray words and the options that depend on --screenshot or take numbers. Because
 * of that order, -h is answered even beside a misplaced --page. Each failure returns early as
 * kUsageError with the message and the usage lines; success leaves action as kRun with the launch
 * options filled.
 */
#include "ui/command_line.h"

#include <QCommandLineParser>

#include "app/program.h"

namespace scrimlet::ui {

namespace {

constexpr char kProgramName[] = "scrimlet";

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

WindowCommandLine ParseWindowCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Follows your fantasy football leagues live: imports a league from the league host, "
      "downloads live NFL statistics about every 30 seconds and scores every player, "
      "franchise and matchup under the league's own rules.");
  // Our own help option: the one Qt adds also offers --help-all, which
  // lists options of the window system that this parser does not accept.
  const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
  const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
  const QCommandLineOption home(
      "home",
      "The folder of the league files, settings and statistics (default: $SCRIMLET_HOME, else "
      "$XDG_DATA_HOME/Scrimlet or ~/.local/share/Scrimlet).",
      "DIR");
  const QCommandLineOption server("server",
                                  "Send every request to this server (default: $SCRIMLET_SERVER, "
                                  "else the [Servers] section of scrimlet.ini).",
                                  "URL");
  const QCommandLineOption screenshot(
      "screenshot", "Start up, save a picture of the window as a PNG file and quit.", "FILE");
  const QCommandLineOption page("page",
                                "With --screenshot: show the page with this caption. Given more "
                                "than once, the pages are shown in turn and the last one is shot.",
                                "CAPTION");
  const QCommandLineOption week(
      "week", "With --screenshot: show this week (1-22) instead of the week of today.", "N");
  // Not const, since setFlags below changes it; the same holds for poll_seconds.
  QCommandLineOption first_paint(
      "first-paint",
      "Start up, print the time (Unix microseconds) the first page was painted, the resident "
      "memory then (kB, peak kB) and the processor time used (ms), and quit.");
  // A measurement for developers: not in --help, nor so in the man page.
  first_paint.setFlags(QCommandLineOption::HiddenFromHelp);
  const QCommandLineOption trace_updates(
      "trace-updates",
      "Write a line for each live update to this file: the times (Unix microseconds) the "
      "statistics were requested, had arrived, were loaded, and the page showing them was "
      "rebuilt and painted.",
      "FILE");
  QCommandLineOption poll_seconds(
      "poll-seconds", "Download the statistics every N seconds instead of about every 30.", "N");
  // For timing tools only: users keep the usual interval.
  poll_seconds.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOptions({help, version, home, server, screenshot, page, week, first_paint,
                     trace_updates, poll_seconds});

  // Without a QCoreApplication the parser cannot know the program's name.
  const auto help_text = [&parser] {
    return Utf8(parser.helpText().replace("<executable_name>", kProgramName));
  };
  const auto usage_error = [&](const QString& message) {
    WindowCommandLine result;
    result.action = WindowCommandLine::Action::kUsageError;
    result.text = std::string(kProgramName) + ": " + Utf8(message) + "\n" +
                  "usage: scrimlet [--home DIR] [--server URL] [--screenshot FILE [--page "
                  "CAPTION] [--week N]]\n"
                  "Try 'scrimlet --help' for more information.\n";
    return result;
  };

  // An unknown option or an option missing its value fails here, and Qt's own message becomes the
  // first line of the usage error.
  if (!parser.parse(arguments)) return usage_error(parser.errorText());
  WindowCommandLine result;
  if (parser.isSet(help)) {
    result.action = WindowCommandLine::Action::kHelp;
    result.text = help_text();
    return result;
  }
  if (parser.isSet(version)) {
    result.action = WindowCommandLine::Action::kVersion;
    result.text = std::string(kProgramName) + " " + app::ProgramVersion() + "\n";
    return result;
  }
  // Only the first stray word is named: `scrimlet foo bar` gives "unexpected argument 'foo'".
  if (!parser.positionalArguments().isEmpty()) {
    return usage_error("unexpected argument '" + parser.positionalArguments().first() + "'");
  }
  if (parser.isSet(page) && !parser.isSet(screenshot)) {
    return usage_error("--page needs --screenshot");
  }
  if (parser.isSet(week)) {
    bool number = false;
    const int n = parser.value(week).toInt(&number);
    // The --screenshot check comes before the range check, so `--week 0` alone reports the missing
    // --screenshot rather than the bad week.
    if (!parser.isSet(screenshot)) return usage_error("--week needs --screenshot");
    // toInt fails on words such as "three", leaving `number` false; 0 and 23 are out of range.
    if (!number || n < 1 || n > 22) return usage_error("--week takes a week from 1 to 22");
    result.launch.week = n;
  }
  if (parser.isSet(poll_seconds)) {
    bool number = false;
    const int n = parser.value(poll_seconds).toInt(&number);
    // Same rule: `--poll-seconds 30` gives 30, while `--poll-seconds 0` or `--poll-seconds 5000`
    // is a usage error.
    if (!number || n < 1 || n > 3600) {
      return usage_error("--poll-seconds takes a number of seconds from 1 to 3600");
    }
    result.poll_seconds = n;
  }
  // An empty value such as `--trace-updates=` would otherwise pass silently as "no trace".
  if (parser.isSet(trace_updates) && parser.value(trace_updates).isEmpty()) {
    return usage_error("--trace-updates needs a file name");
  }
  // Options left out read as empty strings; for trace_file that means no trace.
  result.trace_file = Utf8(parser.value(trace_updates));
  result.launch.home = Utf8(parser.value(home));
  result.launch.server = Utf8(parser.value(server));
  result.launch.screenshot = Utf8(parser.value(screenshot));
  // With several --page values, value() gives the last one, while `pages` below keeps all of them
  // in the order given.
  result.launch.page = Utf8(parser.value(page));
  for (const QString& caption : parser.values(page)) result.launch.pages.push_back(Utf8(caption));
  result.first_paint = parser.isSet(first_paint);
  return result;
}

}  // namespace scrimlet::ui
