#include "app/subsystems.h"

namespace scrimlet::app {

void AnnouncePlays(Program&, platform::Platform&) {}

void ClearAnnouncedPlays(Program&) {}

void ClearAnnouncementLists(Program&) {}

}  // namespace scrimlet::app
