// What every command runs on: the program state on the home folder, the
// platform (servers, clock, prompts) and the output streams. The command
// line makes one over the real platform (console.h); tests make one over
// their fakes and capture the streams.

#ifndef SCRIMLET_CLI_RUNTIME_H_
#define SCRIMLET_CLI_RUNTIME_H_

#include <ostream>
#include <string>
#include <string_view>

#include "app/folders.h"
#include "app/program.h"
#include "base/server_addresses.h"
#include "platform/platform.h"

namespace scrimlet::cli {

struct Command;

class Runtime {
 public:
  // Keeps references to all four; they must outlive the runtime.
  Runtime(app::Program& program, platform::Platform& platform, std::ostream& out, std::ostream& err)
      : program_(program), platform_(platform), out_(out), err_(err) {}
  virtual ~Runtime() = default;
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  app::Program& program() { return program_; }
  platform::Platform& platform() { return platform_; }
  platform::Clock& clock() { return platform_.clock; }
  const app::Folders& folders() const { return program_.folders; }
  const std::string& home() const { return program_.folders.home; }
  const base::ServerConfig& servers() const { return program_.servers; }
  std::ostream& out() { return out_; }
  std::ostream& err() { return err_; }

  // Whether the output stream is a terminal, which a picture may redraw
  // in place.
  virtual bool OutIsTerminal() const { return false; }

  // While on, the program's progress (the status panel, memo lines) shows
  // on the error stream. Without a console there is nothing to show it on.
  virtual void ShowProgress(bool) {}

  // While on, the lines of the status memo (the Options page's progress
  // lines) are printed on the output stream as they come.
  virtual void ShowMemo(bool) {}

  // The command being run, whose name the messages below carry.
  void set_command(const Command* command) { command_ = command; }

  // "scrimlet-cli NAME: message" on the error stream; returns kExitFailure.
  // `message` is UTF-8.
  int Fail(std::string_view message);

  // The same followed by the command's usage line; returns kExitUsage.
  int UsageError(std::string_view message);

 private:
  app::Program& program_;
  platform::Platform& platform_;
  std::ostream& out_;
  std::ostream& err_;
  const Command* command_ = nullptr;
};

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_RUNTIME_H_
