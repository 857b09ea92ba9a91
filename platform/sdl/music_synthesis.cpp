#include "platform/sdl/music_synthesis.h"

#include <algorithm>
#include <cmath>

namespace of::sdl {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kLength = MusicSynthesis::kLengthSeconds;
constexpr double kPadHalfWidth = 3.0;  // seconds either side of a chord's centre
constexpr double kBellRing = 2.5;      // seconds a bell sounds

double midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A sine and cosine advanced by a fixed angle per sample.
struct Phasor {
  double c, s, stepC, stepS;
  Phasor(double start, double step) : c(std::cos(start)), s(std::sin(start)), stepC(std::cos(step)), stepS(std::sin(step)) {}
  void next() {
    double nc = c * stepC - s * stepS;
    s = s * stepC + c * stepS;
    c = nc;
  }
};

}  // namespace

MusicSynthesis::MusicSynthesis(int rate) : rate_(rate), total_(static_cast<size_t>(kLength * rate)) {
  const double chords[4][3] = {{50, 57, 62}, {46, 53, 62}, {48, 55, 64}, {45, 52, 60}};  // Dm, Bb, C, Am
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 3; ++k)
      for (double detune : {-0.08, 0.08})
        voices_.push_back({false, std::round((midi(chords[c][k]) + detune) * kLength) / kLength, c * 4.0 + 2.0});
  const double bells[8] = {81, 76, 77, 74, 79, 76, 76, 72};
  for (int b = 0; b < 8; ++b) voices_.push_back({true, std::round(midi(bells[b]) * kLength) / kLength, b * 2.0 + 0.5});
}

size_t MusicSynthesis::advance(size_t samples) {
  size_t begin = done_, end = std::min(total_, done_ + samples);
  out_.assign(end - begin, 0.0f);
  // Voices in a fixed order, each over the whole piece: every sample sums its voices in the
  // same order whatever the piece sizes, so the loop is the same however it is cut.
  for (const Voice& v : voices_) v.bell ? addBell(v, begin, end) : addPad(v, begin, end);
  done_ = end;
  return end - begin;
}

// The samples of [begin, end) where a voice sounding from `from` to `to` seconds (either end
// may lie outside the loop: it wraps) is heard, as at most three runs with the loop's shift.
template <typename Each>
static void eachRun(double from, double to, int rate, size_t begin, size_t end, Each each) {
  for (double shift : {-kLength, 0.0, kLength}) {
    double lo = (from + shift) * rate, hi = (to + shift) * rate;
    // One sample of margin either side: the voice's own test decides the edge samples.
    auto first = static_cast<long long>(std::floor(lo)) - 1, last = static_cast<long long>(std::ceil(hi)) + 1;
    first = std::max<long long>(first, static_cast<long long>(begin));
    last = std::min<long long>(last, static_cast<long long>(end) - 1);
    if (first <= last) each(static_cast<size_t>(first), static_cast<size_t>(last), shift);
  }
}

void MusicSynthesis::addPad(const Voice& v, size_t begin, size_t end) {
  const double rate = rate_, f = v.frequency, centre = v.start;
  eachRun(centre - kPadHalfWidth, centre + kPadHalfWidth, rate_, begin, end, [&](size_t first, size_t last, double shift) {
    double t0 = static_cast<double>(first) / rate;
    Phasor tone(kTau * f * t0, kTau * f / rate);
    Phasor window(kTau * (t0 - centre - shift) / 6.0, kTau / 6.0 / rate);
    for (size_t i = first; i <= last; ++i, tone.next(), window.next()) {
      if (i - first < 2 || last - i < 2) {  // the edges: the wrapped distance decides, as it always has
        double t = static_cast<double>(i) / rate;
        double d = std::fmod(t - centre + kLength * 1.5, kLength) - kLength / 2;
        if (std::fabs(d) > kPadHalfWidth) continue;
      }
      double env = 0.5 + 0.5 * window.c;
      double second = 2 * tone.s * tone.c;  // the octave: sin 2x
      out_[i - begin] += static_cast<float>(0.045 * env * (tone.s + 0.3 * second));
    }
  });
}

void MusicSynthesis::addBell(const Voice& v, size_t begin, size_t end) {
  const double rate = rate_, f = v.frequency, strike = v.start;
  const double decayStep = std::exp(-2.2 / rate);
  eachRun(strike, strike + kBellRing, rate_, begin, end, [&](size_t first, size_t last, double shift) {
    double t0 = static_cast<double>(first) / rate;
    Phasor tone(kTau * f * t0, kTau * f / rate);
    double decay = std::exp(-(t0 - strike - shift) * 2.2);
    for (size_t i = first; i <= last; ++i, tone.next(), decay *= decayStep) {
      double d = static_cast<double>(i) / rate - strike - shift;
      if (i - first < 2 || last - i < 2) {
        double t = static_cast<double>(i) / rate;
        d = std::fmod(t - strike + kLength, kLength);
        if (d > kBellRing) continue;
      }
      out_[i - begin] += static_cast<float>(0.03 * decay * std::min(1.0, d * 200) * tone.s);
    }
  });
}

}  // namespace of::sdl
