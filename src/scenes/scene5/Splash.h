#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/objects/Component.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// The splash a rack makes in the tub: when the bottom of one of the `watched` objects (`depth` below its
/// position) goes down under the water's `surface` between its `left` and `right` ends, the splash's sprite moves
/// there, leaps up and falls back. A rack swung up through the water's edge makes none.
class Splash final : public Component {
 public:
  static constexpr std::string_view kType = "Splash";
  std::string_view typeName() const override { return kType; }
  void awake() override;
  void lateUpdate() override;
  /// Every watched object must be there.
  void checkLoad(SceneCheck& check) const override;
  void hashState(StateHash& h) const override;

  std::vector<std::string> watched;  ///< what can dip into the water
  float surface = 0;                 ///< the water's world y
  float left = 0, right = 0;         ///< the water's ends, world x
  float depth = 0;                   ///< from a watched object's position down to its bottom

 private:
  bool under(const Vec3& at) const;
  void leap(float x);

  std::vector<Vec3> last_;  // where each watched object was last frame
};

}  // namespace dtd
