#include "base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace scrimlet::base {

namespace {

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string NextField(std::string& s, char delimiter, int start) {
  if (start < 1) start = 1;
  if (static_cast<int>(s.size()) < start) return std::string();

  bool in_quotes = false;
  size_t found = std::string::npos;
  for (size_t i = static_cast<size_t>(start - 1); i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      in_quotes = !in_quotes;
    } else if (c == delimiter && !in_quotes) {
      found = i;
      break;
    }
  }

  std::string field;
  if (found != std::string::npos) {
    field = s.substr(0, found);
    s.erase(0, found + 1);
  } else {
    field = std::move(s);
    s.clear();
  }

  field = Trim(field);
  if (field.size() > 1 && field.front() == '"' && field.back() == '"') {
    field = field.substr(1, field.size() - 2);
  }
  return field;
}

void JoinComma(const std::string& a, const std::string& b, std::string& r) {
  if (b.empty()) return;
  if (a.empty()) {
    r = b;
  } else {
    r = a + "," + b;
  }
}

std::string ZeroPad(int64_t n, int width) {
  std::string text = std::to_string(n);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<size_t>(width) - text.size(), '0');
  }
  return text;
}

std::string TwoDigits(int64_t n) {
  std::string text = std::to_string(n);
  return n < 10 ? "0" + text : text;
}

std::string_view TrimView(std::string_view s) {
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && IsBlankOrControl(s[begin])) ++begin;
  while (end > begin && IsBlankOrControl(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

std::string TrimRight(std::string_view s) {
  size_t end = s.size();
  while (end > 0 && IsBlankOrControl(s[end - 1])) --end;
  return std::string(s.substr(0, end));
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ToUpper(c);
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ToLower(c);
  return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool Contains(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(s);
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t hit = s.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(s.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(s.substr(pos));
  return out;
}

std::optional<int32_t> ParseInt(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  if (i >= s.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return std::nullopt;
    value = value * 10 + (s[i] - '0');
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

std::optional<double> ParseReal(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  // Validate the shape by hand: strtod would also take hex, "inf" and "nan".
  size_t j = i;
  if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
  size_t digits = 0;
  while (j < s.size() && IsDigit(s[j])) ++j, ++digits;
  if (j < s.size() && s[j] == '.') {
    ++j;
    while (j < s.size() && IsDigit(s[j])) ++j, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
    size_t k = j + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    size_t exp_digits = 0;
    while (k < s.size() && IsDigit(s[k])) ++k, ++exp_digits;
    if (exp_digits == 0) return std::nullopt;
    j = k;
  }
  if (j != s.size()) return std::nullopt;
  // from_chars takes no "+"; its result is strtod's, correctly rounded.
  const size_t start = i < s.size() && s[i] == '+' ? i + 1 : i;
  double value = 0;
  const std::from_chars_result parsed = std::from_chars(s.data() + start, s.data() + j, value);
  if (parsed.ec == std::errc()) return value;
  // Out of range: too large is no number; too small is as near zero as a
  // double goes, which strtod gives.
  const std::string copy(s.substr(start, j - start));
  value = std::strtod(copy.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::vector<std::string> Split(std::string_view s, char delimiter) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (true) {
    size_t hit = s.find(delimiter, pos);
    if (hit == std::string_view::npos) {
      parts.emplace_back(s.substr(pos));
      break;
    }
    parts.emplace_back(s.substr(pos, hit - pos));
    pos = hit + 1;
  }
  return parts;
}

std::vector<std::string> SplitLines(std::string_view s) {
  std::vector<std::string> lines;
  size_t pos = 0;
  // The next CR and LF at or after pos, each searched for in one sweep:
  // find_first_of tests every byte against the set on its own, which
  // costs several times as much on a long text.
  size_t next_cr = s.find('\r');
  size_t next_lf = s.find('\n');
  while (pos < s.size()) {
    if (next_cr < pos) next_cr = s.find('\r', pos);
    if (next_lf < pos) next_lf = s.find('\n', pos);
    size_t end = std::min(next_cr, next_lf);
    if (end == std::string_view::npos) {
      lines.emplace_back(s.substr(pos));
      break;
    }
    lines.emplace_back(s.substr(pos, end - pos));
    if (s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n') {
      pos = end + 2;
    } else {
      pos = end + 1;
    }
  }
  return lines;
}

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return "0";
  decimals = std::clamp(decimals, 0, 15);
  // Whole numbers, most statistics among them, need no rounding.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    char digits[40];
    const auto whole = static_cast<int64_t>(value);
    char* end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    if (decimals > 0) {
      *end++ = '.';
      end = std::fill_n(end, decimals, '0');
    }
    return std::string(digits, end);
  }
  // Round the shortest decimal form half away from zero, so that 12.5 shows
  // as 13, 0.125 as 0.13 and 2.675 as 2.68 with two decimals, as a reader
  // expects of a number he would write that way (the nearest double of
  // 2.675 lies just below it).
  char shortest[400];  // the longest fixed form of a double is 326 characters
  const std::to_chars_result written = std::to_chars(shortest, shortest + sizeof shortest,
                                                     std::fabs(value), std::chars_format::fixed);
  const std::string_view form(shortest, static_cast<size_t>(written.ptr - shortest));
  const size_t point = form.find('.');
  const std::string_view whole = form.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : form.substr(point + 1);

  // The kept digits, without the point, then rounded up when the first
  // dropped digit is 5 or more: the digits are exact, so that is "half or
  // more".
  std::string digits(whole);
  for (int i = 0; i < decimals; ++i) {
    digits += static_cast<size_t>(i) < fraction.size() ? fraction[static_cast<size_t>(i)] : '0';
  }
  if (static_cast<size_t>(decimals) < fraction.size() &&
      fraction[static_cast<size_t>(decimals)] >= '5') {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string out;
  out.reserve(digits.size() + 2);
  if (value < 0 && !zero) out += '-';  // no "-0.00"
  const size_t whole_digits = digits.size() - static_cast<size_t>(decimals);
  out.append(digits, 0, whole_digits);
  if (decimals > 0) {
    out += '.';
    out.append(digits, whole_digits);
  }
  return out;
}

double RoundAsShown(double value, int decimals) {
  if (!std::isfinite(value)) return 0;
  decimals = std::clamp(decimals, 0, 15);
  static constexpr double kScales[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double scale = kScales[decimals];
  const double scaled = value * scale;
  // Far from a half, the binary value and its shortest decimal form round
  // the same way, and a quotient of whole numbers is the nearest double of
  // the decimal: no text is needed. Below 1e9 the product is off by less
  // than 1e-7, well inside the margin.
  if (std::fabs(scaled) < 1e9) {
    const double magnitude = std::fabs(scaled);
    if (std::fabs(magnitude - std::floor(magnitude) - 0.5) > 1e-6) {
      const double rounded = std::round(scaled) / scale;
      return rounded == 0 ? 0.0 : rounded;  // no -0
    }
  }
  return ParseReal(FormatFixed(value, decimals)).value_or(0.0);
}

bool IsValidLeagueId(std::string_view id) {
  if (id.empty() || id.size() > 10) return false;
  for (char c : id) {
    bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!ok) return false;
  }
  return true;
}

}  // namespace scrimlet::base
