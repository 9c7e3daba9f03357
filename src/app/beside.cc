/*
 * Runs server work through the platform's transfers when there are any, and otherwise at once on
 * the program's own clients.
 */
#include "app/beside.h"

namespace scrimlet::app {

// The context runs each posted step immediately and sleeps on the platform clock, and its sleep
// always answers true.
void RunHere(platform::Platform& platform, const platform::Transfers::Work& work) {
  platform::WorkContext context{platform.http, platform.chat_http,
                                [](std::function<void()> step) { step(); },
                                [&platform](int ms) {
                                  platform.clock.Sleep(ms);
                                  return true;
                                }};
  work(context);
}

void RunBeside(platform::Platform& platform, std::string label, platform::Transfers::Work work,
               std::function<void()> done) {
  // Here the transfers call done once the work has ended.
  if (platform.transfers != nullptr) {
    platform.transfers->StartWork(std::move(label), std::move(work), std::move(done));
    return;
  }
  RunHere(platform, work);
  done();
}

}  // namespace scrimlet::app
