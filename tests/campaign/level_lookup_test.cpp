// Looking through the scene for a level's parts finds them in scene order, whatever classes
// come before them: here all forty time-star classes, a planet of each kind and a sprite,
// some sharing an object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/last_planet.h"
#include "campaign/level_lookup.h"
#include "campaign/normal_planet.h"
#include "campaign/time_star.h"
#include "tests/support/test_world.h"

using namespace of;
using of::test::TestWorld;

namespace {

// The order of the text is what the test relies on: star n of the code at position c lands at
// index 10 * c + n - 1, so MW10 is at 9 and BOD10 at 39.
std::string board() {
  std::string objects = R"({"name": "Sprite", "components": {"SpriteRenderer": {}}})";
  const char* codes[] = {"MW", "AND", "BE", "BOD"};
  for (const char* code : codes)
    for (int n = 1; n <= 10; ++n) {
      std::string star = std::string("T") + code + std::to_string(n);
      // The fifth star of each code shares its object with a sprite, so the search also meets
      // objects holding more than one component.
      std::string extra = n == 5 ? R"(, "SpriteRenderer": {})" : "";
      objects += R"(, {"name": ")" + star + R"(", "components": {")" + star + R"(": {})" + extra + "}}";
    }
  objects += R"(, {"name": "Planet1", "components": {"SpriteRenderer": {}, "NormalPlanet": {}}})";
  objects += R"(, {"name": "Last", "components": {"LastPlanet": {}}})";
  objects += R"(, {"name": "Planet2", "components": {"NormalPlanet": {}}})";
  return R"({"format": 1, "objects": [)" + objects + "]}";
}

// The search asks for the common type TimeStar and must find all forty separate classes through
// it. Planets are compared by object address, which proves both their identity and their order.
TEST(LevelLookup, FindsTheFirstAndEveryPartInSceneOrder) {
  TestWorld w;
  w.loadJson(board());
  w.step();
  TimeStar* first = findInScene<TimeStar>(w.world());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->levelName(), "MW1");
  std::vector<TimeStar*> stars = findAllInScene<TimeStar>(w.world());
  ASSERT_EQ(stars.size(), 40u);
  EXPECT_EQ(stars[9]->levelName(), "MW10");
  EXPECT_EQ(stars[39]->levelName(), "BOD10");
  std::vector<NormalPlanet*> planets = findAllInScene<NormalPlanet>(w.world());
  ASSERT_EQ(planets.size(), 2u);
  EXPECT_EQ(&planets[0]->gameObject(), &w.obj("/Planet1"));
  EXPECT_EQ(&planets[1]->gameObject(), &w.obj("/Planet2"));
  LastPlanet* last = findInScene<LastPlanet>(w.world());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(&last->gameObject(), &w.obj("/Last"));
  // The board has no clock, and a search without a match must return null.
  EXPECT_EQ(findInScene<Cronometro>(w.world()), nullptr);
}

}  // namespace
