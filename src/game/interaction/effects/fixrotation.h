#pragma once

#include "runtime/objects/Component.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// Holds the object's world rotation where it was when the component woke, whatever its parents do.
class fixrotation final : public Component {
 public:
  static constexpr std::string_view kType = "fixrotation";
  std::string_view typeName() const override { return kType; }
  void awake() override;
  void lateUpdate() override;

  Vec3 rotation{};  ///< world Euler angles in degrees, recorded at awake
};

}  // namespace dtd
