#pragma once

#include <string_view>

namespace dtd {

/// Where the olive scene and its tomato variant differ: the third bowl, its pieces and what the second station drops.
struct ToppingNames {
  std::string_view thirdBowl;     ///< the bowl emptied into the second hopper
  std::string_view thirdBowlLog;  ///< logged when that bowl becomes draggable
  std::string_view thirdPieces;   ///< prefix of its four pieces, which end in the second hopper
  float thirdRowY;                ///< the height of their row in the hopper
  std::string_view dropped;       ///< prefix of the pieces the second station drops on each pizza
};

}  // namespace dtd
