#ifndef SCRIMLET_PLATFORM_SYSTEM_RANDOM_H_
#define SCRIMLET_PLATFORM_SYSTEM_RANDOM_H_

#include <random>

#include "platform/clock.h"

namespace scrimlet::platform {

// Seeded once from the system, so the mirror choice differs from run to
// run and the load spreads over the mirrors.
class SystemRandom : public Random {
 public:
  SystemRandom() : engine_(std::random_device{}()) {}
  int Next(int range) override {
    if (range < 1) return 0;
    return std::uniform_int_distribution<int>(0, range - 1)(engine_);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_SYSTEM_RANDOM_H_
