// Windows-1252 <-> UTF-8. Files and the core keep Windows-1252 bytes; the
// window and the terminal get UTF-8.

#ifndef SCRIMLET_BASE_ENCODING_H_
#define SCRIMLET_BASE_ENCODING_H_

#include <string>
#include <string_view>

namespace scrimlet::base {

// Every byte maps to one character; the five bytes Windows-1252 leaves
// undefined map to the C1 control of the same number.
std::string Cp1252ToUtf8(std::string_view text);

// Characters Windows-1252 cannot hold become "?"; malformed UTF-8 bytes
// are taken as Windows-1252 bytes, so text already in that form survives.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace scrimlet::base

#endif  // SCRIMLET_BASE_ENCODING_H_
