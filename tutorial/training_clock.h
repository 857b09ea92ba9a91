#pragma once
// TrainingClock: the training level's clock on screen, in tenths of a second, coloured by
// the rating it is worth so far (three stars, two, one).
#include <cstdio>

#include "platform/core/ui/graphics.h"
#include "tutorial/timer_system.h"

namespace of {

class TrainingClock : public Component {
 public:
  Ref<TimerSystem> timer;
  Ref<Text> label;
  Color threeStars{0.35f, 0.78f, 1, 1};
  Color twoStars{1, 0.84f, 0.29f, 1};
  Color oneStar{0.6f, 0.62f, 0.7f, 1};

  void update() override {
    TimerSystem* t = timer.get();
    Text* l = label.get();
    if (!t || !l) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", static_cast<double>(t->ScoreTimer));
    l->text = buf;
    l->color = t->ScoreTimer <= TimerSystem::kThreeStarSeconds ? threeStars
               : t->ScoreTimer <= TimerSystem::kTwoStarSeconds ? twoStars
                                                                : oneStar;
  }

  BOOST_DESCRIBE_CLASS(TrainingClock, (Component), (timer, label, threeStars, twoStars, oneStar), (), ())
};

}  // namespace of
