#pragma once
// The UI hit test and button clicks. Frontmost is last in scene order (drawn last).
#include <vector>

#include "platform/core/system.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace of {

class Button;

// Every UI element under a canvas point, frontmost first. Images with their hit-test
// switch off (and text that is not a hit target) are skipped.
std::vector<SceneObject*> uiHitTest(World& world, Vec2 point);
void uiHitTest(World& world, Vec2 point, std::vector<SceneObject*>& results);

class UISystem : public System {
 public:
  void beginFrame(World& world) override;
  void onSceneLoaded(World&) override { pressed_ = {}; }

 private:
  Button* buttonUnder(World& world, Vec2 p);
  ObjectId pressed_{};
};

}  // namespace of
