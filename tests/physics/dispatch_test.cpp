// Event handlers that change the world while events are being handed out. Run under the
// sanitizers, these show that nothing is touched after it is gone.
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include "tests/physics/physics_helpers.h"

namespace of::test {
namespace {

// Two shots strike one hazard in the same step, from either side, passing clear of each other.
std::string scene(const std::string& action, bool trigger) {
  return R"({"format": 1, "objects": [
    {"name": "Hazard", "components": {
      "CircleCollider2D": {"radius": 0.5, "isTrigger": )" +
         std::string(trigger ? "true" : "false") + R"(},
      "DispatchAction": {"action": ")" + action + R"("}, "ContactCounter": {}}},
    {"name": "Left", "position": [-3, 0.3], "components": {
      "Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.25}, "ContactCounter": {}}},
    {"name": "Right", "position": [3, -0.3], "components": {
      "Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.25}, "ContactCounter": {}}}]})";
}

int events(const ContactCounter& c) { return c.contacts + c.triggers; }

struct Case {
  const char* action;
  bool trigger;
  bool hazardAlive, hazardActive;
  int hazardEvents;  // what the hazard's own counter saw
  int shotsAlive;
  int shotEvents;  // summed over the shots still there
};

class Dispatch : public ::testing::TestWithParam<Case> {};

TEST_P(Dispatch, HandlersMayActivateMoveOrDestroyAndLaterEventsOfThoseObjectsAreDropped) {
  const Case& k = GetParam();
  TestWorld w;
  w.loadJson(scene(k.action, k.trigger));
  w.get<Rigidbody2D>("/Left").setVelocity({10, 0});
  w.get<Rigidbody2D>("/Right").setVelocity({-10, 0});
  w.step(30);

  SceneObject* hazard = w.find("/Hazard");
  ASSERT_EQ(hazard != nullptr, k.hazardAlive);
  if (hazard) {
    EXPECT_EQ(hazard->activeSelf(), k.hazardActive);
    EXPECT_EQ(events(*hazard->getComponent<ContactCounter>()), k.hazardEvents);
  }
  int alive = 0, seen = 0;
  for (const char* s : {"/Left", "/Right"})
    if (SceneObject* o = w.find(s)) {
      ++alive;
      seen += events(*o->getComponent<ContactCounter>());
    }
  EXPECT_EQ(alive, k.shotsAlive);
  EXPECT_EQ(seen, k.shotEvents);
}

// Within one event both objects hear of it; a later event of an object a handler took out is dropped.
INSTANTIATE_TEST_SUITE_P(Actions, Dispatch,
                         ::testing::Values(Case{"none", false, true, true, 2, 2, 2},
                                           Case{"destroySelf", false, false, false, 0, 2, 1},
                                           Case{"deactivateSelf", false, true, false, 1, 2, 1},
                                           Case{"destroyOther", false, true, true, 2, 1, 1},
                                           Case{"deactivateOther", false, true, true, 2, 2, 2},
                                           Case{"moveOther", false, true, true, 2, 2, 2},
                                           Case{"destroySelf", true, false, false, 0, 2, 1},
                                           Case{"deactivateOther", true, true, true, 2, 2, 2}),
                         [](const auto& info) {
                           return std::string(info.param.action) + (info.param.trigger ? "Trigger" : "Solid");
                         });

TEST(Dispatch, MovedShotKeepsFlyingFromWhereTheHandlerPutIt) {
  TestWorld w;
  w.loadJson(scene("moveOther", false));
  w.get<Rigidbody2D>("/Left").setVelocity({10, 0});
  w.get<Rigidbody2D>("/Right").setVelocity({-10, 0});
  w.step(30);
  int below = 0;
  for (const char* s : {"/Left", "/Right"})
    if (w.obj(s).position().y < -6) ++below;
  EXPECT_EQ(below, 1) << "the first shot to strike was sent to y = -7";
}

TEST(Dispatch, AHandlerMayReplaceTheWholeSceneAtOnce) {
  TestWorld w;
  w.loadJson(scene("reload", false));
  w.get<Rigidbody2D>("/Left").setVelocity({10, 0});
  w.get<Rigidbody2D>("/Right").setVelocity({-10, 0});
  w.step(30);
  EXPECT_NE(w.find("/Fresh"), nullptr);
  EXPECT_EQ(w.find("/Hazard"), nullptr);
  EXPECT_EQ(w.world().system<Physics2D>()->box2d().GetBodyCount(), 0);
}

}  // namespace
}  // namespace of::test
