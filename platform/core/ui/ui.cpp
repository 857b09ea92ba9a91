/*
 * Places UI rectangles, bounds slider values and turns pointer presses into button operations. A
 * press runs the hit test, climbs from the frontmost target to its button and remembers that
 * button's object; a release repeats the search and clicks only when it reaches the same button.
 * The click resolves each listed path to an object and a component, then calls the operation
 * through the World.
 */
#include <cmath>

#include "platform/core/ui/button.h"
#include "platform/core/ui/graphics.h"
#include "platform/core/ui/rect_transform.h"
#include "platform/core/ui/ui_system.h"
#include "platform/core/world.h"

namespace of {

// The pivot offset uses the scaled size: 100 x 100 at scale 2, pivot 0.5 and position (540, 960)
// gives x 440, y 860, w 200, h 200. A mirrored (negative) scale still gives a positive size, which
// contains() needs.
RectTransform::Rect RectTransform::rect() const {
  Vec3 p = gameObject().position();
  Vec3 s = gameObject().lossyScale();
  float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

void Slider::setValue(float v) {
  float lo = minValue, hi = maxValue;
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  if (wholeNumbers) v = std::round(v);
  value_ = v;
}

// An empty range gives 0 instead of dividing by zero; 2 in 0..5 gives 0.4.
float Slider::normalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Button::click() {
  World& w = world();
  for (const auto& call : onClick) {
    SceneObject* target = nullptr;
    if (!call.object.empty() && call.object[0] == '/') {
      target = w.findPath(call.object);
    } else {
      // An empty path means the button's own object; "../Panel" steps to the parent, then to its
      // child Panel. A failed step ends the walk with null.
      target = &gameObject();
      std::string rest = call.object;
      size_t pos = 0;
      while (target && pos <= rest.size() && !rest.empty()) {
        size_t next = rest.find('/', pos);
        std::string part = rest.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        if (part == "..") target = target->parent();
        else if (!part.empty() && part != ".") target = target->findChild(part);
        if (next == std::string::npos) break;
        pos = next + 1;
      }
    }
    if (!target) {
      w.log().error(gameObject().path() + ": button target \"" + call.object + "\" not found");
      continue;
    }
    Component* comp = nullptr;
    // With several components of that class, the last one wins.
    for (auto& c : target->components())
      if (call.component == c->typeName()) comp = c.get();
    if (!comp) {
      w.log().error(gameObject().path() + ": no " + call.component + " on \"" + call.object + "\"");
      continue;
    }
    w.callOperation(*comp, call.operation);
  }
}

void uiHitTest(World& world, Vec2 p, std::vector<SceneObject*>& out) {
  out.clear();
  const auto& order = world.sceneOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    SceneObject* o = *it;
    if (!o->activeInHierarchy() || o->destroyRequested()) continue;
    auto* rt = o->getComponent<RectTransform>();
    if (!rt) continue;
    bool target = false;
    // An Image settles the matter alone: with its switch off, a Text on the same object is not
    // asked.
    if (auto* img = o->getComponent<Image>()) target = img->raycastTarget;
    else if (auto* txt = o->getComponent<Text>()) target = txt->raycastTarget;
    else if (o->getComponent<Slider>()) target = true;
    if (target && rt->rect().contains(p)) out.push_back(o);
  }
}

std::vector<SceneObject*> uiHitTest(World& world, Vec2 p) {
  std::vector<SceneObject*> out;
  uiHitTest(world, p, out);
  return out;
}

// A disabled button ends the climb, so no button further up gets the press.
Button* UISystem::buttonUnder(World& world, Vec2 p) {
  std::vector<SceneObject*> hits;
  uiHitTest(world, p, hits);
  if (hits.empty()) return nullptr;
  // The frontmost target decides; a label on a button belongs to the button.
  for (SceneObject* o = hits.front(); o; o = o->parent())
    if (auto* b = o->getComponent<Button>()) return b->interactable ? b : nullptr;
  return nullptr;
}

void UISystem::beginFrame(World& world) {
  Input& in = world.input();
  if (in.pressed()) {
    Button* b = buttonUnder(world, in.position());
    // Kept as an id, since the object may be destroyed before the release; find() then gives null.
    pressed_ = b ? b->gameObject().id() : ObjectId{};
    if (b) b->pressedLook_ = true;
  }
  // Not an else: a press and release in one frame still click.
  if (in.released()) {
    SceneObject* po = world.find(pressed_);
    Button* was = po ? po->getComponent<Button>() : nullptr;
    if (was) was->pressedLook_ = false;
    Button* now = buttonUnder(world, in.position());
    pressed_ = {};
    if (was && now == was && po->activeInHierarchy()) was->click();
  }
}

}  // namespace of
