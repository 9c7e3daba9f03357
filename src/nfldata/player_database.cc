#include "nfldata/player_database.h"

namespace scrimlet::nfldata {

namespace {

template <size_t N>
int IndexOfTag(const std::array<int32_t, N>& tags, int32_t tag) {
  for (size_t i = 0; i < N; ++i) {
    if (tags[i] == tag) return static_cast<int>(i);
  }
  return -1;
}

bool ApplyPlayerField(int32_t tag, FieldReader& r, ProPlayer& p) {
  switch (tag) {
    case kPlayerIdTag:
      p.id = ReadInt16Field(r);
      return true;
    case kPlayerNameTag:
      p.name = r.ReadStringField(kPlayerNameCapacity);
      return true;
    case kPlayerExternalATag:
      p.external_a = ReadInt16Field(r);
      return true;
    case kPlayerPositionTag:
      // Every position field starts as the database gives it: entries the
      // league adjustments never reach (coaches, ids below 250) keep these.
      p.position = r.ReadByteField();
      p.database_position = p.position;
      p.lineup_position = p.position;
      p.scoring_position = p.position;
      return true;
    case kPlayerSecondPositionTag:
      p.second_position = r.ReadByteField();
      return true;
    case kPlayerNflTeamTag:
      p.nfl_team = r.ReadByteField();
      return true;
    case kPlayerJerseyTag:
      p.jersey = r.ReadByteField();
      return true;
    case kPlayerLastSeasonTag:
      p.last_season = ReadInt16Field(r);
      return true;
    case kPlayerNumberQTag:
      p.number_q = ReadInt16Field(r);
      return true;
    case kPlayerNumberRTag:
      p.number_r = ReadInt16Field(r);
      return true;
    case kPlayerDateTag:
      p.date = r.ReadRealField();
      return true;
    case kPlayerTextTTag:
      p.text_t = r.ReadStringField(kPlayerTextTCapacity);
      return true;
    case kPlayerNumberUTag:
      p.number_u = r.ReadIntField();
      return true;
    case kPlayerSecondTeamTag:
      p.second_team = r.ReadByteField();
      return true;
    case kPlayerRookieSeasonTag:
      p.rookie_season = ReadInt16Field(r);
      return true;
    case kPlayerNumberQ2Tag:
      p.number_q2 = r.ReadByteField();
      return true;
    case kPlayerNumberR2Tag:
      p.number_r2 = ReadInt16Field(r);
      return true;
    case kPlayerFlagTag:
      p.flag = r.ReadByteField();
      return true;
    case kPlayerNumberSTag:
      p.number_s = r.ReadIntField();
      return true;
    case kPlayerRankTag:
      p.rank = r.ReadIntField();
      return true;
    case kPlayerRealATag:
      p.real_a = r.ReadRealField();
      return true;
    case kPlayerRealBTag:
      p.real_b = r.ReadRealField();
      return true;
    case kPlayerNumberVTag:
      p.number_v = r.ReadIntField();
      return true;
    case kPlayerIdentifier1Tag:
      p.identifier1 = r.ReadStringField(kPlayerIdentifierCapacity);
      return true;
    case kPlayerIdentifier2Tag:
      p.identifier2 = r.ReadStringField(kPlayerIdentifierCapacity);
      return true;
    default:
      break;
  }
  if (int i = IndexOfTag(kPlayerExternalBdTags, tag); i >= 0) {
    p.external_bd[static_cast<size_t>(i)] = ReadInt16Field(r);
    return true;
  }
  if (int i = IndexOfTag(kPlayerExternalEpTags, tag); i >= 0) {
    p.external_ep[static_cast<size_t>(i)] = r.ReadIntField();
    return true;
  }
  if (int i = IndexOfTag(kPlayerTextsWzTags, tag); i >= 0) {
    p.texts_wz[static_cast<size_t>(i)] = r.ReadStringField();
    return true;
  }
  return false;
}

// Reads the records of one file over the table. Returns false on damage.
bool ReadPlayerRecords(FieldReader& reader, PlayerTable& players) {
  while (!reader.AtEnd()) {
    ProPlayer player;
    const bool whole = ReadProPlayer(reader, player);
    // Id 0 is the "(None)" placeholder that every view shows for an empty
    // slot; a record without an id must not replace it.
    if (player.id >= 1 && player.id <= kMaxPlayerId) players[player.id] = std::move(player);
    if (!whole) return false;
  }
  return true;
}

}  // namespace

bool ReadProPlayer(FieldReader& reader, ProPlayer& player) {
  player = ProPlayer();
  return ReadEndMarkedRecord(
      reader, [&player](int32_t tag, FieldReader& r) { return ApplyPlayerField(tag, r, player); });
}

void WriteProPlayer(FieldWriter& w, const ProPlayer& p) {
  w.WriteIntField(kPlayerIdTag, p.id, true);
  w.WriteIntField(kPlayerExternalATag, p.external_a);
  for (size_t i = 0; i < kPlayerExternalBdTags.size(); ++i) {
    w.WriteIntField(kPlayerExternalBdTags[i], p.external_bd[i]);
  }
  for (size_t i = 0; i < kPlayerExternalEpTags.size(); ++i) {
    w.WriteIntField(kPlayerExternalEpTags[i], p.external_ep[i]);
  }
  w.WriteStringField(kPlayerIdentifier1Tag, p.identifier1);
  w.WriteStringField(kPlayerIdentifier2Tag, p.identifier2);
  w.WriteStringField(kPlayerNameTag, p.name);
  w.WriteByteField(kPlayerPositionTag, p.database_position);
  w.WriteByteField(kPlayerSecondPositionTag, p.second_position);
  w.WriteByteField(kPlayerJerseyTag, p.jersey);
  w.WriteIntField(kPlayerLastSeasonTag, p.last_season);
  w.WriteIntField(kPlayerNumberQTag, p.number_q);
  w.WriteIntField(kPlayerNumberRTag, p.number_r);
  w.WriteRealField(kPlayerDateTag, p.date);
  w.WriteByteField(kPlayerSecondTeamTag, p.second_team);
  w.WriteIntField(kPlayerRookieSeasonTag, p.rookie_season);
  w.WriteByteField(kPlayerNumberQ2Tag, p.number_q2);
  w.WriteIntField(kPlayerNumberR2Tag, p.number_r2);
  w.WriteByteField(kPlayerFlagTag, p.flag);
  w.WriteIntField(kPlayerNumberSTag, p.number_s);
  w.WriteStringField(kPlayerTextTTag, p.text_t);
  w.WriteIntField(kPlayerNumberUTag, p.number_u);
  w.WriteIntField(kPlayerNumberVTag, p.number_v);
  for (size_t i = 0; i < kPlayerTextsWzTags.size(); ++i) {
    w.WriteStringField(kPlayerTextsWzTags[i], p.texts_wz[i]);
  }
  w.WriteIntField(kPlayerRankTag, p.rank);
  w.WriteRealField(kPlayerRealATag, p.real_a);
  w.WriteRealField(kPlayerRealBTag, p.real_b);
  w.WriteByteField(kPlayerNflTeamTag, p.nfl_team);
  w.EndRecord();
}

std::string EncodePlayerDatabase(const DataFileHeader& header,
                                 const std::vector<ProPlayer>& players) {
  FieldWriter writer;
  writer.WriteHeader(header);
  for (const ProPlayer& player : players) WriteProPlayer(writer, player);
  return writer.Release();
}

LoadReport LoadPlayerImages(const std::string* database, const std::string* update,
                            PlayerTable& players, DatabaseVersions& versions) {
  LoadReport report;
  players.Clear();
  versions = DatabaseVersions();
  if (database == nullptr) {
    versions.database.version = 0;
    report.database_missing = true;
    return report;
  }

  FieldReader reader(*database);
  DataFileHeader header;
  if (!reader.ReadHeader(header)) {
    versions.database = DatabaseVersion{0, 0};
    report.database_read_error = true;
  } else {
    versions.database = DatabaseVersion{header.Version16(), header.date};
    if (versions.database.version == 0) {
      report.database_invalid = true;
    } else if (!ReadPlayerRecords(reader, players)) {
      report.database_read_error = true;
    }
  }

  if (update == nullptr) return report;
  FieldReader update_reader(*update);
  DataFileHeader update_header;
  if (!update_reader.ReadHeader(update_header)) {
    versions.update = DatabaseVersion{0, 0};
    report.update_read_error = true;
    return report;
  }
  versions.update = DatabaseVersion{update_header.Version16(), update_header.date};
  if (versions.update.version > versions.database.version &&
      !ReadPlayerRecords(update_reader, players)) {
    report.update_read_error = true;
  }
  return report;
}

LoadReport LoadPlayerDatabase(const std::string& folder, platform::UserPrompts& prompts,
                              PlayerTable& players, DatabaseVersions& versions) {
  std::string database;
  std::string update;
  bool have_update = false;
  RestoreBackup(folder, kPlayerFile);
  const FileRead read = ReadDatabaseFile(folder, kPlayerFile, database);
  if (read != FileRead::kMissing) {
    RemoveBackup(folder, kPlayerFile);
    RestoreBackup(folder, kPlayerUpdateFile);
    have_update = ReadDatabaseFile(folder, kPlayerUpdateFile, update) != FileRead::kMissing;
    RemoveBackup(folder, kPlayerUpdateFile);
  }
  const LoadReport report = LoadPlayerImages(read == FileRead::kMissing ? nullptr : &database,
                                             have_update ? &update : nullptr, players, versions);
  ShowLoadMessages(report, kInvalidPlayerMessage, kPlayerReadErrorMessage, prompts);
  return report;
}

}  // namespace scrimlet::nfldata
