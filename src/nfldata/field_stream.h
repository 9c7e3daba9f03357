// The binary encoding of every NFL data file: a 40-byte header, then
// self-describing fields (tag, type, value). See field_stream.md.
//
// Reading never goes past the buffer: a field cut short sets the reader's
// error flag, every later read yields zero, and the loader stops.

#ifndef SCRIMLET_NFLDATA_FIELD_STREAM_H_
#define SCRIMLET_NFLDATA_FIELD_STREAM_H_

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace scrimlet::nfldata {

inline constexpr size_t kHeaderSize = 40;
inline constexpr int32_t kEndOfRecordTag = 99;

struct DataFileHeader {
  int32_t season = 0;
  int32_t version = 0;  // database readers use the low 16 bits, signed
  int32_t week = 0;     // single-week statistics files; 0 otherwise
  int32_t reserved = 0;
  int32_t date = 0;  // days since 1600-01-01

  // The version as database readers see it.
  int16_t Version16() const { return static_cast<int16_t>(version & 0xFFFF); }
};

enum FieldType : uint8_t {
  kByteField = 1,
  kIntField = 2,
  kStringField = 3,
  kRealField = 4,
};

class FieldReader {
 public:
  explicit FieldReader(std::string_view data) : data_(data) {}

  // Reads the 40-byte header at the current position. Returns false, and
  // reads nothing, when fewer than 40 bytes remain.
  bool ReadHeader(DataFileHeader& header);

  // True once the position has reached the end or a read has failed.
  bool AtEnd() const { return failed_ || pos_ >= data_.size(); }

  // True when a read ran past the end of the data.
  bool failed() const { return failed_; }

  size_t position() const { return pos_; }

  int32_t ReadTag();

  // Each reads a type code and, when it is the stated type, the value.
  // A field of another type yields zero (or empty text) and is skipped by
  // its own type, so the next field is read correctly.
  uint8_t ReadByteField();
  int32_t ReadIntField();
  std::string ReadStringField(size_t capacity = std::numeric_limits<size_t>::max());
  double ReadRealField();

  // Skips a value by its type code; an unknown code skips nothing more.
  void SkipField();

 private:
  bool Take(size_t n, const char*& out);
  uint8_t ReadType();
  void SkipValue(uint8_t type);
  int32_t RawInt();

  std::string_view data_;
  size_t pos_ = 0;
  bool failed_ = false;
};

// Builds a file in memory. Each write leaves out a zero value (empty text)
// unless `force` is set.
class FieldWriter {
 public:
  void WriteHeader(const DataFileHeader& header);
  void WriteByteField(int32_t tag, uint8_t value, bool force = false);
  void WriteIntField(int32_t tag, int32_t value, bool force = false);
  void WriteStringField(int32_t tag, std::string_view value, bool force = false);
  // The program never writes reals into its own files; the database
  // writers of the tools and tests do.
  void WriteRealField(int32_t tag, double value, bool force = false);
  // Closes an end-marked record: tag 99, type 1, value 1.
  void EndRecord();

  const std::string& data() const { return data_; }
  std::string Release() { return std::move(data_); }

 private:
  void PutInt(int32_t value);

  std::string data_;
};

// Reads one end-marked record: for every field up to and including the
// closing tag-99 field (or the end of the data), calls apply(tag, reader).
// `apply` reads the field with the right operation and returns true, or
// returns false for a tag it does not know, which is then skipped. A
// tag-99 field with value 0 does not end the record. Returns false when a
// read ran past the end.
template <typename Apply>
bool ReadEndMarkedRecord(FieldReader& reader, Apply&& apply) {
  while (!reader.AtEnd()) {
    const int32_t tag = reader.ReadTag();
    if (reader.failed()) break;
    if (tag == kEndOfRecordTag) {
      if (reader.ReadByteField() != 0) break;
      continue;
    }
    if (!apply(tag, reader)) reader.SkipField();
  }
  return !reader.failed();
}

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_FIELD_STREAM_H_
