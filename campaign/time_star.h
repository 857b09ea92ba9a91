#pragma once
// The time stars: one class per campaign level (TMW1 .. TBOD10), all alike. Once the level
// is complete, a clock reading inside the level's limit shows the star and sets the level's
// flag in Data2; the flag is written under its key every frame, complete or not.
//
// The reading is the slider's value (held inside the slider's range, and whole when the
// slider takes whole numbers). The last two levels of the first galaxy also accept a finish
// exactly on the limit; every other level needs to be strictly inside it.
#include "campaign/cronometro.h"
#include "platform/core/registry.h"
#include "progress/mirrored_key.h"
#include "progress/progress_records.h"
#include "progress/progress_writer.h"

namespace of {

class TimeStar : public Component, public ProgressWriter {
 public:
  Ref<LastPlanet> lastPlanet;
  Ref<Cronometro> cronometro;
  int32_t LevelTime = 0;
  Ref<SceneObject> Star;

  void update() override;

  // The level this star belongs to: its key ("MW1") names it, galaxy 0..3 and level 1..10.
  std::string_view levelName() const { return flag_.key; }
  int galaxy() const { return galaxy_; }
  int level() const { return level_; }
  // This frame's tick earns the star and its flag is not set yet (the tick may come later in
  // the frame than a reader's): whoever counts the flags now counts this one too.
  bool earnsUncounted() const;

  BOOST_DESCRIBE_CLASS(TimeStar, (Component), (lastPlanet, cronometro, LevelTime, Star), (), ())

 protected:
  TimeStar(int galaxy, int level);

 private:
  bool earned(float reading) const;
  ProgressKey flag_;
  MirroredKey stored_;
  bool onLimitEarns_;
  int galaxy_;
  int level_;
};

// TMW1 .. TBOD10: the level's own flag and key, from the progress key table.
#define OF_TIME_STAR_CLASS(code, n)                                                    \
  class T##code##n final : public TimeStar {                                           \
   public:                                                                             \
    T##code##n() : TimeStar(galaxyIndexOf(#code), n) {}                                \
    BOOST_DESCRIBE_CLASS(T##code##n, (TimeStar), (), (), ())                           \
  };
#define OF_TIME_STAR_GALAXY(code, counter) OF_GALAXY_LEVELS(OF_TIME_STAR_CLASS, code)

// Place of a galaxy code in the galaxy order.
constexpr int galaxyIndexOf(std::string_view code) {
  for (int i = 0; i < kGalaxyCount; ++i)
    if (kGalaxies[static_cast<size_t>(i)].code == code) return i;
  return -1;
}

OF_GALAXIES(OF_TIME_STAR_GALAXY)
#undef OF_TIME_STAR_CLASS
#undef OF_TIME_STAR_GALAXY

// Registers all forty classes under their own names.
void registerTimeStars(Registry& r);

}  // namespace of
