#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/objects/Component.h"
#include "runtime/objects/MissingObject.h"
#include "runtime/objects/ObjectHandle.h"
#include "runtime/base/Vec.h"

namespace dtd {

class Runtime;
class RuntimeCore;

/// A scene object: a name, an active flag, a place in the hierarchy, a 2D transform and its components.
class Object {
 public:
  Object(RuntimeCore& core, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  Runtime& runtime() const;
  /// The part of the runtime the object and its components are run by.
  RuntimeCore& core() const { return *core_; }
  /// A handle to this object, for anything that keeps it across frames; it resolves to nullptr once the object is freed.
  ObjectHandle handle() const { return self_; }

  bool activeSelf() const { return active_; }
  /// Active itself and every parent active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates the object with its children; components that stop being live get onDisable.
  void setActive(bool on);

  Object* parent() const { return place_->parent; }
  const std::vector<Object*>& children() const { return children_; }
  /// Re-parents the object (nullptr: top level); with keepWorld the world position, rotation and scale stay.
  void setParent(Object* parent, bool keepWorld = true);

  Vec3 localPosition() const { return place_->position; }
  void setLocalPosition(Vec3 p) { place_->position = p; }
  /// Local Euler angles in degrees; only z turns the object in the plane, x and y are kept as data.
  Vec3 localEuler() const { return localEuler_; }
  void setLocalEuler(Vec3 e) { localEuler_ = e; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 worldPosition() const { return place_->parent ? worldPositionThroughParents() : place_->position; }
  void setWorldPosition(Vec3 p) {
    if (place_->parent) setWorldPositionThroughParents(p);
    else place_->position = p;
  }
  /// World Euler angles: z summed through the parents, x and y the object's own.
  Vec3 worldEuler() const;
  void setWorldEuler(Vec3 e);
  /// Scale through the parents, axis by axis.
  Vec3 worldScale() const;
  /// World point of a point given in the object's local space.
  Vec2 localToWorld(Vec2 p) const;
  /// Local point of a world point (the inverse of localToWorld).
  Vec2 worldToLocal(Vec2 p) const;

  /// Keeps the object (a top-level one) when a scene is loaded.
  void keepAcrossLoads() { keep_ = true; }
  bool keptAcrossLoads() const;
  /// Destroys the object and its children at the end of the frame.
  void destroy();
  bool destroying() const { return destroying_; }

  /// Attaches a component; it is awoken now and starts before the next frame's per-frame work.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto c = Component::make<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  /// The first component of type T that is not being removed, or nullptr.
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removing()) return t;
    return nullptr;
  }
  /// The first component of type T; a missing one ends the current step or event like a missing object.
  template <class T>
  T& need() const {
    if (T* t = get<T>()) return *t;
    throw MissingObject(name_, T::kType);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Links the hierarchy and the active flag without notifications; only for objects a scene load is building.
  void setParentForLoad(Object* p) {
    place_->parent = p;
    p->children_.push_back(this);
    refreshActiveInHierarchy();
  }
  void setActiveForLoad(bool on) {
    active_ = on;
    refreshActiveInHierarchy();
  }

  /// Attaches an already built component (the scene loader uses this); awakes it unless awake is deferred.
  void attach(std::unique_ptr<Component> c, bool awakeNow = true);

 private:
  friend class Runtime;
  friend class NameIndex;
  friend class TweenSystem;
  Vec3 worldPositionThroughParents() const;
  void setWorldPositionThroughParents(Vec3 p);
  void notifyActiveChanged(bool wasActive);
  // Recomputes the cached activeInHierarchy of the object and its children, after its flag or parent changed.
  void refreshActiveInHierarchy();
  void purgeRemoved();

  RuntimeCore* core_;
  ObjectHandle self_;
  std::string name_;
  bool active_ = true;
  bool activeInHierarchy_ = true;  // kept by every change of an active flag or a parent: asked for each component each frame
  bool keep_ = false;
  bool destroying_ = false;
  int tweenCount_ = 0;  // lets the tween system skip the conflict scan for objects with one tween
  ParentAndPosition* place_;  // parent and local position, in the object table
  Object* sameNamePrev_ = nullptr;  // the runtime's objects of this name, in the order they joined
  Object* sameNameNext_ = nullptr;
  std::vector<Object*> children_;
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace dtd
