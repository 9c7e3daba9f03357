/*
 * Converts the program's Windows-1252 texts for the terminal and pads table columns. Utf8 and
 * Utf8Text share Shown, which converts to UTF-8 and then replaces control bytes one by one.
 * FranchisePlayerCounts reads the Fantasy Games page rows, so it returns zeros unless that page
 * has been built.
 */
#include "cli/output.h"

#include <cstdio>

#include "base/encoding.h"
#include "base/text.h"
#include "nfldata/teams.h"
#include "views/fantasy_games.h"

namespace scrimlet::cli {

namespace {

std::string Shown(const std::string& cp1252, bool keep_layout) {
  const std::string utf8 = base::Cp1252ToUtf8(cp1252);
  std::string shown;
  shown.reserve(utf8.size());
  // A byte scan is enough: ASCII control bytes never occur inside a UTF-8 multi-byte sequence, and
  // the C1 controls are exactly C2 80 to C2 9F.
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // A lone CR falls through to the control-byte branch and becomes "?".
    if (keep_layout && (c == '\n' || c == '\t')) {
      shown += static_cast<char>(c);
    } else if (keep_layout && c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
      // A Windows line end is a line end; a lone CR would overwrite the line.
    } else if (c < 0x20 || c == 0x7F) {
      shown += '?';
    } else if (c == 0xC2 && i + 1 < utf8.size() &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      shown += '?';  // U+0080..U+009F, the C1 controls
      ++i;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

}  // namespace

std::string Utf8(const std::string& cp1252) { return Shown(cp1252, false); }

std::string Utf8Text(const std::string& cp1252) { return Shown(cp1252, true); }

std::string PadRight(std::string utf8, size_t width) {
  size_t chars = 0;
  // Counts every byte that is not a continuation byte (10xxxxxx). "José" is 5 bytes but 4
  // characters, so width 6 adds 2 blanks.
  for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
  if (chars < width) utf8.append(width - chars, ' ');
  return utf8;
}

std::string TeamAbbreviation(int team) { return base::Trim(nfldata::ProTeam(team).abbreviation); }

PlayerCounts FranchisePlayerCounts(const app::Program& program, int franchise) {
  // The first row for the franchise wins.
  for (const views::FantasyGameRow& row : program.screen.fantasy_games.rows) {
    if (row.franchise == franchise) {
      return PlayerCounts{row.clock.in_progress, row.clock.not_started};
    }
  }
  return PlayerCounts{};
}

}  // namespace scrimlet::cli
