// What the chat reads from the league host's replies to a login and a
// post, and the files and texts around them.

#ifndef SCRIMLET_CHAT_CHAT_PROTOCOL_H_
#define SCRIMLET_CHAT_CHAT_PROTOCOL_H_

#include <string>
#include <string_view>
#include <vector>

namespace scrimlet::chat {

// The downloaded chat in the program's folder, kept only while it is read.
inline constexpr const char* kChatFile = "vrl-chat.xml";
// The words of the league host's refusal of a post.
inline constexpr const char* kIntruderAlert = "Intruder Alert";
inline constexpr const char* kRefusedPostText = "Invalid password - unable to post chat message.";
inline constexpr const char* kPasswordCaption = "Enter Password:";

// The login cookie of a login reply's header lines: of the last line that
// contains "set-cookie" in any letter case, the second blank-separated
// field ("name=value;"). Empty when there is none, or when it holds a
// character that has no place in a cookie header (a control character,
// a blank or a byte above 126).
std::string LoginCookie(const std::vector<std::string>& header_lines);

// Whether a post's reply is the league host's refusal: a line of it
// contains "Intruder Alert".
bool IsRefusedPost(std::string_view reply);

}  // namespace scrimlet::chat

#endif  // SCRIMLET_CHAT_CHAT_PROTOCOL_H_
