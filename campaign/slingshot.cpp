/*
 * Turns a press, drag and release of the pointer into an aiming line and an impulse on a body.
 * update() stores the press point, and the held and released steps of later frames measure from
 * it. limitedDrag() and aimPoints() change no fields, so a preview can call them mid-drag.
 */
#include "campaign/slingshot.h"

#include "platform/core/world.h"

namespace of {

float limitAxis(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

void SlingshotLauncher::awake() { line = getComponent<LineRenderer>(); }

void SlingshotLauncher::start() { camera = Camera::findMain(world()); }

bool SlingshotLauncher::pointerInWorld(Vec3& out) const {
  Camera* cam = camera.get();
  if (!cam) return false;
  Vec2 px = world().input().position();
  Vec3 w = cam->screenToWorld(Vec3{px.x, px.y, 0.0f});
  out = {w.x, w.y, kSlingshotDepth};
  return true;
}

void SlingshotLauncher::update() {
  Input& in = world().input();
  Vec3 p;
  if (in.pressed() && pointerInWorld(p)) {
    startpoint = p;
    afterPress();
  }
  if (in.held() && pointerInWorld(p)) Drawlint(startpoint, p);
  if (in.released() && pointerInWorld(p)) {
    endpoint = p;
    ballforce = limitedDrag(startpoint, endpoint);
    if (Rigidbody2D* body = rb.get()) body->addImpulse(impulseFor(startpoint, endpoint));
    endline();
  }
}

Vec2 SlingshotLauncher::limitedDrag(Vec3 press, Vec3 release) const {
  // Press minus release points against the drag: a press at x 2 released at x 5 gives -3, which
  // limits of -2 and 2 turn into -2.
  float fx = limitAxis(press.x - release.x, minimumpower.x, Maximumpower.x);
  float fy = limitAxis(press.y - release.y, minimumpower.y, Maximumpower.y);
  return {fx, fy};
}

bool SlingshotLauncher::aimPoints(Vec3& press, Vec3& now) const {
  const Input& in = world().input();
  if (!in.held() || !pointerInWorld(now)) return false;
  // Until update() has run in the press frame, startpoint still holds the previous press.
  press = in.pressed() ? now : startpoint;
  return true;
}

void SlingshotLauncher::Drawlint(Vec3 from, Vec3 to) {
  LineRenderer* l = line.get();
  if (!l) return;
  l->setPositionCount(2);
  l->setPositions({from, to});
}

void SlingshotLauncher::endline() {
  if (LineRenderer* l = line.get()) l->setPositionCount(0);
}

}  // namespace of
