// The league host's smiley set. In a chat message a smiley is the host's
// picture tag: "<img src='" + smiley address + name + ".gif' alt='" + code
// + "'/>"; the program shows its own picture of the same name instead.

#ifndef SCRIMLET_CHAT_SMILEYS_H_
#define SCRIMLET_CHAT_SMILEYS_H_

#include <array>
#include <string>
#include <string_view>

namespace scrimlet::chat {

struct Smiley {
  std::string_view name;   // also the picture's name, with ".gif"
  std::string_view code;   // as the host's alt attribute holds it
  std::string_view typed;  // as a person types it
};

// In the order the replacement goes through them.
inline constexpr std::array<Smiley, 15> kSmileys = {{
    {"smile", ":-)", ":-)"},
    {"wink", ";-)", ";-)"},
    {"sad", ":-(", ":-("},
    {"ohmy", ":-o", ":-o"},
    {"tongue", ":-P", ":-P"},
    {"mad", ":angry:", ":angry:"},
    {"blink", ":blink:", ":blink:"},
    {"unsure", ":unsure:", ":unsure:"},
    {"huh", ":huh:", ":huh:"},
    {"biggrin", ":-D", ":-D"},
    {"laugh", ":lol:", ":lol:"},
    {"cool", "B-)", "B-)"},
    {"rolleyes", ":rolleyes:", ":rolleyes:"},
    {"dry", "&lt;_&lt;", "<_<"},
    {"ph34r", ":ph34r:", ":ph34r:"},
}};

// The league host's tag of a smiley; `smiley_address` ends in "/smilies/".
std::string HostSmileyTag(std::string_view smiley_address, const Smiley& smiley);

// A message as cell markup: each host smiley tag (in the order of
// kSmileys, every occurrence) becomes the program's picture tag
// "<IMG src=\"name.gif\">", and everything else shows as the text it is,
// markup of the message included.
std::string MessageMarkup(std::string_view message, std::string_view smiley_address);

// A message as plain text: each host smiley tag becomes its code as typed.
std::string MessageWithCodes(std::string_view message, std::string_view smiley_address);

}  // namespace scrimlet::chat

#endif  // SCRIMLET_CHAT_SMILEYS_H_
