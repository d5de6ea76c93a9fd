#pragma once

#include "scenes/scene6/scene6.h"

namespace dtd {

/// The tomato variant of the topping scene: its third bowl holds tomatoes, and its own drag class serves the bowls.
class scene61 final : public scene6 {
 public:
  static constexpr std::string_view kType = "scene61";
  scene61();
  std::string_view typeName() const override { return kType; }

 protected:
  void attachDrag(std::string_view bowl) override;
  void dragNames(SceneNames& table) const override;
};

}  // namespace dtd
