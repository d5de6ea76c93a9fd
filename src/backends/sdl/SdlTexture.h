#pragma once

#include <cstdint>

#include "backends/sdl/SdlOwned.h"

namespace dtd {

/// A cached texture and the tint it is currently set to, so a draw changes the texture's modulation only when it must.
struct SdlTexture {
  SdlTexturePtr texture;
  int w = 0, h = 0;
  bool opaque = false;     ///< no transparent pixel: drawn without blending while it is not faded
  bool modulated = false;  ///< colour or alpha modulation is set to something other than opaque white
  bool nearest = false;    ///< sampled nearest (drawn at its own size on whole pixels), else linearly
  std::uint64_t stamp = 0;  ///< new whenever the texture or its pixels are, so a picture painted from it knows it is stale
};

}  // namespace dtd
