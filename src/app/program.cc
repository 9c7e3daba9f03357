/*
 * Returns the version text from the SCRIMLET_VERSION build macro.
 */
#include "app/program.h"

namespace scrimlet::app {

std::string ProgramVersion() { return SCRIMLET_VERSION; }

}  // namespace scrimlet::app
