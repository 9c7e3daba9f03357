// The real platform for the command line: messages go to the error
// stream, questions take their default answer, there is no sound.

#ifndef SCRIMLET_CLI_CONSOLE_H_
#define SCRIMLET_CLI_CONSOLE_H_

#include <memory>
#include <ostream>
#include <string>

#include "app/launch.h"
#include "cli/runtime.h"
#include "platform/sound_player.h"
#include "platform/status_sink.h"
#include "platform/user_prompts.h"

namespace scrimlet::cli {

class ConsolePrompts : public platform::UserPrompts {
 public:
  explicit ConsolePrompts(std::ostream& err) : err_(err) {}
  void ShowError(const std::string& text) override;
  void ShowInfo(const std::string& text) override;
  platform::Answer AskOkCancel(const std::string& text) override;
  platform::Answer AskYesNoCancel(const std::string& text) override;
  bool AskPassword(const std::string& caption, const std::string& prompt,
                   std::string& password) override;
  bool ShiftKeyDown() override { return false; }

  int errors = 0;

 private:
  std::ostream& err_;
};

// Status lines on the error stream when verbose; otherwise only
// remembered.
class ConsoleStatus : public platform::StatusSink {
 public:
  explicit ConsoleStatus(std::ostream& err) : err_(err) {}
  void SetPanelText(int panel, const std::string& html) override;
  std::string PanelText(int panel) const override;
  void SetProgress(int, int) override {}
  void AppendMemoLine(const std::string& line) override;
  void ClearMemo() override {}
  void SetBusy(bool) override {}
  void set_verbose(bool verbose) { verbose_ = verbose; }
  // Memo lines go to `memo` as they come (null: as verbose says).
  void set_memo_stream(std::ostream* memo) { memo_ = memo; }

 private:
  std::ostream& err_;
  std::ostream* memo_ = nullptr;
  bool verbose_ = false;
  std::string panels_[3];
};

class SilentSoundPlayer : public platform::SoundPlayer {
 public:
  void PlayFile(const std::string&) override {}
  void Beep() override {}
};

// A runtime on the home folder and servers of `launch`, with the real
// clock, network (in a build with Qt; offline otherwise), zip reader and
// the console's prompts and status; `out` is standard output.
std::unique_ptr<Runtime> MakeConsoleRuntime(const app::LaunchOptions& launch, std::ostream& out,
                                            std::ostream& err);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_CONSOLE_H_
