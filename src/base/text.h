// Text helpers shared by every parser and view: the quote-aware field
// splitter, padding, trimming and strict number reading.
//
// Texts are Windows-1252 bytes in std::string; case conversion touches
// ASCII letters only, as the files and rule codes are ASCII.

#ifndef SCRIMLET_BASE_TEXT_H_
#define SCRIMLET_BASE_TEXT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scrimlet::base {

// Cuts the next field off `s`. The scan starts at 1-based position `start`
// and stops at the first `delimiter` outside double quotes. The result is
// everything before that delimiter (including characters before `start`),
// trimmed of blanks and control characters and stripped of one pair of
// enclosing quotes; `s` keeps what follows the delimiter. Without a
// delimiter the whole of `s` is the field and `s` becomes empty. When `s`
// is shorter than `start` the result is empty and `s` is unchanged.
std::string NextField(std::string& s, char delimiter, int start = 1);

// r := b when a is empty; a + "," + b when both are non-empty; r unchanged
// when b is empty. Callers append with JoinComma(r, x, r).
void JoinComma(const std::string& a, const std::string& b, std::string& r);

// Decimal text of n with "0" put in front until it is `width` long.
std::string ZeroPad(int64_t n, int width);

// Decimal text of n, with one "0" in front when n < 10 ("03", "12").
std::string TwoDigits(int64_t n);

template <typename T>
constexpr bool InRange(T value, T low, T high) {
  return low <= value && value <= high;
}

// Removes leading and trailing characters up to and including blank
// (control characters and spaces).
std::string Trim(std::string_view s);
std::string_view TrimView(std::string_view s);  // the same, without a copy
std::string TrimRight(std::string_view s);

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
bool Contains(std::string_view s, std::string_view part);

// Replaces every occurrence of `from` by `to`.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

// The whole text as a decimal integer with optional sign; leading blanks
// are allowed, nothing else. Values outside 32 bits are refused.
std::optional<int32_t> ParseInt(std::string_view s);

// The whole text as a decimal number (sign, digits, point, exponent);
// leading blanks are allowed, trailing garbage, NaN and infinity are not.
std::optional<double> ParseReal(std::string_view s);

// Splits at every occurrence of `delimiter`; "a,,b" gives three parts.
std::vector<std::string> Split(std::string_view s, char delimiter);

// Splits a text into lines at CR LF, LF or a lone CR; a final line ending
// does not add an empty line.
std::vector<std::string> SplitLines(std::string_view s);

// Formats a double with a fixed number of decimals, halves away from
// zero as the C library rounds the binary value.
std::string FormatFixed(double value, int decimals);
// The number FormatFixed shows, as a double: what a reader of the text
// would type back in.
double RoundAsShown(double value, int decimals);

// True for a league ID we accept as a file name and URL part: 1 to 10
// ASCII letters or digits.
bool IsValidLeagueId(std::string_view id);

}  // namespace scrimlet::base

#endif  // SCRIMLET_BASE_TEXT_H_
