// The mirror list of the update server, read into the package slots with
// and without a single server. Every slot must end up an http or https
// address, and with a single server that server's package.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/server_addresses.h"
#include "base/text.h"

namespace {

using namespace scrimlet::base;

void Check(const ServerConfig& config, std::string_view text) {
  // What an earlier list left in the slots.
  std::array<std::string, 5> slots = {"http://old.example/a.zip", "", "ftp://x", "https://b/c",
                                      "junk"};
  ReadMirrorList(config, text, slots);
  for (const std::string& slot : slots) {
    const std::string lower = LowerCase(slot);
    if (!StartsWith(lower, "http://") && !StartsWith(lower, "https://")) abort();
    if (config.single_server && slot != config.default_package_url) abort();
    if (Trim(slot) != slot) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(ServerConfig(), text);
  Check(ServerConfig::ForServer("127.0.0.1:8642"), text);
  return 0;
}
