// Reading a league file's text: its sections, the key lines inside them,
// and the kinds of value a key can hold. See league_file.md.
//
// Every rule here is tolerant: a damaged text gives empty sections, empty
// values and zeros, never an error.

#ifndef SCRIMLET_LEAGUE_LEAGUE_FILE_TEXT_H_
#define SCRIMLET_LEAGUE_LEAGUE_FILE_TEXT_H_

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace scrimlet::league {

// A league file split into sections once, with every section's key lines
// indexed, so that reading a key costs a lookup instead of a scan of the
// section. The last line of a key wins, as a full scan would find.
class LeagueFileText {
 public:
  // One section: its lines and its keys' values.
  class Section {
   public:
    // As LeagueFileText::Value, within this section: a reader asking for
    // many keys of one section finds the section once.
    const std::string& Value(std::string_view key) const;

    // Calls visit(key) for every key of the section, in no set order.
    template <typename Visit>
    void ForEachKey(Visit visit) const {
      for (const auto& entry : values_) visit(std::string_view(entry.first));
    }

   private:
    friend class LeagueFileText;
    struct KeyHash {
      using is_transparent = void;
      size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };

    std::vector<std::string> lines_;
    // Hashed: a franchise section is asked for hundreds of keys, most of
    // them absent, and a hash settles each with at most one comparison.
    std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> values_;
  };

  // Lines may end in CR LF, LF or CR; bytes are kept as they are.
  explicit LeagueFileText(std::string_view contents);

  // The section of that name; an empty one when there is none.
  const Section& Find(std::string_view section) const;

  // The lines of every section of that name, in file order, without the
  // "[name]" lines; empty lines included. Empty when there is none.
  const std::vector<std::string>& Lines(std::string_view section) const;
  bool HasLines(std::string_view section) const { return !Lines(section).empty(); }

  // The value of the last line of the section that begins with the key and
  // a blank: the rest of that line, trimmed. Empty when no line matches.
  const std::string& Value(std::string_view section, std::string_view key) const;

 private:
  std::map<std::string, Section, std::less<>> sections_;
};

// Takes the fields of a text one by one, exactly as repeated NextField
// calls on it would while it is not empty, but in time linear in the
// length of the text (a list may be a megabyte long).
class FieldReader {
 public:
  FieldReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

  bool Done() const { return position_ >= text_.size(); }
  std::string Next();

 private:
  std::string_view text_;
  char delimiter_;
  size_t position_ = 0;
};

// Value kinds.

// True when the value in upper case is "YES".
bool FlagValue(std::string_view value);

// The whole value as a decimal integer; an empty value takes
// `default_text` instead; anything that is not an integer gives 0.
int IntegerValue(std::string_view value, std::string_view default_text = "");

// The whole value as a decimal number; anything else gives 0.
double RealValue(std::string_view value);

struct StarterRange {
  int minimum = 0;
  int maximum = 0;
  bool operator==(const StarterRange&) const = default;
};

// "min-max": "2" gives 2..2, "1-3" 1..3, "-2" 0..2, "9-" 9..9; a first part
// that is not an integer gives 0..0.
StarterRange RangeValue(std::string_view value);

// Comma-separated player ids; values that are not integers from 1 to
// 19999 are skipped.
std::vector<int> IdListValue(std::string_view value);

}  // namespace scrimlet::league

#endif  // SCRIMLET_LEAGUE_LEAGUE_FILE_TEXT_H_
