/*
 * Builds option controls that start from the option's current value and send each user change
 * through PageActions::ChangeOption, and re-reads options into boxes without reporting them back.
 * Each initial value is set before the signal is connected, so building a control never changes an
 * option.
 */
#include "ui/option_binding.h"

#include <QSignalBlocker>

namespace scrimlet::ui {

namespace {

// What the options with the shortest captions do.
struct OptionHint {
  const char* caption;
  const char* hint;
};
// Matched by exact caption; a caption not listed gets no tooltip.
constexpr OptionHint kOptionHints[] = {
    {"Potential/Bench",
     "Show each franchise's potential points (its best lineup) and bench points"},
    {"Offense/Defense", "Show each franchise's points from offensive and from defensive players"},
    {"Two", "Show both franchises of the selected matchup side by side"},
    {"Stats Detail", "List the scoring lines under each player"},
    {"Starters Only", "List only each franchise's starters"},
    {"Separate Starters", "List the starters first, then the backups, then the bench"},
    {"Indicate Shoulda Started",
     "Mark bench players who would have scored more than a starter, and those starters"},
    {"Show Quarters", "Show each team's points by quarter"},
    {"Show Stats Detail", "List the scoring lines under each player"},
    {"Franchise", "Show which franchise of your league has each player"},
    {"Only Players with Stats", "List only the players with statistics this week"},
    {"Use Alternate Protocol", "Download with the alternate method; try it when downloads fail"},
};

}  // namespace

QCheckBox* OptionCheckBox(const QString& caption, const app::Options& options,
                          bool app::Options::*field, PageActions& actions) {
  auto* box = new QCheckBox(caption);
  box->setChecked(options.*field);
  for (const OptionHint& hint : kOptionHints) {
    if (caption == QLatin1String(hint.caption)) box->setToolTip(hint.hint);
  }
  // Connected after setChecked, so the initial state is not reported as a user change. The box is
  // the connection's context, so the connection ends with it; actions is held by reference and
  // must outlive the box.
  QObject::connect(box, &QCheckBox::toggled, box,
                   [&actions, field](bool checked) { actions.ChangeOption(field, checked); });
  return box;
}

void SyncCheckBox(QCheckBox* box, const app::Options& options, bool app::Options::*field) {
  // Blocks toggled until the end of scope, so the re-read does not send the value just read back
  // through ChangeOption.
  QSignalBlocker block(box);
  box->setChecked(options.*field);
}

QComboBox* OptionComboBox(const std::vector<std::string>& items, const app::Options& options,
                          int app::Options::*field, PageActions& actions) {
  auto* combo = new QComboBox;
  for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
  int index = options.*field;
  // The fallback affects display only, because the handler is not yet connected: a stored 7 with
  // three items shows the first item and leaves the option at 7.
  if (index < 0 || index >= combo->count()) index = 0;
  combo->setCurrentIndex(index);
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                   [&actions, field](int i) { actions.ChangeOption(field, i); });
  return combo;
}

}  // namespace scrimlet::ui
