/*
 * Talks to the league host and vets what it sends back before any of it may go into a league file.
 * A LeagueHost sends each query through Send, which leaves the split lines in reply_ and any error
 * in problem_. LookUpLeague must run first, because it points the shared LookupCache at the
 * league's own server that every later BaseUrl uses; DownloadLeagueData calls it before each
 * download. Each reply is then tested in turn for a refusal, for being cut short, and by
 * CheckLeagueReply, whose per-type rules WhyNotUsable applies line by line through CheckLines.
 * CheckLeagueSettings and CheckLeagueFileText vet the settings and the assembled file text, and
 * MergeMatchups splices a week's matchups into the settings lines.
 */
#include "league/league_import.h"

#include <algorithm>
#include <optional>
#include <set>

#include "base/files.h"
#include "base/text.h"

namespace scrimlet::league {

namespace {

// The settings kept from the LINFO reply. Two items keep a trailing blank
// so that "ST " and "S " do not take every line beginning with S.
constexpr std::string_view kLinfoPrefixes[] = {
    "LEAGUE_NAME", "FRANCHISES", "CONF",     "DIV",       "H2H",    "WEEK", "PRECISION",
    "MIN_",        "HOME_FIELD", "EXCLUDE_", "SUBTRACT_", "ADD_",   "BYE_", "TIE",
    "COUNT_",      "USE_BEST",   "PLAYER",   "FINAL",     "PRELIM", "PREV", "HIDE",
    "TIMES",       "START",      "ROSTER",   "BACKUP",    "Coach",  "QB",   "RB",
    "WR",          "TE",         "KR",       "PK",        "PN",     "Def",  "Off",
    "ST ",         "TM",         "DT",       "DE",        "LB",     "CB",   "S "};

// Prefixes of franchise reply lines kept in the league file; WhyNotUsable also uses them to pick
// the keys that must not come twice in a FRANCHISE reply.
constexpr std::string_view kFranchisePrefixes[] = {
    "FRANCHISE",  "ROSTER", "STARTERS", "NONSTARTERS", "TIEBREAKER", "BACKUP",    "INJURED_RESERVE",
    "TAXI_SQUAD", "WEEK",   "RESULTS",  "OFFENSIVE",   "DEFENSIVE",  "POTENTIAL", "ADJUST"};

// Longest server label accepted, both when cutting a SUBDOMAIN value and in IsSafeServerLabel.
constexpr size_t kMaxLabelLength = 100;
// Name of the file the alternate protocol downloads into, inside the resource folder; Send removes
// it after reading.
constexpr const char* kReplyFile = "vrl.txt";

// True when the line begins with any of the first `count` prefixes; the match is by prefix only,
// so "WEEK" also keeps "WEEKS_PER_SEASON".
bool StartsWithAny(std::string_view line, const std::string_view* prefixes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (base::StartsWith(line, prefixes[i])) return true;
  }
  return false;
}

}  // namespace

bool KeepLinfoLine(std::string_view line) {
  return StartsWithAny(line, kLinfoPrefixes, std::size(kLinfoPrefixes));
}

bool KeepFranchiseLine(std::string_view line) {
  return StartsWithAny(line, kFranchisePrefixes, std::size(kFranchisePrefixes));
}

// The last matching line wins; a missing key or a value ParseInt rejects gives 0.
int ReplyInteger(const std::vector<std::string>& lines, std::string_view key) {
  std::string value;
  // The blank after the key stops "WEEK" from matching a "WEEKS_PER_SEASON 17" line.
  const std::string prefix = std::string(key) + " ";
  for (const std::string& line : lines) {
    if (base::StartsWith(line, prefix)) value = base::Trim(line.substr(prefix.size()));
  }
  return base::ParseInt(value).value_or(0);
}

namespace {

// The value of the last line "KEY value", trimmed; nullopt when no line
// has the key.
std::optional<std::string> ReplyValue(const std::vector<std::string>& lines, std::string_view key) {
  std::optional<std::string> value;
  const std::string prefix = std::string(key) + " ";
  for (const std::string& line : lines) {
    if (base::StartsWith(line, prefix)) value = base::Trim(line.substr(prefix.size()));
  }
  return value;
}

// A number the settings may leave out, but when given must lie in range.
base::Status CheckRange(const std::vector<std::string>& reply, std::string_view key, int low,
                        int high) {
  const std::optional<std::string> value = ReplyValue(reply, key);
  // An absent or empty value is accepted, since the settings may leave the key out.
  if (!value || value->empty()) return base::Status::Ok();
  // A range ("2-3") counts by its first number.
  const std::string first = value->substr(0, value->find('-', 1));
  // A leading minus survives because the search for '-' starts at index 1, so "-3" parses as -3
  // and fails a low bound of 0 or 1.
  const std::optional<int32_t> number = base::ParseInt(first);
  if (!number || *number < low || *number > high) {
    return base::Status::Error("The league host's reply is not a league: " + std::string(key) +
                               " " + *value + " is out of range.");
  }
  return base::Status::Ok();
}

}  // namespace

base::Status CheckLeagueSettings(const std::vector<std::string>& reply) {
  const std::optional<std::string> name = ReplyValue(reply, "LEAGUE_NAME");
  if (!name || name->empty()) {
    return base::Status::Error(
        "The league host's reply is not a league (it names no league). Nothing was changed.");
  }
  // A missing FRANCHISES line leaves count empty, and the message then reads "it gives no
  // franchises".
  const std::optional<std::string> franchises = ReplyValue(reply, "FRANCHISES");
  const std::optional<int32_t> count =
      franchises ? base::ParseInt(*franchises) : std::optional<int32_t>();
  if (!count || *count < 1 || *count > kMaxImportFranchises) {
    return base::Status::Error("The league host's reply is not a league: it gives " +
                               (franchises ? *franchises : std::string("no")) +
                               " franchises, a league has 1 to " +
                               std::to_string(kMaxImportFranchises) + ". Nothing was changed.");
  }
  // Bounds for counts that are optional but, when present, must lie in range; the first failing
  // key ends the check.
  const struct {
    const char* key;
    int low;
    int high;
  } kRanges[] = {{"START_WEEK", 1, kLastWeekBlock},
                 {"WEEKS_PER_SEASON", 1, kLastWeekBlock},
                 {"PRECISION", 0, 15},
                 {"ROSTER_SIZE", 0, kRosterCapacity},
                 {"STARTERS", 0, kRosterCapacity}};
  for (const auto& range : kRanges) {
    if (base::Status s = CheckRange(reply, range.key, range.low, range.high); !s.ok()) return s;
  }
  return base::Status::Ok();
}

base::Status CheckLeagueFileText(std::string_view text, std::string_view league_id) {
  // The sizes in the message are whole megabytes, rounded down by the shift by 20.
  if (text.size() > kMaxLeagueFileBytes) {
    return base::Status::Error("The league is too large to keep (" +
                               std::to_string(text.size() >> 20) + " MB; the limit is " +
                               std::to_string(kMaxLeagueFileBytes >> 20) +
                               " MB). Nothing was changed.");
  }
  // The text goes through the same reader a normal load uses, at week 1, so a file that passes
  // here reads back with a name and franchises.
  LeagueLoadOptions options;
  options.selected_week = 1;
  const League league = LoadLeagueText(text, league_id, options);
  // When uses_league_average is set, one entry of franchise_count is not counted as a franchise.
  const int franchises =
      league.settings.franchise_count - (league.settings.uses_league_average ? 1 : 0);
  if (league.settings.league_name.empty() || franchises < 1 || franchises > kMaxImportFranchises) {
    return base::Status::Error(
        "The league host's replies do not make a league. Nothing was changed.");
  }
  return base::Status::Ok();
}

namespace {

// The text of a line up to its first blank: the key of a key line.
std::string_view KeyOf(std::string_view line) { return line.substr(0, line.find(' ')); }

// The reply's line `n` (from 1) as a message quotes it.
std::string LineAt(size_t n, const std::string& line) {
  // Quoted lines are cut to 60 characters plus "..." to keep messages short.
  constexpr size_t kShown = 60;
  return "line " + std::to_string(n) + " (\"" +
         (line.size() > kShown ? line.substr(0, kShown) + "..." : line) + "\")";
}

// True when the text before the first '=' is non-empty and holds only uppercase letters, digits
// and '_': "SUBDOMAIN=abc" passes, while "=abc" and "Name=abc" do not.
bool IsKeyValueLine(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == 0 || equals == std::string_view::npos) return false;
  return std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(equals), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Takes the line by value because NextField consumes it field by field; only the first three
// fields are checked, and the description is not.
bool IsAdjustmentLine(std::string line) {
  const std::optional<int32_t> id = base::ParseInt(base::NextField(line, ' '));
  const std::optional<int32_t> week = base::ParseInt(base::NextField(line, ' '));
  const std::optional<double> points = base::ParseReal(base::NextField(line, ' '));
  return id && week && points;
}

// After NextField removes the leading ID, the rest must hold at least two '|', as in
// "name|team|position".
bool IsPlayerLine(std::string line) {
  return base::ParseInt(base::NextField(line, ' ')).has_value() &&
         std::count(line.begin(), line.end(), '|') >= 2;
}

// Each line of `reply` is empty or passes `fits`; the keys `key_of` gives
// come once. Returns why not.
template <typename Fits, typename KeyOfLine>
std::string CheckLines(const std::vector<std::string>& reply, const char* kind, Fits fits,
                       KeyOfLine key_of) {
  // Keys seen so far; an empty key is never recorded, so such lines are exempt from the duplicate
  // rule.
  std::set<std::string> keys;
  for (size_t i = 0; i < reply.size(); ++i) {
    // Lines are trimmed before both tests, while the number in messages is 1-based over all lines,
    // empty ones included.
    const std::string line = base::Trim(reply[i]);
    if (line.empty()) continue;
    if (!fits(line)) return LineAt(i + 1, line) + " is not " + kind;
    const std::string key = key_of(line);
    if (!key.empty() && !keys.insert(key).second) return LineAt(i + 1, line) + " comes twice";
  }
  return std::string();
}

std::string WhyNotUsable(std::string_view type, int week, const std::vector<std::string>& reply) {
  // Key functions: whole_line makes each line its own key, and no_key exempts every line from the
  // duplicate rule.
  const auto whole_line = [](const std::string& line) { return line; };
  const auto no_key = [](const std::string&) { return std::string(); };
  if (type == "LEAGUE_INFO") {
    return CheckLines(reply, "KEY=value", IsKeyValueLine, no_key);
  }
  if (type == "LINFO") {
    // Every line fits a LINFO reply, but only kept settings are keyed, so an unkept line may
    // repeat.
    return CheckLines(
        reply, "a setting", [](const std::string&) { return true; },
        [](const std::string& line) {
          return KeepLinfoLine(line) ? std::string(KeyOf(line)) : std::string();
        });
  }
  if (type == "MATCHUPS") {
    // The only key a matchup line may have: "H2H" and the week as two digits, as in "H2Hww".
    const std::string key = "H2H" + base::TwoDigits(week);
    // The c_str of the temporary stays valid until CheckLines returns, since the temporary lives
    // to the end of the full expression.
    return CheckLines(
        reply, ("a matchup line of week " + base::TwoDigits(week)).c_str(),
        [&](const std::string& line) { return KeyOf(line) == key; },
        [](const std::string& line) { return std::string(KeyOf(line)); });
  }
  if (type == "PLAYER_ADJUSTMENTS") {
    return CheckLines(reply, "an adjustment", IsAdjustmentLine, whole_line);
  }
  if (type == "PLAYERS") {
    return CheckLines(reply, "a player", IsPlayerLine,
                      [](const std::string& line) { return std::string(KeyOf(line)); });
  }
  if (base::StartsWith(type, "FRANCHISE")) {
    // The name test looks at untrimmed lines, unlike CheckLines.
    const bool named = std::any_of(reply.begin(), reply.end(), [](const std::string& line) {
      return KeyOf(line) == "FRANCHISE_NAME";
    });
    if (!named) return "it names no franchise";
    return CheckLines(
        reply, "a franchise line", [](const std::string&) { return true; },
        [](const std::string& line) {
          return KeepFranchiseLine(line) ? std::string(KeyOf(line)) : std::string();
        });
  }
  // Any other type, such as RULES, passes here unchecked.
  return std::string();
}

}  // namespace

base::Status CheckLeagueReply(std::string_view type, int week,
                              const std::vector<std::string>& reply) {
  const std::string why = WhyNotUsable(type, week, reply);
  if (why.empty()) return base::Status::Ok();
  return base::Status::Error(UnusableReplyMessage(type, why));
}

std::string UnusableReplyMessage(std::string_view type, std::string_view why) {
  return "The league host's reply to " + std::string(type) +
         " cannot be used: " + std::string(why) + ". Nothing was changed.";
}

void MergeMatchups(const std::vector<std::string>& reply, std::vector<std::string>& leading,
                   std::vector<std::string>& settings) {
  for (const std::string& line : reply) {
    // Lines are matched by their first five characters; a line shorter than that is compared
    // whole.
    const std::string head = line.substr(0, 5);
    bool replaced = false;
    // Both vectors are searched and every match is replaced, not just the first.
    for (std::vector<std::string>* lines : {&leading, &settings}) {
      for (std::string& existing : *lines) {
        if (existing.substr(0, 5) == head) {
          existing = line;
          replaced = true;
        }
      }
    }
    // Inserting at the front puts each unmatched line before those added earlier.
    if (!replaced) leading.insert(leading.begin(), line);
  }
}

bool IsSafeServerLabel(std::string_view label) {
  // An empty label or one over kMaxLabelLength characters is refused before its characters are
  // looked at.
  if (label.empty() || label.size() > kMaxLabelLength) return false;
  for (char c : label) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == ':';
    if (!ok) return false;
  }
  return true;
}

// Keeps references to servers, cache, http and busy, so each must outlive the LeagueHost; the
// cache is shared with later imports.
LeagueHost::LeagueHost(const base::ServerConfig& servers, LookupCache& cache,
                       platform::HttpClient& http, base::BusyCounter& busy, Options options)
    : servers_(servers), cache_(cache), http_(http), busy_(busy), options_(std::move(options)) {}

std::string LeagueHost::server_label() const {
  return cache_.server_label.empty() ? servers_.default_server_label : cache_.server_label;
}

std::string LeagueHost::BaseUrl() const {
  return base::BuildLeagueHostUrl(servers_, server_label(), options_.season, false, false);
}

LeagueHost::Result LeagueHost::Send(const std::string& query) {
  // Cleared first so that a failed request leaves no stale reply or problem from the one before.
  reply_.clear();
  problem_.clear();
  const std::string url = BaseUrl() + "/download";
  std::string body;
  base::Status status;
  // The alternate protocol fetches with GET into kReplyFile and reads it back, removing the file
  // whether or not the fetch or read worked.
  if (options_.alternate_protocol) {
    const std::string path = base::JoinPath(options_.resource_folder, kReplyFile);
    status = http_.GetToFile(url + "?" + query, path);
    if (status.ok()) status = base::ReadFile(path, body);
    base::RemoveFile(path);
  } else {
    // The BusySection spans only the POST and ends with this block.
    base::BusySection busy(busy_);
    platform::HttpResponse response;
    status = http_.PostForm(url, query, response);
    body = std::move(response.body);
  }
  if (!status.ok()) {
    problem_ = "Failed: " + status.message();
    return Result::kFailed;
  }
  // An empty body counts as whole; any other must end with '\n' or '\r', or CheckReply reports it
  // cut short.
  reply_whole_ = body.empty() || body.back() == '\n' || body.back() == '\r';
  reply_ = base::SplitLines(body);
  return Result::kOk;
}

LeagueHost::Result LeagueHost::CheckReply(const std::string& type, int week) {
  // The cut-short test comes before the per-type check, so a truncated reply is reported as such.
  if (!reply_whole_) {
    problem_ = UnusableReplyMessage(type, "it was cut short");
    return Result::kFailed;
  }
  if (base::Status checked = CheckLeagueReply(type, week, reply_); !checked.ok()) {
    problem_ = checked.message();
    return Result::kFailed;
  }
  return Result::kOk;
}

namespace {

bool IsRefusal(const std::vector<std::string>& reply) {
  // Only the first line is tested; an empty reply is not a refusal.
  return !reply.empty() &&
         (base::StartsWith(reply[0], "Invalid") || base::StartsWith(reply[0], "Missing"));
}

}  // namespace

LeagueHost::Result LeagueHost::LookUpLeague(const std::string& league_id) {
  // A lookup of the same league in the same season is answered from the cache without a request.
  if (league_id == cache_.looked_up_id && options_.season == cache_.looked_up_season) {
    return Result::kOk;
  }
  // The label is reset first, so the lookup itself goes to the default server; if it then fails,
  // the cache keeps this default label and the earlier looked-up ID, and the next call tries
  // again.
  cache_.server_label = servers_.default_server_label;
  Result result = Send(base::LeagueLookupQuery(league_id, ""));
  if (result != Result::kOk) return result;
  // The refusal test comes before CheckReply so the host's own line reaches the user unchanged.
  if (IsRefusal(reply_)) {
    problem_ = reply_[0];
    return Result::kRefused;
  }
  if (result = CheckReply("LEAGUE_INFO", 0); result != Result::kOk) return result;
  for (const std::string& line : reply_) {
    if (!base::StartsWith(line, "SUBDOMAIN=")) continue;
    // substr(10) drops the ten characters of "SUBDOMAIN="; with several such lines, the last one
    // passing IsSafeServerLabel is kept.
    std::string label = base::Trim(line.substr(10)).substr(0, kMaxLabelLength);
    // The label becomes the host part of every later address: a reply
    // that is not a host name is not used.
    if (IsSafeServerLabel(label)) cache_.server_label = label;
  }
  // Recorded only after the reply has passed every check.
  cache_.looked_up_id = league_id;
  cache_.looked_up_season = options_.season;
  return Result::kOk;
}

LeagueHost::Result LeagueHost::DownloadLeagueData(const std::string& league_id,
                                                  const std::string& type, int week) {
  // The lookup runs first so BaseUrl points at the league's own server; its result is passed on as
  // it stands.
  Result looked_up = LookUpLeague(league_id);
  if (looked_up != Result::kOk) return looked_up;
  Result result = Send(base::LeagueDownloadQuery(league_id, type, week));
  if (result != Result::kOk) return result;
  // The refusal test comes before CheckReply, as in LookUpLeague.
  if (IsRefusal(reply_)) {
    problem_ = reply_[0];
    return Result::kRefused;
  }
  return CheckReply(type, week);
}

}  // namespace scrimlet::league
