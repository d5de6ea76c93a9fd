/*
 * Runs the scene hierarchy: transforms worked out through the parents, cached active flags pushed
 * down to the children, and component life cycles reported to the core. World values are computed
 * on request by walking the parent chain, so moving a parent needs no update below it. An object's
 * change of activity follows one order: note the old state, change the flag or link, refresh the
 * subtree's cached flags, then run the hooks. Destroying an object or removing a component sets a
 * mark and tells the core, rather than freeing anything itself.
 */
#include "runtime/objects/Object.h"

#include <algorithm>

#include "runtime/base/Affine.h"
#include "runtime/objects/ObjectTable.h"
#include "runtime/objects/RuntimeCore.h"

namespace dtd {
namespace {

Affine worldMatrix(const Object* o) {
  Affine m = Affine::trs(o->localPosition(), o->localEuler().z, o->localScale());
  // Each parent goes on the left, so a point passes through the object's own transform first and
  // the outermost parent's last.
  for (const Object* p = o->parent(); p; p = p->parent())
    m = Affine::trs(p->localPosition(), p->localEuler().z, p->localScale()) * m;
  return m;
}

Affine parentMatrix(const Object* o) { return o->parent() ? worldMatrix(o->parent()) : Affine{}; }

float parentZ(const Object* o) {
  float z = 0;
  for (const Object* p = o->parent(); p; p = p->parent()) z += p->localPosition().z;
  return z;
}

float parentAngle(const Object* o) {
  float z = 0;
  for (const Object* p = o->parent(); p; p = p->parent()) z += p->localEuler().z;
  return z;
}

}  // namespace

Object::Object(RuntimeCore& core, std::string name) : core_(&core), name_(std::move(name)) {
  ObjectTable& table = core.table();
  const std::uint32_t slot = table.enroll(*this);
  self_ = ObjectHandle(&table, slot, table.generationAt(slot));
  place_ = &self_.place();
  children_.reserve(4);  // steps attach a few pieces to an item mid-scene; keep that off the heap
}

// Members go after this body, so handles to the object already give nullptr while its components
// are being destroyed.
Object::~Object() { core_->table().release(self_.index_); }

Runtime& Object::runtime() const { return core_->runtime(); }

void Object::refreshActiveInHierarchy() {
  activeInHierarchy_ = active_ && (!place_->parent || place_->parent->activeInHierarchy_);
  for (Object* child : children_) child->refreshActiveInHierarchy();
}

void Object::setActive(bool on) {
  if (active_ == on) return;
  const bool was = activeInHierarchy();
  active_ = on;
  // The whole subtree is refreshed before the first hook, so hooks see the new flags.
  refreshActiveInHierarchy();
  notifyActiveChanged(was);
}

void Object::notifyActiveChanged(bool wasActive) {
  const bool now = activeInHierarchy();
  if (now == wasActive) return;
  for (auto& c : components_) {
    if (!c->enabled_ || c->removing_) continue;
    if (now)
      core_->guarded([&] { c->onEnable(); });
    else
      core_->guarded([&] { c->onDisable(); });
  }
  // A child with its own flag on was as active as its parent, so wasActive holds for it too; one
  // switched off was inactive before and stays so.
  for (Object* child : children_)
    if (child->active_) child->notifyActiveChanged(wasActive);
}

void Object::setParent(Object* parent, bool keepWorld) {
  if (parent == place_->parent) return;
  for (Object* p = parent; p; p = p->place_->parent)
    if (p == this) return;  // careful: parenting under one's own child would make a cycle
  // Read before relinking, as all three are computed through the old parent.
  const Vec3 pos = worldPosition();
  const Vec3 euler = worldEuler();
  const Vec3 scale = worldScale();
  const bool was = activeInHierarchy();
  if (place_->parent) std::erase(place_->parent->children_, this);
  place_->parent = parent;
  if (place_->parent) place_->parent->children_.push_back(this);
  refreshActiveInHierarchy();
  core_->hierarchyChanged(*this);
  if (keepWorld) {
    setWorldPosition(pos);
    setWorldEuler(euler);
    const Vec3 ps = place_->parent ? place_->parent->worldScale() : Vec3{1, 1, 1};
    // World scale 2 under a parent scaled 4 gives local 0.5; where the parent's axis is 0, the
    // world scale is stored undivided.
    localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                   ps.z != 0 ? scale.z / ps.z : scale.z};
  }
  notifyActiveChanged(was);
}

Vec3 Object::worldPositionThroughParents() const {
  const Vec2 p = parentMatrix(this).apply({place_->position.x, place_->position.y});
  return {p.x, p.y, parentZ(this) + place_->position.z};
}

void Object::setWorldPositionThroughParents(Vec3 p) {
  const Vec2 l = parentMatrix(this).applyInverse({p.x, p.y});
  place_->position = {l.x, l.y, p.z - parentZ(this)};
}

Vec3 Object::worldEuler() const { return {localEuler_.x, localEuler_.y, parentAngle(this) + localEuler_.z}; }

// World z 90 under parents summing to 30 stores 60, which worldEuler adds back to 90.
void Object::setWorldEuler(Vec3 e) { localEuler_ = {e.x, e.y, e.z - parentAngle(this)}; }

Vec3 Object::worldScale() const {
  Vec3 s = localScale_;
  for (const Object* p = place_->parent; p; p = p->place_->parent) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
  }
  return s;
}

Vec2 Object::localToWorld(Vec2 p) const { return worldMatrix(this).apply(p); }

Vec2 Object::worldToLocal(Vec2 p) const { return worldMatrix(this).applyInverse(p); }

bool Object::keptAcrossLoads() const {
  for (const Object* o = this; o; o = o->place_->parent)
    if (o->keep_) return true;
  return false;
}

void Object::destroy() {
  if (destroying_) return;
  // Set before the children are visited; a repeated call returns above, so the core is told once
  // for each object.
  destroying_ = true;
  for (Object* child : children_) child->destroy();
  core_->objectDestroyRequested();
}

void Object::attach(std::unique_ptr<Component> c, bool awakeNow) {
  c->object_ = this;
  c->serial_ = core_->newComponentSerial();
  c->bornFrame_ = core_->frame();
  Component& ref = *c;
  core_->componentsChanged(ref);
  components_.push_back(std::move(c));
  if (awakeNow) core_->awake(ref);
}

void Object::purgeRemoved() {
  std::erase_if(components_, [this](const std::unique_ptr<Component>& c) {
    // Reported while the component still exists, as the erase frees it.
    if (c->removing_) core_->componentsChanged(*c);
    return c->removing_;
  });
}

// --- a component's members that reach its object: Object and Component are one piece, split for reading ---
Runtime& Component::runtime() const { return object_->runtime(); }

RuntimeCore& Component::core() const { return object_->core(); }

void Component::traceStep(std::string_view name) const { core().traceStep(typeName(), name); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  const bool was = live();
  enabled_ = on;
  const bool now = live();
  // On an inactive object the flag changes but live() stays false, so neither hook runs here.
  if (was && !now) core().guarded([this] { onDisable(); });
  if (!was && now) core().guarded([this] { onEnable(); });
}

bool Component::live() const { return enabled_ && !removing_ && object_->activeInHierarchy(); }

void Component::remove() {
  if (removing_) return;
  const bool was = live();
  if (was) core().guarded([this] { onDisable(); });
  // Marked after onDisable, so the component still counts as live when that hook starts.
  removing_ = true;
  core().componentRemoveRequested();
}

ObjectHandle::ObjectHandle(const Object* o) : ObjectHandle(o ? o->handle() : ObjectHandle()) {}

}  // namespace dtd
