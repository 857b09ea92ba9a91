/*
 * Connects the runtime's built-in parts: one function fills a registry with component classes, the
 * other gives a world its systems. A component class has to be registered before it can be looked
 * up or created by name.
 */
#include "platform/core/register.h"

#include "platform/core/anim/animation_system.h"
#include "platform/core/audio/audio_source.h"
#include "platform/core/physics/colliders.h"
#include "platform/core/physics/physics2d.h"
#include "platform/core/physics/rigidbody2d.h"
#include "platform/core/render/animator.h"
#include "platform/core/render/camera.h"
#include "platform/core/render/line_renderer.h"
#include "platform/core/render/sprite_renderer.h"
#include "platform/core/ui/active_switch.h"
#include "platform/core/ui/button.h"
#include "platform/core/ui/graphics.h"
#include "platform/core/ui/rect_transform.h"
#include "platform/core/ui/ui_system.h"
#include "platform/core/world.h"

namespace of {

// The macro turns the class name into the lookup text, so renaming a class also changes the name
// it is found by.
void registerCore(Registry& r) {
  OF_REGISTER(r, Camera);
  OF_REGISTER(r, LineRenderer);
  OF_REGISTER(r, Animator);
  OF_REGISTER(r, SpriteRenderer);
  OF_REGISTER(r, AudioSource);
  OF_REGISTER(r, RectTransform);
  OF_REGISTER(r, Image);
  OF_REGISTER(r, Text);
  OF_REGISTER(r, Slider);
  OF_REGISTER(r, Button);
  OF_REGISTER(r, ActiveSwitch);
  OF_REGISTER(r, Rigidbody2D);
  OF_REGISTER(r, CircleCollider2D);
  OF_REGISTER(r, BoxCollider2D);
  OF_REGISTER(r, PolygonCollider2D);
  OF_REGISTER(r, EdgeCollider2D);
}

// Each call makes new systems and hands them over to the given world, so no two worlds share one.
void installCoreSystems(World& world) {
  world.addSystem(std::make_unique<UISystem>());
  world.addSystem(std::make_unique<Physics2D>());
  world.addSystem(std::make_unique<AnimationSystem>());
}

}  // namespace of
