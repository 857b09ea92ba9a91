/*
 * Answers whether the wide pixel loops may run, combining a processor check made once with a
 * switch that can change at any time.
 */
#include "platform/sdl/vector_width.h"

namespace of::sdl {
namespace {

bool processorHasAvx2() {
#if OF_PIXELS_AVX2
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
#else
  return false;
#endif
}

bool allowed = true;

}  // namespace

bool wideVectors() { return allowed && processorHasAvx2(); }

void allowWideVectors(bool on) { allowed = on; }

}  // namespace of::sdl
