#include "chat/smileys.h"

#include <vector>

#include "base/html_text.h"

namespace scrimlet::chat {

namespace {

// A message cut into text and smileys. Replacing a tag by a picture must
// not let the text around it, or another tag, become markup: so the text
// pieces stay apart from the pictures until the end.
struct Piece {
  const Smiley* smiley = nullptr;  // null: text
  std::string text;
};

std::vector<Piece> Pieces(std::string_view message, std::string_view smiley_address) {
  std::vector<Piece> pieces = {{nullptr, std::string(message)}};
  for (const Smiley& smiley : kSmileys) {
    const std::string tag = HostSmileyTag(smiley_address, smiley);
    std::vector<Piece> next;
    for (Piece& piece : pieces) {
      if (piece.smiley != nullptr) {
        next.push_back(std::move(piece));
        continue;
      }
      size_t from = 0;
      for (size_t at = piece.text.find(tag); at != std::string::npos;
           at = piece.text.find(tag, from)) {
        if (at > from) next.push_back({nullptr, piece.text.substr(from, at - from)});
        next.push_back({&smiley, std::string()});
        from = at + tag.size();
      }
      if (from < piece.text.size()) next.push_back({nullptr, piece.text.substr(from)});
    }
    pieces = std::move(next);
  }
  return pieces;
}

}  // namespace

std::string HostSmileyTag(std::string_view smiley_address, const Smiley& smiley) {
  return "<img src='" + std::string(smiley_address) + std::string(smiley.name) + ".gif' alt='" +
         std::string(smiley.code) + "'/>";
}

std::string MessageMarkup(std::string_view message, std::string_view smiley_address) {
  std::string markup;
  for (const Piece& piece : Pieces(message, smiley_address)) {
    if (piece.smiley != nullptr) {
      markup += "<IMG src=\"" + std::string(piece.smiley->name) + ".gif\">";
    } else {
      markup += base::EscapeHtml(piece.text);
    }
  }
  return markup;
}

std::string MessageWithCodes(std::string_view message, std::string_view smiley_address) {
  std::string text;
  for (const Piece& piece : Pieces(message, smiley_address)) {
    text += piece.smiley != nullptr ? std::string(piece.smiley->typed) : piece.text;
  }
  return text;
}

}  // namespace scrimlet::chat
