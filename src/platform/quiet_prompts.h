// Prompts for work that nobody watches (a command that reads databases, the
// demo server preparing its files): errors and notes are kept for the
// caller to report in its own words, questions take their default answer
// and no password is ever given.

#ifndef SCRIMLET_PLATFORM_QUIET_PROMPTS_H_
#define SCRIMLET_PLATFORM_QUIET_PROMPTS_H_

#include <string>
#include <vector>

#include "platform/user_prompts.h"

namespace scrimlet::platform {

class QuietPrompts : public UserPrompts {
 public:
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void ShowInfo(const std::string& text) override { notes.push_back(text); }
  Answer AskOkCancel(const std::string&) override { return Answer::kOk; }
  Answer AskYesNoCancel(const std::string&) override { return Answer::kYes; }
  bool AskPassword(const std::string&, const std::string&, std::string&) override { return false; }
  bool ShiftKeyDown() override { return false; }

  std::vector<std::string> errors;
  std::vector<std::string> notes;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_QUIET_PROMPTS_H_
