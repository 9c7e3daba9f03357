// A small deterministic random generator (SplitMix64) for generated data:
// the same seed gives the same numbers on every machine and library, which
// the standard distributions do not promise.

#ifndef SCRIMLET_SIMULATION_SPLIT_MIX_H_
#define SCRIMLET_SIMULATION_SPLIT_MIX_H_

#include <cstdint>
#include <vector>

namespace scrimlet::simulation {

class SplitMix64 {
 public:
  explicit SplitMix64(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // A number in [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

  // An integer in [0, n); 0 when n < 1.
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

  // An integer in [low, high].
  int Between(int low, int high) {
    return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
  }

  // True with the given probability.
  bool Chance(double probability) { return Uniform() < probability; }

  // True in `percent` cases of a hundred.
  bool Percent(int percent) { return Below(100) < percent; }

  // One of the items; a default value for none.
  template <typename T>
  T Pick(const std::vector<T>& items) {
    return items.empty() ? T{} : items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
  }

 private:
  uint64_t state_;
};

}  // namespace scrimlet::simulation

#endif  // SCRIMLET_SIMULATION_SPLIT_MIX_H_
