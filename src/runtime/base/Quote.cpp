#include "runtime/base/Quote.h"

#include <algorithm>

namespace dtd {
namespace {

// Bytes of the character at text[at] that may stand as they are: a printable ASCII byte, or a whole well-formed
// UTF-8 character (no overlong form, surrogate or code point past U+10FFFF) that is not a C1 control; 0 when the
// byte at `at` is to be escaped.
std::size_t plainLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x20 || lead == 0x7F) return 0;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    if (lead == 0xC2) low = 0xA0;  // U+0080 to U+009F are the C1 controls
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - at < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if ((byte(k) & 0xC0) != 0x80) return 0;
  return length;
}

void appendEscape(std::string& out, unsigned char c) {
  switch (c) {
    case 0: out += "\\0"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    default: break;
  }
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

// The first bytes of text, at most `most` of them and never half a character, escaped; cut says whether anything
// was left out.
std::string escaped(std::string_view text, std::size_t most, bool& cut) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t plain = plainLength(text, at);
    if (at + std::max<std::size_t>(plain, 1) > most) break;
    if (plain > 0) out.append(text.substr(at, plain));
    else appendEscape(out, static_cast<unsigned char>(text[at]));
    at += std::max<std::size_t>(plain, 1);
  }
  cut = at < text.size();
  return out;
}

}  // namespace

std::string printable(std::string_view text) {
  bool cut = false;
  return escaped(text, std::string::npos, cut);
}

bool isPrintable(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t plain = plainLength(text, at);
    if (plain == 0) return false;
    at += plain;
  }
  return true;
}

std::string shortened(std::string_view text) {
  bool cut = false;
  std::string part = escaped(text, kQuotedBytes, cut);
  return cut ? part + "... (" + std::to_string(text.size()) + " bytes)" : part;
}

std::string quote(std::string_view text) {
  bool cut = false;
  const std::string part = escaped(text, kQuotedBytes, cut);
  return "\"" + part + (cut ? "...\" (" + std::to_string(text.size()) + " bytes)" : "\"");
}

}  // namespace dtd
