// Finding components by class: an object's lookup of a class nothing derives from, and the
// world's list of the objects holding a class, which is kept between frames and must follow
// every object made, destroyed or given a component, in scene order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/physics/colliders.h"
#include "platform/core/physics/rigidbody2d.h"
#include "platform/core/render/sprite_renderer.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

const char* kField = R"({"format": 1, "objects": [
  {"name": "A", "components": {"SpriteRenderer": {}, "CircleCollider2D": {"radius": 1}}, "children": [
    {"name": "A1", "components": {"SpriteRenderer": {}}},
    {"name": "A2", "active": false, "components": {"CircleCollider2D": {"radius": 0.5}, "Rigidbody2D": {"bodyType": "Kinematic"}}}]},
  {"name": "B", "components": {"SpriteRenderer": {}}},
  {"name": "C", "components": {"Rigidbody2D": {"bodyType": "Static"}, "CircleCollider2D": {"radius": 2}}}]})";

std::vector<std::string> names(const std::vector<SceneObject*>& objects) {
  std::vector<std::string> out;
  for (const SceneObject* o : objects) out.push_back(o->path());
  return out;
}

TEST(ObjectsWith, ListsTheHoldersInSceneOrderAndFollowsEveryChange) {
  TestWorld w;
  w.loadJson(kField);
  World& world = w.world();
  using Paths = std::vector<std::string>;
  EXPECT_EQ(names(world.objectsWith<CircleCollider2D>()), (Paths{"/A", "/A/A2", "/C"}));  // inactive ones too
  EXPECT_EQ(names(world.objectsWith<SpriteRenderer>()), (Paths{"/A", "/A/A1", "/B"}));
  w.step();
  EXPECT_EQ(names(world.objectsWith<CircleCollider2D>()), (Paths{"/A", "/A/A2", "/C"}));  // the same, kept

  // A component added to an object already listed elsewhere, and a new object between others.
  world.addComponent<CircleCollider2D>(w.obj("/B"));
  EXPECT_EQ(names(world.objectsWith<CircleCollider2D>()), (Paths{"/A", "/A/A2", "/B", "/C"}));
  SceneObject& made = world.createObject("A3", &w.obj("/A"));
  world.addComponent<SpriteRenderer>(made);
  EXPECT_EQ(names(world.objectsWith<SpriteRenderer>()), (Paths{"/A", "/A/A1", "/A/A3", "/B"}));
  EXPECT_EQ(names(world.objectsWith<CircleCollider2D>()), (Paths{"/A", "/A/A2", "/B", "/C"}));

  // A destroyed object (and what is below it) leaves the lists once it is gone, at the frame's end.
  world.destroy(w.obj("/A"));
  w.step();
  EXPECT_EQ(names(world.objectsWith<CircleCollider2D>()), (Paths{"/B", "/C"}));
  EXPECT_EQ(names(world.objectsWith<SpriteRenderer>()), (Paths{"/B"}));
  EXPECT_TRUE(world.objectsWith<Rigidbody2D>().size() == 1 && world.objectsWith<Rigidbody2D>()[0]->name() == "C");
}

TEST(ObjectsWith, ALookupByClassFindsItsOwnClassOnly) {
  TestWorld w;
  w.loadJson(kField);
  SceneObject& c = w.obj("/C");
  // Both classes are final, so the lookup compares types, not casts: each finds its own.
  Rigidbody2D* body = c.getComponent<Rigidbody2D>();
  CircleCollider2D* circle = c.getComponent<CircleCollider2D>();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(circle, nullptr);
  EXPECT_NE(static_cast<Component*>(body), static_cast<Component*>(circle));
  EXPECT_EQ(body->bodyType, BodyType::Static);
  EXPECT_FLOAT_EQ(circle->radius, 2.0f);
  EXPECT_EQ(c.getComponent<SpriteRenderer>(), nullptr);
  EXPECT_EQ(w.obj("/B").getComponent<CircleCollider2D>(), nullptr);
  EXPECT_EQ(w.obj("/A/A2").getComponent<CircleCollider2D>()->radius, 0.5f);
  // The base class of a collider is found through its cast.
  EXPECT_EQ(c.getComponent<Collider2D>(), static_cast<Collider2D*>(circle));
}

}  // namespace
}  // namespace of::test
