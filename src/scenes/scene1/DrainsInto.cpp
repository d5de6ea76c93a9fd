#include "scenes/scene1/DrainsInto.h"

#include <algorithm>
#include <cmath>

#include "runtime/base/Quote.h"
#include "runtime/run/Runtime.h"
#include "runtime/scene/SceneCheck.h"
#include "runtime/components/Sprite.h"
#include "runtime/objects/StateHash.h"

namespace dtd {

void DrainsInto::lateUpdate() {
  if (frames.empty()) return;
  const float level = std::clamp(runtime().find(into).localScale().y, 0.0f, 1.0f);
  // the last frame only once the heap is whole: the bag is empty when all of it is in the bowl
  const auto stage = static_cast<std::size_t>(std::floor(level * static_cast<float>(frames.size() - 1)));
  if (stage <= reached_) return;
  reached_ = stage;
  object().need<Sprite>().art = frames[reached_];
}

void DrainsInto::checkLoad(SceneCheck& check) const {
  if (!check.find(into)) check.report(object(), "DrainsInto.into", "no object " + quote(into));
  if (frames.empty()) check.report(object(), "DrainsInto.frames", "empty; the container has nothing to show");
  if (!object().get<Sprite>()) check.report(object(), "DrainsInto", "the object has no Sprite to empty");
}

void DrainsInto::hashState(StateHash& h) const { h.u64(reached_); }

}  // namespace dtd
