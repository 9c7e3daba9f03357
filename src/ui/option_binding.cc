#include "ui/option_binding.h"

#include <QSignalBlocker>

namespace scrimlet::ui {

QCheckBox* OptionCheckBox(const QString& caption, const app::Options& options,
                          bool app::Options::*field, PageActions& actions) {
  auto* box = new QCheckBox(caption);
  box->setChecked(options.*field);
  QObject::connect(box, &QCheckBox::toggled, box,
                   [&actions, field](bool checked) { actions.ChangeOption(field, checked); });
  return box;
}

void SyncCheckBox(QCheckBox* box, const app::Options& options, bool app::Options::*field) {
  QSignalBlocker block(box);
  box->setChecked(options.*field);
}

QComboBox* OptionComboBox(const std::vector<std::string>& items, const app::Options& options,
                          int app::Options::*field, PageActions& actions) {
  auto* combo = new QComboBox;
  for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
  int index = options.*field;
  if (index < 0 || index >= combo->count()) index = 0;
  combo->setCurrentIndex(index);
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                   [&actions, field](int i) { actions.ChangeOption(field, i); });
  return combo;
}

}  // namespace scrimlet::ui
