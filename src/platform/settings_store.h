// The persisted settings: an INI file, section "Main" for the window's
// controls and "Servers" for host addresses.

#ifndef SCRIMLET_PLATFORM_SETTINGS_STORE_H_
#define SCRIMLET_PLATFORM_SETTINGS_STORE_H_

#include <optional>
#include <string>

namespace scrimlet::platform {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The value of "section/key", or nothing when it is not stored.
  virtual std::optional<std::string> Value(const std::string& section,
                                           const std::string& key) const = 0;
  virtual void SetValue(const std::string& section, const std::string& key,
                        const std::string& value) = 0;

  // Writes the store to disk.
  virtual void Sync() = 0;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_SETTINGS_STORE_H_
