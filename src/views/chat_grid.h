// The Chat page's grid: one row per shown message under a header row,
// with the commissioner in bold, the owner's franchise highlighted and a
// line above the first message of each day.

#ifndef SCRIMLET_VIEWS_CHAT_GRID_H_
#define SCRIMLET_VIEWS_CHAT_GRID_H_

#include <string>
#include <vector>

#include "views/grid_model.h"

namespace scrimlet::views {

// What the franchise column shows for a message of the league's
// commissioner.
inline constexpr const char* kCommissioner = "Commissioner";

enum ChatColumn {
  kChatFranchiseColumn = 0,
  kChatMessageColumn = 1,
  kChatTimestampColumn = 2,
  kChatColumns = 3,
};

// One message as the grid shows it.
struct ChatLine {
  std::string franchise;  // plain text: the poster's name or kCommissioner
  std::string message;    // cell markup: the text escaped, smileys as <IMG src="name.gif">
  std::string posted;     // plain text, as the league host sent it
};

// Fills `grid` anew: the header row "Franchise", "Message", "Timestamp",
// then `lines` in order, columns sized to their contents. A cell whose
// text is "Commissioner" is bold; a cell whose text is `my_franchise` (the
// franchise selector's text; empty matches nothing) has the tooltip
// background; a row whose timestamp starts with other first 10 characters
// than the row above has a line on top.
void BuildChatGrid(const std::vector<ChatLine>& lines, const std::string& my_franchise,
                   GridModel& grid);

}  // namespace scrimlet::views

#endif  // SCRIMLET_VIEWS_CHAT_GRID_H_
