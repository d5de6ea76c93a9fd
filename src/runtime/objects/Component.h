#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "runtime/base/Vec.h"

namespace dtd {

class Object;
class Runtime;
class RuntimeCore;
class SceneCheck;
class StateHash;

/// A pointer event as a component on the hit object sees it.
struct PointerEvent {
  Vec2 screen;  ///< logical screen point (1280x720, y down)
  Vec3 world;   ///< the screen point through the main camera, in the plane z = 0
  bool over = false;  ///< whether the pointer is over the object that received the down
};

/// Behaviour or data attached to an object. The runtime calls the hooks in the frame order.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// Makes a T noting whether its type has an update or lateUpdate of its own; the runtime makes components this way.
  template <class T, class... Args>
  static std::unique_ptr<T> make(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*c).updates_ = !std::is_same_v<decltype(&T::update), void (Component::*)()> ||
                                           !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
    return c;
  }

  /// The type name used in scene data and in trace lines.
  virtual std::string_view typeName() const = 0;

  /// Called once when the component is created (after the whole scene exists, for a loaded scene).
  virtual void awake() {}
  /// Called once before the component's first update.
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  /// Called when the component or its object stops being enabled and active, and before removal.
  virtual void onDisable() {}
  virtual void onEnable() {}

  virtual void pointerDown(const PointerEvent&) {}
  virtual void pointerDrag(const PointerEvent&) {}
  virtual void pointerUp(const PointerEvent&) {}
  /// Called when one of this object's box colliders starts overlapping one of other's, at least one a trigger.
  virtual void triggerEnter(Object& /*other*/) {}

  /// Runs the named step if this component has one; false when it has none.
  virtual bool runStep(std::string_view /*name*/) { return false; }
  /// Runs a named step that takes an integer (a button binding's argument); false when there is none.
  virtual bool runStep(std::string_view /*name*/, int /*arg*/) { return false; }
  /// Runs the named step from the component's own code: the step runStep would run, without its trace line.
  virtual bool callStep(std::string_view /*name*/) { return false; }
  /// Writes the trace line "step TYPE.NAME" for a step of this component started by name.
  void traceStep(std::string_view name) const;
  /// Feeds what the component keeps at run time beside its registered fields (which are fed already).
  virtual void hashState(StateHash& /*h*/) const {}
  /// Whether runStep would find the named step (the one taking an integer when withArg), without running it.
  virtual bool hasStep(std::string_view /*name*/, bool /*withArg*/) const { return false; }
  /// Checks the component's scene data against the scene it arrives with, before that scene replaces the one
  /// before: what it names must be there, and where it leads must be in the build list.
  virtual void checkLoad(SceneCheck& /*check*/) const {}

  Object& object() const { return *object_; }
  Runtime& runtime() const;
  /// The part of the runtime that runs the frames, for the runtime's own components.
  RuntimeCore& core() const;

  bool enabled() const { return enabled_; }
  /// Enables or disables the component; a disabled one gets no updates or pointer events.
  void setEnabled(bool on);
  /// Whether it is enabled, on an object active in the hierarchy, and not being removed.
  bool live() const;
  /// Removes the component at the end of the frame; it gets no further hooks from now on.
  void remove();
  bool removing() const { return removing_; }
  /// Whether start() has run; hooks other than awake and start wait for it.
  bool started() const { return started_; }
  /// The component's number in the run, never given to another one: what is remembered by it cannot pass
  /// to a new component that happens to take a freed one's address.
  std::uint64_t serial() const { return serial_; }

 private:
  friend class Object;
  friend class Runtime;
  Object* object_ = nullptr;
  std::uint64_t serial_ = 0;
  bool enabled_ = true;
  bool removing_ = false;
  bool started_ = false;
  bool awoken_ = false;
  bool updates_ = true;  // false only for a type made by make() without update or lateUpdate: the phases pass it by
  long long bornFrame_ = -1;  // started and updated only from the frame after this one
};

}  // namespace dtd
