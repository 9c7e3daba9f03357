// Desktop notifications through the session bus's notification service
// (org.freedesktop.Notifications), with sd-bus.

#ifndef SCRIMLET_PLATFORM_SDBUS_SDBUS_NOTIFIER_H_
#define SCRIMLET_PLATFORM_SDBUS_SDBUS_NOTIFIER_H_

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop_notifier.h"

struct sd_bus;
struct sd_bus_slot;

namespace scrimlet::platform {

class SdBusNotifier : public DesktopNotifier {
 public:
  // Connects on the first notification, and again after the bus was lost.
  SdBusNotifier() = default;
  ~SdBusNotifier() override;
  SdBusNotifier(const SdBusNotifier&) = delete;
  SdBusNotifier& operator=(const SdBusNotifier&) = delete;

  bool Show(const DesktopNotification& notification, uint32_t& id, std::string& why) override;
  std::vector<ChosenAction> TakeChosenActions() override;

  // The bus reports an action chosen on notification `id`; kept when the
  // notification is one of ours.
  void NoteChosen(uint32_t id, const char* key);

 private:
  bool Connect(std::string& why);
  void Disconnect();
  // Whether the service lists "actions" among its capabilities; false
  // with `why` set when it could not be asked.
  bool SupportsActions(bool& supported, std::string& why);

  sd_bus* bus_ = nullptr;
  sd_bus_slot* action_slot_ = nullptr;
  std::set<uint32_t> shown_;  // ids of our notifications with actions
  std::vector<ChosenAction> chosen_;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_SDBUS_SDBUS_NOTIFIER_H_
