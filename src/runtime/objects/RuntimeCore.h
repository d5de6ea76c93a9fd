#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/base/Log.h"
#include "runtime/objects/MissingObject.h"

namespace dtd {

struct Binding;
struct BoxCollider;
class Camera;
class Component;
class Object;
class ObjectTable;
class Runtime;

/// What objects, components and the frame phases use of the runtime: the frame and its clocks, the guarded call,
/// steps by name, the hierarchy, the colliders and the main camera. `Runtime` is the one implementation; this
/// keeps the pieces it is made of from depending on the whole of it.
class RuntimeCore {
 public:
  static constexpr double kFrameDuration = 1.0 / 60.0;

  /// The whole runtime, for game code reached through an object or a component.
  virtual Runtime& runtime() = 0;

  virtual long long frame() const = 0;
  virtual double time() const = 0;
  virtual double realTime() const = 0;
  double frameDuration() const { return kFrameDuration; }

  /// Runs a named step on the first component of target that has it; false when none has.
  virtual bool runStep(Object& target, std::string_view name) = 0;
  /// Runs a button's bindings in order; each one that fails ends only itself.
  virtual void runBindings(const std::vector<Binding>& bindings) = 0;
  /// Objects in hierarchy order: depth first, top-level objects in creation order.
  virtual const std::vector<Object*>& hierarchy() const = 0;
  /// Every box collider in hierarchy order (an object's in component order), live or not, removed ones included
  /// until the end of the frame.
  virtual const std::vector<BoxCollider*>& colliders() const = 0;
  /// The first live camera in hierarchy order, or nullptr.
  virtual Camera* mainCamera() const = 0;
  /// Whether the object takes input and updates in this frame: every object while game time goes on, only the
  /// keepers of a stop and their children while it stands still.
  virtual bool runsThisFrame(const Object& o) const = 0;

  virtual Log& log() = 0;
  /// Writes the trace line a + name + b, building it only when tracing is on.
  void traceEvent(std::string_view a, std::string_view name, std::string_view b);
  /// Writes "step CLASS.NAME"; step tables call it for every step started by name.
  void traceStep(std::string_view type, std::string_view name);

  /// Runs fn, turning a failed lookup into an error line that ends only fn.
  template <class F>
  bool guarded(F&& fn) {
    try {
      fn();
      return true;
    } catch (const MissingObject& e) {
      log().error(e.what());
      return false;
    }
  }

 protected:
  RuntimeCore() = default;
  ~RuntimeCore() = default;

 private:
  // what objects and components tell the runtime about themselves
  friend class Object;
  friend class Component;
  virtual ObjectTable& table() = 0;
  virtual void awake(Component& c) = 0;
  // c joined or is leaving its object
  virtual void componentsChanged(Component& c) = 0;
  virtual void hierarchyChanged(Object& o) = 0;
  virtual void objectDestroyRequested() = 0;
  virtual void componentRemoveRequested() = 0;
  virtual std::uint64_t newComponentSerial() = 0;
};

}  // namespace dtd
