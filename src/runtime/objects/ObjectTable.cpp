/*
 * Hands out object slots, reusing freed ones before growing the table.
 */
#include "runtime/objects/ObjectTable.h"

namespace dtd {

ObjectTable::ObjectTable() {
  slots_.reserve(256);
  free_.reserve(256);
}

std::uint32_t ObjectTable::enroll(Object& o) {
  std::uint32_t index;
  if (free_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
    // With one block, index 1024 equals 1 * 1024 and adds the second; index 1023 still fits the
    // first.
    if (index == places_.size() * kPlacesPerBlock) places_.push_back(std::make_unique<ParentAndPosition[]>(kPlacesPerBlock));
  } else {
    index = free_.back();
    free_.pop_back();
  }
  slots_[index].object = &o;
  placeAt(index) = {};
  return index;
}

void ObjectTable::release(std::uint32_t index) {
  Slot& s = slots_[index];
  s.object = nullptr;
  // Moved on before the slot can be reused, so older handles no longer match.
  ++s.generation;
  free_.push_back(index);
}

}  // namespace dtd
