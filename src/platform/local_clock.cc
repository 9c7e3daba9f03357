#include "platform/local_clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace scrimlet::platform {

base::DateTime LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r, not localtime: the demo server asks from its request threads.
  localtime_r(&now, &local);
  return base::EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec);
}

void LocalClock::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace scrimlet::platform
