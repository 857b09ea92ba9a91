#pragma once
// The slingshot shared by the campaign launcher and the tutorial's launcher: press
// anywhere, drag, release; while held a two-point aiming line runs from the press point to
// the pointer, and the release pushes the body opposite to the drag. Each axis of the drag
// is limited on its own (a box, not a circle), then scaled by BallPower.
//
// A launcher that adds to the press (the tutorial's touch flag) derives from this class and
// overrides afterPress(); its fields come first in the same order as DgragShoot's.
#include "platform/core/physics/rigidbody2d.h"
#include "platform/core/render/camera.h"
#include "platform/core/render/line_renderer.h"
#include "platform/core/scene_object.h"

namespace of {

// The aiming line and the press and release points sit at this depth.
inline constexpr float kSlingshotDepth = 15.0f;

// The lower bound is tested first, so with lo > hi every value below lo gives lo and every
// other value gives hi.
float limitAxis(float v, float lo, float hi);

class SlingshotLauncher : public Component {
 public:
  float BallPower = 0;
  Ref<Rigidbody2D> rb;
  Vec2 minimumpower;
  Vec2 Maximumpower;
  Ref<LineRenderer> line;  // always the launcher's own line renderer (taken at creation)
  Ref<Camera> camera;      // always the scene's main camera (taken at start)

  void awake() override;
  void start() override;
  // Three independent tests, in this order: pressed, held, released. The launcher never looks
  // at the time scale: paused, it still aims and still pushes.
  void update() override;

  void Drawlint(Vec3 startpoint, Vec3 endpoint);
  void endline();

  // The limited drag (before BallPower) and the impulse that a release would give for a press
  // at `press` and a release at `release`. The release step uses exactly these, so an aim
  // preview that calls them shows the shot the player will get.
  Vec2 limitedDrag(Vec3 press, Vec3 release) const;
  Vec2 impulseFor(Vec3 press, Vec3 release) const { return limitedDrag(press, release) * BallPower; }
  // While the pointer is held: the press point and the pointer now, in world units; false
  // when nothing is held (or there is no camera). In the frame of the press the press point
  // is the pointer itself, whichever component ticks first.
  bool aimPoints(Vec3& press, Vec3& now) const;

  // Working values, read by tests and the tutorial's launcher.
  Vec2 lastForce() const { return ballforce; }
  Vec3 pressPoint() const { return startpoint; }
  Vec3 releasePoint() const { return endpoint; }

  // Drawlint takes arguments, so it is described but no button can call it by name.
  BOOST_DESCRIBE_CLASS(SlingshotLauncher, (Component),
                       (BallPower, rb, minimumpower, Maximumpower, line, camera, Drawlint, endline),
                       (ballforce, startpoint, endpoint), ())

 protected:
  // Runs in the press step, after startpoint is taken.
  virtual void afterPress() {}
  // The pointer in world units at the aiming depth; false when there is no camera.
  bool pointerInWorld(Vec3& out) const;

  Vec2 ballforce;
  Vec3 startpoint;
  Vec3 endpoint;
};

}  // namespace of
