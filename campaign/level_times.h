#pragma once
// LevelTimes: on the end-of-level menu, the time the level took, the time the star asks for
// and the best time so far. The best is kept in milliseconds under "BestTime" and the level's
// name ("BestTimeMW1"); a faster finish replaces it and shows the new-best mark. It waits for
// the clock to stop, so it reads the final time, and records once per scene.
#include <string>

#include "campaign/cronometro.h"
#include "campaign/time_star.h"
#include "platform/core/ui/graphics.h"

namespace of {

class LevelTimes : public Component {
 public:
  Ref<Cronometro> clock;
  Ref<Text> label;
  Ref<SceneObject> NewBest;  // shown when this run set the best time
  bool recorded = false;     // (state)
  int32_t takenMs = 0;       // (state)
  int32_t bestMs = 0;        // (state) the best after this run

  void start() override;
  void update() override;

  static std::string bestKey(std::string_view level) { return "BestTime" + std::string(level); }
  // 12345 ms reads "12.35 s".
  static std::string seconds(int32_t ms);

  BOOST_DESCRIBE_CLASS(LevelTimes, (Component), (clock, label, NewBest, recorded, takenMs, bestMs), (), ())

 private:
  struct Shown {  // the values the line was last formatted from
    bool formatted = false;  // false until the first line
    bool recorded = false;
    int32_t takenMs = 0, bestMs = 0, levelTime = 0;
    bool operator==(const Shown&) const = default;
  };
  Ref<TimeStar> star_;
  Shown shown_;
  std::string line_;  // the line last written
};

}  // namespace of
