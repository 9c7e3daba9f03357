// The loading scheme shared by the schedule, injury, transaction and
// depth-chart databases: a list read from a database file, then merged
// with an update file whose records either cancel an equal record of the
// list or are appended to it.
//
// A record kind plugs in through a codec:
//
//   struct Codec {
//     using Record = ...;
//     // Reads one end-marked record into a zeroed `record`; false when the
//     // data ended inside it.
//     static bool Read(FieldReader& reader, Record& record);
//     static bool Equal(const Record& a, const Record& b);
//     // Equal records must hash alike.
//     static uint64_t Hash(const Record& record);
//   };

#ifndef SCRIMLET_NFLDATA_LIST_DATABASE_H_
#define SCRIMLET_NFLDATA_LIST_DATABASE_H_

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "nfldata/database_file.h"
#include "nfldata/field_stream.h"

namespace scrimlet::nfldata {

struct ListDatabaseInfo {
  std::string_view database_file;       // "sch2005.nfl"
  std::string_view update_file;         // "sch-2005.nfl"; empty when the kind has none
  std::string_view invalid_message;     // shown for version 0; empty: nothing shown
  std::string_view read_error_message;  // shown when a file is damaged
  size_t max_records = 0;               // the list never grows beyond this
  bool error_at_capacity = true;        // records past the limit count as damage
};

// Hash helpers for codecs.
inline uint64_t HashMix(uint64_t seed, uint64_t value) {
  uint64_t x = seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  return x;
}
inline uint64_t HashMix(uint64_t seed, double value) {
  // 0.0 and -0.0 are equal, so they must hash alike.
  return HashMix(seed, value == 0.0 ? uint64_t{0} : std::bit_cast<uint64_t>(value));
}
inline uint64_t HashMix(uint64_t seed, std::string_view text) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  return HashMix(seed, h);
}

// Applies update records to a list. Each update record removes every equal
// record of the list (scanning from the last to the first, the last record
// of the list takes the removed one's place) and is then dropped; an
// update record equal to none is appended. A hash index keeps this linear
// in the sizes of the list and the update, whatever the files hold.
template <typename Codec>
class ListMerger {
 public:
  using Record = typename Codec::Record;

  explicit ListMerger(std::vector<Record>& list) : list_(list) {
    slots_.reserve(list_.size());
    for (size_t i = 0; i < list_.size(); ++i) Link(i, Codec::Hash(list_[i]));
  }

  // Returns false, leaving the list unchanged, when the record would be
  // appended to a list that already holds `max_records`.
  bool Apply(Record&& update, size_t max_records) {
    const uint64_t hash = Codec::Hash(update);
    std::vector<size_t> equal;
    if (auto it = buckets_.find(hash); it != buckets_.end()) {
      for (size_t index : it->second) {
        if (Codec::Equal(list_[index], update)) equal.push_back(index);
      }
    }
    if (equal.empty()) {
      if (list_.size() >= max_records) return false;
      list_.push_back(std::move(update));
      Link(list_.size() - 1, hash);
      return true;
    }
    // From the last to the first: whatever moves into a freed place comes
    // from the end of the list, which holds no equal record any more.
    std::sort(equal.begin(), equal.end(), std::greater<>());
    for (size_t index : equal) Remove(index);
    return true;
  }

 private:
  struct Slot {
    uint64_t hash = 0;
    size_t bucket_position = 0;
  };

  void Link(size_t index, uint64_t hash) {
    std::vector<size_t>& bucket = buckets_[hash];
    slots_.push_back(Slot{hash, bucket.size()});
    bucket.push_back(index);
  }

  void Unlink(size_t index) {
    std::vector<size_t>& bucket = buckets_[slots_[index].hash];
    const size_t at = slots_[index].bucket_position;
    bucket[at] = bucket.back();
    slots_[bucket[at]].bucket_position = at;
    bucket.pop_back();
  }

  void Remove(size_t index) {
    Unlink(index);
    const size_t last = list_.size() - 1;
    if (index != last) {
      list_[index] = std::move(list_[last]);
      slots_[index] = slots_[last];
      buckets_[slots_[index].hash][slots_[index].bucket_position] = index;
    }
    list_.pop_back();
    slots_.pop_back();
  }

  std::vector<Record>& list_;
  std::vector<Slot> slots_;  // one per list record
  std::unordered_map<uint64_t, std::vector<size_t>> buckets_;
};

// Reads a database's records into `list` up to info.max_records; false
// when the file is damaged, or when it holds more and the kind counts
// that as damage. The record cut short is dropped.
template <typename Codec>
bool ReadListRecords(FieldReader& reader, const ListDatabaseInfo& info,
                     std::vector<typename Codec::Record>& list) {
  while (!reader.AtEnd()) {
    typename Codec::Record record{};
    if (!Codec::Read(reader, record)) return false;
    if (list.size() >= info.max_records) return !info.error_at_capacity;
    list.push_back(std::move(record));
  }
  return true;
}

// Merges an update's records into `list` (see ListMerger); false like
// ReadListRecords.
template <typename Codec>
bool MergeListRecords(FieldReader& reader, const ListDatabaseInfo& info,
                      std::vector<typename Codec::Record>& list) {
  ListMerger<Codec> merger(list);
  while (!reader.AtEnd()) {
    typename Codec::Record record{};
    if (!Codec::Read(reader, record)) return false;
    if (!merger.Apply(std::move(record), info.max_records)) return !info.error_at_capacity;
  }
  return true;
}

// Everything a list load does once the files are in memory. `database` and
// `update` are null for missing files. Clears `list` and `versions` first.
// The database's records are read unless its version is 0; the update's
// records are merged when its version is greater than the database's. A
// damaged file keeps the records read before the damage; the record cut
// short is dropped. Shows no messages: the report says what happened.
template <typename Codec>
LoadReport LoadListImages(const std::string* database, const std::string* update,
                          const ListDatabaseInfo& info, std::vector<typename Codec::Record>& list,
                          DatabaseVersions& versions) {
  list.clear();
  return LoadDatabaseImages(
      database, update, versions,
      [&](FieldReader& reader) { return ReadListRecords<Codec>(reader, info, list); },
      [&](FieldReader& reader) { return MergeListRecords<Codec>(reader, info, list); });
}

// Loads a list database from `folder`: restores ".f~0" copies of missing
// files, reads the database file and (when it exists) the update file,
// deletes their ".f~0" copies, merges, and reports the database's
// "Invalid ..." message for version 0 and its read-error message for a
// damaged file. A missing database file leaves the list empty, its
// version 0 and the update file unread, and reports no message.
template <typename Codec>
LoadReport LoadListDatabase(const std::string& folder, const ListDatabaseInfo& info,
                            std::vector<typename Codec::Record>& list, DatabaseVersions& versions) {
  const DatabaseFiles files = ReadDatabaseFiles(folder, info.database_file, info.update_file);
  LoadReport report = LoadListImages<Codec>(files.Database(), files.Update(), info, list, versions);
  AddLoadMessages(report, info.invalid_message, info.read_error_message);
  return report;
}

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_LIST_DATABASE_H_
