#pragma once

#include <cstdint>
#include <vector>

namespace dtd {

class BoxCollider;
class Object;
class Runtime;

/// The contact phase: finds the overlapping pairs of live box colliders (at least one a trigger) and calls
/// triggerEnter on both objects for each pair that did not overlap in the last contact phase.
class TriggerContacts {
 public:
  explicit TriggerContacts(Runtime& rt);
  TriggerContacts(const TriggerContacts&) = delete;
  TriggerContacts& operator=(const TriggerContacts&) = delete;

  /// Runs the contact phase over the objects in hierarchy order.
  void run(const std::vector<Object*>& hierarchy);

 private:
  // careful: a pair is remembered by the colliders' serials, never their addresses, since a freed collider's
  // address may be reused by a new one, which must not inherit its contacts
  struct Contact {
    std::uint64_t a;
    std::uint64_t b;
  };
  struct Touch {
    const BoxCollider* a;
    const BoxCollider* b;
  };

  bool wasTouching(std::uint64_t a, std::uint64_t b) const;

  Runtime& rt_;
  std::vector<const BoxCollider*> colliders_;  // this phase's live colliders
  std::vector<Touch> touching_;                // this phase's overlapping pairs
  std::vector<Contact> contacts_, contactsNow_;  // the pairs of the last contact phase, and this one's
};

}  // namespace dtd
