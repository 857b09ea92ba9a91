#pragma once
// AimPreview: while the player drags, dots along the first second or so of the flight the
// release would give, and a power disc that fills its ring as the drag nears the launcher's
// limit. The impulse comes from the launcher's own functions, so the preview is the shot.
//
// The shot flies straight (space has no gravity), but the targets and hazards keep turning
// with their orbits: each one is moved along its own circle at the rate its body turns now,
// so the dots stop where the shot would really meet something, and a ghost ring shows where
// that planet will be at that moment (green for a planet, red for a hazard).
//
// Sits on a child of the shoot planet; makes its dots and ghost as children of its own object.
#include <cstdint>
#include <vector>

#include "campaign/flight_walk.h"
#include "campaign/slingshot.h"
#include "platform/core/physics/colliders.h"
#include "platform/core/physics/rigidbody2d.h"
#include "platform/core/render/sprite_renderer.h"

namespace of {

class AimPreview : public Component {
 public:
  Ref<SlingshotLauncher> launcher;
  float seconds = 1.0f;     // how much of the flight is shown
  int32_t dots = 14;        // dots over that time, evenly spaced in time
  float dotSize = 0.14f;    // world units
  Color dotColor{1, 1, 1, 0.9f};
  Color planetColor{0.36f, 1, 0.54f, 0.9f};
  Color hazardColor{1, 0.3f, 0.36f, 0.95f};
  Ref<SpriteRenderer> powerFill;   // a disc grown from the planet's size to the ring's
  Ref<SpriteRenderer> powerLimit;  // the ring: the launcher's limit
  Color powerColor{0.35f, 0.72f, 1, 0.3f};
  Color fullPowerColor{1, 0.66f, 0.25f, 0.45f};

  void start() override;
  void update() override;

  // What the preview found in the last frame it aimed, for tests.
  using Meets = FlightMeets;
  Meets meets() const { return meets_; }
  Vec2 meetPoint() const { return meetPoint_; }
  float meetTime() const { return meetTime_; }
  float power() const { return power_; }  // 0 at no drag, 1 on the limit
  int shownDots() const { return shownDots_; }

  BOOST_DESCRIBE_CLASS(AimPreview, (Component),
                       (launcher, seconds, dots, dotSize, dotColor, planetColor, hazardColor, powerFill, powerLimit,
                        powerColor, fullPowerColor),
                       (), ())

 private:
  // What an object holds that the preview looks for. Components are only ever added to an
  // object, so while it is the same object (same id) with the same number of components the
  // answer stands and its components need not be searched again.
  struct Kind {
    ObjectId id{};
    size_t components = 0;
    const CircleCollider2D* collider = nullptr;
    const Rigidbody2D* body = nullptr;
    bool hazard = false;
  };
  const Kind& kindOf(const SceneObject& o);
  void hide();
  void gatherObstacles(const SceneObject& shooter, std::vector<FlightObstacle>& out);
  float fraction(Vec2 limited) const;

  std::vector<Kind> kinds_;          // by object slot
  std::vector<FlightObstacle> obstacles_;  // this frame's, kept to reuse its storage
  FlightWalk walk_;
  FlightOutcome flight_;
  std::vector<SpriteRenderer*> dotSprites_;
  SpriteRenderer* ghost_ = nullptr;
  Meets meets_ = Meets::Nothing;
  Vec2 meetPoint_{};
  float meetTime_ = 0;
  float power_ = 0;
  int shownDots_ = 0;
  bool hidden_ = false;  // every sprite of the preview is hidden
};

}  // namespace of
