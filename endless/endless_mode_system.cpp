#include "endless/endless_mode_system.h"

#include <string>

#include "endless/difficulty_table.h"
#include "endless/occupied_slots.h"
#include "endless/orbits_endless.h"
#include "endless/start_sun_animation.h"
#include "platform/core/world.h"

namespace of {

int32_t EndlessModeSystem::HighScore = 0;

namespace {
constexpr Store::Key kHighScoreKey{"HighScore"};

void show(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->text = text;
}
}  // namespace

void EndlessModeSystem::start() {
  HighScore = world().store().get(kHighScoreKey, 0);
  Score = -1;
}

void EndlessModeSystem::update() {
  applyDifficulty();
  if (GenereteLevel) generate();
  markOccupiedSlots();
  runEndOfSystemTimer();
  keepBestScore();
}

void EndlessModeSystem::applyDifficulty() {
  // Read before any generation of this tick raises the score.
  auto tier = endlessTierFor(Score);
  if (!tier) return;
  RangeOrbita1 = tier->rangeOrbita1;
  RangeOrbita2 = tier->rangeOrbita2;
  RangeOrbita3 = tier->rangeOrbita3;
  SpeedRangeOrbita1 = SpeedRangeOrbita2 = SpeedRangeOrbita3 = tier->speedRange;
}

void EndlessModeSystem::generate() {
  Score = Score + 1;
  show(ScoreText1, "SYSTEM " + std::to_string(Score + 1));
  show(ScoreText2, std::to_string(Score));
  show(HighScoreText, std::to_string(HighScore));
  if (StartSunAnimation* sun = sunAnimation.get()) sun->StartAnimation = false;
  for (const Ref<SceneObject>* target : targets()) setActive(*target, false);
  Planet_ID = 1;

  drawOrbitSpeeds();
  // Upper limits excluded: a range of 2 gives 0 or 1 planets.
  Random& random = world().random();
  Orbita1 = random.halfOpen(0, RangeOrbita1);
  Orbita2 = random.halfOpen(0, RangeOrbita2);
  Orbita3 = random.halfOpen(0, RangeOrbita3);
  GenereteLevel = false;

  setActive(OrbitaAzul1, Orbita1 != 0);
  setActive(OrbitaAzul2, Orbita2 != 0);
  setActive(OrbitaAzul3, Orbita3 != 0);

  // A system with no planet at all cannot be played: draw again next tick from the same score.
  if (Orbita1 == 0 && Orbita2 == 0 && Orbita3 == 0) {
    GenereteLevel = true;
    Score = Score - 1;
  }
}

void EndlessModeSystem::drawOrbitSpeeds() {
  // One whole-number speed per orbit, shared by all its slots so they keep their spacing.
  // The sign is the direction; the upper end is excluded (-130 can come, +130 cannot).
  Random& random = world().random();
  auto drawFor = [&](auto slots, int32_t range) {
    float speed = static_cast<float>(random.halfOpen(-range, range));
    for (const Ref<OrbitsEndless>* slot : slots)
      if (OrbitsEndless* o = slot->get()) o->moveSpeed = speed;
  };
  drawFor(orbitOne(), SpeedRangeOrbita1);
  drawFor(orbitTwo(), SpeedRangeOrbita2);
  drawFor(orbitThree(), SpeedRangeOrbita3);
}

void EndlessModeSystem::markOccupiedSlots() {
  auto mark = [](auto slots, auto occupied) {
    for (size_t i = 0; i < slots.size(); ++i)
      if (OrbitsEndless* o = slots[i]->get()) o->PlanetActive = occupied[i];
  };
  mark(orbitOne(), occupiedOnSixSlotOrbit(Orbita1));
  mark(orbitTwo(), occupiedOnSixSlotOrbit(Orbita2));
  mark(orbitThree(), occupiedOnTwoSlotOrbit(Orbita3));
}

void EndlessModeSystem::runEndOfSystemTimer() {
  if (Planet_ID == kSystemDone) {
    StopTimer = 1;
    Cronometro = Cronometro + deltaTime() * StopTimer;
  }
  // Strictly above one second: a pause of exactly 1.0 s has not yet ended.
  if (Cronometro > 1) {
    GenereteLevel = true;
    Cronometro = 0;
    StopTimer = 0;
  }
}

void EndlessModeSystem::keepBestScore() {
  if (HighScore < Score) HighScore = Score;
  // Written every tick, changed or not; a write the store already holds is skipped.
  highScoreStored_.write(world().store(), kHighScoreKey, HighScore);
  // The label is rewritten only when the best differs from what it was formatted from, or
  // the label no longer holds that line.
  if (Text* t = HighScoreText.get()) {
    if (!highScoreShown_ || HighScore != shownHighScore_ || t->text != highScoreLine_) {
      highScoreShown_ = true;
      shownHighScore_ = HighScore;
      highScoreLine_ = std::to_string(HighScore);
      t->text = highScoreLine_;
    }
  }
}

bool EndlessModeSystem::isCurrentTarget(const SceneObject& target) const {
  auto current = [&](auto slots) {
    for (const Ref<OrbitsEndless>* slot : slots) {
      const OrbitsEndless* o = slot->peek();
      if (o && o->PlanetID == Planet_ID && o->ActualPlanet.peek() == &target) return true;
    }
    return false;
  };
  return current(orbitOne()) || current(orbitTwo()) || current(orbitThree());
}

}  // namespace of
