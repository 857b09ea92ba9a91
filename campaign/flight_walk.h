#pragma once
// FlightWalk: a shot flying straight from where it stands, walked at the physics step against
// obstacles that each ride a circle at a steady turn rate, as the aim preview shows it. It
// stops where the shot would strike something or leave the view, remembers the nearest pass
// by a planet (within kNearGap) and where a dot falls every perDot steps.
//
// Most steps are far from every obstacle. How far an obstacle is from the shot can change by
// at most what the two move in a step (the shot's speed plus the obstacle's speed along its
// circle), so once a step finds an obstacle clearly out of reach, the steps that could not
// bring it into reach are not looked at again. An obstacle is only passed over where it
// could not strike the shot or become the nearest pass, so the outcome is the one of looking
// at every obstacle at every step, to the bit.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace of {

enum class FlightMeets { Nothing, Planet, Hazard, Edge };

struct FlightObstacle {
  Vec2 centre;   // the point it turns about (its parent's position)
  Vec2 offset;   // from the centre, now
  float circle;  // the radius of the circle it rides (the offset's length)
  float rate;    // radians per second, counter-clockwise
  float radius;
  bool hazard;
};

struct FlightPlan {
  Vec2 start;
  Vec2 velocity;
  float shotRadius = 0.25f;
  int32_t steps = 60;   // physics steps walked
  int32_t perDot = 4;   // a dot every this many steps
  int32_t maxDots = 0;  // dots at most
};

struct FlightOutcome {
  FlightMeets meets = FlightMeets::Nothing;
  int32_t met = -1;   // the obstacle struck, by index
  float metTime = 0;  // seconds into the flight, 0 when nothing is struck
  Vec2 meetPoint{};   // where the struck obstacle is then
  int32_t near = -1;  // missing, the planet passed nearest (within kNearGap)
  Vec2 nearAt{};      // where it is at that pass
  std::vector<Vec2> dots;
};

class FlightWalk {
 public:
  static constexpr float kStep = 1.0f / 60.0f;  // the physics step
  static constexpr float kEdgeX = 4.5f, kEdgeY = 8.0f;  // the shot is lost once its centre leaves the 9 x 16 view
  static constexpr float kNearGap = 1.5f;  // a miss by more than this shows no ghost

  // Walks the flight; `out` keeps its storage from walk to walk.
  void walk(const FlightPlan& plan, const std::vector<FlightObstacle>& obstacles, FlightOutcome& out);

 private:
  std::vector<int32_t> due_;  // by obstacle: the next step it must be looked at
};

}  // namespace of
