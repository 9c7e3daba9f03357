// Feeds arbitrary bytes to the chat document reader and shows whatever it
// read as the Chat page and the command line would.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chat/chat_document.h"
#include "chat/chat_lines.h"
#include "chat/smileys.h"
#include "views/chat_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace scrimlet;
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  std::vector<chat::ChatMessage> messages;
  if (!chat::ReadChatDocument(xml, messages).ok()) return 0;

  const std::vector<std::string> franchises = {"(Select Franchise)", "Aces", "Bears"};
  const std::string address = "http://127.0.0.1:8642/smilies/";
  views::GridModel grid;
  views::BuildChatGrid(chat::ChatLines(messages, franchises, address), "Bears", grid);
  for (const chat::ChatMessage& message : messages) {
    chat::PosterName(message, franchises);
    chat::MessageWithCodes(message.message, address);
  }
  return 0;
}
