// The shipped galaxy menu and level-select screens, driven by real clicks at the places
// where the buttons are drawn: the carousel, entering a galaxy, the locks and stars of a
// select screen, the reset behind its confirmation, and the music that plays on.
#include <gtest/gtest.h>

#include <string>

#include "menu/go_to_galaxy.h"
#include "platform/core/render/animator.h"
#include "progress/level_locks.h"
#include "progress/progress_records.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// Where the buttons sit on the 1080 x 1920 canvas.
const Vec2 kForward{990, 760}, kBack{90, 760}, kEnter{540, 1490}, kReset{540, 1860};
const Vec2 kConfirmReset{540 - 215, 960 + 170}, kCancelReset{540 + 215, 960 + 170};
// Level n of a select screen: two columns, five rows.
Vec2 levelCell(int n) { return {n % 2 == 1 ? 330.0f : 750.0f, 450.0f + 250.0f * static_cast<float>((n - 1) / 2)}; }

class MenuScenes : public ::testing::Test {
 protected:
  void SetUp() override { zeroProgressRecords(); }
  void TearDown() override { zeroProgressRecords(); }

  TestWorld w{TestWorld::gameScenesRoot()};

  void load(const std::string& scene) {
    w.loadScene(scene);
    w.step();
  }
  // Press and release over a point: the click lands in the release frame.
  void click(Vec2 at) {
    w.pressScreen(at);
    w.step();
    w.releaseScreen(at);
    w.step();
  }
  // Steps until the carousel's move has played out and its buttons are back.
  void waitOutMove() {
    for (int i = 0; i < 400 && !w.active("/Canvas/Buttons"); ++i) w.step();
    ASSERT_TRUE(w.active("/Canvas/Buttons")) << "the carousel's buttons never came back";
  }
  // The galaxy whose name, enter button and description are all shown; 0 if not exactly one.
  int galaxyShown() {
    const char* codes[] = {"MW", "AND", "BE", "BOD"};
    int shown = 0, count = 0;
    for (int g = 0; g < 4; ++g) {
      std::string c = codes[g];
      bool name = w.obj("/Canvas/Names/" + c).activeSelf(), enter = w.obj("/Canvas/Buttons/Enter" + c).activeSelf(),
           desc = w.obj("/Canvas/Descriptions/" + c).activeSelf();
      EXPECT_TRUE(name == enter && enter == desc) << c << " is half shown";
      if (name) shown = g + 1, ++count;
    }
    return count == 1 ? shown : 0;
  }
  const std::string& pictureState(const std::string& code) { return w.get<Animator>("/Galaxies/" + code).state; }
  int sceneIndex() { return w.world().activeSceneIndex(); }
};

TEST_F(MenuScenes, CarouselStepsThroughTheGalaxiesAndEntersTheMilkyWay) {
  load("Menu");
  EXPECT_EQ(galaxyShown(), 1);
  EXPECT_FALSE(w.active("/Canvas/Buttons/Back"));
  EXPECT_TRUE(w.active("/Canvas/Buttons/Forward"));
  EXPECT_TRUE(w.active("/Canvas/Buttons/Hand")) << "a player who never entered a galaxy sees the hint";

  // Forward three times to Bode's Galaxy, whose picture slides in from the right.
  const char* order[] = {"MW", "AND", "BE", "BOD"};
  for (int g = 2; g <= 4; ++g) {
    click(kForward);
    EXPECT_FALSE(w.active("/Canvas/Buttons")) << "no second move while one plays";
    waitOutMove();
    EXPECT_EQ(galaxyShown(), g);
    EXPECT_EQ(pictureState(order[g - 1]), "inRight");
    EXPECT_EQ(pictureState(order[g - 2]), "outLeft");
  }
  EXPECT_FALSE(w.active("/Canvas/Buttons/Forward")) << "no forward move past the last galaxy";
  EXPECT_TRUE(w.active("/Canvas/Buttons/Back"));

  // Back three times to the Milky Way, which slides in from the left.
  for (int g = 3; g >= 1; --g) {
    click(kBack);
    waitOutMove();
    EXPECT_EQ(galaxyShown(), g);
    EXPECT_EQ(pictureState(order[g - 1]), "inLeft");
    EXPECT_EQ(pictureState(order[g]), "outRight");
  }
  EXPECT_FALSE(w.active("/Canvas/Buttons/Back"));

  click(kEnter);
  EXPECT_FALSE(w.active("/Canvas/Buttons")) << "entering hides the menu's buttons at once";
  EXPECT_FALSE(w.active("/Canvas/Buttons/Hand"));
  EXPECT_EQ(pictureState("MW"), "selected");
  EXPECT_EQ(w.store().get("tutorial"), 1);
  EXPECT_EQ(sceneIndex(), 0) << "the galaxy's scene loads only after a second";
  w.step(60);
  EXPECT_EQ(sceneIndex(), 1);
  EXPECT_EQ(w.world().activeSceneName(), "SelectMW");
}

TEST_F(MenuScenes, HintStaysHiddenForAPlayerWhoEnteredBefore) {
  w.store().set("tutorial", 1);
  load("Menu");
  w.step();
  EXPECT_FALSE(w.active("/Canvas/Buttons/Hand"));
}

TEST_F(MenuScenes, SelectScreenOpensTheLevelsTheCounterAllowsAndLoadsMW1) {
  w.store().set("ValueLevels", 2);
  w.store().set("MW1", 1);
  load("SelectMW");
  w.step();
  EXPECT_TRUE(w.active("/Levels/Level1/Open"));
  EXPECT_TRUE(w.active("/Levels/Level2/Open"));
  EXPECT_FALSE(w.active("/Levels/Level2/Lock"));
  for (int n = 3; n <= 10; ++n) {
    std::string cell = "/Levels/Level" + std::to_string(n);
    EXPECT_TRUE(w.active(cell + "/Lock")) << cell;
    EXPECT_FALSE(w.active(cell + "/Open")) << cell;
  }
  EXPECT_TRUE(w.active("/Levels/Level1/Star")) << "MW1's star is earned";
  EXPECT_FALSE(w.active("/Levels/Level2/Star"));

  click(levelCell(3));
  w.step();
  EXPECT_EQ(sceneIndex(), 1) << "a locked level loads nothing";

  click(levelCell(1));
  w.step();
  EXPECT_EQ(sceneIndex(), 8);
  EXPECT_EQ(w.world().activeSceneName(), "MW1");
}

// Each galaxy's select screen, its counter's key and the scene index of its level 1.
struct GalaxyScreen {
  const char* scene;
  const char* code;
  const char* counterKey;
  int firstLevelScene;
};
const GalaxyScreen kGalaxyScreens[] = {{"SelectMW", "MW", "ValueLevels", 8},
                                       {"SelectAND", "AND", "ValueLevelsAND", 18},
                                       {"SelectBE", "BE", "ValueLevelsBE", 28},
                                       {"SelectBOD", "BOD", "ValueLevelsBOD", 38}};

TEST_F(MenuScenes, EachCellOfEachGalaxyStartsItsOwnLevel) {
  // A galaxy's ten levels follow each other in the build list.
  for (const GalaxyScreen& g : kGalaxyScreens) {
    load(g.scene);
    for (int n = 1; n <= 10; ++n) {
      int index = w.get<StarSystem>("/Levels/Level" + std::to_string(n) + "/Open").Level;
      EXPECT_EQ(index, g.firstLevelScene + n - 1) << g.code << n;
      const BuildEntry* level = w.world().buildList().at(index);
      ASSERT_NE(level, nullptr) << g.code << n;
      EXPECT_EQ(level->name, g.code + std::to_string(n));
    }
  }
}

TEST_F(MenuScenes, EveryGalaxyOpensWhatItsCounterOpensAndNoMore) {
  for (const GalaxyScreen& g : kGalaxyScreens) {
    SCOPED_TRACE(g.scene);
    zeroProgressRecords();
    w.store().clear();
    w.store().set(g.counterKey, 3);
    w.store().set(g.code + std::string("1"), 1);
    load(g.scene);
    int select = sceneIndex();
    w.step();
    EXPECT_TRUE(w.active("/Levels/Level3/Open")) << "the locks follow the galaxy's counter";
    EXPECT_FALSE(w.active("/Levels/Level3/Lock"));
    EXPECT_TRUE(w.active("/Levels/Level4/Lock"));
    EXPECT_TRUE(w.active("/Levels/Level1/Star"));
    EXPECT_FALSE(w.active("/Levels/Level2/Star"));
    click(levelCell(4));
    w.step();
    EXPECT_EQ(sceneIndex(), select) << "a locked level does not open";
    click(levelCell(3));
    w.step();
    EXPECT_EQ(w.world().activeSceneName(), g.code + std::string("3"));
  }
}

TEST_F(MenuScenes, ResetAsksFirstAndThenClearsTheCampaign) {
  w.store().set("ValueLevels", 6);
  w.store().set("MW3", 1);
  w.store().set("HighScore", 12);
  load("Menu");
  w.step();

  click(kReset);
  ASSERT_TRUE(w.active("/Canvas/ConfirmReset"));
  click(kCancelReset);
  EXPECT_FALSE(w.active("/Canvas/ConfirmReset"));
  w.step(2);
  EXPECT_EQ(w.store().get("ValueLevels"), 6) << "cancel keeps the progress";
  EXPECT_EQ(w.store().get("MW3"), 1);

  click(kReset);
  click(kEnter);  // behind the panel
  EXPECT_FALSE(w.get<GoToGalaxy>("/Galaxies/MW").GalaxySelected) << "the open panel covers the menu";
  click(kConfirmReset);
  EXPECT_FALSE(w.active("/Canvas/ConfirmReset"));
  w.step(2);
  EXPECT_EQ(w.store().get("ValueLevels"), 0);
  EXPECT_EQ(w.store().get("MW3"), 0);
  EXPECT_EQ(w.store().get("MWStars"), 0);
  EXPECT_EQ(w.store().get("HighScore"), 12);
}

TEST_F(MenuScenes, BadgeShowsForAFullSetOfStars) {
  for (int n = 1; n <= 10; ++n) w.store().set("MW" + std::to_string(n), 1);
  load("Menu");
  w.step(3);
  EXPECT_TRUE(w.active("/Canvas/Badges/C1/Badge"));
  EXPECT_FALSE(w.active("/Canvas/Badges/C1/Open"));
  for (int k = 2; k <= 5; ++k) {
    std::string c = "/Canvas/Badges/C" + std::to_string(k);
    EXPECT_FALSE(w.active(c + "/Badge")) << c;
    EXPECT_TRUE(w.active(c + "/Open")) << c;
  }
}

TEST_F(MenuScenes, MenuMusicPlaysOnIntoTheSelectScreen) {
  load("Menu");
  std::vector<SceneObject*> before = w.world().findActiveWithTag("Music");
  ASSERT_EQ(before.size(), 1u);
  click(kEnter);
  w.step(70);
  ASSERT_EQ(w.world().activeSceneName(), "SelectMW");
  w.step();
  std::vector<SceneObject*> after = w.world().findActiveWithTag("Music");
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0], before[0]) << "the menu's music object is the one that plays on";
}

}  // namespace
}  // namespace of::test
