#pragma once

#include <span>
#include <string_view>

#include "game/flow/SceneNames.h"
#include "game/interaction/drag/Drag.h"
#include "game/interaction/drag/DropRule.h"

namespace dtd {

/// A drag component of a cooking scene: the shared mechanism driven by the class's table of drop rules.
/// An item whose position enters its rule's box during the drag is accepted at once; one let go elsewhere
/// jumps back to where it stood when the component started.
class DragItem : public Drag {
 public:
  void start() override;

  /// Places the target arrow "Arrow" at (pX, pY) with the downward bob.
  void downArrow(float pX, float pY);
  /// Places "Arrowleft" at (pX, pY) with the sideways bob.
  void leftArrow(float pX, float pY);
  /// Places "Arrowright" at (pX, pY) with the sideways bob.
  void rightArrow(float pX, float pY);

  /// The names a drag class finds, for the controller that attaches it: each rule's item, item arrow and companion
  /// (of a numbered family, those of the numbers from first to last the controller attaches it to), its sound and
  /// particles, the target arrow "Arrow", the grab's "click" and the controller's object.
  static void names(SceneNames& table, std::span<const DropRule> rules, std::string_view controller, int first = 0,
                    int last = 0);

  Vec3 pos{};         ///< home: the item's world position when the component started
  int sortOrder = 0;  ///< the item's sorting order when the component started

  void hashState(StateHash& h) const override {
    Drag::hashState(h);
    feed(h, pos);
    h.i64(sortOrder);
  }

 protected:
  /// The class's drop rules, and the object whose controller their steps run on.
  DragItem(std::span<const DropRule> rules, std::string_view controller) : rules_(rules), controller_(controller) {}

 private:
  struct Match {
    const DropRule* rule = nullptr;
    int number = 0;
  };
  Match match() const;
  bool open(const DropRule& r) const;
  void grabbed() override;
  void followed() override;
  void released() override;
  /// The rule's drop actions, in order, once the item is inside its box.
  void accept(const Match& m);
  void logDrop(const Match& m);
  void snap(const DropRule& r);
  void joinCompanion(const Match& m);
  void callController(const DropRule& r);
  void restoreOrder();
  void swapForCompanion(const Match& m);
  void hideItem();
  void playEffects(const Match& m);
  void hideArrows(const Match& m);
  template <class Effect>
  void placeArrow(std::string_view arrow, float pX, float pY);

  std::span<const DropRule> rules_;
  std::string_view controller_;
  float value1 = 0;  // set at start like the other fields; nothing reads it
};

}  // namespace dtd
