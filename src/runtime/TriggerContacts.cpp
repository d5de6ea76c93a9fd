/*
 * Finds which box colliders overlap in this frame and reports each new contact to the components
 * of both objects. run() collects the live colliders, lists their overlapping pairs, then calls
 * the hooks for pairs missing from contacts_, which holds the previous phase's pairs.
 */
#include "runtime/TriggerContacts.h"

#include "runtime/BoxCollider.h"
#include "runtime/Runtime.h"

namespace dtd {

TriggerContacts::TriggerContacts(Runtime& rt) : rt_(rt) {
  colliders_.reserve(256);
  touching_.reserve(64);
  contacts_.reserve(64);
  contactsNow_.reserve(64);
}

// The order within a pair does not matter: a contact stored as (3, 7) also answers for (7, 3).
bool TriggerContacts::wasTouching(std::uint64_t a, std::uint64_t b) const {
  for (const Contact& c : contacts_)
    if ((c.a == a && c.b == b) || (c.a == b && c.b == a)) return true;
  return false;
}

void TriggerContacts::run(const std::vector<Object*>& hierarchy) {
  colliders_.clear();
  for (Object* o : hierarchy) {
    if (o->destroying()) continue;
    for (const auto& c : o->components())
      if (const auto* box = dynamic_cast<const BoxCollider*>(c.get()); box && box->live()) colliders_.push_back(box);
  }
  // Every pair is found before any hook runs, so what the hooks change shows in the next frame's contacts.
  touching_.clear();
  contactsNow_.clear();
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    for (std::size_t k = i + 1; k < colliders_.size(); ++k) {
      const BoxCollider* a = colliders_[i];
      const BoxCollider* b = colliders_[k];
      if (&a->object() == &b->object() || !(a->trigger || b->trigger) || !a->overlaps(*b)) continue;
      touching_.push_back({a, b});
      contactsNow_.push_back({a->serial(), b->serial()});
    }
  for (const Touch& t : touching_) {
    if (wasTouching(t.a->serial(), t.b->serial())) continue;
    Object& a = t.a->object();
    Object& b = t.b->object();
    for (auto [self, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
      const auto& comps = self->components();
      // The count is fixed before the hooks run, so a component added by one of them is not called
      // for this contact.
      const std::size_t n = comps.size();
      for (std::size_t i = 0; i < n; ++i) {
        Component& comp = *comps[i];
        if (!comp.started_ || !comp.live()) continue;
        rt_.guarded([&] { comp.triggerEnter(*other); });
      }
    }
  }
  // This phase's pairs become the ones to compare with next time; the old ones are cleared by the
  // next run.
  contacts_.swap(contactsNow_);
}

}  // namespace dtd
