/*
 * Drives a draggable item from a table of drop rules. The item's own name picks the rule, and that
 * match also gives the number used to build the names of its arrow and companion. A grab lifts the
 * item and points at the target, following it tests the target box, and a release outside sends it
 * home. Acceptance runs the rule's actions and then takes the component off. The home position and
 * sorting order recorded at start are what later calls put back, so start must come before the
 * first grab.
 */
#include "game/interaction/drag/DragItem.h"

#include <algorithm>
#include <string>

#include "game/interaction/arrows/HintArrowEffect.h"
#include "runtime/components/BoxCollider.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/run/Runtime.h"
#include "runtime/run/SoundSource.h"
#include "runtime/components/Sprite.h"

namespace dtd {

void DragItem::start() {
  value1 = 0.1f;
  pos = object().worldPosition();
  sortOrder = object().need<Sprite>().sortingOrder;
}

// Lists names without looking anything up. Patterns with an empty prefix and no number are
// skipped, since rules leave unused ones that way.
void DragItem::names(SceneNames& table, std::span<const DropRule> rules, std::string_view controller, int first,
                     int last) {
  table.names({"Arrow", "click", controller});
  for (const DropRule& r : rules) {
    // Only numbers in both the rule's range and the caller's are listed: a rule for 1 to 5
    // attached to 3 to 9 gives 3 to 5.
    const int lo = std::max(r.first, first), hi = std::min(r.last, last);
    for (const NamePattern& n : {r.item, r.itemArrow, r.companion}) {
      if (n.numbered) table.numbered(n.prefix, lo, hi, n.suffix);
      else if (!n.prefix.empty()) table.names({n.prefix});
    }
    for (std::string_view effect : {r.sound, r.particles})
      if (!effect.empty()) table.names({effect});
  }
}

// Finds the first rule whose item name equals this object's, so an earlier rule wins over a later
// one. A result with a null rule means no match, and callers must test for it.
DragItem::Match DragItem::match() const {
  const std::string& name = object().name();
  for (const DropRule& r : rules_) {
    if (!r.item.numbered) {
      if (name == r.item.prefix) return {&r, 0};
      continue;
    }
    // Both ends count: a family from 2 to 4 tries 2, 3 and 4. The number found is kept because the
    // item's arrow and companion are named with the same one.
    for (int i = r.first; i <= r.last; ++i)
      if (name == r.item.with(i)) return {&r, i};
  }
  return {};
}

// A null gate means no condition and must be tested first, as there is no member to read through
// it.
bool DragItem::open(const DropRule& r) const { return !r.gate || GameManager::Instance(runtime()).*r.gate; }

void DragItem::grabbed() {
  const Match m = match();
  if (!m.rule) return;
  const DropRule& r = *m.rule;
  // A tween still running on the item would pull against the drag; released() resumes it.
  runtime().tweens().pause(object());
  object().need<Sprite>().sortingOrder = r.heldOrder;
  runtime().need<SoundSource>("click").play();
  runtime().need<Sprite>(r.itemArrow.with(m.number)).tint = kHidden;
  // A closed gate withholds only the target arrow; by now the item is already lifted and its own
  // arrow hidden.
  if (!open(r)) return;
  if (r.companion.prefix.empty()) {
    downArrow(r.arrowAt.x, r.arrowAt.y);
  } else {
    // careful: the companion's local position is used as a world point, as the layouts were authored that way
    const Vec3 c = runtime().find(r.companion.with(m.number)).localPosition();
    downArrow(c.x + r.arrowOffset.x, c.y + r.arrowOffset.y);
  }
}

// The gate is read afresh on each call, so a flag that turns true in the middle of a drag lets the
// item be accepted without a new grab.
void DragItem::followed() {
  const Match m = match();
  if (!m.rule || !open(*m.rule) || !m.rule->box.contains(object().worldPosition())) return;
  accept(m);
}

// careful: the order is part of the behaviour: the step sees the item snapped (and joined), and a missing object
// ends the drop where it is met, leaving the actions after it undone
void DragItem::accept(const Match& m) {
  const DropRule& r = *m.rule;
  logDrop(m);
  if (r.snaps) snap(r);
  if (r.joinsCompanion) joinCompanion(m);
  callController(r);
  if (r.restoresOrder) restoreOrder();
  if (r.swapsForCompanion) swapForCompanion(m);
  if (r.hidesItem) hideItem();
  playEffects(m);
  remove();
  if (r.removesCollider) object().need<BoxCollider>().remove();
  // Cleared only after the controller step has been called; from here on, rules sharing this flag
  // are closed until something sets it again.
  if (r.gate) GameManager::Instance(runtime()).*r.gate = false;
  hideArrows(m);
}

void DragItem::logDrop(const Match& m) {
  const DropRule& r = *m.rule;
  if (r.logsNumber) runtime().log().game(std::string(r.log) + std::to_string(m.number));
  else runtime().log().game(r.log);
}

// The snap point is in the parent's space, while the target box is tested in world space. An item
// under a moved or scaled parent needs its rule's numbers chosen accordingly.
void DragItem::snap(const DropRule& r) { object().setLocalPosition({r.snapAt.x, r.snapAt.y, 0}); }

// careful: keeps the world position, so the snap just made stays where it put the item
void DragItem::joinCompanion(const Match& m) {
  object().setParent(&runtime().find(m.rule->companion.with(m.number)), true);
}

void DragItem::callController(const DropRule& r) { runtime().runStep(runtime().find(controller_), r.step); }

void DragItem::restoreOrder() { object().need<Sprite>().sortingOrder = sortOrder; }

void DragItem::swapForCompanion(const Match& m) {
  hideItem();
  runtime().need<Sprite>(m.rule->companion.with(m.number)).tint = kShown;
}

// Hides by tint alone: the object stays in the scene and can still be found by name.
void DragItem::hideItem() { object().need<Sprite>().tint = kHidden; }

void DragItem::playEffects(const Match& m) {
  const DropRule& r = *m.rule;
  if (!r.sound.empty()) runtime().need<SoundSource>(r.sound).play();
  if (r.particles.empty()) return;
  ParticleSystem& burst = runtime().need<ParticleSystem>(r.particles);
  if (r.burstsOnCompanion) burst.object().setWorldPosition(runtime().find(r.companion.with(m.number)).worldPosition());
  burst.play();
}

void DragItem::hideArrows(const Match& m) {
  runtime().need<Sprite>("Arrow").tint = kHidden;
  runtime().need<Sprite>(m.rule->itemArrow.with(m.number)).tint = kHidden;
}

void DragItem::released() {
  const Match m = match();
  // A numbered family sends back whatever item the component sits on; a named rule only its own, while open.
  const bool numberedClass = !rules_.empty() && rules_.front().item.numbered;
  if (!numberedClass && (!m.rule || !open(*m.rule))) return;
  runtime().tweens().resume(object());
  object().need<Sprite>().sortingOrder = sortOrder;
  object().setWorldPosition(pos);
  // In a numbered family an item that matches no rule still goes home, but has no arrow to show
  // again.
  if (m.rule) runtime().need<Sprite>(m.rule->itemArrow.with(m.number)).tint = kShown;
  runtime().need<Sprite>("Arrow").tint = kHidden;
}

// Restarts an arrow at a new point. It is hidden while being rebuilt, and the new effect is added
// only after the move, so it begins from the new place.
template <class Effect>
void DragItem::placeArrow(std::string_view arrow, float pX, float pY) {
  Object& a = runtime().find(arrow);
  Sprite& s = a.need<Sprite>();
  s.tint = kHidden;
  runtime().tweens().stop(a);
  // Either effect may be left from an earlier placement; removing both keeps them from piling up
  // on repeated grabs.
  if (auto* e = a.get<DownArrowEffect>()) e->remove();
  if (auto* e = a.get<LeftArrowEffect>()) e->remove();
  a.setWorldPosition({pX, pY, 0});
  a.add<Effect>();
  s.tint = kShown;
}

void DragItem::downArrow(float pX, float pY) { placeArrow<DownArrowEffect>("Arrow", pX, pY); }
void DragItem::leftArrow(float pX, float pY) { placeArrow<LeftArrowEffect>("Arrowleft", pX, pY); }
void DragItem::rightArrow(float pX, float pY) { placeArrow<LeftArrowEffect>("Arrowright", pX, pY); }

}  // namespace dtd
