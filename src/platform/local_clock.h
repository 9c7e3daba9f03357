// The real clock for programs without an event loop: the C library's
// local time, and a Sleep that blocks the calling thread.

#ifndef SCRIMLET_PLATFORM_LOCAL_CLOCK_H_
#define SCRIMLET_PLATFORM_LOCAL_CLOCK_H_

#include "base/date_time.h"
#include "platform/clock.h"

namespace scrimlet::platform {

// This machine's date and time in its own time zone, to the second.
base::DateTime LocalNow();

class LocalClock : public Clock {
 public:
  base::DateTime Now() override { return LocalNow(); }
  void Sleep(int milliseconds) override;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_LOCAL_CLOCK_H_
