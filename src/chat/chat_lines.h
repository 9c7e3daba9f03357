// The messages of a chat document as the Chat page and the command line
// show them: which are shown, who posted them, and the grid's lines.

#ifndef SCRIMLET_CHAT_CHAT_LINES_H_
#define SCRIMLET_CHAT_CHAT_LINES_H_

#include <string>
#include <string_view>
#include <vector>

#include "chat/chat_document.h"
#include "views/chat_grid.h"

namespace scrimlet::chat {

// Whether a message is shown: one addressed to a single franchise is not.
bool IsShown(const ChatMessage& message);

// The poster of a message: franchise n's name is item n of the franchise
// selector (`franchise_items`, item 0 being its "(Select Franchise)" row;
// empty for a number it does not have); a franchise of 0 or below is
// "Commissioner".
std::string PosterName(const ChatMessage& message, const std::vector<std::string>& franchise_items);

// The grid's lines of the shown messages, in the document's order.
std::vector<views::ChatLine> ChatLines(const std::vector<ChatMessage>& messages,
                                       const std::vector<std::string>& franchise_items,
                                       std::string_view smiley_address);

}  // namespace scrimlet::chat

#endif  // SCRIMLET_CHAT_CHAT_LINES_H_
