#pragma once

#include "runtime/objects/Component.h"

namespace dtd {

/// A dial turned by the finger: while dragged, the object's world z rotation follows the pointer's angle
/// around the object, keeping the offset it had when the pointer went down.
class RotateAxix final : public Component {
 public:
  static constexpr std::string_view kType = "RotateAxix";
  std::string_view typeName() const override { return kType; }
  void pointerDown(const PointerEvent& e) override;
  void pointerDrag(const PointerEvent& e) override;

  float baseAngle = 0;  ///< degrees between the pointer's angle and the object's own x axis at the down

 private:
  float pointerAngle(Vec2 screen) const;
};

}  // namespace dtd
