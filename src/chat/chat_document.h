// The league host's chat document: an XML document whose root element
// holds one element per message, newest first. Only the root's children
// and four of their attributes are read; everything else in the document
// is skipped.

#ifndef SCRIMLET_CHAT_CHAT_DOCUMENT_H_
#define SCRIMLET_CHAT_CHAT_DOCUMENT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace scrimlet::chat {

// One child of the root element.
struct ChatMessage {
  int to = 0;            // "to": not 0 for a message addressed to one franchise
  int franchise_id = 0;  // "franchise_id": the poster; 0 is the league's commissioner
  std::string message;   // "message", with the league host's smiley tags
  std::string posted;    // "posted", the time posted as sent
};

// A reply above this size is no chat document.
inline constexpr size_t kMaxChatDocumentBytes = size_t{4} << 20;
// Deeper nesting is no chat document either; a real one has two levels.
inline constexpr int kMaxChatDepth = 32;
// Messages kept of one document: the newest ones, which come first.
inline constexpr size_t kMaxChatMessages = 1000;

// Reads a chat document (UTF-8, UTF-16, ISO-8859-1, US-ASCII or
// Windows-1252, as its declaration says). Texts come out in Windows-1252,
// control characters as blanks; an integer attribute that is missing or no
// integer reads 0. Fails, leaving `messages` unchanged, when the text is
// not well-formed XML, has no root element, is larger than
// kMaxChatDocumentBytes, nests deeper than kMaxChatDepth or declares an
// entity. Of more than kMaxChatMessages children only the first are kept.
base::Status ReadChatDocument(std::string_view xml, std::vector<ChatMessage>& messages);

// Reads the chat file at `path` as ReadChatDocument does, then deletes it
// (also when it is no chat document). A file larger than
// kMaxChatDocumentBytes is not read.
base::Status ReadChatFile(const std::string& path, std::vector<ChatMessage>& messages);

}  // namespace scrimlet::chat

#endif  // SCRIMLET_CHAT_CHAT_DOCUMENT_H_
