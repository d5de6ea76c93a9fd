#pragma once

#include <cstdint>

#include "runtime/Component.h"

namespace dtd {

/// A scene selector for buttons: stores the chosen build index and goes through the loading screen.
class NextScene final : public Component {
 public:
  static constexpr std::string_view kType = "NextScene";
  std::string_view typeName() const override { return kType; }
  /// Plays "click", stores temp (21 as 0, the main menu) in GameManager.sceneNumber, loads the loading screen.
  void NextsceneCalling(std::int32_t temp);
  bool runStep(std::string_view name, int arg) override;
  bool hasStep(std::string_view name, bool withArg) const override { return withArg && name == "NextsceneCalling"; }
};

}  // namespace dtd
