#pragma once
// Uniform random integers. Each call names which ends of the range it includes.
#include <cstdint>
#include <random>

namespace of {

class Random {
 public:
  explicit Random(uint64_t seed = 0x0F1196) : engine_(seed) {}
  void seed(uint64_t s) { engine_.seed(s); }
  // lo and hi both included. lo > hi gives lo.
  int32_t inclusive(int32_t lo, int32_t hi);
  // lo included, hi excluded, like most engines' integer range. hi <= lo gives lo.
  int32_t halfOpen(int32_t lo, int32_t hiExclusive);

 private:
  std::mt19937_64 engine_;
};

}  // namespace of
