// Command-line flags. Each command declares the flags it takes and one
// parser reads them all, so every command accepts the same forms
// ("--flag value" and "--flag=value") and words its errors the same way.

#ifndef SCRIMLET_CLI_FLAGS_H_
#define SCRIMLET_CLI_FLAGS_H_

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/status.h"

namespace scrimlet::cli {

enum class FlagKind {
  kSwitch,    // no value: "--once"
  kText,      // any value
  kInt,       // a whole number from `min` to `max`
  kWeek,      // a week: 1 to the season's weeks, or to `max` when it is set
  kDate,      // a date, YYYY-MM-DD
  kLeagueId,  // 1 to 10 letters or digits
};

struct Flag {
  std::string_view name = {};  // with its dashes: "--week"
  FlagKind kind = FlagKind::kSwitch;
  std::string_view value_name = {};  // how the usage line shows the value: "N", "ID"
  std::string_view help = {};        // one line for "scrimlet-cli help COMMAND"
  bool required = false;
  bool repeats = false;  // may be given more than once; every value is kept
  int min = 0;
  int max = 0;
};

// The flags most commands take, defined once: --league ID (1 to 10
// letters or digits) and --week N, each with the command's own help line.
constexpr Flag LeagueFlag(std::string_view help, bool required = false) {
  return Flag{.name = "--league",
              .kind = FlagKind::kLeagueId,
              .value_name = "ID",
              .help = help,
              .required = required};
}
// `max` 0: up to the season's weeks.
constexpr Flag WeekFlag(std::string_view help, bool required = false, int max = 0) {
  return Flag{.name = "--week",
              .kind = FlagKind::kWeek,
              .value_name = "N",
              .help = help,
              .required = required,
              .max = max};
}

// The flags a parse found, with values already checked against their kind.
class ParsedArgs {
 public:
  bool Has(std::string_view name) const;

  // The flag's value (the last one of a repeating flag); empty when the
  // flag was not given.
  const std::string& Text(std::string_view name) const;

  // Every value of the flag in the order given.
  const std::vector<std::string>& Texts(std::string_view name) const;

  // A kInt or kWeek flag's value; `fallback` when the flag was not given.
  int Int(std::string_view name, int fallback = 0) const;

  // A kDate flag's date (midnight); `fallback` when the flag was not given.
  base::DateTime Date(std::string_view name, base::DateTime fallback = 0) const;

  // --help (or -h) was among the arguments.
  bool help() const { return help_; }

 private:
  friend base::Status ParseFlags(std::span<const Flag>, const std::vector<std::string>&,
                                 ParsedArgs&);

  std::map<std::string, std::vector<std::string>, std::less<>> values_;
  bool help_ = false;
};

// Reads `args` (the words after the command name) against `flags` into
// `out`. A --help or -h anywhere makes the parse succeed with help() set
// and nothing else checked. Otherwise a failure is one line saying what
// is wrong, for example "unknown option --foo", "--week needs a value",
// "--week takes a week from 1 to 22" or "--league is required".
base::Status ParseFlags(std::span<const Flag> flags, const std::vector<std::string>& args,
                        ParsedArgs& out);

// The flags as a usage line shows them: "--league ID --week N [--detail]".
std::string FlagSynopsis(std::span<const Flag> flags);

// One line per flag, the helps in one column:
// "  --week N    the week, 1 to 22".
std::string FlagHelp(std::span<const Flag> flags);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_FLAGS_H_
