// The depth chart database.

#include <cstddef>
#include <cstdint>
#include <string>

#include "nfldata/depth_chart.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace scrimlet::nfldata;
  const std::string image(reinterpret_cast<const char*>(data), size);
  std::vector<DepthChartRecord> records;
  DatabaseVersion version;
  // Whatever the loader returns is dropped, so a run fails only when loading the image crashes or
  // trips a sanitizer.
  LoadDepthChartImage(&image, records, version);
  return 0;
}
