#pragma once
// The compact description of a galaxy's levels (tools/levels/<galaxy>.json): orbits, the chain
// of targets, hazards, timing and the galaxy's look. of_levelgen expands it into level scenes.
#include <optional>
#include <string>
#include <vector>

namespace of::levelgen {

struct OrbitPlan {
  double radius = 0;
  double speed = 0;  // degrees per second; negative turns clockwise
};

struct TargetPlan {
  int orbit = 1;     // 1-based orbit the target rides
  double angle = 0;  // degrees, counter-clockwise from the orbit's +x axis at the start
  int reveals = 0;   // 1-based hazard shown by striking it (0 for the last target)
};

struct HazardPlan {
  int orbit = 1;  // 1-based orbit it rides; 0: fixed in place round the orbit centre
  double angle = 0;
  std::optional<double> radius;  // off the ring (between two rings); default the ring's
  bool shown = false;            // visible from the start instead of revealed by a hit
};

struct LevelPlan {
  int number = 0;  // 1 ... 10
  std::vector<OrbitPlan> orbits;
  std::vector<TargetPlan> targets;  // in the order they must be struck
  std::vector<HazardPlan> hazards;
  std::optional<int> star;   // star time in seconds, when not derived from tBest
  std::optional<int> clock;  // clock limit in seconds, when not derived from the star time
  std::optional<double> tBest;  // fastest completion the solver measured, seconds
  std::optional<long> seed;     // the seed of that measurement
};

// Colours as "#rrggbb" or "#rrggbbaa"; an empty string leaves the prefab's own colour.
struct Look {
  std::string background, stars, clock, orbit;
  std::string target, targetGlow, last, lastGlow, hazard, hazardGlow;
  std::string sun = "#ffd36a", sunGlow = "#ffb03a60";
};

struct GalaxyPlan {
  std::string file;    // where it was read from, for messages
  std::string code;    // "MW", "AND", "BE", "BOD"
  std::string title;   // the level name's prefix, "MILKY WAY"
  std::string recorder;  // the galaxy's recorder class, "Level_ID"
  int firstScene = 0;   // scene index of level 1
  int selectScene = 0;  // scene index of the galaxy's select screen
  double starFactor = 1.5;  // star time = tBest x this, rounded up; never below 1.5
  double centreX = 0, centreY = 0;
  Look look;
  std::vector<LevelPlan> levels;
};

// Reads and checks one description; throws std::runtime_error naming file and field.
GalaxyPlan readGalaxy(const std::string& path);

// The level's name ("AND4"), star time and clock limit as the scene gets them.
std::string levelName(const GalaxyPlan& g, const LevelPlan& l);
int starTime(const GalaxyPlan& g, const LevelPlan& l);
int clockLimit(const GalaxyPlan& g, const LevelPlan& l);

}  // namespace of::levelgen
