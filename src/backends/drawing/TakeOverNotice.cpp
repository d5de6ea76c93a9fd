/*
 * Draws the notice as a plate and then its text, both with one alpha worked out from the time
 * since begin().
 */
#include "backends/drawing/TakeOverNotice.h"

#include <algorithm>

#include "runtime/base/Screen.h"

namespace dtd {

namespace {

// Below the banner band that covers the top of the screen.
constexpr Vec2 kAt{kScreenWidth / 2, 118};
constexpr Vec2 kPlate{460, 84};
constexpr float kTextHeight = 40;

}  // namespace

void TakeOverNotice::begin(double now) {
  // Below 0 stands for not begun, so now must be 0 or more.
  if (since_ < 0) since_ = now;
}

void TakeOverNotice::build(double now, std::vector<DrawCommand>& out) const {
  if (since_ < 0 || now < since_ || now >= since_ + kShown) return;
  // Begun at 10, the notice is opaque until 12, at half alpha at 12.25 and gone at 12.5.
  const auto alpha = static_cast<float>(std::clamp((since_ + kShown - now) / kFade, 0.0, 1.0));
  DrawCommand plate;
  plate.kind = DrawKind::Art;
  plate.text = "text_plate";
  plate.center = kAt;
  plate.size = kPlate;
  plate.tint = {1, 1, 1, alpha};
  out.push_back(plate);
  DrawCommand line;
  line.kind = DrawKind::Text;
  line.text = kText;
  line.center = kAt;
  line.size = {0, kTextHeight};
  line.tint = {1, 1, 1, alpha};
  line.display = true;
  out.push_back(line);
}

}  // namespace dtd
