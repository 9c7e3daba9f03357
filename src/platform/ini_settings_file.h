// The window's settings file read without Qt, for the command line: it
// only reads the server addresses, and loading Qt costs a command more
// than the rest of its work. Reads what QSettings writes in its INI
// format: sections, percent-escaped keys, quoted values with backslash
// escapes, comments after ';'. A value that QSettings would read as a
// list of several texts reads as empty, as QSettings gives it as text.

#ifndef SCRIMLET_PLATFORM_INI_SETTINGS_FILE_H_
#define SCRIMLET_PLATFORM_INI_SETTINGS_FILE_H_

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace scrimlet::platform {

class IniSettingsFile : public SettingsStore {
 public:
  // Reads the file now; a missing or unreadable file holds nothing.
  explicit IniSettingsFile(const std::string& path);
  // The settings of this file text.
  static IniSettingsFile FromText(std::string_view text);

  std::optional<std::string> Value(const std::string& section,
                                   const std::string& key) const override;
  // Kept in memory only: the command line never writes the window's
  // settings, and writing them back without Qt could lose what it keeps.
  void SetValue(const std::string& section, const std::string& key,
                const std::string& value) override;
  void Sync() override {}

 private:
  IniSettingsFile() = default;
  void Parse(std::string_view text);

  std::map<std::string, std::string> values_;  // "section/key" -> value
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_INI_SETTINGS_FILE_H_
