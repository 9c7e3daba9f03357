/*
 * Reads the settings text into a flat map keyed "section/key" and answers lookups from it, holding
 * no link to the file afterwards. Parse splits the text into lines, joins lines that end in a
 * backslash, and sorts each line into a section header, a comment or a key line. Keys and section
 * names go through UnescapeKey. Values go through UnescapeValue, then TextOfValue, in that order:
 * the '@' forms are recognised only after quotes and escapes are undone. SetValue changes only the
 * map.
 */
#include "platform/ini_settings_file.h"

#include "base/files.h"

namespace scrimlet::platform {

namespace {

// Newlines are left out because Parse has already split the text into lines.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Returns -1 for anything that is not a hex digit, so callers test for >= 0 before using the
// value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Encodes one code point in one to four bytes. For example, 0xE9 is below 0x800 and becomes the
// two bytes 0xC3 0xA9.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Keys and sections: "%XX" is a byte, "\" stands for "/".
std::string UnescapeKey(std::string_view key) {
  std::string out;
  for (size_t i = 0; i < key.size(); ++i) {
    // The two digits must both exist and be hex. "a%20b\c" reads as "a b/c", while "%2" or "%zz"
    // stays as written.
    if (key[i] == '%' && i + 2 < key.size() && HexDigit(key[i + 1]) >= 0 &&
        HexDigit(key[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(key[i + 1]) * 16 + HexDigit(key[i + 2]));
      i += 2;
    } else if (key[i] == '\\') {
      out += '/';
    } else {
      out += key[i];
    }
  }
  return out;
}

// The value's text: quotes and backslash escapes undone; `list` is set
// when an unquoted comma splits it into several texts.
std::string UnescapeValue(std::string_view value, bool& list) {
  std::string out;
  bool quoted = false;
  list = false;
  // UTF-16 code units of "\x" escapes, paired when they are surrogates.
  uint32_t high_surrogate = 0;
  // A high surrogate is held, not written, until the next unit arrives; a low one right after it
  // completes the pair. For example, \xd83d then \xde00 gives 0x10000 + (0x3D << 10) + 0x200 =
  // 0x1F600.
  auto put_unit = [&](uint32_t unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      high_surrogate = unit;
      return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF && high_surrogate != 0) {
      unit = 0x10000 + ((high_surrogate - 0xD800) << 10) + (unit - 0xDC00);
    }
    high_surrogate = 0;
    AppendUtf8(out, unit);
  };
  // The quotes themselves never reach the output; they only switch whether commas and blanks
  // count.
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '"') {
      quoted = !quoted;
      // QSettings drops the blanks after a closing quote.
      if (!quoted) {
        while (i + 1 < value.size() && IsSpace(value[i + 1])) ++i;
      }
      continue;
    }
    // The comma is dropped; the caller then throws the whole text away, so what remains of a list
    // does not matter.
    if (c == ',' && !quoted) {
      list = true;
      continue;
    }
    // A backslash that is the value's last character is kept as a plain backslash.
    if (c != '\\' || i + 1 >= value.size()) {
      out += c;
      continue;
    }
    const char e = value[++i];
    switch (e) {
      case 'a':
        out += '\a';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'v':
        out += '\v';
        break;
      case 'x': {
        uint32_t unit = 0;
        int digits = 0;
        // Takes at most four hex digits and stops at the first non-hex one; "\x" with no digits
        // gives unit 0.
        while (digits < 4 && i + 1 < value.size() && HexDigit(value[i + 1]) >= 0) {
          unit = unit * 16 + static_cast<uint32_t>(HexDigit(value[++i]));
          ++digits;
        }
        put_unit(unit);
        break;
      }
      default:
        // Takes one to three octal digits, as "\101", which gives 65, that is 'A'.
        if (e >= '0' && e <= '7') {
          uint32_t unit = static_cast<uint32_t>(e - '0');
          for (int digits = 1;
               digits < 3 && i + 1 < value.size() && value[i + 1] >= '0' && value[i + 1] <= '7';
               ++digits) {
            unit = unit * 8 + static_cast<uint32_t>(value[++i] - '0');
          }
          put_unit(unit);
        } else {
          out += e;  // '"', '\'', '?', '\\' and anything else stand for themselves
        }
        break;
    }
  }
  return out;
}

// What QSettings makes of a text value starting with '@'.
std::string TextOfValue(std::string text) {
  // "@@" escapes a leading '@', so "@@home" reads as "@home".
  if (text.rfind("@@", 0) == 0) return text.substr(1);
  for (const char* prefix : {"@String(", "@ByteArray("}) {
    const std::string_view p(prefix);
    // The text must end in ')' and be longer than the prefix, so "@String(abc)" gives "abc" and
    // "@String()" gives the empty text.
    if (text.size() > p.size() && text.rfind(p, 0) == 0 && text.back() == ')') {
      return text.substr(p.size(), text.size() - p.size() - 1);
    }
  }
  // Any other '@' form, such as "@Variant(...)", holds no plain text and reads as empty.
  if (!text.empty() && text.front() == '@') return std::string();
  return text;
}

}  // namespace

// A file that cannot be read is not an error here; every Value call then returns nullopt.
IniSettingsFile::IniSettingsFile(const std::string& path) {
  std::string text;
  if (base::ReadFile(path, text).ok()) Parse(text);
}

IniSettingsFile IniSettingsFile::FromText(std::string_view text) {
  IniSettingsFile file;
  file.Parse(text);
  return file;
}

void IniSettingsFile::Parse(std::string_view text) {
  std::string section;
  size_t start = 0;
  while (start < text.size()) {
    // '\r' and '\n' both end a line, so "\r\n" also yields an empty line between them, which the
    // empty-line test below skips.
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // A backslash at the end of a line joins the next one.
    std::string joined;
    // Each backslash is dropped and the following line appended. A backslash on the text's last
    // line has no next line to join and stays.
    while (!line.empty() && line.back() == '\\' && start < text.size()) {
      joined.append(line.substr(0, line.size() - 1));
      // After a "\r\n" ending, the extra '\n' is skipped so that the empty line between them is
      // not what gets joined.
      if (text[start - 1] == '\r' && start < text.size() && text[start] == '\n') ++start;
      end = text.find_first_of("\r\n", start);
      if (end == std::string_view::npos) end = text.size();
      line = text.substr(start, end - start);
      start = end + 1;
    }
    // line points into `joined` from here on, so `joined` must stay alive until the line has been
    // parsed.
    if (!joined.empty()) {
      joined.append(line);
      line = joined;
    }
    line = Trim(line);
    if (line.empty() || line.front() == ';') continue;
    // A header with no ']' takes the rest of the line as its name.
    if (line.front() == '[') {
      const size_t close = line.find(']');
      section = UnescapeKey(Trim(
          line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
      // "[General]" holds the keys that have no section, so they are stored under the bare key.
      if (section == "General") section.clear();
      continue;
    }
    // Lines without '=' are skipped silently.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // A comment runs from a ';' outside quotes to the end of the line.
    std::string_view value = line.substr(equals + 1);
    bool quoted = false;
    for (size_t i = 0; i < value.size(); ++i) {
      // Skips the escaped character, so that \" and \; neither toggle quoting nor end the value.
      if (value[i] == '\\') {
        ++i;
      } else if (value[i] == '"') {
        quoted = !quoted;
      } else if (value[i] == ';' && !quoted) {
        value = value.substr(0, i);
        break;
      }
    }
    const std::string key = UnescapeKey(Trim(line.substr(0, equals)));
    bool list = false;
    std::string unescaped = UnescapeValue(Trim(value), list);
    // A duplicate key overwrites the earlier one, so the last line wins. For example, section
    // "Servers" with key "main" is stored as "Servers/main".
    values_[section.empty() ? key : section + "/" + key] =
        list ? std::string() : TextOfValue(std::move(unescaped));
  }
}

// Builds the same composite key as Parse, so an empty section looks up the bare key.
std::optional<std::string> IniSettingsFile::Value(const std::string& section,
                                                  const std::string& key) const {
  const auto it = values_.find(section.empty() ? key : section + "/" + key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// Nothing is written to disk, and Sync does nothing, so the change lasts only as long as this
// object.
void IniSettingsFile::SetValue(const std::string& section, const std::string& key,
                               const std::string& value) {
  values_[section.empty() ? key : section + "/" + key] = value;
}

}  // namespace scrimlet::platform
