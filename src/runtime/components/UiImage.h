#pragma once

#include <string>

#include "runtime/objects/Component.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// A user-interface picture over the world, in its object's rectangle; drawn filled left to right up to fillAmount.
struct UiImage final : Component {
  std::string art;
  Color tint{};
  bool shown = true;
  float fillAmount = 1;  ///< 0 to 1

  static constexpr std::string_view kType = "UiImage";
  std::string_view typeName() const override { return kType; }
};

}  // namespace dtd
