/*
 * Splits league file text into named sections in a single pass and indexes each section's key
 * lines, then converts key values tolerantly. A missing section or key yields a reference to a
 * shared empty object. FieldReader splits comma lists while respecting quotes, and the value
 * functions build on it and on base parsing.
 */
#include "league/league_file_text.h"

#include "base/text.h"
#include "league/league.h"

namespace scrimlet::league {

namespace {

// Lookups that miss return references to these, so no miss allocates and the returned reference
// stays valid.
const std::string kNoValue;
const LeagueFileText::Section kNoSection;

}  // namespace

// Lines before the first header are dropped. A repeated header reuses its section, so its lines
// append and its keys overwrite. The key is the text before the first blank, and a line without a
// blank is kept in lines_ but has no key.
LeagueFileText::LeagueFileText(std::string_view contents) {
  Section* current = nullptr;
  for (std::string& line : base::SplitLines(contents)) {
    if (!line.empty() && line.front() == '[') {
      // A header without its closing bracket still ends the section before
      // it, but no reader asks for it by name.
      size_t close = line.find(']');
      // "[ABC" without a bracket becomes a section named "[ABC", which no caller asks for.
      std::string name = close == std::string::npos ? line : line.substr(1, close - 1);
      current = &sections_[name];
      continue;
    }
    if (current == nullptr) continue;
    size_t blank = line.find(' ');
    if (blank != std::string::npos) {
      current->values_.insert_or_assign(line.substr(0, blank),
                                        base::Trim(std::string_view(line).substr(blank + 1)));
    }
    current->lines_.push_back(std::move(line));
  }
}

const LeagueFileText::Section& LeagueFileText::Find(std::string_view section) const {
  auto it = sections_.find(section);
  return it == sections_.end() ? kNoSection : it->second;
}

const std::vector<std::string>& LeagueFileText::Lines(std::string_view section) const {
  return Find(section).lines_;
}

const std::string& LeagueFileText::Value(std::string_view section, std::string_view key) const {
  return Find(section).Value(key);
}

const std::string& LeagueFileText::Section::Value(std::string_view key) const {
  auto value = values_.find(key);
  return value == values_.end() ? kNoValue : value->second;
}

// Quotes only toggle whether the delimiter splits, so in "\"Smith, J\",12" the first field is
// Smith, J. After the last field, position_ passes the end, so "1,2," gives no empty third field.
std::string FieldReader::Next() {
  if (Done()) return std::string();
  bool in_quotes = false;
  size_t end = position_;
  for (; end < text_.size(); ++end) {
    char c = text_[end];
    if (c == '"') {
      in_quotes = !in_quotes;
    } else if (c == delimiter_ && !in_quotes) {
      break;
    }
  }
  std::string field = base::Trim(text_.substr(position_, end - position_));
  position_ = end + 1;
  if (field.size() > 1 && field.front() == '"' && field.back() == '"') {
    field = field.substr(1, field.size() - 2);
  }
  return field;
}

bool FlagValue(std::string_view value) { return base::UpperCase(value) == "YES"; }

int IntegerValue(std::string_view value, std::string_view default_text) {
  if (value.empty()) value = default_text;
  return base::ParseInt(value).value_or(0);
}

double RealValue(std::string_view value) { return base::ParseReal(value).value_or(0); }

// "-2" becomes "0-2". In "9-", the empty second part fails to parse and the maximum stays 9.
StarterRange RangeValue(std::string_view value) {
  std::string text(value);
  if (!text.empty() && text.front() == '-') text.insert(0, "0");
  std::string first = base::NextField(text, '-');
  StarterRange range;
  std::optional<int32_t> minimum = base::ParseInt(first);
  if (!minimum) return range;
  range.minimum = *minimum;
  range.maximum = *minimum;
  if (std::optional<int32_t> maximum = base::ParseInt(base::Trim(text))) {
    range.maximum = *maximum;
  }
  return range;
}

std::vector<int> IdListValue(std::string_view value) {
  std::vector<int> ids;
  for (FieldReader fields(value, ','); !fields.Done();) {
    std::optional<int32_t> id = base::ParseInt(fields.Next());
    if (id && *id >= kFirstLineupPlayerId && *id <= kLastLineupPlayerId) ids.push_back(*id);
  }
  return ids;
}

}  // namespace scrimlet::league
