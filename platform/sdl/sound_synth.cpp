/*
 * Computes each sound as a formula over time, sample by sample, with no recorded data. synthesise
 * picks a generator by clip name and returns its buffer, whose length follows from the sample
 * rate. The four short effects multiply a tone or noise by an envelope, while the music is
 * gathered from MusicSynthesis piece by piece.
 */
#include "platform/sdl/sound_synth.h"

#include "platform/sdl/music_synthesis.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace of::sdl {
namespace {

constexpr double kTau = 6.283185307179586;

std::vector<float> music(int rate) {
  MusicSynthesis m(rate);
  std::vector<float> out;
  out.reserve(m.total());
  while (!m.finished()) {
    m.advance(static_cast<size_t>(rate));
    // Each piece is copied out before the next advance.
    out.insert(out.end(), m.piece().begin(), m.piece().end());
  }
  return out;
}

std::vector<float> hit(int rate) {
  size_t n = static_cast<size_t>(0.6 * rate);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    // The second factor climbs from 0 to 1 in 2.5 ms, so the bell starts without a jump; the decay
    // leaves about 1.5% at 0.6 s. The three partials' weights add up to 0.82, which keeps the sum
    // inside [-1, 1].
    double env = std::exp(-t * 7) * std::min(1.0, t * 400);
    out[i] = static_cast<float>(env * (0.45 * std::sin(kTau * 880 * t) + 0.25 * std::sin(kTau * 1320 * t) +
                                       0.12 * std::sin(kTau * 2640 * t)));
  }
  return out;
}

std::vector<float> miss(int rate) {
  size_t n = static_cast<size_t>(0.7 * rate);
  std::vector<float> out(n);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    double f = 320 * std::exp(-t * 1.6);
    // The pitch slides from 320 Hz to about 104 Hz, so the phase is summed step by step;
    // multiplying the current frequency by t would bend the pitch wrongly.
    phase += kTau * f / rate;
    double env = std::exp(-t * 3) * std::min(1.0, t * 200);
    out[i] = static_cast<float>(env * 0.5 * (std::sin(phase) + 0.3 * std::sin(3 * phase)));
  }
  return out;
}

std::vector<float> whoosh(int rate) {
  size_t n = static_cast<size_t>(0.45 * rate);
  std::vector<float> out(n);
  // The fixed seed gives the same noise on every call.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-1, 1);
  double low = 0, band = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate, x = t / 0.45;
    // A state-variable band-pass whose centre sweeps upwards.
    double fc = 300 + 2500 * x, f = 2 * std::sin(3.14159 * fc / rate), q = 0.6;
    // low and band carry over from sample to sample, and each line uses the value just computed
    // above it, so the order of these three steps matters.
    double high = u(rng) - low - q * band;
    band += f * high;
    low += f * band;
    double env = std::sin(3.14159 * x);
    out[i] = static_cast<float>(0.5 * env * env * band);
  }
  return out;
}

std::vector<float> click(int rate) {
  size_t n = static_cast<size_t>(0.04 * rate);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    out[i] = static_cast<float>(0.5 * std::exp(-t * 180) * std::sin(kTau * 1800 * t));
  }
  return out;
}

}  // namespace

const std::vector<std::string>& clipNames() {
  static const std::vector<std::string> names{"music", "hit", "miss", "whoosh", "click"};
  return names;
}

std::vector<float> synthesise(const std::string& clip, int rate) {
  if (clip == "music") return music(rate);
  if (clip == "hit") return hit(rate);
  if (clip == "miss") return miss(rate);
  if (clip == "whoosh") return whoosh(rate);
  if (clip == "click") return click(rate);
  // An unknown name gives an empty buffer, so a new clip needs both a branch here and an entry in
  // clipNames().
  return {};
}

}  // namespace of::sdl
