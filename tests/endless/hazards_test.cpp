// Hazards shown as the system's slots are done, hidden on a new system; the game over; and
// the green hit effect.
#include "endless/bad_collider_endless_mode.h"
#include "endless/game_over_call.h"
#include "endless/green_effect_system.h"
#include "tests/endless/endless_fixture.h"

namespace of::test {
namespace {

// Counts how often its object is switched off, to see an effect restarted.
class SwitchCounter : public Component {
 public:
  int offs = 0;
  // Counts the changes to inactive and ignores those to active, so an effect that is switched off
  // and on again adds exactly one.
  void onActiveChanged(bool active) override { offs += active ? 0 : 1; }
  BOOST_DESCRIBE_CLASS(SwitchCounter, (Component), (), (), ())
};
// Makes the component known by its name, so that the scene text of the green effect test can use
// it.
OF_TEST_COMPONENT(SwitchCounter);

// The system generator with no slots wired, so nothing but the test moves the slot counter.
std::string hazardScene() {
  // JSON allows no trailing comma, so the comma goes before every hazard but the first. Each
  // wiring entry starts with one because it follows the "Planets" field: number 2 adds ,
  // "BadCollider2": "/Hazards/Hazard2".
  std::string hazards, wiring;
  for (int k = 1; k <= 13; ++k) {
    const std::string n = std::to_string(k);
    hazards += std::string(k > 1 ? "," : "") + R"({"name": "Hazard)" + n +
               R"(", "active": false, "components": {"BadColliderEndlessMode": {"GameOver": "/GameOver",
                 "RedEfect": "/Red", "ShootPlanets": "/ShootPlanets", "Sun": "/Sun", "GreenEffect": "/Green"}}})";
    wiring += R"(, "BadCollider)" + n + R"(": "/Hazards/Hazard)" + n + "\"";
  }
  return R"({"format": 1, "objects": [
    {"name": "System", "components": {"EndlessModeSystem": {"Planet_ID": 1}}},
    {"name": "HazardSystem", "components": {"BadCollidersSystem": {"system": "/System", "overCall": "/GameOver",
       "Planets": "/Planets")" + wiring + R"(}}},
    {"name": "Hazards", "children": [)" + hazards + R"(]},
    {"name": "Planets"}, {"name": "ShootPlanets"}, {"name": "Sun"},
    {"name": "Green"}, {"name": "Red", "active": false},
    {"name": "GameOver", "active": false, "components": {"GameOverCall": {}}}]})";
}

// Uses the small hazard scene in place of the full one, so sys() works but slot() and target()
// have nothing to find. The step in SetUp lets the start hooks run before a test changes any
// state.
class HazardsTest : public EndlessTest {
 protected:
  void SetUp() override {
    EndlessTest::SetUp();
    w.loadJson(hazardScene());
    w.step();
  }
  // One character per hazard in order, so a failed comparison shows at once which hazards differ.
  std::string shown() {
    std::string s;
    for (int k = 1; k <= 13; ++k) s += w.active("/Hazards/Hazard" + std::to_string(k)) ? 'x' : '.';
    return s;
  }
  BadColliderEndlessMode& hazard(int k) { return w.get<BadColliderEndlessMode>("/Hazards/Hazard" + std::to_string(k)); }
};

struct HazardCase {
  int planetId;
  bool generate;
  const char* shown;
};

// With the counter at n, hazards 1 to n - 1 are shown: 8 shows seven, and 14 and 15 both show all
// thirteen. A request for a new system hides them whatever the counter says.
TEST_F(HazardsTest, HazardsFollowTheSlotCounterAndGoOnANewSystem) {
  const HazardCase cases[] = {
      {1, false, "............."}, {2, false, "x............"}, {8, false, "xxxxxxx......"},
      {13, false, "xxxxxxxxxxxx."}, {14, false, "xxxxxxxxxxxxx"}, {15, false, "xxxxxxxxxxxxx"},
      {15, true, "............."}, {5, true, "............."},
  };
  for (const HazardCase& c : cases) {
    SCOPED_TRACE(c.planetId);
    // Showing never hides a hazard, so those left by the last case have to be cleared by hand.
    for (int k = 1; k <= 13; ++k) w.obj("/Hazards/Hazard" + std::to_string(k)).setActive(false);
    sys().Planet_ID = c.planetId;
    sys().GenereteLevel = c.generate;
    // Only the hazards tick: the system's own tick would act on the request.
    w.obj("/System").setActive(false);
    w.step();
    w.obj("/System").setActive(true);
    EXPECT_EQ(shown(), c.shown);
  }
}

// The counter falls from 9 to 3, yet the eight hazards shown for 9 stay, because a lower counter
// alone hides nothing.
TEST_F(HazardsTest, ShowingNeverHidesAHazard) {
  w.obj("/System").setActive(false);
  sys().Planet_ID = 9;
  w.step();
  sys().Planet_ID = 3;
  w.step();
  EXPECT_EQ(shown(), "xxxxxxxx.....");
}

// The end of the run comes in stages. The contact itself hides the green effect, and the next tick
// brings up the panel and the red effect and hides the shoot planets and the sun. The planets go
// last: the hazards have no link to them, while the hazard system is wired to both the planets and
// the panel.
TEST_F(HazardsTest, ContactEndsTheRun) {
  w.obj("/Hazards/Hazard4").setActive(true);
  hazard(4).onContactBegin(w.obj("/ShootPlanets"));
  EXPECT_FALSE(w.active("/Green")) << "the green effect goes at once";
  EXPECT_FALSE(w.active("/GameOver"));
  w.step();
  EXPECT_TRUE(w.active("/GameOver"));
  EXPECT_TRUE(w.active("/Red"));
  EXPECT_FALSE(w.active("/ShootPlanets"));
  EXPECT_FALSE(w.active("/Sun"));
  EXPECT_TRUE(w.active("/Planets"));
  EXPECT_FALSE(w.get<GameOverCall>("/GameOver").Activated) << "the panel starts on the next frame";
  // The panel was switched on during the step before, so it needs a further frame to set
  // Activated, after which the planets are hidden.
  w.step(2);
  EXPECT_TRUE(w.get<GameOverCall>("/GameOver").Activated);
  EXPECT_FALSE(w.active("/Planets"));
  // Nothing comes back: whatever shows the planets again, the next tick hides them.
  w.obj("/Planets").setActive(true);
  w.obj("/Sun").setActive(true);
  w.step();
  EXPECT_FALSE(w.active("/Planets"));
  EXPECT_FALSE(w.active("/Sun"));
}

// Both the hazard already hit and a fresh one are touched after the run has ended, and neither may
// alter the score or what is shown.
TEST_F(HazardsTest, SecondContactChangesNothing) {
  w.obj("/Hazards/Hazard1").setActive(true);
  w.obj("/Hazards/Hazard2").setActive(true);
  hazard(1).onContactBegin(w.obj("/ShootPlanets"));
  // Three steps let the ending play out in full, so the state noted here is the final one.
  w.step(3);
  const std::string before = shown();
  const int score = sys().Score;
  hazard(1).onContactBegin(w.obj("/Sun"));
  hazard(2).onContactBegin(w.obj("/Sun"));
  w.step(3);
  EXPECT_EQ(shown(), before);
  EXPECT_EQ(sys().Score, score);
  EXPECT_TRUE(w.active("/GameOver"));
  EXPECT_TRUE(w.active("/Red"));
  EXPECT_FALSE(w.active("/ShootPlanets"));
  EXPECT_FALSE(w.active("/Sun"));
  EXPECT_FALSE(w.active("/Planets"));
  EXPECT_FALSE(w.active("/Green"));
}

// Being shown is not enough to end the run; without a contact, five ticks leave the panel hidden
// and the rest in place.
TEST_F(HazardsTest, UntouchedHazardDoesNothing) {
  w.obj("/Hazards/Hazard1").setActive(true);
  w.step(5);
  EXPECT_FALSE(w.active("/GameOver"));
  EXPECT_TRUE(w.active("/ShootPlanets"));
  EXPECT_TRUE(w.active("/Sun"));
  EXPECT_TRUE(w.active("/Green"));
}

// Runs through all four starting states of the two effects. They all end with G1 shown and G2
// hidden, and the counter tells a restart from an effect that was simply left on.
TEST(GreenEffect, RestartsTheShownEffectAndLeavesTheSecondHidden) {
  for (bool g1 : {false, true}) {
    for (bool g2 : {false, true}) {
      SCOPED_TRACE(std::to_string(g1) + std::to_string(g2));
      TestWorld w;
      w.loadJson(std::string(R"({"format": 1, "objects": [
        {"name": "Effects", "components": {"GreenEffectSystem": {"G1": "/G1", "G2": "/G2"}}},
        {"name": "G1", "active": )") + (g1 ? "true" : "false") +
                 R"(, "components": {"SwitchCounter": {}}},
        {"name": "G2", "active": )" + (g2 ? "true" : "false") + "}]}");
      w.step();
      w.get<GreenEffectSystem>("/Effects").GreenEffectAction();
      EXPECT_TRUE(w.active("/G1"));
      EXPECT_FALSE(w.active("/G2"));
      // A G1 that starts hidden is just switched on, giving 0, while one already shown must go off
      // first, giving 1.
      EXPECT_EQ(w.get<SwitchCounter>("/G1").offs, g1 ? 1 : 0) << "a shown effect is switched off and on again";
    }
  }
}

}  // namespace
}  // namespace of::test
