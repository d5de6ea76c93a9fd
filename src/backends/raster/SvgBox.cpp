/*
 * Finds and rewrites the picture area of an SVG document by scanning its text, without an XML
 * parser. Both public functions locate the root tag first and look for attributes only inside it.
 * Reading turns attribute values into floats; cutting out a part removes the old geometry from the
 * tag and splices in the new, leaving the rest of the text as it was.
 */
#include "backends/raster/SvgBox.h"

#include <cstdio>
#include <cstdlib>

namespace dtd {
namespace {

bool space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// Where the root element's tag lies: from "<svg" up to (not including) its '>'.
bool rootTag(std::string_view svg, std::size_t& open, std::size_t& close) {
  open = svg.find("<svg");
  if (open == std::string_view::npos) return false;
  close = svg.find('>', open);
  return close != std::string_view::npos;
}

// The attribute `name="value"` inside a tag: where it starts (at the name) and ends (after the quote), and its value.
bool attribute(std::string_view tag, std::string_view name, std::size_t& from, std::size_t& to, std::string_view& value) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    std::size_t i = at + name.size();
    while (i < tag.size() && space(tag[i])) ++i;
    // The name must follow white space and lead to '=', so a search for width passes over the one
    // inside stroke-width="2".
    if (at == 0 || !space(tag[at - 1]) || i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const std::size_t end = tag.find(tag[i], i + 1);
    if (end == std::string_view::npos) return false;
    from = at;
    to = end + 1;
    value = tag.substr(i + 1, end - i - 1);
    return true;
  }
  return false;
}

std::string_view attribute(std::string_view tag, std::string_view name) {
  std::size_t from = 0, to = 0;
  std::string_view value;
  return attribute(tag, name, from, to, value) ? value : std::string_view{};
}

// Reads up to n numbers separated by spaces or commas; a unit suffix such as "px" ends a number.
int numbers(std::string_view text, float* out, int n) {
  // strtof needs a terminating zero, which a view into the document does not promise.
  const std::string s(text);
  const char* p = s.c_str();
  int got = 0;
  while (got < n) {
    while (*p == ' ' || *p == ',') ++p;
    char* end = nullptr;
    const float v = std::strtof(p, &end);
    if (end == p) break;
    out[got++] = v;
    // For "12px,8" this step follows the 12; px is then skipped up to the comma, and 8 is read
    // next.
    p = end;
    while (*p && *p != ' ' && *p != ',') ++p;
  }
  return got;
}

}  // namespace

bool svgBox(std::string_view svg, SvgBox& out) {
  std::size_t open = 0, close = 0;
  if (!rootTag(svg, open, close)) return false;
  const std::string_view tag = svg.substr(open, close - open);
  float box[4] = {};
  // A viewBox with fewer than four numbers, or without a positive size, counts as absent, and
  // width and height are tried.
  if (numbers(attribute(tag, "viewBox"), box, 4) == 4 && box[2] > 0 && box[3] > 0) {
    out = {box[0], box[1], box[2], box[3]};
    return true;
  }
  float w = 0, h = 0;
  if (numbers(attribute(tag, "width"), &w, 1) == 1 && numbers(attribute(tag, "height"), &h, 1) == 1 && w > 0 && h > 0) {
    out = {0, 0, w, h};
    return true;
  }
  return false;
}

std::string svgPart(std::string_view svg, const SvgBox& part) {
  std::size_t open = 0, close = 0;
  if (!rootTag(svg, open, close)) return std::string(svg);
  // The white space after "<svg" stays in, since attribute() does not match a name at the very
  // start.
  std::string tag(svg.substr(open + 4, close - open - 4));  // the attributes, after "<svg"
  // Each name is searched for again after an erase, so repeats of an attribute go too.
  for (const std::string_view name : {"viewBox", "width", "height"}) {
    std::size_t from = 0, to = 0;
    std::string_view value;
    while (attribute(tag, name, from, to, value)) tag.erase(from, to - from);
  }
  char geometry[160];
  std::snprintf(geometry, sizeof geometry, " viewBox=\"%.4f %.4f %.4f %.4f\" width=\"%.4f\" height=\"%.4f\"",
                static_cast<double>(part.x), static_cast<double>(part.y), static_cast<double>(part.w),
                static_cast<double>(part.h), static_cast<double>(part.w), static_cast<double>(part.h));
  std::string out;
  out.reserve(svg.size() + sizeof geometry);
  // With the new attributes first, a self-closing root keeps its slash right before '>'.
  out.append(svg.substr(0, open + 4)).append(geometry).append(tag).append(svg.substr(close));
  return out;
}

}  // namespace dtd
