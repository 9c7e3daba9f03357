#include "chat/chat_protocol.h"

#include "base/text.h"

namespace scrimlet::chat {

std::string LoginCookie(const std::vector<std::string>& header_lines) {
  std::string cookie;
  for (const std::string& line : header_lines) {
    if (!base::Contains(base::LowerCase(line), "set-cookie")) continue;
    std::string rest = line;
    base::NextField(rest, ' ');
    cookie = base::NextField(rest, ' ');
  }
  for (char c : cookie) {
    const auto byte = static_cast<unsigned char>(c);
    // It goes back out in a request header, where it must stay one value.
    if (byte <= 0x20 || byte >= 0x7F) return std::string();
  }
  return cookie;
}

bool IsRefusedPost(std::string_view reply) { return base::Contains(reply, kIntruderAlert); }

}  // namespace scrimlet::chat
