#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "runtime/objects/Binding.h"
#include "runtime/objects/Component.h"

namespace dtd {

/// Finds an object by name: a scene check's lookup before a load, or a running scene's.
using FindObject = std::function<const Object*(std::string_view)>;

/// A scene selector for buttons: stores the chosen build index and goes through the loading screen.
class NextScene final : public Component {
 public:
  static constexpr std::string_view kType = "NextScene";
  std::string_view typeName() const override { return kType; }
  /// Plays "click", stores temp (21 as 0, the main menu) in GameManager.sceneNumber, loads the loading screen.
  void NextsceneCalling(std::int32_t temp);
  bool runStep(std::string_view name, int arg) override;
  bool hasStep(std::string_view name, bool withArg) const override { return withArg && name == "NextsceneCalling"; }
  /// Refuses a scene with a button that would have this selector store an index the build list lacks (the
  /// menu alias stands for the menu) or the loading screen's own.
  void checkLoad(SceneCheck& check) const override;
  /// The build index a selector's argument stores: the menu alias as the main menu, every other value unchanged.
  static std::int32_t stored(std::int32_t temp);
  /// The selector that a button's binding runs, or nullptr when the binding runs none.
  static const NextScene* boundBy(const Binding& b, const FindObject& find);
};

}  // namespace dtd
