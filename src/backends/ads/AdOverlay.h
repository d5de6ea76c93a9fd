#pragma once

#include <vector>

#include "runtime/draw/DrawList.h"
#include "backends/ads/AdDisplay.h"

namespace dtd {

/// The stand-in ads a window draws over the game: a banner strip at the top, a full-screen interstitial with a
/// close button, a rewarded ad with its countdown. Pure drawing commands, so they are tested without a display.
class AdOverlay {
 public:
  /// Where the full-screen ad's close button sits, in logical screen points.
  static constexpr Vec2 kClose{1200, 80};
  static constexpr float kCloseSize = 72;

  /// Adds the commands for what is on screen to the end of the list, over everything else.
  void build(const AdDisplay& d, std::vector<DrawCommand>& out);
  /// Whether a screen point is on the close button of the full-screen ad that is up.
  static bool onClose(const AdDisplay& d, Vec2 p);
  /// Whether a screen point is on the banner that is shown.
  static bool onBanner(const AdDisplay& d, Vec2 p);

 private:
  char countdown_[48] = {};  // the rewarded ad's text, rewritten each frame without allocating
};

}  // namespace dtd
