#include "backends/sdl/SdlPng.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <system_error>

namespace dtd {

bool writePng(SDL_Surface* surface, const std::string& file, std::string& why) {
  const std::filesystem::path dir = std::filesystem::path(file).parent_path();
  std::error_code ec;
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  if (ec) {
    why = dir.string() + ": " + ec.message();
    return false;
  }
  if (IMG_SavePNG(surface, file.c_str()) != 0) {
    why = file + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace dtd
