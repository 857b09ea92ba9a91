#include "tests/physics/physics_helpers.h"

namespace of::test {

OF_TEST_COMPONENT(TestOrbit);
OF_TEST_COMPONENT(ContactCounter);
OF_TEST_COMPONENT(DispatchAction);

void DispatchAction::act(SceneObject& other) {
  if (seen++ > 0) return;
  World& w = world();
  if (action == "deactivateOther") other.setActive(false);
  if (action == "destroyOther") w.destroy(other);
  if (action == "deactivateSelf") gameObject().setActive(false);
  if (action == "destroySelf") w.destroy(gameObject());
  if (action == "moveOther") other.setPosition({0, -7, 0});
  // Replacing the scene at once frees every object, this one included: the harshest case.
  if (action == "reload") (void)w.loadSceneFromJson(R"({"format": 1, "objects": [{"name": "Fresh"}]})", "fresh.json");
}

}  // namespace of::test
