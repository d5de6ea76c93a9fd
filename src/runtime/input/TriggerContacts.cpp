#include "runtime/input/TriggerContacts.h"

#include <algorithm>
#include <cmath>

#include "runtime/objects/Object.h"
#include "runtime/objects/RuntimeCore.h"

namespace dtd {

TriggerContacts::TriggerContacts(RuntimeCore& rt) : rt_(rt) {
  live_.reserve(256);
  boxes_.reserve(256);
  spans_.reserve(256);
  triggerSpans_.reserve(64);
  unbounded_.reserve(8);
  touching_.reserve(64);
  contacts_.reserve(64);
  contactsNow_.reserve(64);
  seen_.reserve(256);
  seenBefore_.reserve(256);
}

bool TriggerContacts::wasTouching(const Contact& c) const {
  return std::binary_search(contacts_.begin(), contacts_.end(), c);
}

void TriggerContacts::consider(std::uint32_t i, std::uint32_t k) {
  const std::uint32_t a = std::min(i, k), b = std::max(i, k);
  const BoxCollider* ca = live_[a];
  const BoxCollider* cb = live_[b];
  if (&ca->object() == &cb->object() || !(ca->trigger || cb->trigger)) return;
  if (!BoxCollider::overlap(boxes_[a], boxes_[b])) return;
  touching_.push_back({a, b});
}

void TriggerContacts::findTouching() {
  // Sort and sweep on x: only pairs with a trigger whose spans meet are tested exactly. The spans are widened a
  // little so that rounding in lo and hi never drops a pair the exact test would take.
  spans_.clear();
  triggerSpans_.clear();
  unbounded_.clear();
  for (std::uint32_t i = 0; i < live_.size(); ++i) {
    const BoxCollider::WorldBox& box = boxes_[i];
    const float pad = 1e-4f * (1 + std::abs(box.center.x) + box.half.x);
    const float lo = box.center.x - box.half.x - pad, hi = box.center.x + box.half.x + pad;
    if (std::isfinite(lo) && std::isfinite(hi)) spans_.push_back({lo, hi, i, live_[i]->trigger});
    else unbounded_.push_back(i);
  }
  std::sort(spans_.begin(), spans_.end(),
            [](const Span& a, const Span& b) { return a.lo != b.lo ? a.lo < b.lo : a.index < b.index; });
  for (std::uint32_t p = 0; p < spans_.size(); ++p)
    if (spans_[p].trigger) triggerSpans_.push_back(p);
  // Two spans meet when the later one (in spans_ order) begins inside the earlier. A trigger takes every span that
  // begins inside it; a plain collider takes the triggers that begin inside it (trigger pairs are the triggers').
  for (const std::uint32_t p : triggerSpans_)
    for (std::size_t k = p + 1; k < spans_.size() && spans_[k].lo <= spans_[p].hi; ++k)
      consider(spans_[p].index, spans_[k].index);
  std::size_t laterTrigger = 0;
  for (std::uint32_t p = 0; p < spans_.size(); ++p) {
    while (laterTrigger < triggerSpans_.size() && triggerSpans_[laterTrigger] <= p) ++laterTrigger;
    if (spans_[p].trigger) continue;
    for (std::size_t t = laterTrigger; t < triggerSpans_.size() && spans_[triggerSpans_[t]].lo <= spans_[p].hi; ++t)
      consider(spans_[p].index, spans_[triggerSpans_[t]].index);
  }
  for (std::size_t u = 0; u < unbounded_.size(); ++u) {
    for (const Span& s : spans_) consider(unbounded_[u], s.index);
    for (std::size_t v = u + 1; v < unbounded_.size(); ++v) consider(unbounded_[u], unbounded_[v]);
  }
  // Hooks run in the order of a walk over every pair in hierarchy order, whatever order the sweep met them in.
  std::sort(touching_.begin(), touching_.end(),
            [](const Touch& x, const Touch& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
}

void TriggerContacts::run(const std::vector<BoxCollider*>& colliders) {
  live_.clear();
  boxes_.clear();
  seen_.clear();
  for (const BoxCollider* box : colliders) {
    if (box->object().destroying() || !box->live()) continue;
    live_.push_back(box);
    boxes_.push_back(box->worldBox());
    seen_.push_back({box->serial(), boxes_.back(), box->trigger});
  }
  // Nothing moved, came, went or changed its trigger: the same pairs touch, all of them already touching before.
  if (seen_ == seenBefore_) return;
  seenBefore_.swap(seen_);
  // Every pair is found before any hook runs, so what the hooks change shows in the next frame's contacts.
  touching_.clear();
  findTouching();
  contactsNow_.clear();
  for (const Touch& t : touching_) {
    const std::uint64_t a = live_[t.a]->serial(), b = live_[t.b]->serial();
    contactsNow_.push_back({std::min(a, b), std::max(a, b)});
  }
  for (std::size_t n = 0; n < touching_.size(); ++n) {
    if (wasTouching(contactsNow_[n])) continue;
    Object& a = live_[touching_[n].a]->object();
    Object& b = live_[touching_[n].b]->object();
    for (auto [self, otherOne] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
      Object& other = *otherOne;  // careful: clang 14 cannot capture a structured binding in a lambda
      const auto& comps = self->components();
      const std::size_t count = comps.size();
      for (std::size_t i = 0; i < count; ++i) {
        Component& comp = *comps[i];
        if (!comp.started() || !comp.live()) continue;
        rt_.guarded([&] { comp.triggerEnter(other); });
      }
    }
  }
  std::sort(contactsNow_.begin(), contactsNow_.end());
  contacts_.swap(contactsNow_);
}

}  // namespace dtd
