#pragma once
// TrainingClock: the training level's clock on screen, in tenths of a second, coloured by
// the rating it is worth so far (three stars, two, one).
#include <cmath>
#include <cstdio>
#include <string>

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
    // The line shows tenths, so it changes only when they do. A float times ten is exact in a
    // double, and rounding it half to even is the digit "%.1f" prints; the sign is kept apart
    // for "-0.0". While the tenths (and the label's text) stand, nothing is formatted.
    const double tenths = static_cast<double>(t->ScoreTimer) * 10.0;
    const bool same = written_ && std::isfinite(tenths) && line_ == l->text && std::nearbyint(tenths) == shownTenths_ &&
                      std::signbit(tenths) == shownNegative_;
    if (!same) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.1f s", static_cast<double>(t->ScoreTimer));
      line_.assign(buf);
      l->text = line_;
      shownTenths_ = std::nearbyint(tenths);
      shownNegative_ = std::signbit(tenths);
      written_ = true;
    }
    l->color = t->ScoreTimer <= TimerSystem::kThreeStarSeconds ? threeStars
               : t->ScoreTimer <= TimerSystem::kTwoStarSeconds ? twoStars
                                                                : oneStar;
  }

  BOOST_DESCRIBE_CLASS(TrainingClock, (Component), (timer, label, threeStars, twoStars, oneStar), (), ())

 private:
  bool written_ = false;      // a line has been written
  std::string line_;          // the line last written
  double shownTenths_ = 0;    // the tenths it shows
  bool shownNegative_ = false;
};

}  // namespace of
