/*
 * Finds an SVG's size by scanning the text of its first "<svg" tag, without an XML parser. svgSize
 * cuts out the tag, attribute picks a quoted value from it, and numbers turns that value into
 * floats. A usable viewBox wins over width and height, and out is written only on success.
 */
#include "platform/sdl/SvgSize.h"

#include <cstdlib>
#include <string>

namespace dtd {
namespace {

// The value of attribute `name` inside the root element's tag, or an empty view.
std::string_view attribute(std::string_view tag, std::string_view name) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // Whitespace must come before the name, so that "width" is not found inside "stroke-width".
    const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
    std::size_t i = at + name.size();
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (!starts || i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    // The value ends at the same kind of quote that opened it.
    const std::size_t end = tag.find(tag[i], i + 1);
    if (end == std::string_view::npos) return {};
    return tag.substr(i + 1, end - i - 1);
  }
  return {};
}

// Reads up to n numbers separated by spaces or commas; a unit suffix such as "px" ends a number.
int numbers(std::string_view text, float* out, int n) {
  // strtof needs a terminated string, which a view does not promise.
  const std::string s(text);
  const char* p = s.c_str();
  int got = 0;
  while (got < n) {
    while (*p == ' ' || *p == ',') ++p;
    char* end = nullptr;
    const float v = std::strtof(p, &end);
    if (end == p) break;
    out[got++] = v;
    p = end;
    while (*p && *p != ' ' && *p != ',') ++p;
  }
  return got;
}

}  // namespace

bool svgSize(std::string_view svg, Vec2& out) {
  const std::size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return false;
  const std::size_t close = svg.find('>', open);
  if (close == std::string_view::npos) return false;
  const std::string_view tag = svg.substr(open, close - open);
  float box[4] = {};
  // "0 0 24 12" gives 24 by 12: the first two numbers, the origin, play no part in the size.
  if (numbers(attribute(tag, "viewBox"), box, 4) == 4 && box[2] > 0 && box[3] > 0) {
    out = {box[2], box[3]};
    return true;
  }
  float w = 0, h = 0;
  if (numbers(attribute(tag, "width"), &w, 1) == 1 && numbers(attribute(tag, "height"), &h, 1) == 1 && w > 0 && h > 0) {
    out = {w, h};
    return true;
  }
  return false;
}

}  // namespace dtd
