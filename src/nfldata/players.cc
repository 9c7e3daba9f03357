/*
 * Out-of-line PlayerTable members: a deep copy of each allocated block, the reset that touches
 * only marked ids, the shared cleared record and block creation.
 */
#include "nfldata/players.h"

namespace scrimlet::nfldata {

PlayerTable::PlayerTable(const PlayerTable& other) : used_(other.used_) {
  for (size_t word = 0; word < kWords; ++word) {
    if (other.blocks_[word]) blocks_[word] = std::make_unique<Block>(*other.blocks_[word]);
  }
}

PlayerTable& PlayerTable::operator=(const PlayerTable& other) {
  // Copies into a temporary and then move-assigns it, so a copy that throws leaves this table
  // unchanged.
  if (this != &other) *this = PlayerTable(other);
  return *this;
}

void PlayerTable::Clear() {
  ForEachUsed(0, [](int, ProPlayer& p) { p = ProPlayer(); });
  used_.fill(0);
  (*this)[0].name = "(None)";
}

const ProPlayer& PlayerTable::Cleared() {
  static const ProPlayer cleared;
  return cleared;
}

PlayerTable::Block* PlayerTable::MakeBlock(size_t word) {
  blocks_[word] = std::make_unique<Block>();
  return blocks_[word].get();
}

}  // namespace scrimlet::nfldata
