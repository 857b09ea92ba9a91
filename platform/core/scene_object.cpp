#include "platform/core/scene_object.h"

#include "platform/core/world.h"

namespace of {

std::string SceneObject::path() const {
  std::string p = "/" + name_;
  for (SceneObject* a = parent_; a; a = a->parent_) p = "/" + a->name_ + p;
  return p;
}

SceneObject* SceneObject::findChild(const std::string& name) const {
  for (auto* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->activitySet();
  if (staged_) return;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  if (changed) world_->activeChanged(*this);
  for (auto* c : children_) c->refreshActive(now);
}

void SceneObject::notifyTransformSet(TransformChange change) {
  bool pose = change == TransformChange::Pose;
  if (staged_ || (pose ? poseListeners_ : scaleListeners_) == 0) return;
  for (auto& c : components_)
    if (pose ? c->hearsPose_ : c->hearsScale_) c->onTransformSet(change);
  for (auto* ch : children_) ch->notifyTransformSet(change);
}

void SceneObject::countListeners(int pose, int scale) {
  for (SceneObject* o = this; o; o = o->parent_) {
    o->poseListeners_ += pose;
    o->scaleListeners_ += scale;
  }
}

void SceneObject::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  transformChanged(TransformChange::Pose);
}

void SceneObject::setLocalRotation(Quat q) {
  localRotation_ = q.normalized();
  localTurn_ = TurnKind::Unknown;
  transformChanged(TransformChange::Pose);
}

void SceneObject::setLocalScale(Vec3 s) {
  localScale_ = s;
  transformChanged(TransformChange::Scale);
}

namespace {
// Stamps of computed world transforms; one counter per thread, as a world lives on one thread.
uint64_t nextWorldStamp() {
  thread_local uint64_t last = 0;
  return ++last;
}
}  // namespace

const SceneObject::WorldTransform& SceneObject::refreshWorldTransform() const {
  if (!parent_) {
    if (worldStamp_ == 0) {
      worldCache_ = {localPosition_, localRotation_, localScale_};
      worldTurn_ = localTurn_;
      worldStamp_ = nextWorldStamp();
    }
    checkedAt_ = movesSoFar_;
    return worldCache_;
  }
  const WorldTransform& p = parent_->worldTransform();
  if (worldStamp_ == 0 || parentStampSeen_ != parent_->worldStamp_) {
    // The general compose, to the bit, without the arithmetic that leaves a value as it is: a
    // target placed unturned on an orbit takes the orbit's world turn, and an orbit under an
    // unturned root its own turn and place (see TurnKind).
    const TurnKind parentTurn = parent_->worldTurnKind();
    const Vec3 v = mul(p.scale, localPosition_);
    const Vec3 offset = parentTurn == TurnKind::Identity && isPlain(v) ? v : p.rotation.rotate(v);
    const TurnKind ownTurn = localTurnKind();
    if (ownTurn == TurnKind::Identity && parentTurn >= TurnKind::Plain) {
      worldCache_ = {p.position + offset, p.rotation, mul(p.scale, localScale_)};
      worldTurn_ = parentTurn;
    } else if (parentTurn == TurnKind::Identity && ownTurn >= TurnKind::Plain) {
      worldCache_ = {p.position + offset, localRotation_, mul(p.scale, localScale_)};
      worldTurn_ = ownTurn;
    } else {
      worldCache_ = {p.position + offset, p.rotation * localRotation_, mul(p.scale, localScale_)};
      worldTurn_ = TurnKind::Unknown;
    }
    parentStampSeen_ = parent_->worldStamp_;
    worldStamp_ = nextWorldStamp();
  }
  checkedAt_ = movesSoFar_;
  return worldCache_;
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
  const WorldTransform& t = worldTransform();
  Vec3 p = t.rotation.rotate(mul(t.scale, local));
  return t.position + p;
}

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
  const WorldTransform& t = worldTransform();
  Vec3 d = world - t.position;
  // The inverse of exactly the identity, {1, -0, -0, -0}, turning a plain vector leaves it as it
  // is, to the bit: every term it adds is a zero, and a zero added to a nonzero value or to +0
  // leaves it (a dynamic body written back under an unturned holder comes this way).
  if (worldTurnKind() != TurnKind::Identity || !isPlain(d)) d = t.rotation.inverse().rotate(d);
  Vec3 s = t.scale;
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void SceneObject::setPosition(Vec3 world) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

void SceneObject::setRotation(Quat world) {
  if (!parent_) {
    setLocalRotation(world);
    return;
  }
  const Quat above = parent_->rotation();
  // The inverse of exactly the identity times a plain turn is that turn, to the bit (as above).
  setLocalRotation(parent_->worldTurnKind() == TurnKind::Identity && world.isPlain() ? world : above.inverse() * world);
}

void SceneObject::rotate(Vec3 euler) { setLocalRotation(localRotation_ * Quat::euler(euler)); }

Component& SceneObject::addComponent(std::unique_ptr<Component> c, const ComponentType* type) {
  c->object_ = this;
  c->type_ = type;
  const Component& made = *c;
  c->typeHash_ = type && type->type == typeid(made) ? type->typeHash : typeid(made).hash_code();
  c->slot_ = static_cast<int>(components_.size());
  c->ticks_ = !type || type->ticks;
  components_.push_back(std::move(c));
  world_->markStartPending();
  if (!staged_ && activeInHierarchy_) world_->noteStartDue(*this);
  world_->tickListDirty_ = true;
  ++world_->layoutChanges_;
  Component& added = *components_.back();
  if (!staged_) {
    added.awake();
    if (activeInHierarchy_) added.onActiveChanged(true);
  }
  return added;
}

}  // namespace of
