#pragma once
// A sound an object plays: one of the clips the game synthesises at start-up ("music",
// "hit", "miss", "whoosh", "click"). The window layer's mixer plays what is asked for;
// headless runs keep the requests and play nothing. A source that stops being active or is
// destroyed falls silent; music on an object kept across scene loads plays on.
#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace of {

class AudioSource : public Component {
 public:
  std::string clip;
  bool loop = false;
  bool playOnStart = false;
  float volume = 1.0f;  // 0..1

  void start() override {
    if (playOnStart) play();
  }
  // Shown again after being hidden, a source that plays on start plays again (the first
  // showing is the start hook's).
  void onActiveChanged(bool active) override {
    if (active && started() && playOnStart) play();
  }
  void play() { ++playRequests_; }
  void stop() { ++stopRequests_; }

  // The mixer compares these counters with the ones it last saw.
  uint32_t playRequests() const { return playRequests_; }
  uint32_t stopRequests() const { return stopRequests_; }

  BOOST_DESCRIBE_CLASS(AudioSource, (Component), (clip, loop, playOnStart, volume, play, stop), (),
                       (playRequests_, stopRequests_))

 private:
  uint32_t playRequests_ = 0;
  uint32_t stopRequests_ = 0;
};

}  // namespace of
