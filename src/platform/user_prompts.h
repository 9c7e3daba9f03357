// Message boxes and questions. The window shows dialogs, the command line
// prints, tests script the answers.

#ifndef SCRIMLET_PLATFORM_USER_PROMPTS_H_
#define SCRIMLET_PLATFORM_USER_PROMPTS_H_

#include <string>

namespace scrimlet::platform {

enum class Answer { kOk, kCancel, kYes, kNo };

class UserPrompts {
 public:
  virtual ~UserPrompts() = default;

  // An error box with an OK button.
  virtual void ShowError(const std::string& text) = 0;

  // An information box with an OK button.
  virtual void ShowInfo(const std::string& text) = 0;

  // An information box with OK and Cancel; kOk or kCancel.
  virtual Answer AskOkCancel(const std::string& text) = 0;

  // A confirmation with Yes, No and Cancel.
  virtual Answer AskYesNoCancel(const std::string& text) = 0;

  // An input box for a password; false when the user cancels.
  virtual bool AskPassword(const std::string& caption, const std::string& prompt,
                           std::string& password) = 0;

  // Whether the Shift key is held down right now.
  virtual bool ShiftKeyDown() = 0;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_USER_PROMPTS_H_
