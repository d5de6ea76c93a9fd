#pragma once

#include <string_view>

#include "game/flow/GameManager.h"
#include "game/flow/NamePattern.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// Strictly inside on all four sides; z is ignored.
struct TargetBox {
  float xMin, xMax, yMin, yMax;
  bool contains(Vec3 p) const { return xMin < p.x && p.x < xMax && yMin < p.y && p.y < yMax; }
};

/// One item's rule in a drag class: what is held how, where it belongs, and what acceptance does.
struct DropRule {
  NamePattern item{};                  ///< the item, or a numbered family over [first, last]
  int first = 0, last = 0;
  bool GameManager::*gate = nullptr; ///< the rule acts only while this flag is true; none when null
  int heldOrder = 520;               ///< sorting order while held
  NamePattern itemArrow{};             ///< points at the item before it is picked up
  Vec2 arrowAt{};                    ///< where "Arrow" goes while the item is held, unless a companion gives it
  NamePattern companion{};             ///< if given: "Arrow" goes to its local position (as world point) + arrowOffset
  Vec2 arrowOffset{};
  TargetBox box{};
  bool snaps = true;                 ///< set the item's local position to snapAt on acceptance
  Vec2 snapAt{};
  std::string_view log{};              ///< written to the log first thing on acceptance
  bool logsNumber = false;           ///< the family member's number follows the log text ("debug " + i)
  std::string_view step{};             ///< the controller step called on acceptance
  bool restoresOrder = true;         ///< put the item's own sorting order back on acceptance
  std::string_view sound{};            ///< played on acceptance; empty for none
  std::string_view particles{};        ///< played on acceptance; empty for none
  bool burstsOnCompanion = false;    ///< the particles are moved to the companion first, so they burst where it lies
  bool swapsForCompanion = false;    ///< on acceptance hide the item and show its companion
  bool hidesItem = false;            ///< on acceptance hide the item, showing nothing in its place
  bool joinsCompanion = false;       ///< after the snap, before the step: the item becomes its companion's child
  bool removesCollider = false;      ///< the item's box collider goes with the component, so it no longer takes the pointer
};

}  // namespace dtd
