// scrimlet: the windowed program.

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/launch.h"
#include "ui/application.h"

int main(int argc, char** argv) {
  QApplication qt_app(argc, argv);
  QApplication::setApplicationName("vrl Scrimlet");

  std::vector<std::string> args(argv + 1, argv + argc);
  scrimlet::app::LaunchOptions launch = scrimlet::app::ParseLaunchOptions(args);
  if (!launch.error.empty() || !launch.rest.empty()) {
    std::fprintf(stderr,
                 "usage: scrimlet [--home DIR] [--server URL] [--screenshot FILE [--page "
                 "CAPTION]]\n%s\n",
                 launch.error.empty() ? ("unknown argument: " + launch.rest[0]).c_str()
                                      : launch.error.c_str());
    return 2;
  }

  launch.unattended = !launch.screenshot.empty();
  scrimlet::ui::Application application(launch);
  if (!launch.screenshot.empty()) {
    // A picture, not a session: no shutdown sequence, no settings written.
    return application.Screenshot(launch.screenshot, launch.page);
  }
  application.Start();
  int result = QApplication::exec();
  application.Close();
  return result;
}
