#pragma once

#include <vector>

#include "runtime/objects/Binding.h"
#include "runtime/objects/Component.h"
#include "runtime/objects/StateHash.h"

namespace dtd {

/// A button: a tap (down and up on its object, while tappable) runs its bindings in order. On an object with a
/// UiRect it is a user-interface button, hit in that rectangle over the world and dimmed while not tappable;
/// otherwise it is a world button, hit through the object's box collider.
struct Button final : Component {
  bool tappable = true;
  std::vector<Binding> onTap;

  static constexpr std::string_view kType = "Button";
  std::string_view typeName() const override { return kType; }
  void pointerDown(const PointerEvent&) override;
  void pointerUp(const PointerEvent& e) override;
  void hashState(StateHash& h) const override { h.boolean(armed_); }

 private:
  bool armed_ = false;
};

}  // namespace dtd
