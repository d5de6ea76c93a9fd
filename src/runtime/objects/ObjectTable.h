#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/objects/ParentAndPosition.h"

namespace dtd {

class Object;

/// The runtime's table of live objects: one slot each, with a generation that moves on when the object is
/// freed, so that handles taken before never reach whatever takes the slot next, and each slot's `ParentAndPosition`.
class ObjectTable {
 public:
  ObjectTable();
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  /// Gives o a slot and returns its index; a handle of the slot's current generation reaches o until release.
  std::uint32_t enroll(Object& o);
  /// Frees a slot enroll gave; every handle to it resolves to nullptr from now on.
  void release(std::uint32_t index);
  std::uint32_t generationAt(std::uint32_t index) const { return slots_[index].generation; }
  /// The object in the slot if it still has this generation, else nullptr.
  Object* at(std::uint32_t index, std::uint32_t generation) const {
    const Slot& s = slots_[index];
    return s.generation == generation ? s.object : nullptr;
  }
  /// The place of the object in a slot; it stays at this address while the object lives.
  ParentAndPosition& placeAt(std::uint32_t index) const { return places_[index / kPlacesPerBlock][index % kPlacesPerBlock]; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  static constexpr std::uint32_t kPlacesPerBlock = 1024;
  std::vector<Slot> slots_;
  // careful: in blocks that never move, as objects keep a pointer to their place
  std::vector<std::unique_ptr<ParentAndPosition[]>> places_;
  std::vector<std::uint32_t> free_;
};

}  // namespace dtd
