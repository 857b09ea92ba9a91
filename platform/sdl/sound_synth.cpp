#include "platform/sdl/sound_synth.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace of::sdl {
namespace {

constexpr double kTau = 6.283185307179586;

double midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// 16 s in four chords; every partial is a whole number of cycles over the loop so its end
// meets its start, and each chord fades in and out with a raised-cosine window that wraps.
std::vector<float> music(int rate) {
  const double length = 16.0;
  const size_t n = static_cast<size_t>(length * rate);
  std::vector<float> out(n);
  const double chords[4][3] = {{50, 57, 62}, {46, 53, 62}, {48, 55, 64}, {45, 52, 60}};  // Dm, Bb, C, Am
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 3; ++k) {
      // Round the frequency so it repeats exactly over the loop.
      for (double detune : {-0.08, 0.08}) {
        double f = std::round((midi(chords[c][k]) + detune) * length) / length;
        double centre = c * 4.0 + 2.0;
        for (size_t i = 0; i < n; ++i) {
          double t = static_cast<double>(i) / rate;
          double d = std::fmod(t - centre + length * 1.5, length) - length / 2;  // wrapped distance to the chord
          if (std::fabs(d) > 3.0) continue;
          double env = 0.5 + 0.5 * std::cos(kTau * d / 6.0);
          out[i] += static_cast<float>(0.045 * env * (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t)));
        }
      }
    }
  // A slow high shimmer: a soft bell every two seconds on the chord's fifth.
  const double bells[8] = {81, 76, 77, 74, 79, 76, 76, 72};
  for (int b = 0; b < 8; ++b) {
    double f = std::round(midi(bells[b]) * length) / length;
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / rate;
      double d = std::fmod(t - b * 2.0 - 0.5 + length, length);
      if (d > 2.5) continue;
      out[i] += static_cast<float>(0.03 * std::exp(-d * 2.2) * std::min(1.0, d * 200) * std::sin(kTau * f * t));
    }
  }
  return out;
}

std::vector<float> hit(int rate) {
  size_t n = static_cast<size_t>(0.6 * rate);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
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
    phase += kTau * f / rate;
    double env = std::exp(-t * 3) * std::min(1.0, t * 200);
    out[i] = static_cast<float>(env * 0.5 * (std::sin(phase) + 0.3 * std::sin(3 * phase)));
  }
  return out;
}

std::vector<float> whoosh(int rate) {
  size_t n = static_cast<size_t>(0.45 * rate);
  std::vector<float> out(n);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-1, 1);
  double low = 0, band = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate, x = t / 0.45;
    // A state-variable band-pass whose centre sweeps upwards.
    double fc = 300 + 2500 * x, f = 2 * std::sin(3.14159 * fc / rate), q = 0.6;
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
  return {};
}

}  // namespace of::sdl
