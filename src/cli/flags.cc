/*
 * Parses a command's words against its declared Flag array into ParsedArgs, and renders the same
 * array as a usage synopsis and as help columns. ParseFlags first scans the words once for --help.
 * It then walks them left to right, matching each to a flag by the name before any '=', taking the
 * value inline or from the next word, checking it with CheckValue and storing it under the flag's
 * name. Required flags are checked last. The ParsedArgs accessors read the stored strings,
 * reparsing numbers and dates on each call.
 */
#include "cli/flags.h"

#include <algorithm>
#include <optional>

#include "base/seasons.h"
#include "base/text.h"

namespace scrimlet::cli {

namespace {

const Flag* FindFlag(std::span<const Flag> flags, std::string_view name) {
  for (const Flag& flag : flags) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

// A kWeek flag whose max is left at 0 (the WeekFlag default) is bounded by base::WeeksInSeason(0)
// instead.
int LastWeek(const Flag& flag) { return flag.max > 0 ? flag.max : base::WeeksInSeason(0); }

bool IsDate(const std::string& value) {
  // The parser also takes a time after the date; a date flag wants the date alone.
  base::DateTime date = 0;
  // The length check keeps exactly the ten characters of YYYY-MM-DD, so a date followed by a time
  // is longer and fails.
  return value.size() == 10 && base::ParseIsoDateTime(value, date);
}

// Checks `value` against the flag's kind; empty when it fits, else what
// the flag takes.
std::string CheckValue(const Flag& flag, const std::string& value) {
  const std::string name(flag.name);
  switch (flag.kind) {
    case FlagKind::kSwitch:
    case FlagKind::kText:
      return std::string();
    // Both bounds are inclusive: with min 1 and max 32, "32" passes, while "33" or "x" fails with
    // the range message.
    case FlagKind::kInt: {
      const std::optional<int32_t> number = base::ParseInt(value);
      if (number && *number >= flag.min && *number <= flag.max) return std::string();
      return name + " takes a number from " + std::to_string(flag.min) + " to " +
             std::to_string(flag.max);
    }
    case FlagKind::kWeek: {
      const std::optional<int32_t> week = base::ParseInt(value);
      if (week && *week >= 1 && *week <= LastWeek(flag)) return std::string();
      return name + " takes a week from 1 to " + std::to_string(LastWeek(flag));
    }
    case FlagKind::kDate:
      if (IsDate(value)) return std::string();
      return name + " takes a date as YYYY-MM-DD";
    case FlagKind::kLeagueId:
      if (base::IsValidLeagueId(value)) return std::string();
      return name + " takes 1 to 10 letters or digits";
  }
  // Reached only for a kind value outside the enumerators, which is treated as fitting.
  return std::string();
}

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

}  // namespace

bool ParsedArgs::Has(std::string_view name) const { return values_.find(name) != values_.end(); }

const std::string& ParsedArgs::Text(std::string_view name) const {
  static const std::string kNone;
  auto found = values_.find(name);
  // A repeating flag keeps every value and Text returns the last, so "--x a --x b" gives "b".
  return found == values_.end() ? kNone : found->second.back();
}

const std::vector<std::string>& ParsedArgs::Texts(std::string_view name) const {
  static const std::vector<std::string> kNone;
  auto found = values_.find(name);
  return found == values_.end() ? kNone : found->second;
}

int ParsedArgs::Int(std::string_view name, int fallback) const {
  if (!Has(name)) return fallback;
  // A stored value that does not parse as an integer also gives `fallback`.
  return base::ParseInt(Text(name)).value_or(fallback);
}

base::DateTime ParsedArgs::Date(std::string_view name, base::DateTime fallback) const {
  base::DateTime date = 0;
  // The full date-time parser reads the value, although ParseFlags accepted only ten-character
  // dates.
  if (!Has(name) || !base::ParseIsoDateTime(Text(name), date)) return fallback;
  return date;
}

base::Status ParseFlags(std::span<const Flag> flags, const std::vector<std::string>& args,
                        ParsedArgs& out) {
  // The parse resets `out` first, so a failed parse never leaves values from an earlier one.
  out = ParsedArgs();
  // Help wins over every mistake around it: whoever asks needs it most.
  if (std::any_of(args.begin(), args.end(), IsHelp)) {
    out.help_ = true;
    return base::Status::Ok();
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Positional words are never accepted: every word must start with a dash unless it was taken
    // as the previous flag's value.
    if (!base::StartsWith(arg, "-")) {
      return base::Status::Error("unexpected argument \"" + arg + "\"");
    }
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const Flag* flag = FindFlag(flags, name);
    if (flag == nullptr) return base::Status::Error("unknown option " + name);

    std::string value;
    if (flag->kind == FlagKind::kSwitch) {
      if (equals != std::string::npos) return base::Status::Error(name + " takes no value");
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size() && !base::StartsWith(args[i + 1], "--")) {
      value = args[++i];
    } else {
      return base::Status::Error(name + " needs a value");
    }
    // This catches "--week=" and an empty next word alike.
    if (flag->kind != FlagKind::kSwitch && value.empty()) {
      return base::Status::Error(name + " needs a value");
    }
    if (const std::string wrong = CheckValue(*flag, value); !wrong.empty()) {
      return base::Status::Error(wrong);
    }
    // operator[] creates the entry on first sight, so the repeat check below sees an empty vector
    // the first time a flag appears.
    std::vector<std::string>& values = out.values_[name];
    if (!values.empty() && !flag->repeats) {
      return base::Status::Error(name + " can be given only once");
    }
    values.push_back(value);
  }
  // Required flags are checked only after every word has parsed, so an earlier error is the one
  // reported.
  for (const Flag& flag : flags) {
    if (flag.required && !out.Has(flag.name)) {
      return base::Status::Error(std::string(flag.name) + " is required");
    }
  }
  return base::Status::Ok();
}

std::string FlagSynopsis(std::span<const Flag> flags) {
  std::string synopsis;
  for (const Flag& flag : flags) {
    std::string word(flag.name);
    if (flag.kind != FlagKind::kSwitch) word += " " + std::string(flag.value_name);
    if (!flag.required) word = "[" + word + "]";
    if (flag.repeats) word += "...";
    if (!synopsis.empty()) synopsis += " ";
    synopsis += word;
  }
  return synopsis;
}

std::string FlagHelp(std::span<const Flag> flags) {
  std::vector<std::string> words;
  size_t width = 0;
  for (const Flag& flag : flags) {
    std::string word(flag.name);
    if (flag.kind != FlagKind::kSwitch) word += " " + std::string(flag.value_name);
    width = std::max(width, word.size());
    words.push_back(word);
  }
  std::string help;
  for (size_t i = 0; i < flags.size(); ++i) {
    help += "  " + words[i] + std::string(width - words[i].size() + 2, ' ') +
            std::string(flags[i].help) + "\n";
  }
  return help;
}

}  // namespace scrimlet::cli
