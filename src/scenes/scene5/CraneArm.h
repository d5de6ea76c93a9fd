#pragma once

#include <string_view>

#include "runtime/objects/Component.h"
#include "runtime/objects/ObjectHandle.h"

namespace dtd {

/// The crane's arm, a child of the part that swings: while it carries a rack its end stays on the rack's hook (the
/// rack's position), turning and reaching out as the rack is lowered into the tub; let go, it swings back to the
/// angle and length it rests at.
class CraneArm final : public Component {
 public:
  static constexpr std::string_view kType = "CraneArm";
  std::string_view typeName() const override { return kType; }
  void awake() override;
  void lateUpdate() override;
  void hashState(StateHash& h) const override;

  /// From now on the arm's end follows the rack's hook.
  void carry(Object& rack);
  /// The arm lets the rack go and swings back to where it rests.
  void letGo();

  float reach = 2.69f;     ///< world units from the arm's pivot to its end, at scale 1
  float backTime = 0.35f;  ///< seconds the arm takes to swing back once let go

 private:
  ObjectHandle load_;
  float restAngle_ = 0, restScale_ = 1;  // the local angle and x scale the scene data gives
  float fromAngle_ = 0, fromScale_ = 1;  // where the swing back starts
  float back_ = -1;                      // seconds into the swing back; below 0 while there is none
};

}  // namespace dtd
