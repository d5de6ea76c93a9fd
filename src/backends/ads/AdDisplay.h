#pragma once

#include "runtime/base/Vec.h"

namespace dtd {

/// What the simulated ads SDK has on screen, for a window to draw stand-in ads. Logical screen points (1280x720, y down).
struct AdDisplay {
  /// The kind of full-screen ad that is up.
  enum class FullScreen { None, Interstitial, Rewarded };

  bool bannerShown = false;  ///< a loaded banner is visible
  Vec2 bannerOrigin{};       ///< its top-left corner: the screen's
  Vec2 bannerSize{};         ///< the full screen width, a smart banner's height
  FullScreen fullScreen = FullScreen::None;  ///< the full-screen ad that is up, if any
  double rewardSecondsLeft = 0;  ///< a rewarded ad's countdown to its reward (or to its early close)
};

}  // namespace dtd
