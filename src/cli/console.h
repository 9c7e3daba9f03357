// Platform pieces for the command line: messages go to stderr, questions
// take their default answer, there is no sound.

#ifndef SCRIMLET_CLI_CONSOLE_H_
#define SCRIMLET_CLI_CONSOLE_H_

#include <memory>
#include <string>

#include "app/launch.h"
#include "app/live_cycle.h"
#include "app/program.h"
#include "base/busy.h"
#include "platform/platform.h"

namespace scrimlet::cli {

class ConsolePrompts : public platform::UserPrompts {
 public:
  void ShowError(const std::string& text) override;
  void ShowInfo(const std::string& text) override;
  platform::Answer AskOkCancel(const std::string& text) override;
  platform::Answer AskYesNoCancel(const std::string& text) override;
  bool AskPassword(const std::string& caption, const std::string& prompt,
                   std::string& password) override;
  bool ShiftKeyDown() override { return false; }

  int errors = 0;
};

// Status lines on stderr when verbose; otherwise only remembered.
class ConsoleStatus : public platform::StatusSink {
 public:
  explicit ConsoleStatus(bool verbose = false) : verbose_(verbose) {}
  void SetPanelText(int panel, const std::string& html) override;
  std::string PanelText(int panel) const override;
  void SetProgress(int, int) override {}
  void AppendMemoLine(const std::string& line) override;
  void ClearMemo() override {}
  void SetBusy(bool) override {}
  void ProcessEvents() override {}
  void set_verbose(bool verbose) { verbose_ = verbose; }

 private:
  bool verbose_;
  std::string panels_[3];
};

class SilentSoundPlayer : public platform::SoundPlayer {
 public:
  void PlayFile(const std::string&) override {}
  void Beep() override {}
};

// Everything a command needs: the program state on the home folder and
// the platform. Network access needs the Qt event loop (built with Qt).
class Runtime {
 public:
  explicit Runtime(const app::LaunchOptions& launch);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  app::Program& program() { return *program_; }
  platform::Platform& platform() { return *platform_; }
  app::LiveCycle& live() { return *live_; }
  ConsolePrompts& prompts() { return prompts_; }
  ConsoleStatus& status() { return status_; }

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  std::unique_ptr<app::Program> program_;
  ConsolePrompts prompts_;
  ConsoleStatus status_;
  SilentSoundPlayer sound_;
  base::BusyCounter busy_;
  std::unique_ptr<platform::Platform> platform_;
  std::unique_ptr<app::LiveCycle> live_;
};

// The value of a --week flag: a week of the season, or 0 after telling
// the user (as `command`) why it is none.
int WeekArgument(const std::string& value, const char* command);

// Text for the terminal: the core's Windows-1252 as UTF-8.
std::string Out(const std::string& cp1252);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_CONSOLE_H_
