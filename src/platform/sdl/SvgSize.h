#pragma once

#include <string_view>

#include "platform/Vec.h"

namespace dtd {

/// The natural size of an SVG document in its own units: the viewBox's width and height, else the root's width and
/// height attributes. False when the text has neither.
bool svgSize(std::string_view svg, Vec2& out);

}  // namespace dtd
