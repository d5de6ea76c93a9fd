/*
 * Reduces the state of a Runtime to one 64-bit number. StateHash::of walks the object tree twice:
 * the first pass gives each object a place, the second feeds its fields and components. The run,
 * tweens, delayed work and input follow. References passed to object() are hashed as places, not
 * addresses, and the order of the feeds is part of the result.
 */
#include "runtime/StateHash.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "runtime/Binding.h"
#include "runtime/ComponentRegistry.h"
#include "runtime/Object.h"
#include "runtime/ObjectHandle.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteAnimator.h"

namespace dtd {
namespace {

// careful: walks the objects itself rather than through Runtime::hierarchy(), whose cache a rebuild would mark
// the colliders dirty; a hash must leave the run exactly as it found it
template <class F>
void inHierarchyOrder(const std::vector<std::unique_ptr<Object>>& objects, F&& fn) {
  // A parent is visited before its children, and what fn returns for it is passed to them as their
  // parent; roots get -1.
  auto visit = [&fn](auto&& self, const Object& o, std::int64_t parent) -> void {
    const std::int64_t place = fn(o, parent);
    for (const Object* c : o.children()) self(self, *c, place);
  };
  for (const auto& o : objects)
    if (!o->parent()) visit(visit, *o, -1);
}

}  // namespace

void StateHash::bytes(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    // FNV-1a: the byte is xored in before the multiplication, so the same bytes in another order
    // give another hash.
    h_ ^= p[i];
    h_ *= 0x100000001b3ULL;
  }
}

void StateHash::f64(double v) {
  // NaN has many bit patterns; all are replaced by one so that they hash alike.
  if (std::isnan(v)) v = std::numeric_limits<double>::quiet_NaN();
  if (v == 0) v = 0;  // -0 == 0
  std::uint64_t bits;  // careful: memcpy, as the browser build's library has no std::bit_cast
  std::memcpy(&bits, &v, sizeof bits);
  u64(bits);
}

void StateHash::text(std::string_view s) {
  // The length goes first so that neighbouring texts cannot run together: "ab" then "c" differs
  // from "a" then "bc".
  u64(s.size());
  bytes(s.data(), s.size());
}

void StateHash::object(const Object* o) {
  // Null and an object without a place both become -1, so places_ must be filled before any
  // reference is fed.
  const auto it = o ? places_.find(o) : places_.end();
  i64(it == places_.end() ? -1 : it->second);
}

void StateHash::object(const ObjectHandle& h) { object(h.get()); }

std::string StateHash::hex(std::uint64_t h) {
  // Sixteen digits, padded with zeros, and the terminator.
  char s[17];
  std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(h));
  return s;
}

void feed(StateHash& h, const Binding& b) {
  h.text(b.object);
  h.text(b.step);
  feed(h, b.arg);
}

void feed(StateHash& h, const AnimClip& c) {
  h.text(c.name);
  feed(h, c.frames);
  h.f32(c.rate);
  h.boolean(c.loop);
}

std::uint64_t StateHash::of(const Runtime& rt) {
  StateHash h;
  std::int64_t next = 0;
  // Numbered in a pass of its own, since a component may refer to an object further on. A root
  // with two leaf children gives 0, 1 and 2.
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
      h.boolean(c->enabled_);
      h.boolean(c->removing_);
      h.boolean(c->started_);
      if (const ComponentRegistry::Type* type = rt.registry_ ? rt.registry_->find(c->typeName()) : nullptr)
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
  return h.value();
}

}  // namespace dtd
