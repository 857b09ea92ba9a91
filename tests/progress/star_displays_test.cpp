/*
 * Checks that star objects and challenge badges follow the progress flags, in a small scene built
 * as JSON text. Flags get in by two ways: written to the store before the scene loads, or assigned
 * to Data2 while it runs. The tests then step the world and read back which objects are active. A
 * star looks at its own flag alone, a badge at a total, so a badge needs a frame more than a star
 * to settle. The flags and totals are static and outlive a TestWorld, hence the FreshProgress
 * fixture.
 */
#include <gtest/gtest.h>

#include "progress/challenge_script.h"
#include "progress/reset_levels.h"
#include "progress/star_displays.h"
#include "tests/support/fresh_progress.h"

using namespace of;
using of::test::TestWorld;

namespace {

// One star display per galaxy, a challenge display, a save system and a reset button.
std::string displayScene() {
  // Indexed by the same g as galaxyKeys, so the order must match the galaxies there, with an entry
  // for every g below kGalaxyCount.
  const char* classes[] = {"MWStars", "ANDStars", "BEStars", "BODStars"};
  std::string objects;
  for (int g = 0; g < kGalaxyCount; ++g) {
    std::string code(galaxyKeys(g).code), stars, fields;
    for (int i = 1; i <= 10; ++i) {
      // Stars start inactive, so one found active was shown by its display.
      stars += R"({"name": "S)" + std::to_string(i) + R"(", "active": false}, )";
      fields += R"("Star)" + std::to_string(i) + R"(": ")" + "S" + std::to_string(i) + R"(", )";
    }
    // Cuts the last ", " since JSON allows no trailing comma.
    fields.resize(fields.size() - 2);
    stars.resize(stars.size() - 2);
    objects += R"({"name": ")" + code + R"(", "children": [)" + stars + R"(], "components": {")" + classes[g] + R"(": {)" +
               fields + "}}}, ";
  }
  std::string badges, wiring;
  for (int i = 1; i <= 5; ++i) {
    std::string n = std::to_string(i);
    // The pair starts opposite, WD on and B off; badge() relies on just one of the two being
    // active.
    badges += R"({"name": "WD)" + n + R"("}, {"name": "B)" + n + R"(", "active": false}, )";
    // The field called S1 here takes the badge object B1, not a star.
    wiring += R"("WD)" + n + R"(": "/WD)" + n + R"(", "S)" + n + R"(": "/B)" + n + R"(")" + (i < 5 ? ", " : "");
  }
  return R"({"format": 1, "objects": [{"name": "Save", "components": {"SaveSystem": {}, "ResetLevels": {}}}, )" + objects +
         badges + R"({"name": "Challenges", "components": {"ChallengeScript": {)" + wiring + "}}}]}";
}

int shownStars(TestWorld& w, std::string_view code) {
  int n = 0;
  for (int i = 1; i <= 10; ++i) n += w.active("/" + std::string(code) + "/S" + std::to_string(i));
  return n;
}
// Also checks that B and WD are never on or off together, whichever answer the caller expects.
bool badge(TestWorld& w, int i) {
  bool shown = w.active("/B" + std::to_string(i));
  EXPECT_NE(shown, w.active("/WD" + std::to_string(i))) << "challenge " << i;
  return shown;
}

class Displays : public of::test::FreshProgress {};

}  // namespace

TEST_F(Displays, StarsFollowTheFlagsBothWays) {
  TestWorld w;
  w.loadJson(displayScene());
  w.step();
  Data2::AND3 = 1;
  Data2::AND7 = 1;
  w.step();
  EXPECT_TRUE(w.active("/AND/S3"));
  EXPECT_TRUE(w.active("/AND/S7"));
  EXPECT_EQ(shownStars(w, "AND"), 2);
  EXPECT_EQ(shownStars(w, "MW") + shownStars(w, "BE") + shownStars(w, "BOD"), 0);
  Data2::AND3 = 0;
  Data2::BOD10 = 2;  // not exactly 1: no star
  w.step();
  EXPECT_FALSE(w.active("/AND/S3"));
  EXPECT_EQ(shownStars(w, "AND"), 1);
  EXPECT_EQ(shownStars(w, "BOD"), 0);
}

TEST_F(Displays, NineStarsNoBadgeTheTenthShowsIt) {
  TestWorld w;
  // Stored before the load, so the flags reach the display by way of the save system.
  for (int i = 1; i <= 9; ++i) w.store().set("MW" + std::to_string(i), 1);
  w.loadJson(displayScene());
  w.step(3);
  EXPECT_EQ(shownStars(w, "MW"), 9);
  EXPECT_FALSE(badge(w, 1));
  Data2::MW10 = 1;
  w.step(2);  // the total is recomputed, then the badge reads it
  EXPECT_EQ(shownStars(w, "MW"), 10);
  EXPECT_TRUE(badge(w, 1));
  EXPECT_FALSE(badge(w, 5));
}

TEST_F(Displays, AllFortyStarsShowAllFiveBadges) {
  TestWorld w;
  for (auto& g : kGalaxies)
    for (auto& f : g.flags) w.store().set(f.key, 1);
  w.loadJson(displayScene());
  w.step(3);
  ASSERT_EQ(Data::AllStars, 40);
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(badge(w, i)) << i;
}

TEST_F(Displays, AFlagOfTwoEarnsTheBadgeBesideEightStars) {
  TestWorld w;
  for (int i = 1; i <= 8; ++i) w.store().set("BE" + std::to_string(i), 1);
  // The total adds values, 8 x 1 + 2 = 10, while a star wants exactly 1; so the badge comes with
  // only eight stars.
  w.store().set("BE9", 2);
  w.loadJson(displayScene());
  w.step(3);
  EXPECT_EQ(shownStars(w, "BE"), 8);
  EXPECT_TRUE(badge(w, 3));
}

TEST_F(Displays, TotalsAboveTheTargetsShowNoBadge) {
  TestWorld w;
  for (int i = 1; i <= 10; ++i) w.store().set("BOD" + std::to_string(i), 1);
  // Replaces the 1 just stored: 9 x 1 + 2 = 11. The badge wants its target of 10 exactly, not 10
  // or more.
  w.store().set("BOD1", 2);  // BODStars 11
  w.loadJson(displayScene());
  w.step(3);
  EXPECT_EQ(Data::BODStars, 11);
  EXPECT_FALSE(badge(w, 4));
}

TEST_F(Displays, AfterAResetStarsGoAndBadgesStay) {
  TestWorld w;
  for (int i = 1; i <= 10; ++i) w.store().set("MW" + std::to_string(i), 1);
  w.loadJson(displayScene());
  w.step(3);
  ASSERT_TRUE(badge(w, 1));
  w.get<ResetLevels>("/Save").OnClickResetButton();
  w.step(3);
  EXPECT_EQ(Data::MWStars, 0);
  EXPECT_EQ(shownStars(w, "MW"), 0);
  EXPECT_TRUE(badge(w, 1));
  // Loading builds B1 inactive again, and with the total now 0 nothing shows it.
  w.loadJson(displayScene());  // the screen again
  w.step(3);
  EXPECT_FALSE(badge(w, 1));
}
