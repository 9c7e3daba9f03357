// Binds check boxes and selectors to the plain option values the core
// reads, so a control and its option never disagree: a control shows its
// option and reports the user's change to the page actions, which change
// the option through the application.

#ifndef SCRIMLET_UI_OPTION_BINDING_H_
#define SCRIMLET_UI_OPTION_BINDING_H_

#include <QCheckBox>
#include <QComboBox>

#include "app/options.h"
#include "ui/page_actions.h"

namespace scrimlet::ui {

// A check box showing options.*field; clicking it asks `actions` to change
// the option. Options whose captions say little get a hint.
QCheckBox* OptionCheckBox(const QString& caption, const app::Options& options,
                          bool app::Options::*field, PageActions& actions);

// Re-reads the option into its check box without firing its handler.
void SyncCheckBox(QCheckBox* box, const app::Options& options, bool app::Options::*field);

// A selector over `items` whose index is options.*field.
QComboBox* OptionComboBox(const std::vector<std::string>& items, const app::Options& options,
                          int app::Options::*field, PageActions& actions);

}  // namespace scrimlet::ui

#endif  // SCRIMLET_UI_OPTION_BINDING_H_
