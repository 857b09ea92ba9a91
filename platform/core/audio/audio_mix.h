#pragma once
// The player's two sound switches, kept by the world: effects and music can each be muted.
// A muted source keeps playing silently (a looping tune is not restarted when it comes back),
// and the window layer's mixer plays every source at gainOf().
#include <algorithm>

#include "platform/core/audio/audio_source.h"

namespace of {

struct AudioMix {
  bool soundOn = true;
  bool musicOn = true;

  static bool isMusic(const AudioSource& s) { return s.clip == "music"; }
  // 0..1: the source's own volume, or 0 while its kind is switched off.
  float gainOf(const AudioSource& s) const {
    bool on = isMusic(s) ? musicOn : soundOn;
    return on ? std::clamp(s.volume, 0.0f, 1.0f) : 0.0f;
  }
};

}  // namespace of
