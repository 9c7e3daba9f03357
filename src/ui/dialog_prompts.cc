/*
 * Implements the platform's user prompts with Qt message and input boxes over the main window. It
 * converts the program's CP1252 text to UTF-8 for Qt and a typed password back to CP1252. In
 * unattended runs, messages go to the error stream and each question returns at once without
 * showing anything.
 */
#include "ui/dialog_prompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>

#include "base/encoding.h"

namespace scrimlet::ui {

namespace {

QString Text(const std::string& cp1252) {
  return QString::fromStdString(base::Cp1252ToUtf8(cp1252));
}

}  // namespace

void DialogPrompts::ShowError(const std::string& text) {
  if (unattended_) {
    std::fprintf(stderr, "scrimlet: %s\n", base::Cp1252ToUtf8(text).c_str());
    return;
  }
  QMessageBox::critical(parent_, QApplication::applicationName(), Text(text));
}

void DialogPrompts::ShowInfo(const std::string& text) {
  if (unattended_) {
    std::fprintf(stderr, "scrimlet: %s\n", base::Cp1252ToUtf8(text).c_str());
    return;
  }
  QMessageBox::information(parent_, QApplication::applicationName(), Text(text));
}

platform::Answer DialogPrompts::AskOkCancel(const std::string& text) {
  // Unattended answers: Ok here, Yes for three-way questions, and no password, so callers take
  // their default path.
  if (unattended_) return platform::Answer::kOk;
  auto button = QMessageBox::information(parent_, QApplication::applicationName(), Text(text),
                                         QMessageBox::Ok | QMessageBox::Cancel);
  return button == QMessageBox::Ok ? platform::Answer::kOk : platform::Answer::kCancel;
}

platform::Answer DialogPrompts::AskYesNoCancel(const std::string& text) {
  if (unattended_) return platform::Answer::kYes;
  auto button = QMessageBox::question(parent_, QApplication::applicationName(), Text(text),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (button == QMessageBox::Yes) return platform::Answer::kYes;
  if (button == QMessageBox::No) return platform::Answer::kNo;
  // Cancel, and any way of dismissing the box without Yes or No, such as Escape, counts as
  // kCancel.
  return platform::Answer::kCancel;
}

bool DialogPrompts::AskPassword(const std::string& caption, const std::string& prompt,
                                std::string& password) {
  if (unattended_) return false;
  bool ok = false;
  QString typed = QInputDialog::getText(parent_, Text(caption), Text(prompt), QLineEdit::Password,
                                        QString(), &ok);
  // toStdString yields UTF-8, which is turned back into CP1252; `password` is left unchanged when
  // the box is cancelled.
  if (ok) password = base::Utf8ToCp1252(typed.toStdString());
  return ok;
}

bool DialogPrompts::ShiftKeyDown() {
  // Reads the keyboard state at this moment rather than the state recorded with the last event.
  return QApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

}  // namespace scrimlet::ui
