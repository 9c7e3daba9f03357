// Drives every read operation of the field reader over arbitrary bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "nfldata/field_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using scrimlet::nfldata::FieldReader;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FieldReader reader(bytes);
  scrimlet::nfldata::DataFileHeader header;
  // The header is read before any field, and Version16's result is discarded; only the call itself
  // is exercised.
  reader.ReadHeader(header);
  (void)header.Version16();
  while (!reader.AtEnd()) {
    const int32_t tag = reader.ReadTag();
    // The tag, taken unsigned, picks one of seven reads: tag -1 becomes 4294967295, remainder 3, a
    // real field; tag 9 gives case 2 with argument 9.
    switch (static_cast<uint32_t>(tag) % 7) {
      case 0:
        reader.ReadByteField();
        break;
      case 1:
        reader.ReadIntField();
        break;
      case 2:
        reader.ReadStringField(static_cast<uint32_t>(tag) % 40);
        break;
      case 3:
        reader.ReadRealField();
        break;
      case 4:
        reader.SkipField();
        break;
      case 5:
        reader.ReadStringField();
        break;
      default:
        scrimlet::nfldata::ReadEndMarkedRecord(reader, [](int32_t t, FieldReader& r) {
          // Even tags return false and odd ones read an int field; -3 % 2 is -1, so negative odd
          // tags also read.
          if (t % 2 == 0) return false;
          r.ReadIntField();
          return true;
        });
        break;
    }
  }
  return 0;
}
