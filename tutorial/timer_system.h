#pragma once
// The training level's clock and its one-to-three-star rating. The clock runs until the
// end marker is raised; the rating is read off it once all three targets are struck.
#include "tutorial/game_system_geral.h"
#include "tutorial/level_complete.h"

namespace of {

class TimerSystem : public Component {
 public:
  float ScoreTimer = 0.0f;
  Ref<levelComplete> complete;
  float VariavelStop = 1.0f;  // the clock's rate; 0 once the end marker is seen
  Ref<SceneObject> StarsThree, StarsTwo, StarsOne;
  Ref<GameSystemGeral> systemGeral;

  void update() override;

  // Finishing in more than these many seconds costs a star each (strictly more).
  static constexpr float kThreeStarSeconds = 10.0f;
  static constexpr float kTwoStarSeconds = 15.0f;

  BOOST_DESCRIBE_CLASS(TimerSystem, (Component),
                       (ScoreTimer, complete, VariavelStop, StarsThree, StarsTwo, StarsOne, systemGeral), (), ())
};

}  // namespace of
