// The window program's command line. It is read before the window system
// is touched, so that --help, --version and a mistyped option are answered
// on a machine without a display.

#ifndef SCRIMLET_UI_COMMAND_LINE_H_
#define SCRIMLET_UI_COMMAND_LINE_H_

#include <QStringList>
#include <string>

#include "app/launch.h"

namespace scrimlet::ui {

// Exit codes of every Scrimlet program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// The name of the desktop entry and of the icon.
inline constexpr char kDesktopId[] = "org.scrimlet.Scrimlet";

struct WindowCommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  app::LaunchOptions launch;  // for kRun
  // --first-paint: start as usual, print when the first page was painted
  // and the memory then, and quit (for timing scripts).
  bool first_paint = false;
  // --trace-updates FILE: a line per live update with its moments, for
  // timing the way from a play to the screen; empty: no trace.
  std::string trace_file;
  // --poll-seconds N: the countdown after each update is N seconds with
  // no random part, so that a timing tool gets through its plays quickly;
  // 0: the usual interval.
  int poll_seconds = 0;
  // kHelp, kVersion: the text for the output stream; kUsageError: what is
  // wrong and the usage line, for the error stream.
  std::string text;
};

// Reads `arguments` (the program's name first, as QCoreApplication gives
// them): --home DIR, --server URL, --screenshot FILE, --page CAPTION,
// --first-paint, --trace-updates FILE, --poll-seconds N, -h/--help and
// -v/--version. Anything else, a missing value, --page
// without --screenshot, or a word that is not an option is a usage error.
// Needs no QCoreApplication.
WindowCommandLine ParseWindowCommandLine(const QStringList& arguments);

}  // namespace scrimlet::ui

#endif  // SCRIMLET_UI_COMMAND_LINE_H_
