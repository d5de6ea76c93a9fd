#pragma once

#include <cstring>
#include <string_view>

namespace dtd {

/// A step name stored inline, so that requesting a tween or a delayed step never allocates.
class StepName {
 public:
  static constexpr std::size_t kCapacity = 31;

  StepName() = default;
  /// Careful: names longer than the capacity are cut; no step in the game comes near it.
  StepName(std::string_view s) {  // implicit on purpose: call sites write a plain string
    size_ = static_cast<unsigned char>(s.size() < kCapacity ? s.size() : kCapacity);
    std::memcpy(text_, s.data(), size_);
    text_[size_] = '\0';
  }
  std::string_view view() const { return {text_, size_}; }
  bool empty() const { return size_ == 0; }
  friend bool operator==(const StepName& a, const StepName& b) { return a.view() == b.view(); }

 private:
  char text_[kCapacity + 1] = {};
  unsigned char size_ = 0;
};

}  // namespace dtd
