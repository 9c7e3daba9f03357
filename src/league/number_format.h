// Number texts the views share: fantasy points at the league's precision,
// right-aligned reals and game clocks.

#ifndef SCRIMLET_LEAGUE_NUMBER_FORMAT_H_
#define SCRIMLET_LEAGUE_NUMBER_FORMAT_H_

#include <string>

namespace scrimlet::league {

// The points with exactly `precision` decimals (the league's PRECISION),
// no padding; a negative precision counts as 0.
std::string FormatPoints(double points, int precision);

// The value with `decimals` decimals, padded with blanks on the left to
// `width` characters; a longer text is not cut.
std::string FormatReal(double value, int width, int decimals);

// "m:ss" (minutes unpadded, seconds as two digits). When `limit_minutes`
// is above 0 and the minutes exceed it, only the minutes. Negative
// seconds count as 0.
std::string FormatClock(int seconds, int limit_minutes);

}  // namespace scrimlet::league

#endif  // SCRIMLET_LEAGUE_NUMBER_FORMAT_H_
