/*
 * Turns parsed chat messages into grid lines. Messages addressed to one franchise are dropped, and
 * each remaining message keeps its posted time. Its poster becomes a name looked up by franchise
 * number in the selector's items, and its text becomes markup with the smiley tags replaced.
 */
#include "chat/chat_lines.h"

#include "chat/smileys.h"

namespace scrimlet::chat {

bool IsShown(const ChatMessage& message) { return message.to == 0; }

std::string PosterName(const ChatMessage& message,
                       const std::vector<std::string>& franchise_items) {
  // Checked before the cast to size_t, which would turn a negative id into a huge index. For
  // example, id 3 with four items gives item 3, while id 4 gives an empty name.
  if (message.franchise_id <= 0) return views::kCommissioner;
  const auto item = static_cast<size_t>(message.franchise_id);
  return item < franchise_items.size() ? franchise_items[item] : std::string();
}

std::vector<views::ChatLine> ChatLines(const std::vector<ChatMessage>& messages,
                                       const std::vector<std::string>& franchise_items,
                                       std::string_view smiley_address) {
  std::vector<views::ChatLine> lines;
  for (const ChatMessage& message : messages) {
    if (!IsShown(message)) continue;
    lines.push_back({PosterName(message, franchise_items),
                     MessageMarkup(message.message, smiley_address), message.posted});
  }
  return lines;
}

}  // namespace scrimlet::chat
