#pragma once
// The frame rule that NormalPlanet and LastPlanet share: the "colidido" parameter follows
// the struck flag every frame, and once struck the spent shoot planet is taken out of play
// (again in every later frame). A target whose tick would do nothing waits outside the ticks.
#include "campaign/parameter_feed.h"
#include "platform/core/render/animator.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace of {

// own: the animator found at start on the target's own object. It lives as long as the
// target does (components are only ever added, and go with their object), so it needs no
// lookup; without one the reference reports itself empty.
inline void tickStruckTarget(const World& world, Animator* own, const Ref<Animator>& animator,
                             ParameterFeed& colidido, bool struck, const Ref<SceneObject>& actualShootPlanet) {
  if (Animator* a = own ? own : animator.get()) colidido.setBool(*a, struck);
  if (!struck) return;
  // A spent shoot planet already out of play stays so, and taking it out again changes
  // nothing; anything else (an empty reference reports itself) goes through setActive.
  if (const SceneObject* o = world.find(actualShootPlanet.id()); o && !o->activeSelf()) return;
  setActive(actualShootPlanet, false);
}

// After a tick: a target whose next ticks would do nothing waits outside them. Its own animator
// fed already, an unstruck target waits until it is struck (the touch, the only place the flag is
// raised, brings it back) or its object is shown again (its animator reads the controller afresh
// and is fed again); a struck one whose spent shoot planet is out of play waits until an object's
// activity is next set or an object released, which is all that could make its tick act again.
inline void waitWhileIdle(Component& target, const World& world, const Animator* own, const ParameterFeed& colidido,
                          bool struck, const Ref<SceneObject>& actualShootPlanet) {
  if (!own || !colidido.wouldSkip(*own, struck ? 1 : 0)) return;
  if (!struck) {
    target.setTicking(false);
    return;
  }
  if (const SceneObject* o = world.find(actualShootPlanet.id()); o && !o->activeSelf()) target.waitForActivity();
}

}  // namespace of
