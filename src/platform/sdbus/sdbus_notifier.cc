/*
 * Shows desktop notifications through the freedesktop notification service on the user's session
 * bus. Connect opens the bus on first use and subscribes to ActionInvoked signals. Show asks for
 * the service's capabilities on every call and sends Notify with actions only when they are
 * supported. It remembers the ids of notifications that carry actions. Signals are dispatched only
 * while TakeChosenActions processes the bus; OnActionInvoked hands each click to NoteChosen, which
 * keeps only remembered ids until the next Take.
 */
#include "platform/sdbus/sdbus_notifier.h"

#include <systemd/sd-bus.h>

#include <cstring>
#include <utility>

namespace scrimlet::platform {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kApplication = "Scrimlet";
// A service that does not answer must not hold the window up for long.
constexpr uint64_t kCallTimeoutUsec = 3'000'000;
// Ids of notifications long gone are forgotten past this many.
constexpr size_t kMostRemembered = 256;
// In the Notify call, -1 lets the notification server choose when the notification expires.
constexpr int32_t kServerDefaultTimeout = -1;

// The reason of a failed call, for the user.
std::string Reason(const sd_bus_error& error, int code) {
  // Both names mean nothing owns the notification service's bus name.
  if (sd_bus_error_has_name(&error, SD_BUS_ERROR_SERVICE_UNKNOWN) ||
      sd_bus_error_has_name(&error, SD_BUS_ERROR_NAME_HAS_NO_OWNER)) {
    return "no desktop notification service is running";
  }
  if (error.message != nullptr) return error.message;
  // sd-bus codes are negative errno values, so the sign is dropped.
  return std::strerror(code < 0 ? -code : code);
}

// Frees what sd-bus hands over when the scope ends.
struct ErrorHolder {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  ~ErrorHolder() { sd_bus_error_free(&error); }
};
struct MessageHolder {
  sd_bus_message* message = nullptr;
  ~MessageHolder() { sd_bus_message_unref(message); }
};

// The signal carries the notification id and the action key. A signal that does not read as that
// pair is ignored, and returning 0 lets processing go on.
int OnActionInvoked(sd_bus_message* message, void* self, sd_bus_error*) {
  uint32_t id = 0;
  const char* key = nullptr;
  if (sd_bus_message_read(message, "us", &id, &key) >= 0) {
    static_cast<SdBusNotifier*>(self)->NoteChosen(id, key);
  }
  return 0;
}

}  // namespace

SdBusNotifier::~SdBusNotifier() { Disconnect(); }

void SdBusNotifier::Disconnect() {
  action_slot_ = sd_bus_slot_unref(action_slot_);
  // Pending outgoing messages are flushed before the bus is closed.
  if (bus_ != nullptr) bus_ = sd_bus_flush_close_unref(bus_);
  shown_.clear();
}

bool SdBusNotifier::Connect(std::string& why) {
  // A bus that is still open is reused; a closed one is dropped and opened again.
  if (bus_ != nullptr && sd_bus_is_open(bus_) > 0) return true;
  Disconnect();
  if (int r = sd_bus_open_user(&bus_); r < 0) {
    bus_ = nullptr;
    why = std::string("no session bus: ") + std::strerror(-r);
    return false;
  }
  // Clicks come as signals; they are read in TakeChosenActions.
  if (int r = sd_bus_match_signal(bus_, &action_slot_, nullptr, kPath, kInterface, "ActionInvoked",
                                  &OnActionInvoked, this);
      r < 0) {
    why = std::string("the session bus refused to pass on clicks: ") + std::strerror(-r);
    Disconnect();
    return false;
  }
  return true;
}

bool SdBusNotifier::SupportsActions(bool& supported, std::string& why) {
  ErrorHolder error;
  MessageHolder reply;
  const int r = sd_bus_call_method(bus_, kService, kPath, kInterface, "GetCapabilities",
                                   &error.error, &reply.message, "");
  if (r < 0) {
    why = Reason(error.error, r);
    return false;
  }
  char** capabilities = nullptr;
  if (sd_bus_message_read_strv(reply.message, &capabilities) < 0) {
    why = "the notification service sent a malformed reply";
    return false;
  }
  supported = false;
  // The string array and each of its strings are allocated by sd-bus and freed here.
  for (char** c = capabilities; c != nullptr && *c != nullptr; ++c) {
    if (std::strcmp(*c, "actions") == 0) supported = true;
    std::free(*c);
  }
  std::free(capabilities);
  return true;
}

bool SdBusNotifier::Show(const DesktopNotification& notification, uint32_t& id, std::string& why) {
  if (!Connect(why)) return false;
  bool actions = false;
  if (!SupportsActions(actions, why)) {
    // The bus is dropped only when it has closed, so the next Show reconnects.
    if (sd_bus_is_open(bus_) <= 0) Disconnect();
    return false;
  }
  MessageHolder call;
  int r =
      sd_bus_message_new_method_call(bus_, &call.message, kService, kPath, kInterface, "Notify");
  // The pointers point into `notification` and must stay valid until the call is sent. The list
  // alternates keys and labels and ends with a null, as a strv needs.
  std::vector<const char*> words;
  if (actions) {
    for (const NotificationAction& action : notification.actions) {
      words.push_back(action.key.c_str());
      words.push_back(action.label.c_str());
    }
  }
  words.push_back(nullptr);
  if (r >= 0) {
    // The fields are the application name, a replaces id of 0 (a new notification), an empty icon,
    // the title and the body.
    r = sd_bus_message_append(call.message, "susss", kApplication, uint32_t{0}, "",
                              notification.title.c_str(), notification.body.c_str());
  }
  if (r >= 0) r = sd_bus_message_append_strv(call.message, const_cast<char**>(words.data()));
  // This is an empty hints dictionary.
  if (r >= 0) r = sd_bus_message_open_container(call.message, 'a', "{sv}");
  if (r >= 0) r = sd_bus_message_close_container(call.message);
  if (r >= 0) r = sd_bus_message_append(call.message, "i", kServerDefaultTimeout);
  if (r < 0) {
    why = std::string("could not build the notification: ") + std::strerror(-r);
    return false;
  }
  ErrorHolder error;
  MessageHolder reply;
  r = sd_bus_call(bus_, call.message, kCallTimeoutUsec, &error.error, &reply.message);
  if (r < 0) {
    why = Reason(error.error, r);
    if (sd_bus_is_open(bus_) <= 0) Disconnect();
    return false;
  }
  id = 0;
  if (sd_bus_message_read(reply.message, "u", &id) >= 0 && actions &&
      !notification.actions.empty()) {
    // One entry is dropped before inserting, so at most 256 ids are remembered.
    if (shown_.size() >= kMostRemembered) shown_.erase(shown_.begin());
    shown_.insert(id);
  }
  return true;
}

void SdBusNotifier::NoteChosen(uint32_t id, const char* key) {
  // Every program's notifications signal on the same path.
  if (key == nullptr || shown_.count(id) == 0) return;
  chosen_.push_back({id, key});
}

std::vector<ChosenAction> SdBusNotifier::TakeChosenActions() {
  if (bus_ != nullptr) {
    // Pending messages are processed until none is left; the click handler runs only inside this
    // loop.
    while (sd_bus_process(bus_, nullptr) > 0) {
    }
  }
  // The collected choices are handed back and the list is left empty.
  return std::exchange(chosen_, {});
}

}  // namespace scrimlet::platform
