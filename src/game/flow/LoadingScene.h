#pragma once

#include <cstdint>
#include <string>

#include "game/flow/SceneNames.h"
#include "runtime/objects/Component.h"

namespace dtd {

/// The loading screen: fills its bar in two halves of 2 s, offers an interstitial at half way on every
/// second visit of the run, then opens the scene stored in GameManager.sceneNumber.
class LoadingScene final : public Component, public FindsByName {
 public:
  static constexpr std::string_view kType = "LoadingScene";
  std::string_view typeName() const override { return kType; }
  /// Shows the picture for the network the device has, and empties the bar.
  void awake() override;
  /// Starts filling the bar.
  void start() override;
  /// Its pictures and bar, and the camera the screen is seen through.
  void names(SceneNames& table) const override;
  /// The scene must hold every name names() lists.
  void checkLoad(SceneCheck& check) const override;

  std::string fillBar = "fillBar";      ///< the bar (a user-interface image filled by its fill amount)
  std::string loading = "loading";      ///< the picture kept while there is no network
  std::string loadingAd = "loadingAd";  ///< the picture shown instead when there is a network

  /// Loading screens that reached half way in the run; never reset.
  static std::int32_t& sceneInd(Runtime& rt);

 private:
  void FillBarFilling();
  void ComplateLoading();
};

}  // namespace dtd
