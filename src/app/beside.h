// Work that speaks to servers, run beside the program where the platform
// can (the window) and at once where it cannot (the command line, tests).
// Either way the work touches nothing of the program, and `done`, which
// applies what it found, runs on the program's thread after it.

#ifndef SCRIMLET_APP_BESIDE_H_
#define SCRIMLET_APP_BESIDE_H_

#include <functional>
#include <string>

#include "platform/platform.h"
#include "platform/transfers.h"

namespace scrimlet::app {

void RunBeside(platform::Platform& platform, std::string label, platform::Transfers::Work work,
               std::function<void()> done);

// The same, always at once on the program's own clients: for work that
// must end before the program goes on (a first start, the shutdown).
void RunHere(platform::Platform& platform, const platform::Transfers::Work& work);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_BESIDE_H_
