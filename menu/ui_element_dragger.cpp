#include "menu/ui_element_dragger.h"

#include "platform/core/ui/ui_system.h"
#include "platform/core/world.h"

namespace of {

SceneObject* UIElementDragger::GetObjectUnderMouse() {
  uiHitTest(world(), world().input().position(), hitObjects);
  return hitObjects.empty() ? nullptr : hitObjects.front();
}

SceneObject* UIElementDragger::GetDraggableTransformUnderMouse() {
  SceneObject* o = GetObjectUnderMouse();
  return o && o->tag() == DRAGGABLE_TAG ? o : nullptr;
}

void UIElementDragger::endDrag() {
  dragging = false;
  // The element may have gone with its image; then there is nothing to give back.
  if (Image* img = objecttoDragImage.peek()) img->raycastTarget = true;
  objecttoDragImage.clear();
}

void UIElementDragger::update() {
  const Input& in = world().input();
  if (in.getButtonDown("Fire")) {
    // A drag still marked as under way lost its release (say, while this object was
    // inactive): end it, or its element would stay out of the hit test for good.
    if (dragging) endDrag();
    SceneObject* picked = GetDraggableTransformUnderMouse();
    objectToDrag = picked;
    if (picked) {
      dragging = true;
      objecttoDragImage = picked->getComponent<Image>();
      if (Image* img = objecttoDragImage.get()) img->raycastTarget = false;
    }
  }
  if (dragging) {
    // An element destroyed while held reads empty: the drag ends, nothing is moved.
    if (SceneObject* o = objectToDrag.peek()) {
      Vec2 p = in.position();
      o->setPosition({p.x, p.y, 0.0f});
    } else {
      endDrag();
    }
  }
  if (in.getButtonUp("Fire") && dragging) endDrag();
}

}  // namespace of
