#pragma once
// The campaign's progress: two process-wide records of signed 32-bit integers, and the
// store key of every value. A key is always its value's name, so both are made here from
// one list: the galaxies in their fixed order (code and level-counter name) and their ten
// levels. Nothing else in the game spells a progress key.
//
//   Data:  ValueLevels ValueLevelsAND ValueLevelsBE ValueLevelsBOD
//          MWStars ANDStars BEStars BODStars AllStars tutorial
//   Data2: MW1 .. MW10, AND1 .. AND10, BE1 .. BE10, BOD1 .. BOD10
//
// Every value is 0 when the process starts and lives until it ends; scene loads keep them.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/store.h"

namespace of {

// Galaxy code and the name of its level counter, first galaxy first. The first galaxy's
// counter carries no code: that is how the players' saves name it.
#define OF_GALAXIES(G) G(MW, ValueLevels) G(AND, ValueLevelsAND) G(BE, ValueLevelsBE) G(BOD, ValueLevelsBOD)
#define OF_GALAXY_LEVELS(L, code) \
  L(code, 1) L(code, 2) L(code, 3) L(code, 4) L(code, 5) L(code, 6) L(code, 7) L(code, 8) L(code, 9) L(code, 10)

// Level counters, star totals and the galaxy menu's hint flag. Plain static values: read
// and write them by name (Data::ValueLevels, Data::tutorial = 1).
struct Data {
  Data() = delete;
#define OF_DATA_COUNTER(code, counter) static inline int32_t counter = 0;
#define OF_DATA_STARS(code, counter) static inline int32_t code##Stars = 0;
  OF_GALAXIES(OF_DATA_COUNTER)
  OF_GALAXIES(OF_DATA_STARS)
#undef OF_DATA_COUNTER
#undef OF_DATA_STARS
  static inline int32_t AllStars = 0;
  static inline int32_t tutorial = 0;
};

// One star flag per level: 1 once the level's star is earned.
struct Data2 {
  Data2() = delete;
#define OF_DATA2_FLAG(code, n) static inline int32_t code##n = 0;
#define OF_DATA2_GALAXY(code, counter) OF_GALAXY_LEVELS(OF_DATA2_FLAG, code)
  OF_GALAXIES(OF_DATA2_GALAXY)
#undef OF_DATA2_FLAG
#undef OF_DATA2_GALAXY
};

// A record value and the store key that mirrors it.
struct ProgressKey {
  std::string_view key;
  int32_t* value;
  Store::Key storeKey{key};  // the key hashed once
  int32_t get() const { return *value; }
  void set(int32_t v) const { *value = v; }
};

inline constexpr int kGalaxyCount = 4;
inline constexpr int kLevelsPerGalaxy = 10;

struct GalaxyKeys {
  std::string_view code;
  ProgressKey counter;  // Data.ValueLevels...
  ProgressKey stars;    // Data.MWStars...
  std::array<ProgressKey, kLevelsPerGalaxy> flags;  // Data2.MW1 .. MW10
};

#define OF_KEY_FLAG(code, n) ProgressKey{#code #n, &Data2::code##n},
#define OF_KEY_GALAXY(code, counter)                                                             \
  GalaxyKeys{#code, ProgressKey{#counter, &Data::counter}, ProgressKey{#code "Stars", &Data::code##Stars}, \
             {{OF_GALAXY_LEVELS(OF_KEY_FLAG, code)}}},
inline constexpr std::array<GalaxyKeys, kGalaxyCount> kGalaxies{{OF_GALAXIES(OF_KEY_GALAXY)}};
#undef OF_KEY_FLAG
#undef OF_KEY_GALAXY

#define OF_KEY_OF(record, field) ProgressKey{#field, &record::field}
inline constexpr ProgressKey kAllStarsKey = OF_KEY_OF(Data, AllStars);
inline constexpr ProgressKey kTutorialKey = OF_KEY_OF(Data, tutorial);
#undef OF_KEY_OF

// Galaxy by its place in the order (0 = MW); level is 1..10.
inline const GalaxyKeys& galaxyKeys(int galaxy) { return kGalaxies[static_cast<size_t>(galaxy)]; }
inline const ProgressKey& levelFlagKey(int galaxy, int level) {
  return galaxyKeys(galaxy).flags[static_cast<size_t>(level - 1)];
}

// Every one of the fifty values once, in declared order (Data, then Data2).
std::array<ProgressKey, 50> allProgressKeys();
// The key of a value, or nullptr when there is no such progress key.
const ProgressKey* findProgressKey(std::string_view key);

// Back to the state of a fresh process (every value 0). Tests start each case with it;
// the game never calls it.
void zeroProgressRecords();

}  // namespace of
