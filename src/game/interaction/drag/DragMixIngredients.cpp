/*
 * Tests by world position whether an ingredient is in the bowl and, if so, retires its drag and
 * sinks it in the draw order.
 */
#include "game/interaction/drag/DragMixIngredients.h"

#include "runtime/components/BoxCollider.h"
#include "runtime/run/Runtime.h"
#include "runtime/components/Sprite.h"

namespace dtd {
namespace {

// Adding the same amount throughout the subtree keeps the sprites' order among themselves; objects
// without a sprite are passed over, but their children are still visited.
void addToOrders(Object& o, int i) {
  if (auto* s = o.get<Sprite>()) s->sortingOrder += i;
  for (Object* child : o.children()) addToOrders(*child, i);
}

}  // namespace

void DragMixIngredients::start() { pos = object().localPosition(); }

bool DragMixIngredients::doBasicCollison() {
  const Vec3 p = object().worldPosition();
  if (!(1.16f < p.x && p.x < 2.31f && 0.67f < p.y && p.y < 2.55f)) return false;
  runtime().need<Sprite>("Arrow").tint = kHidden;
  setEnabled(false);
  remove();
  if (auto* box = object().get<BoxCollider>()) box->remove();
  changeOrder(-50);
  return true;
}

void DragMixIngredients::changeOrder(int i) { addToOrders(object(), i); }

}  // namespace dtd
