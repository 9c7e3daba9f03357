// The NFL transaction database ("tran2005.nfl" and its update
// "tra-2005.nfl"): signings, releases, trades and injured-reserve moves.
// A player's NFL team and reserve status of a week are replayed from it.

#ifndef SCRIMLET_NFLDATA_TRANSACTIONS_H_
#define SCRIMLET_NFLDATA_TRANSACTIONS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "nfldata/database_file.h"
#include "nfldata/field_stream.h"

namespace scrimlet::nfldata {

inline constexpr std::string_view kTransactionFile = "tran2005.nfl";
inline constexpr std::string_view kTransactionUpdateFile = "tra-2005.nfl";
inline constexpr std::string_view kInvalidTransactionMessage = "Invalid Pro Transactions Database";
inline constexpr std::string_view kTransactionReadErrorMessage =
    "Error Reading Pro Transactions Database.";

// Far more than many seasons of transactions; keeps a hostile file from
// growing the list without end.
inline constexpr size_t kMaxTransactions = 500000;

enum TransactionTag : int32_t {
  kTransactionPlayerTag = 1,
  kTransactionDateTag = 2,
  kTransactionTypeTag = 3,
  kTransactionTeamTag = 4,
  kTransactionByteTag = 5,
};

// Transaction types as the status replay acts on them; other types are
// kept and ignored.
enum TransactionType : uint8_t {
  kSigned = 1,    // joins the team, healthy
  kReleased = 2,  // leaves for free agency
  kPlacedOnInjuredReserve = 3,
  kActivatedFromInjuredReserve = 4,
  kClaimed = 7,    // joins the team, healthy
  kTraded = 8,     // changes team, status kept
  kWaived = 9,     // leaves for free agency
  kAssigned = 10,  // changes team, status kept
};

struct NflTransaction {
  int16_t player_id = 0;    // tag 1
  uint8_t type = 0;         // tag 3, TransactionType
  base::DateTime date = 0;  // tag 2; moved to the start of its week on loading
  uint8_t team = 0;         // tag 4, team number
  uint8_t byte_value = 0;   // tag 5, carried

  bool operator==(const NflTransaction&) const = default;
};

// Reads one end-marked record into `record` (cleared first). Returns false
// when the data ended inside the record.
bool ReadTransaction(FieldReader& reader, NflTransaction& record);
void WriteTransaction(FieldWriter& writer, const NflTransaction& record);
std::string EncodeTransactions(const DataFileHeader& header,
                               const std::vector<NflTransaction>& records);

// Moves each date that falls in week 1-21 of its season to the start of
// that week; other dates stay.
void MoveTransactionsToWeekStart(std::vector<NflTransaction>& transactions);

// Everything LoadTransactions does once the files are in memory
// (`database` and `update` null for missing files), dates moved, without
// messages.
LoadReport LoadTransactionImages(const std::string* database, const std::string* update,
                                 std::vector<NflTransaction>& transactions,
                                 DatabaseVersions& versions);

// Loads the transaction database and its update file from `folder` into
// `transactions` (cleared first; equal records compare every field), then
// moves the dates to the start of their weeks. Shows "Invalid Pro
// Transactions Database" for version 0 and "Error Reading Pro
// Transactions Database." for a damaged file. A missing database leaves
// the list empty and its version 0.
LoadReport LoadTransactions(const std::string& folder, std::vector<NflTransaction>& transactions,
                            DatabaseVersions& versions);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_TRANSACTIONS_H_
