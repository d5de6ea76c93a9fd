#pragma once

#include <string>
#include <string_view>

namespace dtd {

/// A rectangle of an SVG document's own units.
struct SvgBox {
  float x = 0, y = 0, w = 0, h = 0;
};

/// The picture area of an SVG document's root element: its viewBox, else (0, 0) and the root's width and height.
/// False when the text has neither.
bool svgBox(std::string_view svg, SvgBox& out);

/// The same document showing only part of its picture area, as if that part were the whole picture: the root's
/// viewBox, width and height are replaced. The text unchanged when it has no root element.
std::string svgPart(std::string_view svg, const SvgBox& part);

}  // namespace dtd
