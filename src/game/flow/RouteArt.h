#pragma once

#include <string>

#include "runtime/objects/Component.h"

namespace dtd {

/// Put in a scene's data: on the tomato route, every sprite of the scene drawn with `art` is drawn with
/// `tomatoArt` instead, from the scene's first drawing on; on the olive route nothing changes.
class RouteArt final : public Component {
 public:
  static constexpr std::string_view kType = "RouteArt";
  std::string_view typeName() const override { return kType; }
  void awake() override;

  std::string art;        ///< the olive pizza's art id, as the scene data draws it
  std::string tomatoArt;  ///< the same pizza with tomatoes
};

}  // namespace dtd
