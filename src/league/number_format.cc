/*
 * Formats numbers as text: fixed-decimal points and reals, the reals blank-padded on the left, and
 * minute:second clocks.
 */
#include "league/number_format.h"

#include <algorithm>

#include "base/text.h"

namespace scrimlet::league {

std::string FormatPoints(double points, int precision) {
  return base::FormatFixed(points, std::max(precision, 0));
}

std::string FormatReal(double value, int width, int decimals) {
  // For example, 3.14159 with width 7 and 2 decimals gives "3.14" padded with three blanks.
  std::string text = base::FormatFixed(value, std::max(decimals, 0));
  if (width > 0 && text.size() < static_cast<size_t>(width)) {
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  }
  return text;
}

std::string FormatClock(int seconds, int limit_minutes) {
  // A clock never runs below zero; a negative count would print "0:-5".
  seconds = std::max(seconds, 0);
  // For example, 125 seconds gives "2:05", or just "2" with a limit of 1.
  int minutes = seconds / 60;
  if (limit_minutes > 0 && minutes > limit_minutes) return std::to_string(minutes);
  return std::to_string(minutes) + ":" + base::TwoDigits(seconds % 60);
}

}  // namespace scrimlet::league
