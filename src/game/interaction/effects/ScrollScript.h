#pragma once

#include "runtime/objects/Component.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// A steady drift along the object's own (rotated) axes, every frame.
class ScrollScript final : public Component {
 public:
  static constexpr std::string_view kType = "ScrollScript";
  std::string_view typeName() const override { return kType; }
  void update() override;

  Vec2 speed{3, 0};       ///< world units per second along each own axis
  Vec2 direction{-1, 0};  ///< multiplies speed axis by axis
};

}  // namespace dtd
