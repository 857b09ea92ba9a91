// The flight walk passes over the steps where an obstacle cannot be in reach; what it finds is
// what looking at every obstacle at every step finds, to the bit: the same strike, at the same
// moment and place, the same nearest pass, the same dots. Flights are drawn at random over
// boards of turning rings (planets and hazards, fast and slow, both ways round, some at rest),
// and the draws cover every outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "campaign/flight_walk.h"

namespace {

// Every obstacle at every step, nothing passed over.
void walkEveryStep(const of::FlightPlan& plan, const std::vector<of::FlightObstacle>& obstacles,
                          of::FlightOutcome& out) {
  using of::FlightMeets;
  using of::FlightWalk;
  using of::Vec2;
  out = of::FlightOutcome{};
  float nearGap = FlightWalk::kNearGap;
  for (int i = 1; i <= plan.steps && out.meets == FlightMeets::Nothing; ++i) {
    float t = static_cast<float>(i) * FlightWalk::kStep;
    Vec2 p = plan.start + plan.velocity * t;
    if (std::fabs(p.x) > FlightWalk::kEdgeX || std::fabs(p.y) > FlightWalk::kEdgeY) {
      out.meets = FlightMeets::Edge;
      break;
    }
    for (size_t k = 0; k < obstacles.size(); ++k) {
      const of::FlightObstacle& ob = obstacles[k];
      float reach = ob.radius + plan.shotRadius;
      float cs = 1, sn = 0;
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
        out.near = static_cast<int>(k);
        out.nearAt = at;
      }
      if (gap <= 0) {
        out.met = static_cast<int>(k);
        out.metTime = t;
        out.meetPoint = at;
        out.meets = ob.hazard ? FlightMeets::Hazard : FlightMeets::Planet;
        break;
      }
    }
    if (i % plan.perDot == 0 && static_cast<int>(out.dots.size()) < plan.maxDots && out.meets == FlightMeets::Nothing)
      out.dots.push_back(p);
  }
}

// The same outcome to the bit: what is struck, when and where, the nearest pass, every dot.
bool sameOutcome(const of::FlightOutcome& a, const of::FlightOutcome& b) {
  auto bits = [](of::Vec2 v) { return std::make_pair(std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y)); };
  if (a.meets != b.meets || a.met != b.met ||
      std::bit_cast<uint32_t>(a.metTime) != std::bit_cast<uint32_t>(b.metTime) || a.near != b.near ||
      a.dots.size() != b.dots.size())
    return false;
  if (a.met >= 0 && bits(a.meetPoint) != bits(b.meetPoint)) return false;
  if (a.near >= 0 && bits(a.nearAt) != bits(b.nearAt)) return false;
  for (size_t i = 0; i < a.dots.size(); ++i)
    if (bits(a.dots[i]) != bits(b.dots[i])) return false;
  return true;
}

struct Board {
  const char* name;
  int rings;           // orbits about the centre, one above another
  int perRing;         // bodies on each
  float turn;          // fastest turn rate, radians per second
  float hazardShare;   // of the bodies
};

// Bodies on rings of radius 1.2 to 3.6 about a centre above the shot, and a planet at rest.
std::vector<of::FlightObstacle> boardOf(const Board& b, std::mt19937& rng) {
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<of::FlightObstacle> out;
  const of::Vec2 centre{0, 1.5f};
  for (int r = 0; r < b.rings; ++r) {
    float circle = 1.2f + 2.4f * static_cast<float>(r) / static_cast<float>(std::max(1, b.rings - 1));
    float rate = b.turn * (unit(rng) * 2 - 1);
    for (int k = 0; k < b.perRing; ++k) {
      float a = 6.2831853f * (static_cast<float>(k) + unit(rng) * 0.5f) / static_cast<float>(b.perRing);
      of::FlightObstacle ob{};
      ob.centre = centre;
      ob.offset = {circle * std::cos(a), circle * std::sin(a)};
      ob.circle = std::sqrt(ob.offset.x * ob.offset.x + ob.offset.y * ob.offset.y);
      ob.rate = rate;
      ob.radius = 0.2f + 0.3f * unit(rng);
      ob.hazard = unit(rng) < b.hazardShare;
      out.push_back(ob);
    }
  }
  of::FlightObstacle still{};
  still.centre = {-2.5f, -3.0f};
  still.circle = 0;
  still.radius = 0.4f;
  out.push_back(still);
  return out;
}

class FlightWalkBoards : public ::testing::TestWithParam<Board> {};

TEST_P(FlightWalkBoards, FindsWhatLookingAtEveryStepFinds) {
  const Board b = GetParam();
  std::mt19937 rng(20261224);
  std::uniform_real_distribution<float> unit(0, 1);
  of::FlightWalk walk;
  of::FlightOutcome got, want;
  int seen[4] = {};
  int nearPasses = 0;
  for (int board = 0; board < 20; ++board) {
    std::vector<of::FlightObstacle> obstacles = boardOf(b, rng);
    for (int shot = 0; shot < 100; ++shot) {
      of::FlightPlan plan;
      plan.start = {unit(rng) * 4 - 2, -6.2f + unit(rng)};
      float angle = 0.3f + 2.5f * unit(rng), speed = 2 + 18 * unit(rng);
      plan.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
      plan.shotRadius = 0.2f + 0.15f * unit(rng);
      plan.steps = 40 + static_cast<int>(unit(rng) * 40);
      plan.perDot = 4;
      plan.maxDots = 14;
      walk.walk(plan, obstacles, got);
      walkEveryStep(plan, obstacles, want);
      ASSERT_TRUE(sameOutcome(got, want)) << b.name << ", board " << board << ", shot " << shot;
      ++seen[static_cast<int>(want.meets)];
      if (want.meets != of::FlightMeets::Planet && want.near >= 0) ++nearPasses;
    }
  }
  // The draws are worth something only if they strike, miss and leave the view.
  EXPECT_GT(seen[static_cast<int>(of::FlightMeets::Planet)], 0) << b.name;
  EXPECT_GT(seen[static_cast<int>(of::FlightMeets::Edge)] + seen[static_cast<int>(of::FlightMeets::Nothing)], 0)
      << b.name;
  EXPECT_GT(nearPasses, 0) << b.name;
  if (b.hazardShare > 0) {
    EXPECT_GT(seen[static_cast<int>(of::FlightMeets::Hazard)], 0) << b.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, FlightWalkBoards,
                         ::testing::Values(Board{"OneSlowRing", 1, 5, 0.5f, 0.4f},
                                           Board{"FourRings", 4, 5, 1.5f, 0.3f},
                                           Board{"FastCrowdedRings", 3, 9, 6.0f, 0.5f},
                                           Board{"PlanetsOnly", 2, 4, 2.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shot standing still never comes nearer a planet at rest, however long it is walked: the
// walk passes over every step after the first and still finds the same.
TEST(FlightWalk, AShotAtRestBesideAStillPlanet) {
  of::FlightObstacle still{};
  still.centre = {1, 0};
  still.radius = 0.3f;
  of::FlightPlan plan;
  plan.start = {0, 0};
  plan.velocity = {0, 0};
  plan.steps = 60;
  plan.perDot = 4;
  plan.maxDots = 14;
  of::FlightWalk walk;
  of::FlightOutcome got, want;
  walk.walk(plan, {still}, got);
  walkEveryStep(plan, {still}, want);
  EXPECT_TRUE(sameOutcome(got, want));
  EXPECT_EQ(got.meets, of::FlightMeets::Nothing);
  EXPECT_EQ(got.near, 0);
  EXPECT_EQ(got.dots.size(), 14u);
}

}  // namespace
