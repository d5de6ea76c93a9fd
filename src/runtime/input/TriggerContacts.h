#pragma once

#include <cstdint>
#include <vector>

#include "runtime/components/BoxCollider.h"

namespace dtd {

class Object;
class RuntimeCore;

/// The contact phase: finds the overlapping pairs of live box colliders (at least one a trigger) and calls
/// triggerEnter on both objects for each pair that did not overlap in the last contact phase.
class TriggerContacts {
 public:
  explicit TriggerContacts(RuntimeCore& rt);
  TriggerContacts(const TriggerContacts&) = delete;
  TriggerContacts& operator=(const TriggerContacts&) = delete;

  /// Runs the contact phase over the runtime's colliders, given in hierarchy order.
  void run(const std::vector<BoxCollider*>& colliders);

 private:
  // careful: a pair is remembered by the colliders' serials, never their addresses, since a freed collider's
  // address may be reused by a new one, which must not inherit its contacts
  struct Contact {
    std::uint64_t lo;
    std::uint64_t hi;
    friend bool operator<(const Contact& a, const Contact& b) { return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi; }
  };
  // a pair by the colliders' places among this phase's live colliders, the earlier first
  struct Touch {
    std::uint32_t a;
    std::uint32_t b;
  };
  // a live collider's extent along x, a little widened, for the sweep
  struct Span {
    float lo;
    float hi;
    std::uint32_t index;
    bool trigger;
  };

  // what the phase reads of a live collider: with all of them as in the last phase, its contacts are those again
  struct Seen {
    std::uint64_t serial;
    BoxCollider::WorldBox box;
    bool trigger;
    friend bool operator==(const Seen& a, const Seen& b) {
      return a.serial == b.serial && a.box.center == b.box.center && a.box.half == b.box.half && a.trigger == b.trigger;
    }
  };

  void findTouching();
  void consider(std::uint32_t i, std::uint32_t k);
  bool wasTouching(const Contact& c) const;

  RuntimeCore& rt_;
  std::vector<const BoxCollider*> live_;       // this phase's live colliders, in hierarchy order
  std::vector<BoxCollider::WorldBox> boxes_;   // their world boxes
  std::vector<Span> spans_;                    // the finite ones, by lo (then index)
  std::vector<std::uint32_t> triggerSpans_;    // the places in spans_ of the triggers
  std::vector<std::uint32_t> unbounded_;       // the rest, tested against every other
  std::vector<Touch> touching_;                // this phase's overlapping pairs
  std::vector<Contact> contacts_, contactsNow_;  // the pairs of the last contact phase, and this one's, sorted
  std::vector<Seen> seen_, seenBefore_;  // this phase's live colliders as the phase reads them, and the last one's
};

}  // namespace dtd
