#pragma once

#include <string>

#include "runtime/objects/Component.h"

namespace dtd {

/// Dims what lies behind a pop-up while it is up: sets the alpha of its own object's sprite or user-interface
/// image every frame from where the pop-up is. A pop-up in the user-interface layer is up while it is active and
/// its image shown; one in the world is up as it comes within `span` world units of the shade's own position,
/// fully when it is there.
class PopupShade final : public Component {
 public:
  static constexpr std::string_view kType = "PopupShade";
  std::string_view typeName() const override { return kType; }
  void lateUpdate() override;

  std::string popup;   ///< the pop-up's object name
  float alpha = 0.5f;  ///< the shade's alpha while the pop-up is fully up
  float span = 6;      ///< world units from the shade at which a world pop-up no longer dims anything
};

}  // namespace dtd
