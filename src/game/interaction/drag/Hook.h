#pragma once

#include <functional>
#include <vector>

namespace dtd {

/// A list of callbacks run in subscription order; the extension points of the drag components.
class Hook {
 public:
  using Id = unsigned;
  /// Adds a callback; the id unsubscribes it.
  Id subscribe(std::function<void()> fn) {
    entries_.push_back({++last_, std::move(fn)});
    return last_;
  }
  void unsubscribe(Id id) { std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }); }
  void run() const {
    for (const Entry& e : entries_) e.fn();
  }

 private:
  struct Entry {
    Id id;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
  Id last_ = 0;
};

}  // namespace dtd
