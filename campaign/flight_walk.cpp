#include "campaign/flight_walk.h"

#include <algorithm>
#include <cmath>

namespace of {
namespace {

// Far above the rounding of the distances (world units of a few, in floats), so an obstacle
// passed over could never have been nearer than the bound it was passed over by.
constexpr float kSureMargin = 1e-3f;

// How many of the steps after this one surely keep an obstacle out of reach, when this step
// found it `excess` beyond the reach that matters and the distance changes by at most `drift`
// a step: the k with k * drift < excess, at most `left`.
int32_t clearSteps(float excess, float drift, int32_t left) {
  if (!(excess > 0) || left <= 0) return 0;
  // 1% under the quotient, so the float division can never round a step too many.
  float k = excess / drift * 0.99f;
  return k >= static_cast<float>(left) ? left : static_cast<int32_t>(k);
}

}  // namespace

void FlightWalk::walk(const FlightPlan& plan, const std::vector<FlightObstacle>& obstacles, FlightOutcome& out) {
  out.meets = FlightMeets::Nothing;
  out.met = -1;
  out.metTime = 0;
  out.near = -1;
  out.dots.clear();
  const int32_t steps = plan.steps;
  const Vec2 start = plan.start, velocity = plan.velocity;
  const float shotRadius = plan.shotRadius;
  // The most the shot moves in a step, and with it each obstacle along its circle; a little
  // over, so the rounding of the products never makes it less.
  const float shotDrift = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y) * kStep * 1.001f + 1e-6f;
  due_.assign(obstacles.size(), 1);

  float nearGap = kNearGap;
  int32_t nextDue = 1;  // the first step at which any obstacle is due
  for (int32_t i = 1; i <= steps && out.meets == FlightMeets::Nothing; ++i) {
    float t = static_cast<float>(i) * kStep;
    Vec2 p = start + velocity * t;
    if (std::fabs(p.x) > kEdgeX || std::fabs(p.y) > kEdgeY) {
      out.meets = FlightMeets::Edge;
      break;
    }
    // Steps before the first due obstacle have only their dot to place.
    if (i >= nextDue) {
      nextDue = steps + 1;
      for (size_t k = 0; k < obstacles.size(); ++k) {
        if (i < due_[k]) {
          nextDue = std::min(nextDue, due_[k]);
          continue;
        }
        const FlightObstacle& ob = obstacles[k];
        float reach = ob.radius + shotRadius;
        // What matters: a strike for any obstacle, a nearer pass for a planet. The nearest pass
        // only shrinks, so what is beyond it now stays beyond it.
        const float bar = (ob.hazard ? 0.0f : nearGap) + kSureMargin;
        // Wherever it is on its circle, an obstacle is at least | |p - centre| - its circle's
        // radius | from the shot, and that bound moves only as fast as the shot.
        Vec2 fromCentre = p - ob.centre;
        float least =
            std::fabs(std::sqrt(fromCentre.x * fromCentre.x + fromCentre.y * fromCentre.y) - ob.circle) - reach;
        if (least > bar) {
          due_[k] = i + 1 + clearSteps(least - bar, shotDrift, steps - i);
          nextDue = std::min(nextDue, due_[k]);
          continue;
        }
        float cs = 1, sn = 0;  // a body at rest stays where it is
        if (ob.rate != 0) {
          float a = ob.rate * t;
          cs = std::cos(a);
          sn = std::sin(a);
        }
        Vec2 at = ob.centre + Vec2{ob.offset.x * cs - ob.offset.y * sn, ob.offset.x * sn + ob.offset.y * cs};
        Vec2 d = p - at;
        float gap = std::sqrt(d.x * d.x + d.y * d.y) - reach;
        if (!ob.hazard && gap < nearGap) {
          nearGap = gap;
          out.near = static_cast<int32_t>(k);
          out.nearAt = at;
        }
        if (gap <= 0) {
          out.met = static_cast<int32_t>(k);
          out.metTime = t;
          out.meetPoint = at;
          out.meets = ob.hazard ? FlightMeets::Hazard : FlightMeets::Planet;
          break;
        }
        // The bar again: this pass may have made it the nearest.
        const float barNow = (ob.hazard ? 0.0f : nearGap) + kSureMargin;
        const float arcDrift = std::fabs(ob.rate) * ob.circle * kStep * 1.001f;
        due_[k] = i + 1 + clearSteps(gap - barNow, shotDrift + arcDrift, steps - i);
        nextDue = std::min(nextDue, due_[k]);
      }
    }
    if (i % plan.perDot == 0 && static_cast<int32_t>(out.dots.size()) < plan.maxDots &&
        out.meets == FlightMeets::Nothing)
      out.dots.push_back(p);
  }
}

}  // namespace of
