#pragma once

#include <string>

#include "game/flow/SceneController.h"
#include "runtime/objects/StateHash.h"
#include "runtime/objects/StepTable.h"

namespace dtd {

/// The main menu: music, the ad manager, the intro, drifting clouds, the exit dialog on the back key,
/// the privacy panel, Rate, and Play filling the menu's own bar into cooking scene 1.
class mainmenu final : public NamedSteps<mainmenu, SceneController> {
 public:
  /// The intro, the privacy panel, the exit dialog, Rate and Play.
  void steps(StepCall& table);
  /// What its steps and frames find: the intro's objects, the clouds, the dialog, the panel, the bar and the buttons.
  void names(SceneNames& table) const override;
  static constexpr std::string_view kType = "mainmenu";
  std::string_view typeName() const override { return kType; }
  void start() override;
  void update() override;

  std::string Policy = "Policy";          ///< the privacy-policy panel
  std::string CloseBtns = "CloseBtn";     ///< the button that closes the panel
  std::string FillingBar = "FillingBar";  ///< the bar sprite; its drawn width grows while loading
  std::string LoadingBg = "LoadingBg";    ///< the bar's background, shown once Play is tapped
  std::string RateLink;                   ///< the store listing opened by Rate
  bool check = true;                      ///< the back key may open the exit dialog
  bool isOk = false;                      ///< the bar is filling

  void hashState(StateHash& h) const override {
    h.boolean(check);
    h.boolean(isOk);
  }

 private:
  void menuTappable(bool on);
};

}  // namespace dtd
