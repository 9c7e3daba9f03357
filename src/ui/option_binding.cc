#include "ui/option_binding.h"

#include <QSignalBlocker>

namespace scrimlet::ui {

QCheckBox* OptionCheckBox(const QString& caption, app::Options& options, bool app::Options::*field,
                          std::function<void()> changed) {
  auto* box = new QCheckBox(caption);
  box->setChecked(options.*field);
  QObject::connect(box, &QCheckBox::toggled, box, [&options, field, changed](bool checked) {
    options.*field = checked;
    if (changed) changed();
  });
  return box;
}

void SyncCheckBox(QCheckBox* box, const app::Options& options, bool app::Options::*field) {
  QSignalBlocker block(box);
  box->setChecked(options.*field);
}

QComboBox* OptionComboBox(const std::vector<std::string>& items, app::Options& options,
                          int app::Options::*field, std::function<void()> changed) {
  auto* combo = new QComboBox;
  for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
  int index = options.*field;
  if (index < 0 || index >= combo->count()) index = 0;
  combo->setCurrentIndex(index);
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                   [&options, field, changed](int i) {
                     options.*field = i;
                     if (changed) changed();
                   });
  return combo;
}

}  // namespace scrimlet::ui
