#pragma once

#include <vector>

#include "runtime/Binding.h"
#include "runtime/Component.h"

namespace dtd {

/// A user-interface button in its object's rectangle: a tap runs its bindings while interactable.
struct UiButton final : Component {
  bool interactable = true;
  std::vector<Binding> onClick;

  static constexpr std::string_view kType = "UiButton";
  std::string_view typeName() const override { return kType; }
  void pointerDown(const PointerEvent&) override;
  void pointerUp(const PointerEvent& e) override;

 private:
  bool armed_ = false;
};

}  // namespace dtd
