#pragma once
// The music loop made a piece at a time, so nothing waits for 16 s of sound and only a piece is
// held: each call to advance() makes the next samples (MusicStream calls it as the loop plays,
// half a second at a time, and restart()s it at the loop's end).
//
// A calm space pad of 16 s in four chords, each partial a whole number of cycles over the loop
// so its end meets its start, and each chord fading in and out with a raised-cosine window that
// wraps; over it a soft bell every two seconds. Oscillators are rotating phasors started afresh
// on every piece, so the samples are the direct formula's to well within float rounding.
#include <cstddef>
#include <vector>

namespace of::sdl {

class MusicSynthesis {
 public:
  static constexpr double kLengthSeconds = 16.0;
  explicit MusicSynthesis(int sampleRate);

  size_t total() const { return total_; }
  size_t done() const { return done_; }
  bool finished() const { return done_ == total_; }
  // Makes up to `samples` more samples; returns how many were made.
  size_t advance(size_t samples);
  // Starts the loop again from its first sample (the next advance() makes it again).
  void restart() { done_ = 0; }
  // The samples the last advance() made (mono, in [-1, 1]), the loop's from done() - piece().size().
  // Only the piece is held: whoever plays the loop keeps it in its own format.
  const std::vector<float>& piece() const { return out_; }

 private:
  struct Voice {
    bool bell;
    double frequency;  // rounded so it repeats exactly over the loop
    double start;      // pad: the chord's centre; bell: its strike, seconds
  };
  void addPad(const Voice& v, size_t begin, size_t end);
  void addBell(const Voice& v, size_t begin, size_t end);
  int rate_;
  size_t total_;
  std::vector<float> out_;  // the piece being made
  size_t done_ = 0;
  std::vector<Voice> voices_;
};

}  // namespace of::sdl
