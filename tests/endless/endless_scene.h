#pragma once
// A complete endless scene for the tests, built as JSON: the system generator, a sun, three
// rings, fourteen slots (six, six and two on orbits 1 to 3) with their targets and shoot
// planets, the launch marker, the green and red effects, thirteen hazards and the game-over
// panel. Paths: /System, /Sun, /Rings/Ring1, /Planets/Slot1_1/Target, /ShootPlanets/Shoot1_1,
// /Launch, /Effects/G1, /Effects/G2, /Effects/Red, /Hazards/Hazard1, /HazardSystem,
// /Canvas/Level, /Canvas/Score, /Canvas/Best, /Canvas/GameOver.
#include <array>
#include <string>

namespace of::test {

// Slot suffixes in slot order: "1_1" … "1_6", "2_1" … "2_6", "3_1", "3_2".
const std::array<std::string, 14>& endlessSlots();

struct EndlessSceneOptions {
  bool generateAtStart = true;  // GenereteLevel as the scene gives it
  int planetId = 1;
  int orbita1 = 0, orbita2 = 0, orbita3 = 0;  // counts before the first generation
  std::array<int, 14> planetIds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};  // PlanetID per slot
  // Physics bodies on targets, shoot planets and hazards, screen-edge hazard walls and one
  // launcher per shoot planet: the scene as it is played.
  bool playable = false;
};

std::string endlessScene(const EndlessSceneOptions& options = {});

inline std::string targetPath(const std::string& slot) { return "/Planets/Slot" + slot + "/Target"; }
inline std::string shootPath(const std::string& slot) { return "/ShootPlanets/Shoot" + slot; }
inline std::string slotPath(const std::string& slot) { return "/Planets/Slot" + slot; }

}  // namespace of::test
