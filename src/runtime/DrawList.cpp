/*
 * Turns the runtime's object tree into a flat list of draw commands in screen pixels, rebuilt on
 * each call. A first pass needs a camera and collects sprites, labels and particles, which are
 * sorted and copied to the command list; a second pass appends the UI pieces, so they lie over the
 * world. Art that belongs to the scene but is not drawn now goes to a separate upcoming list.
 */
#include "runtime/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/Button.h"
#include "runtime/Camera.h"
#include "runtime/Label.h"
#include "runtime/Object.h"
#include "runtime/ParticleSystem.h"
#include "runtime/Runtime.h"
#include "runtime/Screen.h"
#include "runtime/Sprite.h"
#include "runtime/SpriteAnimator.h"
#include "runtime/UiImage.h"
#include "runtime/UiRect.h"

namespace dtd {
namespace {

constexpr float kSmallest = 0.01f;  // logical pixels; anything thinner is not drawn (a scale-0 object)
constexpr float kDimmed = 0.6f;     // a button that cannot be pressed is drawn this much darker

// Uses the circle around the box, so it may keep something just outside but never drops a visible
// piece. A 30 by 40 box has radius 25: centred at x = -25 it is kept, at -26 it is off.
bool offScreen(Vec2 center, Vec2 size) {
  const float r = 0.5f * std::hypot(size.x, size.y);  // covers any rotation
  return center.x + r < 0 || center.x - r > kScreenWidth || center.y + r < 0 || center.y - r > kScreenHeight;
}

bool visible(const Color& c) { return c.a > 0; }

// A live animator's current frame wins over the sprite's own art. The result is a view into the
// component's string, valid only while that string is unchanged.
std::string_view artOf(const Object& o, const Sprite& s) {
  if (const auto* anim = o.get<SpriteAnimator>(); anim && anim->live())
    if (const std::string* frame = anim->currentFrame()) return *frame;
  return s.art;
}

}  // namespace

// Room for 256 entries up front spares the first builds repeated growth; longer lists still grow
// as needed.
DrawList::DrawList() {
  world_.reserve(256);
  commands_.reserve(256);
  upcoming_.reserve(256);
}

// The sequence is the entry's place of arrival, which build later uses to settle equal sorting
// orders.
void DrawList::addWorld(int order, const DrawCommand& c) {
  world_.push_back({order, static_cast<int>(world_.size()), c});
}

void DrawList::build(const Runtime& rt) {
  // Clearing keeps the vectors' capacity, so later builds can reuse the memory.
  world_.clear();
  commands_.clear();
  upcoming_.clear();
  const Camera* cam = rt.mainCamera();
  // Without a camera the background is opaque black and only the UI pass adds commands.
  background_ = cam ? cam->background : Color{0, 0, 0, 1};
  const auto& order = rt.hierarchy();

  if (cam) {
    const float ppu = 1 / cam->unitsPerPixel();
    for (const Object* o : order) {
      if (o->destroying()) continue;
      const bool active = o->activeInHierarchy();
      const Vec3 pos = o->worldPosition();
      const Vec3 scale = o->worldScale();
      const float angle = -o->worldEuler().z;  // counter-clockwise in the world is clockwise on a y-down screen
      const Vec2 center = cam->worldToScreen(pos);

      // Sprites of inactive objects pass too, as their art may belong in the upcoming list; on an
      // active object the sprite itself must be live.
      if (const auto* s = o->get<Sprite>(); s && (!active || s->live())) {
        DrawCommand c;
        const float lw = s->size.x * scale.x, lh = s->size.y * scale.y;  // world units, mirrored when negative
        const float w = lw * ppu, h = lh * ppu;
        // The pivot is the object's place in the sprite (y up), so the middle lies off it, turned with the object.
        const float ox = (0.5f - s->pivot.x) * lw, oy = (0.5f - s->pivot.y) * lh;
        const float r = o->worldEuler().z * std::numbers::pi_v<float> / 180.0f;
        c.text = artOf(*o, *s);
        c.kind = c.text.empty() ? DrawKind::Box : DrawKind::Art;
        // The offset to the middle is turned with the object. With pivot (0.5, 0) and height 2 the
        // middle lies 1 unit above the object; turned by 90 degrees it lies 1 unit to its left.
        c.center = cam->worldToScreen(
            {pos.x + ox * std::cos(r) - oy * std::sin(r), pos.y + ox * std::sin(r) + oy * std::cos(r), pos.z});
        // Sizes are made positive here, and mirroring is carried by the two flip flags instead.
        c.size = {std::abs(w), std::abs(h)};
        c.angle = angle;
        c.flipX = w < 0;
        c.flipY = h < 0;
        c.tint = s->tint;
        c.tiled = s->tiled;
        c.unit = {std::abs(scale.x) * ppu, std::abs(scale.y) * ppu};
        c.scroll = s->textureOffset;
        const bool seen = c.size.x >= kSmallest && c.size.y >= kSmallest;
        if (seen && active && visible(s->tint) && !offScreen(c.center, c.size)) addWorld(s->sortingOrder, c);
        else if (seen && c.kind == DrawKind::Art) upcoming_.push_back(c);
        // The animator's other frames are listed even while the sprite is drawn, since a later
        // frame may show them.
        if (const auto* anim = o->get<SpriteAnimator>(); seen && anim)
          for (const AnimClip& clip : anim->clips)
            for (const std::string& frame : clip.frames)
              if (frame != c.text) {
                DrawCommand other = c;
                other.text = frame;
                other.kind = DrawKind::Art;
                upcoming_.push_back(other);
              }
      }
      if (!active) continue;

      // A label with a UiRect is left to the UI pass; without this test it would be drawn twice.
      if (const auto* l = o->get<Label>(); l && l->live() && !o->get<UiRect>() && visible(l->color) && !l->text.empty()) {
        DrawCommand c;
        c.kind = DrawKind::Text;
        c.text = l->text;
        c.center = center;
        // Only the height is set for text; the width stays 0, so the size test below looks at the
        // height alone.
        c.size = {0, l->size * std::abs(scale.y) * ppu};
        c.angle = angle;
        c.tint = l->color;
        if (c.size.y >= kSmallest) addWorld(l->sortingOrder, c);
      }

      if (const auto* ps = o->get<ParticleSystem>(); ps && ps->live()) {
        for (const Particle& p : ps->particles()) {
          DrawCommand c;
          c.kind = ps->art.empty() ? DrawKind::Disc : DrawKind::Art;
          c.text = ps->art;
          c.center = cam->worldToScreen({p.position.x, p.position.y, 0});
          const float d = ps->sizeOf(p) * ppu;
          c.size = {d, d};
          c.tint = ps->colorOf(p);
          if (visible(c.tint) && d >= kSmallest && !offScreen(c.center, c.size)) addWorld(ps->sortingOrder, c);
        }
      }
    }
    // careful: std::stable_sort may allocate; the sequence number makes a plain sort keep hierarchy order on ties
    std::sort(world_.begin(), world_.end(), [](const Sorted& a, const Sorted& b) {
      // With orders 1, 0, 1 arriving as sequences 0, 1, 2, the result is 1, 0, 2: the lower order
      // first, then the tie in order of arrival.
      return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const Sorted& s : world_) commands_.push_back(s.command);
  }

  // UI pieces are not sorted: they are drawn in hierarchy order, later objects over earlier ones.
  for (const Object* o : order) {
    if (o->destroying()) continue;
    const bool active = o->activeInHierarchy();
    const auto* rect = o->get<UiRect>();
    if (!rect || (active && !rect->live())) continue;
    if (const auto* img = o->get<UiImage>(); img && (!active || img->live())) {
      const float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
      DrawCommand c;
      c.text = img->art;
      c.kind = c.text.empty() ? DrawKind::Box : DrawKind::Art;
      c.size = {rect->size.x * fill, rect->size.y};
      // Keeps the left edge fixed while the fill shrinks the width: a 200 wide rect centred at 640
      // with fill 0.25 becomes 50 wide and centred at 565, still starting at 540.
      c.center = {rect->center.x - rect->size.x / 2 + c.size.x / 2, rect->center.y};
      c.fill = fill;
      c.tint = img->tint;
      // Darkens the colour only; alpha is left alone, so a disabled button is no more transparent.
      if (const auto* b = o->get<Button>(); b && b->live() && !b->tappable) {
        c.tint.r *= kDimmed;
        c.tint.g *= kDimmed;
        c.tint.b *= kDimmed;
      }
      // A fill of 0 gives no width, so the image goes to neither list.
      const bool seen = c.size.x >= kSmallest && c.size.y >= kSmallest;
      if (seen && active && img->shown && visible(img->tint)) commands_.push_back(c);
      else if (seen && c.kind == DrawKind::Art) upcoming_.push_back(c);
    }
    if (!active) continue;
    // Comes after the image, so an object's words lie over its own picture.
    if (const auto* l = o->get<Label>(); l && l->live() && visible(l->color) && !l->text.empty()) {
      DrawCommand c;
      c.kind = DrawKind::Text;
      c.text = l->text;
      c.center = rect->center;
      c.size = {0, l->size};
      c.tint = l->color;
      if (c.size.y >= kSmallest) commands_.push_back(c);
    }
  }
}

}  // namespace dtd
