#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dtd {

/// Bytes of a quoted text that a message keeps; the rest is cut off, so that a huge token gives a short message.
inline constexpr std::size_t kQuotedBytes = 40;

/// text as it is when it is short; else its first kQuotedBytes (cut at a character's start), an ellipsis and the
/// whole length: abc... (1048576 bytes).
std::string shortened(std::string_view text);
/// text in double quotes for a message, cut as shortened() cuts it: "abc..." (1048576 bytes).
std::string quote(std::string_view text);

}  // namespace dtd
