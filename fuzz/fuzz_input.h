// Splits a fuzzer's input into the images of a database file and its
// update file, each of which may be missing.

#ifndef SCRIMLET_FUZZ_FUZZ_INPUT_H_
#define SCRIMLET_FUZZ_FUZZ_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace scrimlet::fuzz {

struct DatabaseImages {
  std::optional<std::string> database;
  std::optional<std::string> update;

  const std::string* Database() const { return database ? &*database : nullptr; }
  const std::string* Update() const { return update ? &*update : nullptr; }
};

// Byte 0: bit 0 database present, bit 1 update present; bytes 1-2: where
// the database ends; the rest is split there.
inline DatabaseImages SplitImages(const uint8_t* data, size_t size) {
  DatabaseImages images;
  if (size < 3) return images;
  const uint8_t flags = data[0];
  const size_t rest = size - 3;
  const size_t split =
      (static_cast<size_t>(data[1]) | static_cast<size_t>(data[2]) << 8) % (rest + 1);
  const char* bytes = reinterpret_cast<const char*>(data + 3);
  if (flags & 1) images.database.emplace(bytes, split);
  if (flags & 2) images.update.emplace(bytes + split, rest - split);
  return images;
}

}  // namespace scrimlet::fuzz

#endif  // SCRIMLET_FUZZ_FUZZ_INPUT_H_
