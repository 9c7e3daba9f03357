// Desktop notifications: the session's notification service, where there
// is one. A notification has a title, a body of plain lines and, where
// the service offers them, actions; the default action is what a click on
// the notification itself does.

#ifndef SCRIMLET_PLATFORM_DESKTOP_NOTIFIER_H_
#define SCRIMLET_PLATFORM_DESKTOP_NOTIFIER_H_

#include <cstdint>
#include <string>
#include <vector>

namespace scrimlet::platform {

inline constexpr const char* kDefaultAction = "default";

struct NotificationAction {
  std::string key;    // reported back when the action is chosen
  std::string label;  // UTF-8
};

struct DesktopNotification {
  std::string title;  // UTF-8
  std::string body;   // UTF-8, lines separated by '\n'; no markup
  // Offered only where the service supports actions; a key of
  // kDefaultAction is the click on the notification itself.
  std::vector<NotificationAction> actions;
};

// An action chosen on one of the program's notifications.
struct ChosenAction {
  uint32_t notification = 0;  // as Show numbered it
  std::string key;
};

class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;

  // Shows the notification and sets `id` to the service's number for it.
  // Returns false, with the reason in `why` (for the user, one line),
  // when no service took it.
  virtual bool Show(const DesktopNotification& notification, uint32_t& id, std::string& why) = 0;

  // The actions chosen on the program's notifications since the last
  // call, oldest first. Never waits.
  virtual std::vector<ChosenAction> TakeChosenActions() = 0;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_DESKTOP_NOTIFIER_H_
