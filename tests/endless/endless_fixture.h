#pragma once
// Shared set-up of the endless tests: a headless world with the best score of the process
// reset (it is static and would leak from one test into the next), and short accessors.
#include <gtest/gtest.h>

#include "endless/endless_mode_system.h"
#include "endless/orbits_endless.h"
#include "endless/planet_id_endless_mode.h"
#include "endless/start_sun_animation.h"
#include "platform/core/ui/graphics.h"
#include "tests/endless/endless_scene.h"
#include "tests/support/test_world.h"

namespace of::test {

class EndlessTest : public ::testing::Test {
 protected:
  void SetUp() override { EndlessModeSystem::HighScore = 0; }
  void TearDown() override { EndlessModeSystem::HighScore = 0; }

  void load(const EndlessSceneOptions& o = {}) { w.loadJson(endlessScene(o)); }
  EndlessModeSystem& sys() { return w.get<EndlessModeSystem>("/System"); }
  OrbitsEndless& slot(const std::string& s) { return w.get<OrbitsEndless>(slotPath(s)); }
  PlanetIDEndlessMode& target(const std::string& s) { return w.get<PlanetIDEndlessMode>(targetPath(s)); }
  std::string text(const std::string& path) { return w.get<Text>(path).text; }
  // A strike on a slot's target by its own shoot planet, as the physics would report it.
  void strike(const std::string& s) { target(s).onContactBegin(w.obj(shootPath(s))); }

  TestWorld w;
};

}  // namespace of::test
