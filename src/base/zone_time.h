// Formatting a date-time for the user's time zone setting.

#ifndef SCRIMLET_BASE_ZONE_TIME_H_
#define SCRIMLET_BASE_ZONE_TIME_H_

#include <string>
#include <string_view>

#include "base/date_time.h"

namespace scrimlet::base {

// System-wide settings that the time formatting reads. Start-up sets the
// offset to -5 hours (US Eastern) and the daylight-saving flag to 0.
struct SystemSettings {
  int zone_offset_hours = -5;
  bool daylight_saving = false;
};

// With `shift`, t moves by +5 hours, -1 more with daylight saving, and then
// by the zone offset; the result is formatted with FormatDateTime. With the
// start-up values the shift leaves t unchanged: times stored in US Eastern
// time show in Eastern time unless the caller moves them itself.
std::string FormatZoneTime(std::string_view format, bool shift, DateTime t,
                           const SystemSettings& settings);

}  // namespace scrimlet::base

#endif  // SCRIMLET_BASE_ZONE_TIME_H_
