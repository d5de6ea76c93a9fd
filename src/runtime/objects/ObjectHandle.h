#pragma once

#include <cstdint>

#include "runtime/objects/ObjectTable.h"

namespace dtd {

class Object;

/// Names an object without owning it: resolves to the object until it is freed, and to nullptr after.
/// A plain value (a table, a slot, a generation); copying it costs nothing.
class ObjectHandle {
 public:
  ObjectHandle() = default;
  /// The handle of o; nullptr gives the empty handle.
  ObjectHandle(const Object* o);  // implicit on purpose: an object pointer stands for its handle

  /// The object, or nullptr once it is freed (or for the empty handle).
  Object* get() const { return table_ ? table_->at(index_, generation_) : nullptr; }
  /// Where the object sits, reached without touching the object; only for a handle that resolves.
  ParentAndPosition& place() const { return table_->placeAt(index_); }
  /// Whether the handle was never given an object (an empty handle is not a stale one).
  bool empty() const { return table_ == nullptr; }

  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;

 private:
  friend class Object;  // takes its own handle as it enrolls
  ObjectHandle(const ObjectTable* table, std::uint32_t index, std::uint32_t generation)
      : table_(table), index_(index), generation_(generation) {}

  const ObjectTable* table_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace dtd
