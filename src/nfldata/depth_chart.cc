/*
 * Reads, writes and loads the depth-chart list. ReadDepthChartRecord decodes one end-marked
 * record, and WriteDepthChartRecord and EncodeDepthChart produce the same encoding. The codec
 * plugs the reader into the shared list loader. Both loaders hand back only the database's
 * version, since this kind has no update file.
 */
#include "nfldata/depth_chart.h"

#include "nfldata/list_database.h"

namespace scrimlet::nfldata {

namespace {

struct DepthChartCodec {
  using Record = DepthChartRecord;
  static bool Read(FieldReader& reader, DepthChartRecord& r) {
    return ReadDepthChartRecord(reader, r);
  }
  static bool Equal(const DepthChartRecord& a, const DepthChartRecord& b) { return a == b; }
  // Hashes only value and text, while Equal compares every field. Records that compare equal
  // therefore hash alike, and records that differ only in the other fields share a bucket and are
  // told apart by Equal.
  static uint64_t Hash(const DepthChartRecord& r) {
    return HashMix(static_cast<uint64_t>(static_cast<uint32_t>(r.value)), std::string_view(r.text));
  }
};

// There is no update file and no invalid-version message. With error_at_capacity false, records
// past 3000 stop the read without counting as damage.
constexpr ListDatabaseInfo kDepthChartInfo{
    kDepthChartFile, {}, {}, kDepthChartReadErrorMessage, kMaxDepthChartRecords, false};

}  // namespace

bool ReadDepthChartRecord(FieldReader& reader, DepthChartRecord& record) {
  // Zeroing first matters because the writer leaves out zero fields, so a field absent from the
  // file reads back as 0 or empty text.
  record = DepthChartRecord();
  return ReadEndMarkedRecord(reader, [&record](int32_t tag, FieldReader& r) {
    switch (tag) {
      case kDepthValueTag:
        record.value = r.ReadIntField();
        return true;
      case kDepthByteTag:
        record.byte_value = r.ReadByteField();
        return true;
      case kDepthTextTag:
        record.text = r.ReadStringField(kDepthTextCapacity);
        return true;
      case kDepthValue2Tag:
        record.value2 = ReadInt16Field(r);
        return true;
      case kDepthValue3Tag:
        record.value3 = ReadInt16Field(r);
        return true;
      default:
        return false;
    }
  });
}

void WriteDepthChartRecord(FieldWriter& writer, const DepthChartRecord& record) {
  writer.WriteIntField(kDepthValueTag, record.value);
  writer.WriteByteField(kDepthByteTag, record.byte_value);
  writer.WriteStringField(kDepthTextTag, record.text);
  writer.WriteIntField(kDepthValue2Tag, record.value2);
  writer.WriteIntField(kDepthValue3Tag, record.value3);
  writer.EndRecord();
}

std::string EncodeDepthChart(const DataFileHeader& header,
                             const std::vector<DepthChartRecord>& records) {
  FieldWriter writer;
  writer.WriteHeader(header);
  for (const DepthChartRecord& record : records) WriteDepthChartRecord(writer, record);
  return writer.Release();
}

LoadReport LoadDepthChartImage(const std::string* database, std::vector<DepthChartRecord>& records,
                               DatabaseVersion& version) {
  // No update image is passed, so only the database half of versions is filled and copied out.
  DatabaseVersions versions;
  const LoadReport report =
      LoadListImages<DepthChartCodec>(database, nullptr, kDepthChartInfo, records, versions);
  version = versions.database;
  return report;
}

LoadReport LoadDepthChart(const std::string& folder, std::vector<DepthChartRecord>& records,
                          DatabaseVersion& version) {
  DatabaseVersions versions;
  const LoadReport report =
      LoadListDatabase<DepthChartCodec>(folder, kDepthChartInfo, records, versions);
  version = versions.database;
  return report;
}

}  // namespace scrimlet::nfldata
