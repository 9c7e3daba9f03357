/*
 * Reads, writes and loads the injury list with an update file. The codec hands ReadInjuryRecord,
 * full-record equality and a hash to the shared list loader. That loader reads inj2005.nfl, then
 * lets each record of inj-2005.nfl cancel an equal record or be appended.
 */
#include "nfldata/injuries.h"

#include "nfldata/list_database.h"

namespace scrimlet::nfldata {

namespace {

struct InjuryCodec {
  using Record = InjuryRecord;
  static bool Read(FieldReader& reader, InjuryRecord& r) { return ReadInjuryRecord(reader, r); }
  static bool Equal(const InjuryRecord& a, const InjuryRecord& b) { return a == b; }
  static uint64_t Hash(const InjuryRecord& r) {
    // Packs four small fields into one word: player_id in bits 0-15, value in 16-31, byte_value in
    // 32-39 and status in 40-47. The uint16_t casts keep a negative id such as -1 as 0xFFFF
    // instead of spreading sign bits into the other fields.
    uint64_t h = HashMix(0, uint64_t{static_cast<uint16_t>(r.player_id)} |
                                uint64_t{static_cast<uint16_t>(r.value)} << 16 |
                                uint64_t{r.byte_value} << 32 | uint64_t{r.status} << 40);
    h = HashMix(h, r.date);
    return HashMix(h, std::string_view(r.text));
  }
};

// With error_at_capacity true, a record read once the list holds 500000 makes ReadListRecords or
// MergeListRecords return false, the same as a damaged file.
constexpr ListDatabaseInfo kInjuryInfo{kInjuryFile,           kInjuryUpdateFile,
                                       kInvalidInjuryMessage, kInjuryReadErrorMessage,
                                       kMaxInjuryRecords,     true};

}  // namespace

bool ReadInjuryRecord(FieldReader& reader, InjuryRecord& record) {
  // Cleared first because omitted zero fields must read back as zero, not as values left over from
  // an earlier record.
  record = InjuryRecord();
  return ReadEndMarkedRecord(reader, [&record](int32_t tag, FieldReader& r) {
    switch (tag) {
      case kInjuryPlayerTag:
        record.player_id = ReadInt16Field(r);
        return true;
      case kInjuryValueTag:
        record.value = ReadInt16Field(r);
        return true;
      case kInjuryByteTag:
        record.byte_value = r.ReadByteField();
        return true;
      case kInjuryDateTag:
        record.date = ReadDateTimeField(r);
        return true;
      case kInjuryStatusTag:
        record.status = r.ReadByteField();
        return true;
      case kInjuryTextTag:
        record.text = r.ReadStringField(kInjuryTextCapacity);
        return true;
      default:
        return false;
    }
  });
}

void WriteInjuryRecord(FieldWriter& writer, const InjuryRecord& record) {
  // Forced so every record carries its player tag even for id 0, while the other zero fields are
  // left out.
  writer.WriteIntField(kInjuryPlayerTag, record.player_id, true);
  writer.WriteIntField(kInjuryValueTag, record.value);
  writer.WriteByteField(kInjuryByteTag, record.byte_value);
  writer.WriteRealField(kInjuryDateTag, record.date);
  writer.WriteByteField(kInjuryStatusTag, record.status);
  writer.WriteStringField(kInjuryTextTag, record.text);
  writer.EndRecord();
}

std::string EncodeInjuries(const DataFileHeader& header, const std::vector<InjuryRecord>& records) {
  FieldWriter writer;
  writer.WriteHeader(header);
  for (const InjuryRecord& record : records) WriteInjuryRecord(writer, record);
  return writer.Release();
}

LoadReport LoadInjuryImages(const std::string* database, const std::string* update,
                            std::vector<InjuryRecord>& injuries, DatabaseVersions& versions) {
  return LoadListImages<InjuryCodec>(database, update, kInjuryInfo, injuries, versions);
}

LoadReport LoadInjuries(const std::string& folder, std::vector<InjuryRecord>& injuries,
                        DatabaseVersions& versions) {
  return LoadListDatabase<InjuryCodec>(folder, kInjuryInfo, injuries, versions);
}

}  // namespace scrimlet::nfldata
