// Binds check boxes and selectors to the plain option values the core
// reads, so a control and its option never disagree.

#ifndef SCRIMLET_UI_OPTION_BINDING_H_
#define SCRIMLET_UI_OPTION_BINDING_H_

#include <QCheckBox>
#include <QComboBox>
#include <functional>

#include "app/options.h"

namespace scrimlet::ui {

// A check box showing options.*field; clicking it stores the new state and
// then runs `changed`, when given.
QCheckBox* OptionCheckBox(const QString& caption, app::Options& options, bool app::Options::*field,
                          std::function<void()> changed = nullptr);

// Re-reads the option into its check box without firing its handler.
void SyncCheckBox(QCheckBox* box, const app::Options& options, bool app::Options::*field);

// A selector over `items` whose index is options.*field.
QComboBox* OptionComboBox(const std::vector<std::string>& items, app::Options& options,
                          int app::Options::*field, std::function<void()> changed = nullptr);

}  // namespace scrimlet::ui

#endif  // SCRIMLET_UI_OPTION_BINDING_H_
