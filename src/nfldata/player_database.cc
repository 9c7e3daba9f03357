#include "nfldata/player_database.h"

#include <limits>

namespace scrimlet::nfldata {

namespace {

template <size_t N>
int IndexOfTag(const std::array<int32_t, N>& tags, int32_t tag) {
  for (size_t i = 0; i < N; ++i) {
    if (tags[i] == tag) return static_cast<int>(i);
  }
  return -1;
}

// The position fills every position field alike: entries the league
// adjustments never reach (coaches, ids below kFirstPlayerId) keep it.
void SetDatabasePosition(ProPlayer& p, uint8_t position) {
  p.position = position;
  p.database_position = position;
  p.lineup_position = position;
  p.scoring_position = position;
}

// The field a tag stores as a 16-bit number, null for other tags.
int16_t* Int16FieldOf(int32_t tag, ProPlayer& p) {
  switch (tag) {
    case kPlayerIdTag:
      return &p.id;
    case kPlayerExternalATag:
      return &p.external_a;
    case kPlayerLastSeasonTag:
      return &p.last_season;
    case kPlayerNumberQTag:
      return &p.number_q;
    case kPlayerNumberRTag:
      return &p.number_r;
    case kPlayerRookieSeasonTag:
      return &p.rookie_season;
    case kPlayerNumberR2Tag:
      return &p.number_r2;
    default:
      break;
  }
  const int i = IndexOfTag(kPlayerExternalBdTags, tag);
  return i >= 0 ? &p.external_bd[static_cast<size_t>(i)] : nullptr;
}

// The field a tag stores as a byte (the position aside), null for other
// tags.
uint8_t* ByteFieldOf(int32_t tag, ProPlayer& p) {
  switch (tag) {
    case kPlayerSecondPositionTag:
      return &p.second_position;
    case kPlayerNflTeamTag:
      return &p.nfl_team;
    case kPlayerJerseyTag:
      return &p.jersey;
    case kPlayerSecondTeamTag:
      return &p.second_team;
    case kPlayerNumberQ2Tag:
      return &p.number_q2;
    case kPlayerFlagTag:
      return &p.flag;
    default:
      return nullptr;
  }
}

// The field a tag stores as a 32-bit number, null for other tags.
int32_t* IntFieldOf(int32_t tag, ProPlayer& p) {
  switch (tag) {
    case kPlayerNumberUTag:
      return &p.number_u;
    case kPlayerNumberSTag:
      return &p.number_s;
    case kPlayerRankTag:
      return &p.rank;
    case kPlayerNumberVTag:
      return &p.number_v;
    default:
      break;
  }
  const int i = IndexOfTag(kPlayerExternalEpTags, tag);
  return i >= 0 ? &p.external_ep[static_cast<size_t>(i)] : nullptr;
}

// The field a tag stores as a real, null for other tags.
double* RealFieldOf(int32_t tag, ProPlayer& p) {
  switch (tag) {
    case kPlayerDateTag:
      return &p.date;
    case kPlayerRealATag:
      return &p.real_a;
    case kPlayerRealBTag:
      return &p.real_b;
    default:
      return nullptr;
  }
}

// A text field and the characters it keeps.
struct TextField {
  std::string* text = nullptr;
  size_t capacity = std::numeric_limits<size_t>::max();
};

// The field a tag stores as text; its text is null for other tags.
TextField TextFieldOf(int32_t tag, ProPlayer& p) {
  switch (tag) {
    case kPlayerNameTag:
      return {&p.name, kPlayerNameCapacity};
    case kPlayerTextTTag:
      return {&p.text_t, kPlayerTextTCapacity};
    case kPlayerIdentifier1Tag:
      return {&p.identifier1, kPlayerIdentifierCapacity};
    case kPlayerIdentifier2Tag:
      return {&p.identifier2, kPlayerIdentifierCapacity};
    default:
      break;
  }
  const int i = IndexOfTag(kPlayerTextsWzTags, tag);
  return i >= 0 ? TextField{&p.texts_wz[static_cast<size_t>(i)]} : TextField{};
}

// Reads the field of `tag` into the player; false for a tag no field has.
bool ApplyPlayerField(int32_t tag, FieldReader& r, ProPlayer& p) {
  if (tag == kPlayerPositionTag) {
    SetDatabasePosition(p, r.ReadByteField());
  } else if (int16_t* number = Int16FieldOf(tag, p)) {
    *number = ReadInt16Field(r);
  } else if (uint8_t* byte = ByteFieldOf(tag, p)) {
    *byte = r.ReadByteField();
  } else if (int32_t* integer = IntFieldOf(tag, p)) {
    *integer = r.ReadIntField();
  } else if (double* real = RealFieldOf(tag, p)) {
    *real = r.ReadRealField();
  } else if (const TextField field = TextFieldOf(tag, p); field.text != nullptr) {
    *field.text = r.ReadStringField(field.capacity);
  } else {
    return false;
  }
  return true;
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
  players.Clear();
  const RecordsReader read = [&players](FieldReader& reader) {
    return ReadPlayerRecords(reader, players);
  };
  return LoadDatabaseImages(database, update, versions, read, read);
}

LoadReport LoadPlayerDatabase(const std::string& folder, PlayerTable& players,
                              DatabaseVersions& versions) {
  const DatabaseFiles files = ReadDatabaseFiles(folder, kPlayerFile, kPlayerUpdateFile);
  LoadReport report = LoadPlayerImages(files.Database(), files.Update(), players, versions);
  AddLoadMessages(report, kInvalidPlayerMessage, kPlayerReadErrorMessage);
  return report;
}

}  // namespace scrimlet::nfldata
