#pragma once
// The player's sound and music switches, kept under "SoundOn" and "MusicOn" (1 on, 0 off,
// on when never set). AudioPrefs, in every scene, hands the stored choice to the world's
// mixer each frame; an AudioSwitch button flips one of them, stores it and applies it at once.
#include <cstdint>
#include <string>

#include "platform/core/ui/graphics.h"
#include "platform/core/world.h"

namespace of {

inline constexpr const char* kSoundOnKey = "SoundOn";
inline constexpr const char* kMusicOnKey = "MusicOn";

// Reads the stored switches into the world's mixer (every frame: the keys are hashed once).
inline void applyAudioPrefs(World& w) {
  static constexpr Store::Key kSound{kSoundOnKey}, kMusic{kMusicOnKey};
  w.audioMix().soundOn = w.store().get(kSound, 1) != 0;
  w.audioMix().musicOn = w.store().get(kMusic, 1) != 0;
}

class AudioPrefs : public Component {
 public:
  void start() override { apply(); }
  // While the store is unchanged since the last hand-over and the mixer still holds what was
  // handed, handing it again would change nothing.
  void update() override {
    World& w = gameObject().world();
    const Store& s = w.store();
    if (&s == store_ && s.version() == version_ && w.audioMix().soundOn == soundOn_ &&
        w.audioMix().musicOn == musicOn_)
      return;
    apply();
  }

  BOOST_DESCRIBE_CLASS(AudioPrefs, (Component), (), (), ())

 private:
  void apply() {
    World& w = gameObject().world();
    applyAudioPrefs(w);
    store_ = &w.store();
    version_ = w.store().version();
    soundOn_ = w.audioMix().soundOn;
    musicOn_ = w.audioMix().musicOn;
  }
  const Store* store_ = nullptr;  // none handed over yet
  uint64_t version_ = 0;
  bool soundOn_ = true;
  bool musicOn_ = true;
};

class AudioSwitch : public Component {
 public:
  std::string key = kSoundOnKey;  // "SoundOn" or "MusicOn"
  Ref<Text> label;
  std::string onText = "SOUND ON";
  std::string offText = "SOUND OFF";

  bool on() const { return world().store().get(key, 1) != 0; }
  void Toggle() {
    world().store().set(key, on() ? 0 : 1);
    applyAudioPrefs(world());
    show();
  }
  void start() override { show(); }
  void update() override { show(); }

  BOOST_DESCRIBE_CLASS(AudioSwitch, (Component), (key, label, onText, offText, Toggle), (), ())

 private:
  void show() {
    // Rewritten only when the label does not already say it.
    if (Text* t = label.get()) {
      const std::string& want = on() ? onText : offText;
      if (t->text != want) t->text = want;
    }
  }
};

}  // namespace of
