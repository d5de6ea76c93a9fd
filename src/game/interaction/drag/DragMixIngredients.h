#pragma once

#include <string>

#include "game/interaction/drag/Drag.h"

namespace dtd {

/// A plain drag for mixing ingredients, with a drop test into the bowl that scenes may call.
class DragMixIngredients final : public Drag {
 public:
  static constexpr std::string_view kType = "DragMixIngredients";
  std::string_view typeName() const override { return kType; }
  void start() override;

  /// Inside the bowl's box: hides "Arrow", takes this drag and the collider off the item, lowers it by 50 in the
  /// draw order and says true; elsewhere false.
  bool doBasicCollison();
  /// Adds i to the sorting order of the item's sprite and of every sprite below it, in hierarchy order.
  void changeOrder(int i);

  Vec3 pos{};         ///< the item's local position when the component started
  std::string myobj;  ///< an object the scene data may name; nothing reads it

  void hashState(StateHash& h) const override {
    Drag::hashState(h);
    feed(h, pos);
  }
};

}  // namespace dtd
