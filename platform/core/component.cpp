/*
 * Connects a component to its scene object and that object's world, and looks up references by
 * object id. The three waits share one path: leave the ticks, then enlist with the world once, a
 * flag per kind of wait guarding against a second entry. Without an object a component can still
 * change its own flags, but the world is not told.
 */
#include "platform/core/component.h"

#include "platform/core/world.h"

namespace of {

World& Component::world() const { return object_->world(); }

const char* Component::typeName() const { return type_ ? type_->name.c_str() : "component"; }

float Component::deltaTime() const { return object_->world().time().delta; }

void Component::log(const std::string& line) const { object_->world().log().write(line); }

void Component::setTicking(bool on) {
  if (tickingOff_ == !on) return;
  tickingOff_ = !on;
  if (object_ && ticks_) object_->world().tickingChanged(on);
}

void Component::waitForPress() {
  setTicking(false);
  // Ticking goes off before this test, so a component that is already listed but ticking again
  // still leaves its ticks.
  if (waitsForPress_ || !object_) return;
  waitsForPress_ = true;
  object_->world().waitForPress(*this);
}

void Component::waitForActivity() {
  setTicking(false);
  if (waitsForActivity_ || !object_) return;
  waitsForActivity_ = true;
  object_->world().waitForActivity(*this);
}

void Component::waitForChange() {
  setTicking(false);
  if (waitsForChange_ || !object_) return;
  waitsForChange_ = true;
  object_->world().waitForChange(*this);
}

void Component::hearTransform(bool pose, bool scale) {
  // The object receives differences: going from scale only to both sends 1 and 0, and repeating a
  // call sends nothing, so no listener counts twice.
  int dPose = int(pose) - int(hearsPose_), dScale = int(scale) - int(hearsScale_);
  hearsPose_ = pose;
  hearsScale_ = scale;
  if ((dPose != 0 || dScale != 0) && object_) object_->countListeners(dPose, dScale);
}

SceneObject* RefBase::object() const {
  if (!world_) return nullptr;
  SceneObject* o = world_->find(id_);
  if (o) {
    releases_ = &world_->releasedObjects();
    releasesSeen_ = *releases_;
  }
  return o;
}

Component* RefBase::componentAtSlot() const {
  SceneObject* o = object();
  if (!o || slot_ < 0 || static_cast<size_t>(slot_) >= o->components().size()) return nullptr;
  return o->components()[static_cast<size_t>(slot_)].get();
}

void RefBase::stirWorld() const { world_->stir(); }

void RefBase::warnEmpty() const {
  if (warned_) return;
  warned_ = true;
  if (world_)
    world_->log().error(std::string(owner_) + "." + field_ + ": reference is empty (object gone or never set); action skipped");
}

}  // namespace of
