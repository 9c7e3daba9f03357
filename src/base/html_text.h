// Outside text (league, franchise, player and team names, chat) placed in
// rich text: escaped, so that markup in a name shows as the name.

#ifndef SCRIMLET_BASE_HTML_TEXT_H_
#define SCRIMLET_BASE_HTML_TEXT_H_

#include <string>
#include <string_view>

namespace scrimlet::base {

// `text` with & < > " and ' written as entities: safe inside an element
// and inside an attribute quoted either way.
std::string EscapeHtml(std::string_view text);

}  // namespace scrimlet::base

#endif  // SCRIMLET_BASE_HTML_TEXT_H_
