#pragma once

#include <vector>

#include "runtime/Binding.h"
#include "runtime/Component.h"

namespace dtd {

/// A world button: a tap (down and up on its object, while tappable) runs its bindings in order.
/// Hit-testing comes from the object's box collider.
struct Button final : Component {
  bool tappable = true;
  std::vector<Binding> onTap;

  static constexpr std::string_view kType = "Button";
  std::string_view typeName() const override { return kType; }
  void pointerDown(const PointerEvent&) override;
  void pointerUp(const PointerEvent& e) override;

 private:
  bool armed_ = false;
};

}  // namespace dtd
