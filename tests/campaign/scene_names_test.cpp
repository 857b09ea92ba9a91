// Scenes and buttons name classes, fields and operations letter for letter; these are the
// names they may use.
#include <gtest/gtest.h>

#include <set>

#include "progress/progress_records.h"
#include "tests/support/test_world.h"

using namespace of;

namespace {

// What one class offers to scene files. The sets are compared for equality, so a missing name and
// an extra one both fail.
struct Names {
  const char* cls;
  std::set<std::string> fields;
  std::set<std::string> privateFields;
  std::set<std::string> operations;
};

// Takes the names out of a map of fields or operations and drops the values; the parameter is
// generic so that one helper serves both. Returning a set makes the comparison independent of the
// order in the registry.
std::set<std::string> keysOf(const auto& m) {
  std::set<std::string> out;
  for (auto& [k, _] : m) out.insert(k);
  return out;
}

// Both ends are included: the prefix "Lock" from 2 to 10 gives Lock2 to Lock10, nine names. If
// from is greater than to, the set is empty.
std::set<std::string> numbered(const std::string& prefix, int from, int to) {
  std::set<std::string> out;
  for (int i = from; i <= to; ++i) out.insert(prefix + std::to_string(i));
  return out;
}
// Standard sets have no +, so this gives the union, with the copy in a serving as the result. A
// braced list can't be an operand of +, which is why the table spells out the set type.
std::set<std::string> operator+(std::set<std::string> a, const std::set<std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

}  // namespace

TEST(SceneNames, EveryClassHasItsFieldsAndOperations) {
  const std::set<std::string> star = {"lastPlanet", "cronometro", "LevelTime", "Star"};
  const std::set<std::string> recorder = {"lastPlanet", "Level"};
  // Nine Lock names, nine L names and ValorLevels make 19 fields. The numbering starts at 2, so
  // there is no Lock1 or L1.
  const std::set<std::string> locks = numbered("Lock", 2, 10) + numbered("L", 2, 10) + std::set<std::string>{"ValorLevels"};
  const std::vector<Names> table = {
      {"DgragShoot", {"BallPower", "rb", "minimumpower", "Maximumpower", "line", "camera"}, {"ballforce", "startpoint", "endpoint"}, {"endline"}},
      {"NormalPlanet", {"_colidido", "ActualShootPlanet", "NextPlanet", "NextShootPlanet", "BadCollider", "GreenEfect1", "GreenEfect2"}, {"_animator"}, {}},
      {"LastPlanet", {"LevelComplete", "_colidido", "ActualShootPlanet", "Menu", "GreenEfect1", "GreenEfect2", "Sun"}, {"_animator"}, {}},
      {"BadCollider1Script", {"_colidido", "GameOver", "RedEfect", "ShootPlanets"}, {}, {}},
      {"BadCollider2Script", {}, {}, {}},
      {"parede", {"_parede", "redEfect", "GameOverMenu"}, {}, {}},
      {"ParedeSystem", {"p1", "p2", "p3", "p4", "ParCol"}, {}, {}},
      {"OrbitChangeCollor", numbered("badCollider", 1, 10) + std::set<std::string>{"parede", "_missBool"}, {"_animator"}, {}},
      {"orbitScript", {"moveSpeed"}, {}, {}},
      {"ResetShootPlanet", {"colidido"}, {}, {}},
      {"SelfDestroyScript", {}, {}, {}},
      {"Cronometro", {"Timer", "StopValue", "Slider", "lastPlanet"}, {}, {}},
      {"Level_ID", recorder, {}, {}},
      {"LID_AND", recorder, {}, {}},
      {"LID_BE", recorder, {}, {}},
      {"LID_BOD", recorder, {}, {}},
      {"NextLevel", {}, {}, {"ProximoNivel"}},
      {"RestartButton", {"Level"}, {}, {"RestartGame"}},
      {"RestartLevel2", {}, {}, {"RestartGame"}},
      {"GoToMenuButton", {}, {}, {"RestartGame"}},
      {"PauseGame", {}, {}, {"PauseTheGame", "ResumeTheGame"}},
      {"ApplicationManager", {}, {}, {"Quit"}},
      {"SaveSystem", {}, {}, {}},
      {"ResetLevels", {}, {}, {"OnClickResetButton"}},
      {"ResetStars", {}, {}, {"RestartStarsValues"}},
      {"LevelsUnlockeds", locks, {}, {}},
      {"LU_AND", locks, {}, {}},
      {"LU_BE", locks, {}, {}},
      {"LU_BOD", locks, {}, {}},
      {"StarSystem", {"Level"}, {}, {"SelectLevel1"}},
      {"MWStars", numbered("Star", 1, 10), {}, {}},
      {"ANDStars", numbered("Star", 1, 10), {}, {}},
      {"BEStars", numbered("Star", 1, 10), {}, {}},
      {"BODStars", numbered("Star", 1, 10), {}, {}},
      {"ChallengeScript", numbered("WD", 1, 5) + numbered("S", 1, 5), {}, {}},
  };
  const Registry& r = of::test::testRegistry();
  // Only classes with a row are checked, so a new class needs one of its own, and a renamed field
  // has to be changed here and in the scenes that use it.
  for (const Names& n : table) {
    const ComponentType* t = r.find(n.cls);
    // The ASSERT stops the test at an unknown class, since the lines below read through the
    // pointer.
    ASSERT_NE(t, nullptr) << n.cls;
    EXPECT_EQ(keysOf(t->fields), n.fields) << n.cls;
    EXPECT_EQ(t->privateFields, n.privateFields) << n.cls;
    EXPECT_EQ(keysOf(t->operations), n.operations) << n.cls;
  }
  // The star classes have no rows in the table: each name is made by putting T before a progress
  // flag's key, so adding a flag to a galaxy also requires a class of that name with the four
  // shared fields.
  for (auto& g : kGalaxies)
    for (auto& f : g.flags) {
      const ComponentType* t = r.find("T" + std::string(f.key));
      ASSERT_NE(t, nullptr) << "T" << f.key;
      EXPECT_EQ(keysOf(t->fields), star) << "T" << f.key;
    }
}
