#include "game/interaction/props/bgScrollling.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "runtime/objects/Object.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/run/Runtime.h"
#include "runtime/base/ShortestFloat.h"
#include "runtime/components/Sprite.h"

namespace dtd {

void bgScrollling::start() {
  savedOffset = object().need<Sprite>().textureOffset;
  for (const std::string_view name : {"collision", "partical1"}) {
    ParticleSystem& ps = runtime().need<ParticleSystem>(name);
    ps.sortingOrder = 50;
    ps.play();
  }
}

void bgScrollling::update() {
  double x = std::fmod(runtime().time() * speed, 1.0);
  if (x < 0) x += 1;
  float offset = static_cast<float>(x);
  if (offset >= 1) offset = 0;  // careful: a hair below 0 wraps, and a hair below 1 rounds, to exactly 1
  // Formatted in place: this line is written every frame, and the frame allocates nothing.
  constexpr std::string_view kPrefix = "X1 :";
  char line[48];
  std::memcpy(line, kPrefix.data(), kPrefix.size());
  const char* end = shortestFloat(line + kPrefix.size(), line + sizeof line, offset);
  runtime().log().game(std::string_view(line, static_cast<std::size_t>(end - line)));
  object().need<Sprite>().textureOffset = {offset, 0};
}

void bgScrollling::onDisable() { object().need<Sprite>().textureOffset = savedOffset; }

}  // namespace dtd
