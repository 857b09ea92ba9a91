#pragma once
// EndlessModeSystem: drives an endless run. Every tick it picks the difficulty tier from the
// score, generates a new random system when asked (score, labels, orbit speeds and planet
// counts), keeps the slots' occupied flags in step with the counts, times the pause after a
// cleared system and keeps the best score, which outlives scene loads.
#include <cstdint>
#include <string>

#include "endless/endless_slot_wiring.h"
#include "platform/core/ui/graphics.h"
#include "progress/mirrored_key.h"

namespace of {

class StartSunAnimation;

class EndlessModeSystem : public EndlessSlotWiring {
 public:
  // The slot counter once all fourteen slots of a system are done.
  static constexpr int32_t kSystemDone = 15;

  Ref<StartSunAnimation> sunAnimation;
  float Cronometro = 0;  // the pause after a cleared system
  float StopTimer = 0;
  int32_t Planet_ID = 1;  // the current slot, 1 to 14; 15 when the system is cleared
  Ref<SceneObject> Sun;
  Ref<Text> ScoreText1, ScoreText2, HighScoreText;
  Ref<SceneObject> OrbitaAzul1, OrbitaAzul2, OrbitaAzul3;
  int32_t Orbita1 = 0, Orbita2 = 0, Orbita3 = 0;
  int32_t RangeOrbita1 = 0, RangeOrbita2 = 0, RangeOrbita3 = 0;
  int32_t SpeedRangeOrbita1 = 0, SpeedRangeOrbita2 = 0, SpeedRangeOrbita3 = 0;
  int32_t Score = -1;
  bool GenereteLevel = false;

  // The best score of the process, mirrored to the store under "HighScore".
  static int32_t HighScore;

  void start() override;
  void update() override;

  // True when target is the target planet of the slot being played now. Only that strike
  // moves the system on, so a target struck again, or struck out of turn, cannot push the
  // slot counter past the end of the system.
  bool isCurrentTarget(const SceneObject& target) const;

  BOOST_DESCRIBE_CLASS(EndlessModeSystem, (EndlessSlotWiring),
                       (sunAnimation, Cronometro, StopTimer, Planet_ID, Sun, ScoreText1, ScoreText2, HighScoreText,
                        OrbitaAzul1, OrbitaAzul2, OrbitaAzul3, Orbita1, Orbita2, Orbita3, RangeOrbita1, RangeOrbita2,
                        RangeOrbita3, SpeedRangeOrbita1, SpeedRangeOrbita2, SpeedRangeOrbita3, Score, GenereteLevel),
                       (), ())

 private:
  void applyDifficulty();
  void generate();
  void drawOrbitSpeeds();
  void markOccupiedSlots();
  void runEndOfSystemTimer();
  void keepBestScore();

  MirroredKey highScoreStored_;
  bool highScoreShown_ = false;  // the high score line has been written once
  int32_t shownHighScore_ = 0;   // the best it was formatted from
  std::string highScoreLine_;    // that line
};

}  // namespace of
