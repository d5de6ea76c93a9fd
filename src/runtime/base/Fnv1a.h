#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dtd {

/// The 64-bit FNV-1a hash, fed bytes in pieces: the one hash of state, art content, cache pixels and seeds by name.
class Fnv1a {
 public:
  /// Feeds size bytes at data.
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * kPrime;
  }
  /// The hash of everything fed so far.
  std::uint64_t value() const { return h_; }
  /// The hash of one text.
  static std::uint64_t of(std::string_view s) {
    Fnv1a h;
    h.bytes(s.data(), s.size());
    return h.value();
  }

 private:
  static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
  static constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t h_ = kOffsetBasis;
};

}  // namespace dtd
