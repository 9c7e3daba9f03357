// The injury database and its update file.

#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "nfldata/injuries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace scrimlet::nfldata;
  // SplitImages uses the input's first bytes to choose a database image, an update image, both or
  // neither; a missing image reaches the loader as null.
  const scrimlet::fuzz::DatabaseImages images = scrimlet::fuzz::SplitImages(data, size);
  std::vector<InjuryRecord> injuries;
  DatabaseVersions versions;
  LoadInjuryImages(images.Database(), images.Update(), injuries, versions);
  return 0;
}
