/*
 * Boils the state of a run down to one number by feeding it, piece by piece, to a StateHash. The
 * objects are walked twice: the first walk gives each a place number, the second feeds their
 * contents, so places are complete before any component feeds its own state. What the run keeps,
 * the tweens, the delayed steps, the input and the keepers follow. The order of the calls is part
 * of the result.
 */
#include "runtime/run/RunHash.h"

#include "runtime/scene/ComponentRegistry.h"
#include "runtime/objects/Object.h"
#include "runtime/run/Runtime.h"
#include "runtime/objects/StateHash.h"

namespace dtd {
namespace {

// careful: walks the objects itself rather than through Runtime::hierarchy(), whose cache a rebuild would mark
// the colliders dirty; a hash must leave the run exactly as it found it
template <class F>
void inHierarchyOrder(const std::vector<std::unique_ptr<Object>>& objects, F&& fn) {
  // fn's result for an object is handed to its children as their parent. With root A, its child B
  // and a second root C, the places are 0, 1 and 2 and the parents fed are -1, 0 and -1.
  auto visit = [&fn](auto&& self, const Object& o, std::int64_t parent) -> void {
    const std::int64_t place = fn(o, parent);
    for (const Object* c : o.children()) self(self, *c, place);
  };
  for (const auto& o : objects)
    if (!o->parent()) visit(visit, *o, -1);
}

}  // namespace

std::uint64_t RunHash::of(const Runtime& rt) {
  StateHash h;
  std::int64_t next = 0;
  inHierarchyOrder(rt.objects_, [&](const Object& o, std::int64_t) { return h.places_[&o] = next++; });

  h.i64(rt.frame_);
  h.f64(rt.time_);
  h.f64(rt.realTime_);
  h.i64(rt.buildIndex_);
  h.i64(rt.pendingLoad_);
  h.i64(rt.loads_);
  h.u64(rt.random_.state());

  h.u64(h.places_.size());
  inHierarchyOrder(rt.objects_, [&](const Object& o, std::int64_t parent) {
    h.text(o.name());
    h.i64(parent);
    h.boolean(o.activeSelf());
    h.boolean(o.keptAcrossLoads());
    h.boolean(o.destroying());
    feed(h, o.localPosition());
    feed(h, o.localEuler());
    feed(h, o.localScale());
    h.u64(o.components().size());
    for (const auto& c : o.components()) {
      h.text(c->typeName());
      h.boolean(c->enabled());
      h.boolean(c->removing());
      h.boolean(c->started());
      // A type the registry does not know still feeds its name, its flags and its own hashState.
      if (const ComponentRegistry::Type* type = rt.registry_.find(c->typeName()))
        for (const auto& [name, fed] : type->hashed) fed(*c, h);
      c->hashState(h);
    }
    return h.places_.at(&o);
  });

  rt.run_.hashState(h);
  rt.tweens_.hashState(h);
  rt.delayed_.hashState(h);
  h.boolean(rt.input_.held_);
  h.object(rt.input_.heldTarget_);
  feed(h, rt.input_.pointer_);
  h.boolean(rt.input_.cursorVisible_);
  h.object(rt.input_.frozenTarget_);
  h.boolean(rt.input_.frozenReleased_);
  h.boolean(rt.stopped_);
  h.u64(rt.keepers_.size());
  for (const ObjectHandle& k : rt.keepers_) h.object(k);
  return h.value();
}

}  // namespace dtd
