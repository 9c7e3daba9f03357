// The injury database ("inj2005.nfl" and its update "inj-2005.nfl"): who
// is hurt, how badly, as of which date.

#ifndef SCRIMLET_NFLDATA_INJURIES_H_
#define SCRIMLET_NFLDATA_INJURIES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "nfldata/database_file.h"
#include "nfldata/field_stream.h"
#include "nfldata/players.h"

namespace scrimlet::nfldata {

inline constexpr std::string_view kInjuryFile = "inj2005.nfl";
inline constexpr std::string_view kInjuryUpdateFile = "inj-2005.nfl";
inline constexpr std::string_view kInvalidInjuryMessage = "Invalid Injury Database";
inline constexpr std::string_view kInjuryReadErrorMessage = "Error Reading Injury Database.";

// Far more than the injury reports of many seasons; keeps a hostile file
// from growing the list without end.
inline constexpr size_t kMaxInjuryRecords = 500000;

enum InjuryTag : int32_t {
  kInjuryPlayerTag = 1,
  kInjuryDateTag = 2,
  kInjuryValueTag = 3,
  kInjuryByteTag = 4,
  kInjuryStatusTag = 5,
  kInjuryTextTag = 6,
};

inline constexpr size_t kInjuryTextCapacity = 25;

struct InjuryRecord {
  int16_t player_id = 0;    // tag 1
  int16_t value = 0;        // tag 3, carried
  uint8_t byte_value = 0;   // tag 4, carried
  base::DateTime date = 0;  // tag 2
  uint8_t status = 0;       // tag 5: InjuryStatus 1-5; other codes count as none
  std::string text;         // tag 6, 25 characters

  bool operator==(const InjuryRecord&) const = default;
};

// Reads one end-marked record into `record` (cleared first). Returns false
// when the data ended inside the record.
bool ReadInjuryRecord(FieldReader& reader, InjuryRecord& record);
void WriteInjuryRecord(FieldWriter& writer, const InjuryRecord& record);
std::string EncodeInjuries(const DataFileHeader& header, const std::vector<InjuryRecord>& records);

// Everything LoadInjuries does once the files are in memory (`database`
// and `update` null for missing files), without messages.
LoadReport LoadInjuryImages(const std::string* database, const std::string* update,
                            std::vector<InjuryRecord>& injuries, DatabaseVersions& versions);

// Loads the injury database and its update file from `folder` into
// `injuries` (cleared first); equal records compare every field. Shows
// "Invalid Injury Database" for version 0 and "Error Reading Injury
// Database." for a damaged file. A missing database leaves the list empty
// and its version 0.
LoadReport LoadInjuries(const std::string& folder, std::vector<InjuryRecord>& injuries,
                        DatabaseVersions& versions);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_INJURIES_H_
