/*
 * Turns the state of the simulated ads into drawing commands and tells whether a point hits one of
 * them. build() appends back to front, so the banner comes first and a full-screen ad covers it.
 * The hit tests use the same AdDisplay and constants as the drawing, which keeps the touch areas
 * on the shapes shown.
 */
#include "backends/ads/AdOverlay.h"

#include <cmath>
#include <cstdio>

#include "runtime/base/Screen.h"

namespace dtd {
namespace {

constexpr Color kInk{1, 1, 1, 1};
constexpr Color kBannerBack{0.16f, 0.2f, 0.28f, 0.96f};
constexpr Color kDim{0.05f, 0.05f, 0.08f, 0.88f};
constexpr Color kCard{0.24f, 0.32f, 0.52f, 1};
constexpr Color kCloseBack{0.1f, 0.1f, 0.12f, 0.9f};

DrawCommand box(Vec2 center, Vec2 size, Color tint) {
  DrawCommand c;
  c.kind = DrawKind::Box;
  c.center = center;
  c.size = size;
  c.tint = tint;
  return c;
}

DrawCommand text(std::string_view t, Vec2 center, float height) {
  DrawCommand c;
  c.kind = DrawKind::Text;
  c.text = t;
  c.center = center;
  c.size = {0, height};
  c.tint = kInk;
  return c;
}

}  // namespace

void AdOverlay::build(const AdDisplay& d, std::vector<DrawCommand>& out) {
  if (d.bannerShown) {
    // Commands are placed by their centre, so half the size is added to the top-left corner.
    const Vec2 mid{d.bannerOrigin.x + d.bannerSize.x / 2, d.bannerOrigin.y + d.bannerSize.y / 2};
    out.push_back(box(mid, d.bannerSize, kBannerBack));
    out.push_back(text("Test ad: banner", mid, d.bannerSize.y * 0.5f));
  }
  if (d.fullScreen == AdDisplay::FullScreen::None) return;
  const Vec2 mid{kScreenWidth / 2, kScreenHeight / 2};
  out.push_back(box(mid, {kScreenWidth, kScreenHeight}, kDim));
  out.push_back(box(mid, {900, 480}, kCard));
  if (d.fullScreen == AdDisplay::FullScreen::Interstitial) {
    out.push_back(text("Test ad: interstitial", {mid.x, mid.y - 30}, 56));
    out.push_back(text("It closes by itself, or with the button above", {mid.x, mid.y + 60}, 28));
    // Only the interstitial gets this button, which matches onClose().
    DrawCommand close = box(kClose, {kCloseSize, kCloseSize}, kCloseBack);
    close.kind = DrawKind::Disc;
    out.push_back(close);
    out.push_back(text("X", kClose, kCloseSize * 0.55f));
    return;
  }
  // Rounding up shows 4.2 seconds as 5, and 0 appears only once no time is left.
  std::snprintf(countdown_, sizeof countdown_, "Reward in %d s", static_cast<int>(std::ceil(d.rewardSecondsLeft)));
  out.push_back(text("Test ad: rewarded", {mid.x, mid.y - 30}, 56));
  out.push_back(text(countdown_, {mid.x, mid.y + 60}, 40));
}

// The target is round, with a radius of 36: (1236, 80) hits, while (1230, 110), about 42 away,
// misses.
bool AdOverlay::onClose(const AdDisplay& d, Vec2 p) {
  return d.fullScreen == AdDisplay::FullScreen::Interstitial && std::hypot(p.x - kClose.x, p.y - kClose.y) <= kCloseSize / 2;
}

// Edges count as hits. The full-screen state is not consulted, so a covered banner still answers
// true.
bool AdOverlay::onBanner(const AdDisplay& d, Vec2 p) {
  return d.bannerShown && p.x >= d.bannerOrigin.x && p.x <= d.bannerOrigin.x + d.bannerSize.x &&
         p.y >= d.bannerOrigin.y && p.y <= d.bannerOrigin.y + d.bannerSize.y;
}

}  // namespace dtd
