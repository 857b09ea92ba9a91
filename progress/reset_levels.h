#pragma once
// The progress reset button: every galaxy back to level 1 only, every star taken away, in the
// records and in the store at once. The star totals follow through the save system; the
// galaxy menu's hint flag and the endless best score are kept.
#include "platform/core/scene_object.h"

namespace of {

class ResetLevels : public Component {
 public:
  void OnClickResetButton();
  BOOST_DESCRIBE_CLASS(ResetLevels, (Component), (OnClickResetButton), (), ())
};

// Kept beside ResetLevels on the reset screen; it has no behaviour at all.
class ResetStars : public Component {
 public:
  void RestartStarsValues() {}
  BOOST_DESCRIBE_CLASS(ResetStars, (Component), (RestartStarsValues), (), ())
};

}  // namespace of
