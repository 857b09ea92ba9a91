#include "platform/core/render/camera.h"

#include "platform/core/world.h"

namespace of {

Camera::Viewport Camera::viewport(Vec2 screen) const {
  // A minimised window (or a view of no size) has no pixels per unit; callers must not divide by it.
  bool degenerate = !(screen.x > 0 && screen.y > 0 && viewWidth > 0 && viewHeight > 0);
  float scale = degenerate ? 0.0f : std::min(screen.x / viewWidth, screen.y / viewHeight);
  float w = viewWidth * scale, h = viewHeight * scale;
  return {(screen.x - w) * 0.5f, (screen.y - h) * 0.5f, w, h, scale};
}

Vec3 Camera::screenToWorld(Vec3 p, Vec2 screen) const {
  Viewport v = viewport(screen);
  Vec3 c = gameObject().position();
  if (v.scale <= 0) return {c.x, c.y, p.z};  // nothing on screen: every pixel is the view's centre
  return {c.x + (p.x - (v.x + v.w * 0.5f)) / v.scale, c.y - (p.y - (v.y + v.h * 0.5f)) / v.scale, p.z};
}

Vec3 Camera::worldToScreen(Vec3 p, Vec2 screen) const {
  Viewport v = viewport(screen);
  Vec3 c = gameObject().position();
  return {v.x + v.w * 0.5f + (p.x - c.x) * v.scale, v.y + v.h * 0.5f - (p.y - c.y) * v.scale, p.z};
}

Vec3 Camera::screenToWorld(Vec3 p) const { return screenToWorld(p, world().input().screenSize()); }

Vec3 Camera::worldToScreen(Vec3 p) const { return worldToScreen(p, world().input().screenSize()); }

Camera* Camera::findMain(World& world) {
  for (SceneObject* o : world.sceneOrder())
    if (o->activeInHierarchy())
      for (auto& c : o->components())
        if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->isMain) return cam;
  return nullptr;
}

}  // namespace of
