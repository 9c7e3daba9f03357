// The depth chart database ("depth2005.nfl", no update file). It is loaded
// with the other databases and kept; nothing reads it after loading.

#ifndef SCRIMLET_NFLDATA_DEPTH_CHART_H_
#define SCRIMLET_NFLDATA_DEPTH_CHART_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "nfldata/database_file.h"
#include "nfldata/field_stream.h"

namespace scrimlet::nfldata {

inline constexpr std::string_view kDepthChartFile = "depth2005.nfl";
inline constexpr std::string_view kDepthChartReadErrorMessage =
    "Error Reading Depth Chart Database.";

// The table's capacity; records past it are ignored.
inline constexpr size_t kMaxDepthChartRecords = 3000;

enum DepthChartTag : int32_t {
  kDepthValueTag = 1,
  kDepthByteTag = 2,
  kDepthTextTag = 3,
  kDepthValue2Tag = 4,
  kDepthValue3Tag = 5,
};

inline constexpr size_t kDepthTextCapacity = 5;

// All fields are carried.
struct DepthChartRecord {
  int32_t value = 0;       // tag 1
  uint8_t byte_value = 0;  // tag 2
  std::string text;        // tag 3, 5 characters
  int16_t value2 = 0;      // tag 4
  int16_t value3 = 0;      // tag 5

  bool operator==(const DepthChartRecord&) const = default;
};

bool ReadDepthChartRecord(FieldReader& reader, DepthChartRecord& record);
void WriteDepthChartRecord(FieldWriter& writer, const DepthChartRecord& record);
std::string EncodeDepthChart(const DataFileHeader& header,
                             const std::vector<DepthChartRecord>& records);

// Everything LoadDepthChart does once the file is in memory (`database`
// null for a missing file), without messages.
LoadReport LoadDepthChartImage(const std::string* database, std::vector<DepthChartRecord>& records,
                               DatabaseVersion& version);

// Loads "depth2005.nfl" from `folder` into `records` (cleared first): at
// most 3000 records, the rest ignored. A header version of 0 loads no
// records and shows nothing; a damaged file shows "Error Reading Depth
// Chart Database." and keeps the records before the damage. A missing
// file leaves the table empty and its version 0.
LoadReport LoadDepthChart(const std::string& folder, std::vector<DepthChartRecord>& records,
                          DatabaseVersion& version);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_DEPTH_CHART_H_
