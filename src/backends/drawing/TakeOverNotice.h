#pragma once

#include <string_view>
#include <vector>

#include "runtime/draw/DrawList.h"

namespace dtd {

/// The window demo's word that the player is now in control: a plate with a line of text under the banner band,
/// for a few seconds after the press that took over, fading out at the end. Pure drawing commands, so it is tested
/// without a display.
class TakeOverNotice {
 public:
  static constexpr std::string_view kText = "You're playing now!";
  static constexpr double kShown = 2.5;  ///< seconds of real game time it stays, the fade included
  static constexpr double kFade = 0.5;   ///< seconds it takes to fade out

  /// Starts the notice at this time; later calls change nothing, so only the first press shows it.
  void begin(double now);
  /// Adds the notice as it is at this time to the end of the list; nothing before it begins or once it is over.
  void build(double now, std::vector<DrawCommand>& out) const;

 private:
  double since_ = -1;  // when it began; below 0 while it has not
};

}  // namespace dtd
