// scrimlet: the windowed program.

#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "ui/application.h"
#include "ui/command_line.h"

int main(int argc, char** argv) {
  using scrimlet::ui::WindowCommandLine;
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // Before QApplication exists: it loads the window system's plugin, which
  // fails without a display.
  const WindowCommandLine command_line = scrimlet::ui::ParseWindowCommandLine(arguments);
  switch (command_line.action) {
    case WindowCommandLine::Action::kHelp:
    case WindowCommandLine::Action::kVersion:
      std::fputs(command_line.text.c_str(), stdout);
      return scrimlet::ui::kExitOk;
    case WindowCommandLine::Action::kUsageError:
      std::fputs(command_line.text.c_str(), stderr);
      return scrimlet::ui::kExitUsage;
    case WindowCommandLine::Action::kRun:
      break;
  }

  QApplication qt_app(argc, argv);
  QApplication::setApplicationName("vrl Scrimlet");
  // Desktops match the window to its menu entry and icon by this name.
  QGuiApplication::setDesktopFileName(scrimlet::ui::kDesktopId);
  QApplication::setWindowIcon(QIcon::fromTheme(scrimlet::ui::kDesktopId));

  scrimlet::app::LaunchOptions launch = command_line.launch;
  launch.unattended = !launch.screenshot.empty();
  scrimlet::ui::Application application(launch);
  if (!launch.screenshot.empty()) {
    // A picture, not a session: no shutdown sequence, no settings written.
    return application.Screenshot(launch.screenshot, launch.pages, launch.week);
  }
  if (command_line.first_paint) return application.FirstPaint();
  if (!command_line.trace_file.empty() && !application.TraceUpdates(command_line.trace_file)) {
    return scrimlet::ui::kExitFailure;
  }
  if (command_line.poll_seconds > 0) {
    application.live().SetPollInterval(command_line.poll_seconds, 1);
  }
  application.Start();
  int result = QApplication::exec();
  application.Close();
  return result;
}
