#pragma once
// Which width of vector the pixel loops (blends, fills, copies) take. Built for x86-64 they are
// SSE2, four pixels at a time; where the processor has AVX2 they take eight, chosen when the
// program runs (the build does not assume it). At 1080 x 1920 the blends are bound by their
// arithmetic more than by memory: a flash over the saved scene is about half the time eight at
// a time.
#if defined(__x86_64__) && defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__EMSCRIPTEN__)
#define OF_PIXELS_AVX2 1
// A function compiled for AVX2 beside the rest; called only when wideVectors() says so.
#define OF_TARGET_AVX2 __attribute__((target("avx2")))
#else
#define OF_PIXELS_AVX2 0
#endif

namespace of::sdl {

// True when the loops take eight pixels at a time: the processor has AVX2 and it is not turned off.
bool wideVectors();
// Turns the eight-pixel loops off (false) or back on where the processor has them: the tests
// check both widths against SDL on a machine that has both.
void allowWideVectors(bool allowed);

}  // namespace of::sdl
