#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dtd {

/// Bytes of a quoted text that a message keeps; the rest is cut off, so that a huge token gives a short message.
inline constexpr std::size_t kQuotedBytes = 40;

/// text with every byte that could end a line, split a field or steer a terminal written out as an escape: \0, \t,
/// \n, \r, the other control bytes, DEL and the C1 controls as \xHH, and each byte that is not part of well-formed
/// UTF-8 as \xHH; everything else as it is, so an ordinary text is unchanged and printable(printable(t)) is
/// printable(t).
std::string printable(std::string_view text);
/// Whether printable(text) would be text itself; costs no allocation.
bool isPrintable(std::string_view text);

/// text as it is when it is short; else its first kQuotedBytes (cut at a character's start), an ellipsis and the
/// whole length: abc... (1048576 bytes). What is kept is escaped as printable() does, a byte to escape counting as
/// one.
std::string shortened(std::string_view text);
/// text in double quotes for a message, escaped and cut as shortened() does: "abc..." (1048576 bytes).
std::string quote(std::string_view text);

}  // namespace dtd
