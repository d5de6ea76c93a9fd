#pragma once

#include "game/interaction/drag/Hook.h"
#include "runtime/objects/Component.h"
#include "runtime/objects/StateHash.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// The shared drag mechanism: the grab offset, following the pointer in the plane z = 0, and the three hooks.
/// On its own it is the plain drag component that scene data can place.
class Drag : public Component {
 public:
  static constexpr std::string_view kType = "Drag";
  std::string_view typeName() const override { return kType; }

  void pointerDown(const PointerEvent& e) final;
  void pointerDrag(const PointerEvent& e) final;
  void pointerUp(const PointerEvent& e) final;

  Hook ActionDownEvent;  ///< run after the pointer goes down on the item
  Hook ActionMoveEvent;  ///< run after each drag event
  Hook ActionUpEvent;    ///< run after the item is released

  void hashState(StateHash& h) const override { feed(h, offset); }

 protected:
  /// What a derived drag does on each event, before the event's hook; plain drag does nothing more.
  virtual void grabbed() {}
  virtual void followed() {}
  virtual void released() {}

 private:
  Vec3 screenPoint{};  // never assigned: its z is the depth at which the pointer meets the world
  Vec3 offset{};       // item position minus pointer point at the grab, so the grab point stays under the finger
};

}  // namespace dtd
