// scrimlet-make-databases: writes a reproducible set of NFL database files
// from the repository's schedule and name lists.
//
//   scrimlet-make-databases --out DIR [--seed N] [--data DIR]

#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "make_databases/database_maker.h"

namespace {

// Printed to stderr, with exit status 1, for an unknown flag, a flag missing its value, or a run
// without --out.
constexpr std::string_view kUsage =
    "usage: scrimlet-make-databases --out DIR [--seed N] [--data DIR]";

bool ParseSeed(const std::string& text, uint64_t& seed) {
  // At most 19 digits, so value * 10 + digit cannot overflow uint64_t, since nineteen nines is
  // below 2^64. Twenty-digit seeds are refused even when they would fit, and a sign or space fails
  // the digit test.
  if (text.empty() || text.size() > 19) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  seed = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  std::string data = scrimlet::maker::DefaultDataFolder();
  // The default when --seed is absent. A flag given twice keeps its last value.
  uint64_t seed = 2025;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A flag in the last position has no value, so it falls through to the usage error.
    const bool has_value = i + 1 < argc;
    if (arg == "--out" && has_value) {
      out = argv[++i];
    } else if (arg == "--data" && has_value) {
      data = argv[++i];
    } else if (arg == "--seed" && has_value) {
      if (!ParseSeed(argv[++i], seed)) {
        std::cerr << "scrimlet-make-databases: --seed needs a whole number\n";
        return 1;
      }
    } else {
      std::cerr << kUsage << "\n";
      return 1;
    }
  }
  if (out.empty()) {
    std::cerr << kUsage << "\n";
    return 1;
  }
  const scrimlet::base::Status status = scrimlet::maker::MakeDatabases(data, out, seed);
  if (!status.ok()) {
    std::cerr << "scrimlet-make-databases: " << status.message() << "\n";
    return 1;
  }
  std::cout << "NFL databases written to " << out << "\n";
  return 0;
}
