#pragma once

#include "runtime/objects/Component.h"

namespace dtd {

/// The cutter: whatever trigger it touches is destroyed, and a crack ("crack1" to "crack11") bursts its
/// own crack particles, each one only if it is not playing already.
class CollisionScript final : public Component {
 public:
  static constexpr std::string_view kType = "CollisionScript";
  std::string_view typeName() const override { return kType; }
  void triggerEnter(Object& other) override;
};

}  // namespace dtd
