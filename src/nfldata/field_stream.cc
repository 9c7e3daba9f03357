/*
 * Implements the little-endian field encoding. FieldReader walks a string_view with a position and
 * a sticky failed_ flag, and every read goes through Take. On a short buffer Take sets the flag
 * and jumps to the end, so AtEnd turns true and later reads yield zero. FieldWriter appends the
 * same layout to a string and leaves out zero values unless forced.
 */
#include "nfldata/field_stream.h"

#include <cstring>

namespace scrimlet::nfldata {

namespace {

// Assembles four bytes least significant first: bytes 01 02 00 00 give 0x0201 = 513, and FF FF FF
// FF gives -1.
int32_t DecodeInt(const char* p) {
  uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(p[0])) |
               static_cast<uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(p[3])) << 24;
  return static_cast<int32_t>(v);
}

}  // namespace

bool FieldReader::Take(size_t n, const char*& out) {
  // pos_ never passes data_.size(), so the subtraction cannot wrap. Comparing the remaining bytes
  // with n avoids the overflow that pos_ + n could reach for a huge string length.
  if (failed_ || data_.size() - pos_ < n) {
    failed_ = true;
    pos_ = data_.size();
    return false;
  }
  out = data_.data() + pos_;
  pos_ += n;
  return true;
}

int32_t FieldReader::RawInt() {
  const char* p = nullptr;
  if (!Take(4, p)) return 0;
  return DecodeInt(p);
}

bool FieldReader::ReadHeader(DataFileHeader& header) {
  // Unlike Take, a short header neither sets failed_ nor moves the position.
  if (failed_ || data_.size() - pos_ < kHeaderSize) return false;
  const char* p = data_.data() + pos_;
  header.season = DecodeInt(p);
  header.version = DecodeInt(p + 4);
  header.week = DecodeInt(p + 8);
  header.reserved = DecodeInt(p + 12);
  header.date = DecodeInt(p + 16);
  // Only the first 20 bytes carry values; the other 20, written as zeros by WriteHeader, are
  // stepped over.
  pos_ += kHeaderSize;
  return true;
}

int32_t FieldReader::ReadTag() { return RawInt(); }

uint8_t FieldReader::ReadType() {
  const char* p = nullptr;
  if (!Take(1, p)) return 0;
  return static_cast<uint8_t>(*p);
}

void FieldReader::SkipValue(uint8_t type) {
  const char* p = nullptr;
  switch (type) {
    case kByteField:
      Take(1, p);
      break;
    case kIntField:
      Take(4, p);
      break;
    case kStringField: {
      int32_t length = RawInt();
      if (length < 0) {
        failed_ = true;
        pos_ = data_.size();
      } else {
        Take(static_cast<size_t>(length), p);
      }
      break;
    }
    case kRealField:
      Take(8, p);
      break;
    // An unknown type code consumes nothing, so the bytes that follow are read as the next tag.
    default:
      break;
  }
}

uint8_t FieldReader::ReadByteField() {
  uint8_t type = ReadType();
  if (type != kByteField) {
    SkipValue(type);
    return 0;
  }
  const char* p = nullptr;
  if (!Take(1, p)) return 0;
  return static_cast<uint8_t>(*p);
}

int32_t FieldReader::ReadIntField() {
  uint8_t type = ReadType();
  if (type != kIntField) {
    SkipValue(type);
    return 0;
  }
  return RawInt();
}

std::string FieldReader::ReadStringField(size_t capacity) {
  uint8_t type = ReadType();
  if (type != kStringField) {
    SkipValue(type);
    return std::string();
  }
  int32_t length = RawInt();
  if (failed_) return std::string();
  if (length < 0) {
    // A negative length cannot be skipped safely: treat it as damage.
    failed_ = true;
    pos_ = data_.size();
    return std::string();
  }
  const char* p = nullptr;
  if (!Take(static_cast<size_t>(length), p)) return std::string();
  // The full length is consumed even when only capacity characters are kept. Length 8 with
  // capacity 5 keeps 5 characters and advances 8 bytes, so the next field stays aligned.
  return std::string(p, std::min(static_cast<size_t>(length), capacity));
}

double FieldReader::ReadRealField() {
  uint8_t type = ReadType();
  if (type != kRealField) {
    SkipValue(type);
    return 0.0;
  }
  const char* p = nullptr;
  if (!Take(8, p)) return 0.0;
  uint64_t bits = 0;
  // Builds the bit pattern from the last byte down, so p[0] lands in the low byte, matching the
  // order WriteRealField emits.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(p[i]);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void FieldReader::SkipField() { SkipValue(ReadType()); }

void FieldWriter::PutInt(int32_t value) {
  auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) data_ += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void FieldWriter::WriteHeader(const DataFileHeader& header) {
  PutInt(header.season);
  PutInt(header.version);
  PutInt(header.week);
  PutInt(header.reserved);
  PutInt(header.date);
  // Five ints make 20 bytes, and 20 zero bytes pad the header to kHeaderSize (40).
  data_.append(20, '\0');
}

void FieldWriter::WriteByteField(int32_t tag, uint8_t value, bool force) {
  if (value == 0 && !force) return;
  PutInt(tag);
  data_ += static_cast<char>(kByteField);
  data_ += static_cast<char>(value);
}

void FieldWriter::WriteIntField(int32_t tag, int32_t value, bool force) {
  if (value == 0 && !force) return;
  PutInt(tag);
  data_ += static_cast<char>(kIntField);
  PutInt(value);
}

void FieldWriter::WriteStringField(int32_t tag, std::string_view value, bool force) {
  if (value.empty() && !force) return;
  PutInt(tag);
  data_ += static_cast<char>(kStringField);
  PutInt(static_cast<int32_t>(value.size()));
  data_.append(value);
}

void FieldWriter::WriteRealField(int32_t tag, double value, bool force) {
  if (value == 0.0 && !force) return;
  PutInt(tag);
  data_ += static_cast<char>(kRealField);
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) data_ += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Forced so the value 1 is always written, because ReadEndMarkedRecord does not end a record on a
// tag-99 field whose value is 0.
void FieldWriter::EndRecord() { WriteByteField(kEndOfRecordTag, 1, true); }

}  // namespace scrimlet::nfldata
