/*
 * Gives objects numbered slots, reusing the last freed first; release raises the slot's
 * generation, so a handle made earlier no longer matches it.
 */
#include "runtime/ObjectTable.h"

#include "runtime/ObjectHandle.h"

namespace dtd {

ObjectTable::ObjectTable() {
  slots_.reserve(256);
  free_.reserve(256);
}

ObjectHandle ObjectTable::enroll(Object& o) {
  std::uint32_t index;
  if (free_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
    // Earlier blocks stay where they are when places_ grows, so addresses into them hold.
    if (index == places_.size() * kPlacesPerBlock) places_.push_back(std::make_unique<ObjectPlace[]>(kPlacesPerBlock));
  } else {
    index = free_.back();
    free_.pop_back();
  }
  slots_[index].object = &o;
  placeAt(index) = {};
  return {this, index, slots_[index].generation};
}

void ObjectTable::release(const ObjectHandle& h) {
  Slot& s = slots_[h.index_];
  s.object = nullptr;
  ++s.generation;
  free_.push_back(h.index_);
}

}  // namespace dtd
