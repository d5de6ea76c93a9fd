#pragma once

#include <string_view>
#include <unordered_map>

namespace dtd {

class Object;

/// The runtime's objects by name, each name's objects in the order they joined: finding a name's first object
/// costs the same however many objects there are.
class NameIndex {
 public:
  NameIndex();
  NameIndex(const NameIndex&) = delete;
  NameIndex& operator=(const NameIndex&) = delete;

  /// Adds an object after every other of its name; it must not be in the index yet.
  void add(Object& o);
  /// Takes an object out; the next of its name, if any, becomes the first.
  void remove(Object& o);
  /// The first object of this name still in the index, or nullptr.
  Object* first(std::string_view name) const;
  /// Forgets every object.
  void clear() { chains_.clear(); }

 private:
  struct Chain {
    Object* head;
    Object* tail;
  };
  // careful: a key views its head object's name, so it is re-keyed whenever the head leaves
  std::unordered_map<std::string_view, Chain> chains_;
};

}  // namespace dtd
