#ifndef SCRIMLET_PLATFORM_CLOCK_H_
#define SCRIMLET_PLATFORM_CLOCK_H_

#include "base/date_time.h"

namespace scrimlet::platform {

class Clock {
 public:
  virtual ~Clock() = default;

  // The local date and time.
  virtual base::DateTime Now() = 0;

  // Waits; the window keeps painting meanwhile.
  virtual void Sleep(int milliseconds) = 0;
};

class Random {
 public:
  virtual ~Random() = default;

  // A draw in 0 .. range - 1 (0 when range < 1).
  virtual int Next(int range) = 0;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_CLOCK_H_
