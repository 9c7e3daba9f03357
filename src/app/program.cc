#include "app/program.h"

namespace scrimlet::app {

int PageOfCaption(const std::string& caption) {
  for (int i = 0; i < kPageCount; ++i) {
    if (kPageCaptions[static_cast<size_t>(i)] == caption) return i;
  }
  return -1;
}

std::string ProgramVersion() { return SCRIMLET_VERSION; }

}  // namespace scrimlet::app
