// A small desktop notification service for the end-to-end tests: it owns
// org.freedesktop.Notifications on the session bus, offers the body and
// actions capabilities, and appends every notification it is sent to a
// file as one JSON line ({"id", "title", "body", "actions"}).
//
//   scrimlet_notification_server OUTPUT READY [click]
//
// READY is created once the name is owned. With "click", each
// notification that offers a default action is clicked at once: the
// service sends ActionInvoked(id, "default").

#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

constexpr const char* kName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

// State shared by the Notify handler and the main loop: the output file, the click mode, the next
// id to hand out, and the ids whose click is still to be sent.
FILE* g_output = nullptr;
bool g_click = false;
uint32_t g_next_id = 1;
std::vector<uint32_t> g_to_click;

int Notify(sd_bus_message* call, void*, sd_bus_error*) {
  const char* application = nullptr;
  uint32_t replaces = 0;
  const char* icon = nullptr;
  const char* title = nullptr;
  const char* body = nullptr;
  // Reads the first five arguments of the call; the hints and timeout that follow are not read.
  int r = sd_bus_message_read(call, "susss", &application, &replaces, &icon, &title, &body);
  if (r < 0) return r;
  char** actions = nullptr;
  // read_strv allocates the array and its strings; each string is freed in the loop and the array
  // after it.
  r = sd_bus_message_read_strv(call, &actions);
  if (r < 0) return r;
  nlohmann::json line;
  const uint32_t id = g_next_id++;
  line["id"] = id;
  line["title"] = title;
  line["body"] = body;
  line["actions"] = nlohmann::json::array();
  bool has_default = false;
  for (char** a = actions; a != nullptr && *a != nullptr; ++a) {
    line["actions"].push_back(*a);
    // Actions alternate key and label, so only even positions, the keys, are checked: in
    // ["default", "Open", "league:10002", "Open Money"] index 0 matches, but a label "default"
    // would not.
    has_default = has_default || ((a - actions) % 2 == 0 && std::strcmp(*a, "default") == 0);
    std::free(*a);
  }
  std::free(actions);
  // Each line is flushed at once, so a reader of the file sees it right after Notify returns.
  std::fprintf(g_output, "%s\n", line.dump().c_str());
  std::fflush(g_output);
  // The id is only queued here; main sends the ActionInvoked signal later, once sd_bus_process has
  // no more work.
  if (g_click && has_default) g_to_click.push_back(id);
  return sd_bus_reply_method_return(call, "u", id);
}

int GetCapabilities(sd_bus_message* call, void*, sd_bus_error*) {
  sd_bus_message* reply = nullptr;
  int r = sd_bus_message_new_method_return(call, &reply);
  if (r < 0) return r;
  // The list is null-terminated, as append_strv requires.
  const char* capabilities[] = {"body", "actions", nullptr};
  r = sd_bus_message_append_strv(reply, const_cast<char**>(capabilities));
  if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
  sd_bus_message_unref(reply);
  // Returns 1 after sending the reply itself, and a negative error code if building or sending it
  // failed.
  return r < 0 ? r : 1;
}

int GetServerInformation(sd_bus_message* call, void*, sd_bus_error*) {
  return sd_bus_reply_method_return(call, "ssss", "scrimlet-test", "scrimlet", "1", "1.2");
}

int CloseNotification(sd_bus_message* call, void*, sd_bus_error*) {
  return sd_bus_reply_method_return(call, "");
}

// Method and signal signatures on the Notify interface; the signals are declared here so that
// emit_signal in main can send ActionInvoked.
const sd_bus_vtable kTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", Notify, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetCapabilities", "", "as", GetCapabilities, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetServerInformation", "", "ssss", GetServerInformation,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("CloseNotification", "u", "", CloseNotification, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("NotificationClosed", "uu", 0),
    SD_BUS_SIGNAL("ActionInvoked", "us", 0),
    SD_BUS_VTABLE_END};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT READY [click]\n", argv[0]);
    return 2;
  }
  g_output = std::fopen(argv[1], "a");
  if (g_output == nullptr) return 1;
  // Clicking is on only when the third argument is exactly "click".
  g_click = argc > 3 && std::strcmp(argv[3], "click") == 0;
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return 1;
  if (sd_bus_add_object_vtable(bus, nullptr, kPath, kName, kTable, nullptr) < 0) return 1;
  if (sd_bus_request_name(bus, kName, 0) < 0) return 1;
  // The ready file is created empty, and only once the name is owned.
  if (FILE* ready = std::fopen(argv[2], "w")) std::fclose(ready);
  for (;;) {
    // A positive result means a message was handled, so the loop keeps processing until the bus is
    // idle; only then are the queued clicks sent and the loop waits.
    int r = sd_bus_process(bus, nullptr);
    if (r < 0) break;
    if (r > 0) continue;
    for (uint32_t id : g_to_click) {
      sd_bus_emit_signal(bus, kPath, kName, "ActionInvoked", "us", id, "default");
    }
    g_to_click.clear();
    if (sd_bus_wait(bus, UINT64_MAX) < 0) break;
  }
  sd_bus_flush_close_unref(bus);
  return 0;
}
