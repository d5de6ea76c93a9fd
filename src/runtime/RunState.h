#pragma once

#include <memory>
#include <typeindex>
#include <vector>

namespace dtd {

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
    entries_.push_back({key, std::make_shared<T>()});
    return *static_cast<T*>(entries_.back().value.get());
  }
  /// Ends everything the run kept, the latest made first; the runtime calls it as it ends.
  void clear() {
    while (!entries_.empty()) entries_.pop_back();
  }

 private:
  struct Entry {
    std::type_index key;
    std::shared_ptr<void> value;
  };
  std::vector<Entry> entries_;
};

}  // namespace dtd
