#include "runtime/base/Quote.h"

namespace dtd {
namespace {

// The part of text a message keeps, and what it says of the rest (empty when nothing was cut).
std::string_view kept(std::string_view text, std::string& rest) {
  if (text.size() <= kQuotedBytes) return text;
  std::size_t cut = kQuotedBytes;
  // careful: never half a UTF-8 character; continuation bytes are 10xxxxxx
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  rest = " (" + std::to_string(text.size()) + " bytes)";
  return text.substr(0, cut);
}

}  // namespace

std::string shortened(std::string_view text) {
  std::string rest;
  const std::string_view part = kept(text, rest);
  return rest.empty() ? std::string(part) : std::string(part) + "..." + rest;
}

std::string quote(std::string_view text) {
  std::string rest;
  const std::string_view part = kept(text, rest);
  return "\"" + std::string(part) + (rest.empty() ? "\"" : "...\"" + rest);
}

}  // namespace dtd
