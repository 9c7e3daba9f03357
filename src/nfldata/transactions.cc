/*
 * Reads, writes and loads the transaction list. ReadTransaction and WriteTransaction map one
 * record to and from its tagged fields. TransactionCodec hands reading, equality and hashing to
 * the generic list-database loader. Both load functions then move each date that falls in weeks
 * 1-21 of a season back to that week's start, so loaded records carry week-start dates.
 */
#include "nfldata/transactions.h"

#include "base/calendar.h"
#include "nfldata/list_database.h"

namespace scrimlet::nfldata {

namespace {

// The codec shape LoadListImages and LoadListDatabase take: the record type plus static Read,
// Equal and Hash.
struct TransactionCodec {
  using Record = NflTransaction;
  static bool Read(FieldReader& reader, NflTransaction& r) { return ReadTransaction(reader, r); }
  static bool Equal(const NflTransaction& a, const NflTransaction& b) { return a == b; }
  static uint64_t Hash(const NflTransaction& r) {
    const uint64_t h =
        HashMix(0, uint64_t{static_cast<uint16_t>(r.player_id)} | uint64_t{r.type} << 16 |
                       uint64_t{r.team} << 24 | uint64_t{r.byte_value} << 32);
    return HashMix(h, r.date);
  }
};

constexpr ListDatabaseInfo kTransactionInfo{
    kTransactionFile,           kTransactionUpdateFile,
    kInvalidTransactionMessage, kTransactionReadErrorMessage,
    kMaxTransactions,           true};

constexpr int kLastMovedWeek = 21;

}  // namespace

bool ReadTransaction(FieldReader& reader, NflTransaction& record) {
  // Reset first so a tag missing from the record leaves its field at the default, not at an
  // earlier record's value.
  record = NflTransaction();
  return ReadEndMarkedRecord(reader, [&record](int32_t tag, FieldReader& r) {
    switch (tag) {
      case kTransactionPlayerTag:
        record.player_id = ReadInt16Field(r);
        return true;
      case kTransactionTypeTag:
        record.type = r.ReadByteField();
        return true;
      case kTransactionDateTag:
        record.date = ReadDateTimeField(r);
        return true;
      case kTransactionTeamTag:
        record.team = r.ReadByteField();
        return true;
      case kTransactionByteTag:
        record.byte_value = r.ReadByteField();
        return true;
      // Other tags return false, leaving their handling to ReadEndMarkedRecord.
      default:
        return false;
    }
  });
}

void WriteTransaction(FieldWriter& writer, const NflTransaction& record) {
  writer.WriteIntField(kTransactionPlayerTag, record.player_id, true);
  writer.WriteByteField(kTransactionTypeTag, record.type);
  writer.WriteRealField(kTransactionDateTag, record.date);
  writer.WriteByteField(kTransactionTeamTag, record.team);
  writer.WriteByteField(kTransactionByteTag, record.byte_value);
  // Ends the record, matching ReadEndMarkedRecord on the reading side.
  writer.EndRecord();
}

std::string EncodeTransactions(const DataFileHeader& header,
                               const std::vector<NflTransaction>& records) {
  FieldWriter writer;
  writer.WriteHeader(header);
  for (const NflTransaction& record : records) WriteTransaction(writer, record);
  return writer.Release();
}

void MoveTransactionsToWeekStart(std::vector<NflTransaction>& transactions) {
  const base::SeasonCalendar& calendar = base::SeasonCalendar::Get();
  for (NflTransaction& t : transactions) {
    const base::SeasonWeek at = calendar.WeekOfDate(t.date);
    // Dates outside weeks 1-21, such as week 0, keep the time as read.
    if (at.week >= 1 && at.week <= kLastMovedWeek) t.date = calendar.WeekStart(at.season, at.week);
  }
}

LoadReport LoadTransactionImages(const std::string* database, const std::string* update,
                                 std::vector<NflTransaction>& transactions,
                                 DatabaseVersions& versions) {
  const LoadReport report =
      LoadListImages<TransactionCodec>(database, update, kTransactionInfo, transactions, versions);
  // Runs after the loader returns, so equality and hashing during the load see the dates as
  // stored.
  MoveTransactionsToWeekStart(transactions);
  return report;
}

LoadReport LoadTransactions(const std::string& folder, std::vector<NflTransaction>& transactions,
                            DatabaseVersions& versions) {
  const LoadReport report =
      LoadListDatabase<TransactionCodec>(folder, kTransactionInfo, transactions, versions);
  MoveTransactionsToWeekStart(transactions);
  return report;
}

}  // namespace scrimlet::nfldata
