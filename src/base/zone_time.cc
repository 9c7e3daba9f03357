/*
 * Moves a stored time by five hours, one fewer with daylight saving, plus the zone offset when
 * asked, then formats it.
 */
#include "base/zone_time.h"

namespace scrimlet::base {

std::string FormatZoneTime(std::string_view format, bool shift, DateTime t,
                           const SystemSettings& settings) {
  if (shift) {
    double hours = 5;
    if (settings.daylight_saving) hours -= 1;
    hours += settings.zone_offset_hours;
    t += hours / 24.0;
  }
  return FormatDateTime(format, t);
}

}  // namespace scrimlet::base
