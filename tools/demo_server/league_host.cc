/*
 * Answers download requests for the demo leagues in the way the league host does. DecodeForm turns
 * the urlencoded request body into fields. DownloadReply picks the league and the download type
 * from those fields and returns reply lines, or a one-line refusal. JoinLines turns the lines into
 * a CR LF body. For FRANCHISEnnnn replies, an optional PublishedResults callback appends the week
 * results after the franchise's own lines.
 */
#include "league_host.h"

#include "base/text.h"

namespace scrimlet::demo {

namespace {

// Returns -1 for any character that is not a hexadecimal digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Decode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      // A percent sign that is not followed by two hex digits is kept as written, so "%4" at the
      // end of the text stays "%4".
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// Absent keys read as empty, and callers treat empty as missing.
std::string Field(const FormFields& fields, const std::string& key) {
  auto it = fields.find(key);
  return it == fields.end() ? std::string() : it->second;
}

bool FourDigits(const std::string& text) {
  if (text.size() != 4) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

FormFields DecodeForm(const std::string& text) {
  FormFields fields;
  for (const std::string& pair : base::Split(text, '&')) {
    // Empty pieces, as from "a=1&&b=2" or a trailing '&', are skipped; a piece without '=' becomes
    // a key with an empty value.
    if (pair.empty()) continue;
    const size_t equals = pair.find('=');
    const std::string key = Decode(pair.substr(0, equals));
    const std::string value = equals == std::string::npos ? "" : Decode(pair.substr(equals + 1));
    fields.emplace(key, value);
  }
  return fields;
}

std::vector<std::string> DownloadReply(const std::vector<DemoLeague>& leagues,
                                       const FormFields& fields, const std::string& server,
                                       const PublishedResults& published) {
  const std::string id = Field(fields, "LEAGUE_ID");
  if (id.empty()) return {"Missing league ID"};
  const DemoLeague* league = nullptr;
  for (const DemoLeague& l : leagues) {
    // The loop does not break, so with duplicate ids the last matching league answers.
    if (l.id == id) league = &l;
  }
  if (league == nullptr) return {"Invalid league ID"};

  const std::string type = Field(fields, "DOWNLOAD_TYPE");
  if (type.empty()) return {"Missing download type"};
  if (type == "LEAGUE_INFO") {
    return {"LEAGUE_ID=" + league->id, "LEAGUE_NAME=" + league->name, "SUBDOMAIN=" + server};
  }
  if (type == "LINFO") return league->settings;
  if (type == "RULES") return league->rules;
  if (type == "PLAYER_ADJUSTMENTS") return league->score_adjustments;
  if (type == "PLAYERS") return league->players;
  if (type == "MATCHUPS") {
    const std::string week_text = Field(fields, "WEEK");
    if (week_text.empty()) return {"Missing week"};
    const std::optional<int32_t> week = base::ParseInt(week_text);
    // Text that ParseInt rejects and weeks outside 1..kDemoWeeks get the same refusal.
    if (!week || *week < 1 || *week > kDemoWeeks) return {"Invalid week"};
    return league->MatchupLines(*week);
  }
  if (base::StartsWith(type, "FRANCHISE")) {
    // The text after the 9-character "FRANCHISE" prefix must be exactly four digits, so
    // "FRANCHISE0003" names franchise 3 and "FRANCHISE3" is refused.
    const std::string number = type.substr(9);
    const DemoFranchise* franchise =
        FourDigits(number) ? league->Franchise(*base::ParseInt(number)) : nullptr;
    if (franchise == nullptr) return {"Invalid franchise"};
    std::vector<std::string> lines = franchise->lines;
    if (published) {
      // Published lines go after the franchise's own lines.
      for (std::string& line : published(*league, *base::ParseInt(number))) {
        lines.push_back(std::move(line));
      }
    }
    return lines;
  }
  return {"Invalid download type"};
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  // Every line ends with CR LF, the last one too; an empty list gives an empty text.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace scrimlet::demo
