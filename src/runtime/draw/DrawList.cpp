#include "runtime/draw/DrawList.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "runtime/base/Affine.h"
#include "runtime/components/Button.h"
#include "runtime/components/Camera.h"
#include "runtime/components/Label.h"
#include "runtime/objects/Object.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/base/PortableMath.h"
#include "runtime/run/Runtime.h"
#include "runtime/base/Screen.h"
#include "runtime/components/Sprite.h"
#include "runtime/base/TimeEpsilon.h"
#include "runtime/components/SpriteAnimator.h"
#include "runtime/components/UiImage.h"
#include "runtime/components/UiRect.h"

namespace dtd {
namespace {

constexpr float kSmallest = 0.01f;  // logical pixels; anything thinner is not drawn (a scale-0 object)
constexpr float kDimmed = 0.6f;     // a button that cannot be pressed is drawn this much darker

bool offScreen(Vec2 center, Vec2 size) {
  const float r = 0.5f * std::hypot(size.x, size.y);  // covers any rotation
  return center.x + r < 0 || center.x - r > kScreenWidth || center.y + r < 0 || center.y - r > kScreenHeight;
}

bool visible(const Color& c) { return c.a > 0; }

// Takes c, whose typeName() is name, if it is the first T. careful: an exact type test is only sound for a final
// type, a subclass would be missed. The name rules out nearly every other type cheaply; type_info alone would cost a
// string compare per miss.
template <class T>
void keepFirst(const T*& slot, const Component& c, std::string_view name) {
  static_assert(std::is_final_v<T>);
  if (!slot && name == T::kType && typeid(c) == typeid(T)) slot = static_cast<const T*>(&c);
}

// Live as Component::live() has it, with the object's activity already known.
bool live(const Component& c, bool active) { return active && c.enabled() && !c.removing(); }

}  // namespace

struct DrawList::Parts {
  const Sprite* sprite = nullptr;
  const SpriteAnimator* animator = nullptr;
  const Label* label = nullptr;
  const ParticleSystem* particles = nullptr;
  const UiRect* rect = nullptr;
  const UiImage* image = nullptr;
  const Button* button = nullptr;

  explicit Parts(const Object& o) {
    for (const auto& owned : o.components()) {
      const Component& c = *owned;
      if (c.removing()) continue;
      const std::string_view name = c.typeName();
      keepFirst(sprite, c, name);
      keepFirst(animator, c, name);
      keepFirst(label, c, name);
      keepFirst(particles, c, name);
      keepFirst(rect, c, name);
      keepFirst(image, c, name);
      keepFirst(button, c, name);
    }
  }
  /// The art the sprite shows now: its animator's frame while that plays.
  std::string_view art(bool active) const {
    if (animator && live(*animator, active))
      if (const std::string* frame = animator->currentFrame()) return *frame;
    return sprite->art;
  }
};

// The parent's map after the object's own translate, rotate and scale, as Object's world transform is.
DrawList::Placement DrawList::placeUnder(const Placement* parent, const Object& o) {
  const float degrees = o.localEuler().z;
  const Vec3 s = o.localScale();
  const Affine own = Affine::trs(o.localPosition(), degrees, s);
  if (!parent) return {&o, own, degrees, {s.x, s.y}, o.activeSelf()};
  const Placement& p = *parent;
  return {&o, p.world * own, p.angle + degrees, {p.scale.x * s.x, p.scale.y * s.y}, p.active && o.activeSelf()};
}

DrawList::DrawList() {
  world_.reserve(256);
  keys_.reserve(256);
  commands_.reserve(256);
  upcoming_.reserve(256);
  ui_.reserve(256);
  uiUpcoming_.reserve(256);
  path_.reserve(64);
}

void DrawList::addWorld(int order, const DrawCommand& c) {
  keys_.push_back({order, static_cast<int>(world_.size())});
  world_.push_back(c);
}

void DrawList::build(const Runtime& rt) {
  world_.clear();
  keys_.clear();
  commands_.clear();
  upcoming_.clear();
  ui_.clear();
  uiUpcoming_.clear();
  path_.clear();
  const Camera* cam = rt.mainCamera();
  background_ = cam ? cam->background : Color{0, 0, 0, 1};

  // Hierarchy order is depth first, so an object's parent is always on the path when the object comes up.
  for (const Object* o : rt.hierarchy()) {
    while (!path_.empty() && path_.back().object != o->parent()) path_.pop_back();
    path_.push_back(placeUnder(path_.empty() ? nullptr : &path_.back(), *o));
    if (o->destroying()) continue;
    const Parts parts(*o);
    if (cam) addWorldParts(*cam, path_.back(), parts);
    addUiParts(path_.back(), parts);
  }

  // careful: std::stable_sort may allocate; the sequence number makes a plain sort keep hierarchy order on ties
  std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  for (const SortKey& k : keys_) commands_.push_back(world_[static_cast<std::size_t>(k.sequence)]);
  commands_.insert(commands_.end(), ui_.begin(), ui_.end());
  upcoming_.insert(upcoming_.end(), uiUpcoming_.begin(), uiUpcoming_.end());
  addSceneFade(rt);
}

void DrawList::addSceneFade(const Runtime& rt) {
  if (rt.cutFrame() < 0) return;  // the first scene of a run comes in with the window, not from another scene
  const double seconds = static_cast<double>(rt.frame() - rt.cutFrame()) * Runtime::kFrameDuration;
  if (seconds >= kSceneFadeSeconds - kTimeEpsilon) return;
  // dims the cut most of the way, never to black, so the new scene shows from its first frame; quick at first
  constexpr float kDeepest = 0.8f;
  const auto left = static_cast<float>(1 - seconds / kSceneFadeSeconds);
  DrawCommand c;
  c.kind = DrawKind::Box;
  c.center = {kScreenWidth / 2, kScreenHeight / 2};
  c.size = {kScreenWidth, kScreenHeight};
  c.tint = kSceneFadeColor;
  c.tint.a = kDeepest * left * left;
  commands_.push_back(c);
}

// Where an object lands through the camera: what its sprite, label and particles share.
struct DrawList::OnScreen {
  const Camera& cam;
  float ppu;    // logical pixels per world unit
  Vec3 pos;     // the world origin; the screen ignores depth
  float angle;  // counter-clockwise in the world is clockwise on a y-down screen
  Vec2 center;

  OnScreen(const Camera& c, const Placement& at)
      : cam(c),
        ppu(1 / c.unitsPerPixel()),
        pos{at.world.tx, at.world.ty, 0},
        angle(-at.angle),
        center(c.worldToScreen(pos)) {}
};

void DrawList::addWorldParts(const Camera& cam, const Placement& at, const Parts& parts) {
  const OnScreen view(cam, at);
  if (const auto* s = parts.sprite; s && (!at.active || live(*s, at.active))) addSprite(view, at, parts);
  if (!at.active) return;
  if (const auto* l = parts.label; l && live(*l, at.active) && !parts.rect && visible(l->color) && !l->text.empty())
    addLabel(view, at, *l);
  if (const auto* ps = parts.particles; ps && live(*ps, at.active)) addParticles(view, *ps);
}

void DrawList::addSprite(const OnScreen& view, const Placement& at, const Parts& parts) {
  const Sprite* s = parts.sprite;
  const Camera& cam = view.cam;
  const bool active = at.active;
  DrawCommand c;
  const float lw = s->size.x * at.scale.x, lh = s->size.y * at.scale.y;  // world units, mirrored when negative
  const float w = lw * view.ppu, h = lh * view.ppu;
  // The pivot is the object's place in the sprite (y up), so the middle lies off it, turned with the object.
  const float ox = (0.5f - s->pivot.x) * lw, oy = (0.5f - s->pivot.y) * lh;
  c.center = view.center;
  if (ox != 0 || oy != 0) {
    const portable::SinCos t = portable::sinCosDegrees(at.angle);
    const Vec3 pos = view.pos;
    c.center = cam.worldToScreen({pos.x + ox * t.cos - oy * t.sin, pos.y + ox * t.sin + oy * t.cos, 0});
  }
  c.text = parts.art(active);
  c.kind = c.text.empty() ? DrawKind::Box : DrawKind::Art;
  c.size = {std::abs(w), std::abs(h)};
  c.angle = view.angle;
  c.flipX = w < 0;
  c.flipY = h < 0;
  c.tint = s->tint;
  c.tiled = s->tiled;
  c.unit = {std::abs(at.scale.x) * view.ppu, std::abs(at.scale.y) * view.ppu};
  c.scroll = s->textureOffset;
  const bool seen = c.size.x >= kSmallest && c.size.y >= kSmallest;
  if (seen && active && visible(s->tint) && !offScreen(c.center, c.size)) addWorld(s->sortingOrder, c);
  else if (seen && c.kind == DrawKind::Art) upcoming_.push_back(c);
  if (const auto* anim = parts.animator; seen && anim)
    for (const AnimClip& clip : anim->clips)
      for (const std::string& frame : clip.frames)
        if (frame != c.text) {
          DrawCommand other = c;
          other.text = frame;
          other.kind = DrawKind::Art;
          upcoming_.push_back(other);
        }
}

void DrawList::addLabel(const OnScreen& view, const Placement& at, const Label& l) {
  DrawCommand c;
  c.kind = DrawKind::Text;
  c.text = l.text;
  c.center = view.center;
  c.size = {0, l.size * std::abs(at.scale.y) * view.ppu};
  c.angle = view.angle;
  c.tint = l.color;
  c.display = l.display;
  if (c.size.y >= kSmallest) addWorld(l.sortingOrder, c);
}

void DrawList::addParticles(const OnScreen& view, const ParticleSystem& ps) {
  for (const Particle& p : ps.particles()) {
    DrawCommand c;
    c.kind = ps.art.empty() ? DrawKind::Disc : DrawKind::Art;
    c.text = ps.art;
    c.center = view.cam.worldToScreen({p.position.x, p.position.y, 0});
    const float d = ps.sizeOf(p) * view.ppu;
    c.size = {d, d};
    c.tint = ps.colorOf(p);
    if (visible(c.tint) && d >= kSmallest && !offScreen(c.center, c.size)) addWorld(ps.sortingOrder, c);
  }
}

void DrawList::addUiParts(const Placement& at, const Parts& parts) {
  const bool active = at.active;
  const auto* rect = parts.rect;
  if (!rect || (active && !live(*rect, active))) return;
  if (const auto* img = parts.image; img && (!active || live(*img, active))) {
    const float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
    DrawCommand c;
    c.text = img->art;
    c.kind = c.text.empty() ? DrawKind::Box : DrawKind::Art;
    c.size = {rect->size.x * fill, rect->size.y};
    c.center = {rect->center.x - rect->size.x / 2 + c.size.x / 2, rect->center.y};
    c.fill = fill;
    c.tint = img->tint;
    if (const auto* b = parts.button; b && live(*b, active) && !b->tappable) {
      c.tint.r *= kDimmed;
      c.tint.g *= kDimmed;
      c.tint.b *= kDimmed;
    }
    const bool seen = c.size.x >= kSmallest && c.size.y >= kSmallest;
    if (seen && active && img->shown && visible(img->tint)) ui_.push_back(c);
    else if (seen && c.kind == DrawKind::Art) uiUpcoming_.push_back(c);
  }
  if (!active) return;
  if (const auto* l = parts.label; l && live(*l, active) && visible(l->color) && !l->text.empty()) {
    DrawCommand c;
    c.kind = DrawKind::Text;
    c.text = l->text;
    c.center = rect->center;
    c.size = {0, l->size};
    c.tint = l->color;
    c.display = l->display;
    if (c.size.y >= kSmallest) ui_.push_back(c);
  }
}

}  // namespace dtd
