// The scene rule that a pausable scene's buttons resume time whenever they leave the scene.
#include <gtest/gtest.h>

#include "app/menu_checks.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// A scene with a pause button, and one more button with the given onClick list.
std::string sceneWith(bool pauseButton, const std::string& onClick) {
  std::string pause = pauseButton ? R"({"name": "Pause", "components": {"Button": {"onClick": [
      {"object": "/Game", "component": "PauseGame", "operation": "PauseTheGame"}]}}},)"
                                  : "";
  return R"({"format": 1, "objects": [{"name": "Game"}, {"name": "Canvas", "children": [)" + pause +
         R"({"name": "Leave", "components": {"Button": {"onClick": )" + onClick + "}}}]}]}";
}

SceneErrors check(const std::string& json) {
  TestWorld w;
  w.loadJson(json);
  SceneErrors out;
  checkPauseResume(w.world(), BuildEntry{3, "Level", "levels/mw1.json"}, out);
  return out;
}

const std::string kResume = R"({"object": "/Game", "component": "PauseGame", "operation": "ResumeTheGame"})";

TEST(PauseResumeCheck, SceneChangingButtonsOfAPausableSceneMustResume) {
  const char* changes[][2] = {{"NextLevel", "ProximoNivel"},     {"RestartButton", "RestartGame"},
                              {"RestartLevel2", "RestartGame"},  {"GoToMenuButton", "RestartGame"},
                              {"StarSystem", "SelectLevel1"},    {"GoToGalaxy", "GalaxyButton"}};
  for (auto& c : changes) {
    std::string call = std::string(R"({"object": "/Game", "component": ")") + c[0] + R"(", "operation": ")" + c[1] +
                       R"("})";
    SceneErrors errs = check(sceneWith(true, "[" + call + "]"));
    ASSERT_EQ(errs.size(), 1u) << c[0];
    EXPECT_FALSE(errs[0].warning);
    EXPECT_EQ(errs[0].file, "levels/mw1.json");
    EXPECT_EQ(errs[0].objectPath, "/Canvas/Leave");
    EXPECT_EQ(errs[0].field, "onClick");
    EXPECT_NE(errs[0].text().find(std::string(c[0]) + "." + c[1]), std::string::npos) << errs[0].text();
    // Resuming in the same click, before or after the load request, is enough.
    EXPECT_TRUE(check(sceneWith(true, "[" + kResume + ", " + call + "]")).empty()) << c[0];
    EXPECT_TRUE(check(sceneWith(true, "[" + call + ", " + kResume + "]")).empty()) << c[0];
    // A scene that cannot be paused needs no resume.
    EXPECT_TRUE(check(sceneWith(false, "[" + call + "]")).empty()) << c[0];
  }
}

TEST(PauseResumeCheck, ButtonsThatStayInTheSceneNeedNoResume) {
  EXPECT_TRUE(check(sceneWith(true, R"([{"object": "/Game", "component": "ApplicationManager", "operation": "Quit"}])"))
                  .empty());
  EXPECT_TRUE(check(sceneWith(true, "[]")).empty());
}

}  // namespace
}  // namespace of::test
