/*
 * Reads a chat XML document with expat into ChatMessage records, through handlers that share one
 * ReadState. The start handler tracks depth and keeps the attributes of the root's children, up to
 * a cap. The entity-declaration handler and the depth limit stop the parse with a reason. The
 * unknown-encoding handler lets Windows-1252 documents parse. ReadChatDocument reports that reason
 * before expat's own error, and ReadChatFile reads a file, deletes it and then parses the text.
 */
#include "chat/chat_document.h"

#include <expat.h>

#include <memory>

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"

namespace scrimlet::chat {

namespace {

struct ParserDeleter {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<XML_ParserStruct, ParserDeleter>;

// What the handlers of one parse share.
struct ReadState {
  XML_Parser parser = nullptr;
  int depth = 0;
  std::string failure;  // set by a handler that stopped the parse
  std::vector<ChatMessage> messages;
};

// Keeps the first reason only. The parse ends unresumably, so XML_Parse returns an error that
// ReadChatDocument replaces with this reason.
void Stop(ReadState& state, const char* why) {
  if (state.failure.empty()) state.failure = why;
  XML_StopParser(state.parser, XML_FALSE);
}

// An attribute's text in Windows-1252, on one line.
std::string Text(const char* utf8) {
  // Bytes are compared as unsigned, so bytes at 0x80 and above are kept and only C0 controls and
  // DEL become blanks. For example, "a\nb" gives "a b".
  std::string text = base::Utf8ToCp1252(utf8);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return text;
}

// An attribute that is no integer reads 0.
int Integer(const char* utf8) { return base::ParseInt(utf8).value_or(0); }

ChatMessage MessageOf(const char** attributes) {
  ChatMessage message;
  // Expat passes attributes as name/value pairs ending in a null name. Names other than these four
  // are ignored.
  for (const char** a = attributes; a[0] != nullptr && a[1] != nullptr; a += 2) {
    const std::string_view name = a[0];
    if (name == "to") {
      message.to = Integer(a[1]);
    } else if (name == "franchise_id") {
      message.franchise_id = Integer(a[1]);
    } else if (name == "message") {
      message.message = Text(a[1]);
    } else if (name == "posted") {
      message.posted = Text(a[1]);
    }
  }
  return message;
}

void XMLCALL OnStart(void* user, const XML_Char*, const XML_Char** attributes) {
  ReadState& state = *static_cast<ReadState*>(user);
  // Depth is counted even for elements past the limit, so OnEnd keeps the count balanced. The root
  // is depth 1, and its children are depth 2.
  ++state.depth;
  if (state.depth > kMaxChatDepth) {
    Stop(state, "The chat nests too deeply");
    return;
  }
  // Grandchildren and deeper are skipped. Past the cap, children are dropped, so the first ones in
  // the document are kept.
  if (state.depth == 2 && state.messages.size() < kMaxChatMessages) {
    state.messages.push_back(MessageOf(attributes));
  }
}

void XMLCALL OnEnd(void* user, const XML_Char*) { --static_cast<ReadState*>(user)->depth; }

// Entities are how a small document grows into a huge one; a chat has no
// use for them.
void XMLCALL OnEntityDeclaration(void* user, const XML_Char*, int, const XML_Char*, int,
                                 const XML_Char*, const XML_Char*, const XML_Char*,
                                 const XML_Char*) {
  Stop(*static_cast<ReadState*>(user), "The chat declares an entity");
}

// The code point of each Windows-1252 byte, which the parser does not know
// by itself.
int XMLCALL OnUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
  const std::string encoding = base::LowerCase(name);
  // Any other encoding name makes expat refuse the document.
  if (encoding != "windows-1252" && encoding != "cp1252") return XML_STATUS_ERROR;
  for (int byte = 0; byte < 256; ++byte) {
    // Each byte's code point is read back from its UTF-8 form. For example, the two bytes 0xC3
    // 0xA9 give ((0x03) << 6) | 0x29 = 0xE9.
    const std::string utf8 = base::Cp1252ToUtf8(std::string(1, static_cast<char>(byte)));
    const auto b0 = static_cast<unsigned char>(utf8[0]);
    int code = b0;
    if (utf8.size() == 2) {
      code = ((b0 & 0x1F) << 6) | (static_cast<unsigned char>(utf8[1]) & 0x3F);
    } else if (utf8.size() == 3) {
      code = ((b0 & 0x0F) << 12) | ((static_cast<unsigned char>(utf8[1]) & 0x3F) << 6) |
             (static_cast<unsigned char>(utf8[2]) & 0x3F);
    }
    info->map[byte] = code;
  }
  // Every byte maps to one code point by itself, so expat needs no convert function or data.
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

}  // namespace

base::Status ReadChatDocument(std::string_view xml, std::vector<ChatMessage>& messages) {
  // The size check comes before any parsing, and it also keeps the int cast in XML_Parse in range.
  if (xml.size() > kMaxChatDocumentBytes) return base::Status::Error("The chat is too large");
  Parser parser(XML_ParserCreate(nullptr));
  if (!parser) return base::Status::Error("Out of memory");
  ReadState state;
  state.parser = parser.get();
  XML_SetUserData(parser.get(), &state);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetEntityDeclHandler(parser.get(), OnEntityDeclaration);
  XML_SetUnknownEncodingHandler(parser.get(), OnUnknownEncoding, nullptr);

  // The whole text is given in one call as the final piece.
  const XML_Status status =
      XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE);
  if (!state.failure.empty()) return base::Status::Error(state.failure);
  // The parser takes a document without a root element for unfinished.
  if (status != XML_STATUS_OK) {
    return base::Status::Error(std::string("The chat is no XML document: ") +
                               XML_ErrorString(XML_GetErrorCode(parser.get())));
  }
  // `messages` is set only here, after success.
  messages = std::move(state.messages);
  return base::Status::Ok();
}

base::Status ReadChatFile(const std::string& path, std::vector<ChatMessage>& messages) {
  std::string xml;
  base::Status status = base::ReadFile(path, xml, kMaxChatDocumentBytes);
  // The file is removed whether or not it was read.
  base::RemoveFile(path);
  if (!status.ok()) return status;
  return ReadChatDocument(xml, messages);
}

}  // namespace scrimlet::chat
