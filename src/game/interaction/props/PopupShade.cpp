/*
 * Works out each frame how far up the pop-up is, from 0 to 1, and scales the shade's alpha by it.
 */
#include "game/interaction/props/PopupShade.h"

#include <algorithm>
#include <cmath>

#include "runtime/objects/Object.h"
#include "runtime/run/Runtime.h"
#include "runtime/components/Sprite.h"
#include "runtime/components/UiImage.h"

namespace dtd {

void PopupShade::lateUpdate() {
  const Object& p = runtime().find(popup);
  float up = 0;
  if (const UiImage* image = p.get<UiImage>()) {
    up = p.activeInHierarchy() && image->shown && image->tint.a > 0 ? 1.0f : 0.0f;
  } else {
    // Only the x distance counts: with a span of 6, a pop-up 1.5 units away gives 0.75, so an
    // alpha of 0.5 becomes 0.375.
    const float away = std::abs(p.worldPosition().x - object().worldPosition().x);
    up = std::clamp(1 - away / span, 0.0f, 1.0f);
  }
  if (UiImage* own = object().get<UiImage>()) {
    own->shown = up > 0;
    own->tint.a = alpha * up;
  } else {
    object().need<Sprite>().tint.a = alpha * up;
  }
}

}  // namespace dtd
