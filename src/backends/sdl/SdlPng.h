#pragma once

#include <string>

struct SDL_Surface;

namespace dtd {

/// Writes a surface as a PNG file, making its folder when missing; false with a reason when it cannot.
bool writePng(SDL_Surface* surface, const std::string& file, std::string& why);

}  // namespace dtd
