// The player database ("play2005.nfl" and its update "pla-2005.nfl"),
// read into the player table: every tagged field of every record is kept.

#ifndef SCRIMLET_NFLDATA_PLAYER_DATABASE_H_
#define SCRIMLET_NFLDATA_PLAYER_DATABASE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "nfldata/database_file.h"
#include "nfldata/field_stream.h"
#include "nfldata/players.h"

namespace scrimlet::nfldata {

inline constexpr std::string_view kPlayerFile = "play2005.nfl";
inline constexpr std::string_view kPlayerUpdateFile = "pla-2005.nfl";
inline constexpr std::string_view kInvalidPlayerMessage = "Invalid Player Database";
inline constexpr std::string_view kPlayerReadErrorMessage = "Error Reading Player Database.";

enum PlayerTag : int32_t {
  kPlayerIdTag = 1,
  kPlayerNameTag = 2,
  kPlayerExternalATag = 4,
  kPlayerPositionTag = 5,
  kPlayerSecondPositionTag = 6,
  kPlayerNflTeamTag = 7,
  kPlayerJerseyTag = 10,
  kPlayerLastSeasonTag = 11,
  kPlayerNumberQTag = 12,
  kPlayerNumberRTag = 13,
  kPlayerDateTag = 14,
  kPlayerTextTTag = 15,
  kPlayerNumberUTag = 16,
  kPlayerSecondTeamTag = 20,
  kPlayerRookieSeasonTag = 21,
  kPlayerNumberQ2Tag = 22,
  kPlayerNumberR2Tag = 23,
  kPlayerFlagTag = 24,
  kPlayerNumberSTag = 33,
  kPlayerRankTag = 34,
  kPlayerRealATag = 36,
  kPlayerRealBTag = 37,
  kPlayerNumberVTag = 46,
  kPlayerIdentifier1Tag = 47,
  kPlayerIdentifier2Tag = 48,
};

// Tags of ProPlayer::external_bd, external_ep and texts_wz, in field order.
inline constexpr std::array<int32_t, 3> kPlayerExternalBdTags = {27, 26, 25};
inline constexpr std::array<int32_t, 12> kPlayerExternalEpTags = {28, 29, 30, 43, 31, 35,
                                                                  38, 32, 39, 44, 45, 50};
inline constexpr std::array<int32_t, 4> kPlayerTextsWzTags = {49, 40, 42, 41};

inline constexpr size_t kPlayerNameCapacity = 30;
inline constexpr size_t kPlayerIdentifierCapacity = 36;
inline constexpr size_t kPlayerTextTCapacity = 5;

// Reads one end-marked record into `player` (cleared first): the tagged
// fields only; the position fills the position, database position,
// lineup position and scoring position alike. Texts are cut to their capacities. Returns false when
// the data ended inside the record (the fields read so far are in `player`).
bool ReadProPlayer(FieldReader& reader, ProPlayer& player);

// Writes the tagged fields of one player (the id always, other fields
// when not zero), closed by the end marker.
void WriteProPlayer(FieldWriter& writer, const ProPlayer& player);

std::string EncodePlayerDatabase(const DataFileHeader& header,
                                 const std::vector<ProPlayer>& players);

// Everything LoadPlayerDatabase does once the files are in memory;
// `database` and `update` are null for missing files. Clears the table and
// the versions first. Each record replaces the whole entry of its id; ids
// outside 1-20000 are not stored (entry 0 stays the "(None)" placeholder).
// The update's records are applied only when its version is greater than
// the database's. A record cut short is stored with the fields read so far
// and ends the reading of that file. Shows no messages.
LoadReport LoadPlayerImages(const std::string* database, const std::string* update,
                            PlayerTable& players, DatabaseVersions& versions);

// Loads "play2005.nfl" and "pla-2005.nfl" from `folder` into `players`
// (cleared first), restoring and then deleting their ".f~0" copies. Shows
// "Invalid Player Database" for a database of version 0 (its update is
// still applied when its version is above 0) and "Error Reading Player
// Database." for each damaged file. A missing database leaves the table
// cleared, its version 0 and the update file unread.
LoadReport LoadPlayerDatabase(const std::string& folder, PlayerTable& players,
                              DatabaseVersions& versions);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_PLAYER_DATABASE_H_
