#pragma once
// Once the player has pressed after the video, the instruction panel and the hint hand go,
// and stay gone whatever shows them again.
#include "tutorial/dgragshoottutorial.h"

namespace of {

class CloseOnTouch : public Component {
 public:
  Ref<dgragshoottutorial> dgrag;
  Ref<SceneObject> TutorialMenu;
  Ref<SceneObject> hand;

  void update() override {
    dgragshoottutorial* d = dgrag.get();
    if (!d || !d->Touch) return;
    setActive(TutorialMenu, false);
    setActive(hand, false);
  }

  BOOST_DESCRIBE_CLASS(CloseOnTouch, (Component), (dgrag, TutorialMenu, hand), (), ())
};

}  // namespace of
