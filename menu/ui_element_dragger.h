#pragma once
// Lets the player drag UI elements tagged "UIDrag" with the pointer. While an element is
// held its image leaves the UI hit test, so what lies beneath it can still be found.
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/ui/graphics.h"

namespace of {

class UIElementDragger : public Component {
 public:
  static constexpr const char* DRAGGABLE_TAG = "UIDrag";

  void update() override;

  BOOST_DESCRIBE_CLASS(UIElementDragger, (Component), (), (),
                       (dragging, objectToDrag, objecttoDragImage, hitObjects))

 private:
  // The frontmost UI element under the pointer, or none.
  SceneObject* GetObjectUnderMouse();
  // That element when it carries the draggable tag; an untagged element in front hides a tagged one.
  SceneObject* GetDraggableTransformUnderMouse();
  // Gives the held image back to the hit test and forgets the drag.
  void endDrag();

  bool dragging = false;
  Ref<SceneObject> objectToDrag;
  Ref<Image> objecttoDragImage;
  std::vector<SceneObject*> hitObjects;  // reused by every hit test; valid within one frame only
};

}  // namespace of
