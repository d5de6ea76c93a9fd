#pragma once

#include <memory>
#include <typeindex>
#include <vector>

namespace dtd {

class StateHash;

/// What lives as long as one run and no longer: one object of each type, made with its defaults on first use,
/// gone with the runtime. State that a game keeps "for the whole run" lives here, never in statics, so that
/// every run (and every test) starts fresh.
class RunState {
 public:
  /// The run's T, made on first use.
  template <class T>
  T& get() {
    const std::type_index key(typeid(T));
    for (const Entry& e : entries_)
      if (e.key == key) return *static_cast<T*>(e.value.get());
    entries_.push_back({key, std::make_shared<T>(), hasherOf<T>()});
    return *static_cast<T*>(entries_.back().value.get());
  }
  /// The run's T when it has been made, else nullptr; makes nothing, so a look changes no run.
  template <class T>
  T* find() const {
    const std::type_index key(typeid(T));
    for (const Entry& e : entries_)
      if (e.key == key) return static_cast<T*>(e.value.get());
    return nullptr;
  }
  /// Feeds what the run keeps to a state hash, in the order it was made: each kept type that has a
  /// `void hashState(StateHash&) const` feeds itself; the others feed nothing.
  void hashState(StateHash& h) const {
    for (const Entry& e : entries_)
      if (e.hash) e.hash(e.value.get(), h);
  }
  /// Ends everything the run kept, the latest made first; the runtime calls it as it ends.
  void clear() {
    while (!entries_.empty()) entries_.pop_back();
  }

 private:
  using Hasher = void (*)(const void*, StateHash&);
  template <class T>
  static Hasher hasherOf() {
    if constexpr (requires(const T& t, StateHash& h) { t.hashState(h); })
      return [](const void* value, StateHash& h) { static_cast<const T*>(value)->hashState(h); };
    else
      return nullptr;
  }
  struct Entry {
    std::type_index key;
    std::shared_ptr<void> value;
    Hasher hash;
  };
  std::vector<Entry> entries_;
};

}  // namespace dtd
