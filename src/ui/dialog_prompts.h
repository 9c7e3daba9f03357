#ifndef SCRIMLET_UI_DIALOG_PROMPTS_H_
#define SCRIMLET_UI_DIALOG_PROMPTS_H_

#include <QPointer>
#include <QWidget>

#include "platform/user_prompts.h"

namespace scrimlet::ui {

// Message boxes and input boxes over the main window. Unattended (a
// screenshot run, a test) nothing waits for a person: messages go to the
// error stream and every question takes its default answer.
class DialogPrompts : public platform::UserPrompts {
 public:
  DialogPrompts(QWidget* parent, bool unattended) : parent_(parent), unattended_(unattended) {}

  void ShowError(const std::string& text) override;
  void ShowInfo(const std::string& text) override;
  platform::Answer AskOkCancel(const std::string& text) override;
  platform::Answer AskYesNoCancel(const std::string& text) override;
  bool AskPassword(const std::string& caption, const std::string& prompt,
                   std::string& password) override;
  bool ShiftKeyDown() override;

 private:
  QPointer<QWidget> parent_;
  bool unattended_;
};

}  // namespace scrimlet::ui

#endif  // SCRIMLET_UI_DIALOG_PROMPTS_H_
