/*
 * Paints a frame's draw commands, world first and overlay on top, into the letterboxed game area.
 * A draw first fixes the letterbox, since sizes in output pixels depend on it, then gathers the
 * art without a texture and has it prepared, and only then hashes the commands to see what
 * changed. The leading commands that stay the same are kept painted in one still texture, so that
 * a frame copies it and paints just the rest. Art that may show later is collected during the draw
 * and handed to the art cache by a separate call after it.
 */
#include "backends/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/draw/DrawList.h"
#include "runtime/base/Fnv1a.h"
#include "runtime/base/Log.h"

namespace dtd {
namespace {

constexpr int kDiscSize = 64;      // pixels of the one disc texture every particle is drawn from
constexpr float kSmallestTile = 4; // output pixels; a smaller tile is stretched once instead of repeated
constexpr float kWholePixel = 1e-3f;  // output pixels off a whole one that still sample a texture texel for pixel

// Clamps before scaling, so tints outside 0 to 1 cannot wrap around in the byte; 0.5 gives 128.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

bool plainWhite(const Color& c) { return c.r >= 1 && c.g >= 1 && c.b >= 1 && c.a >= 1; }

// Sets (or clears) a texture's modulation only when the tint asks for it: the software renderer is slow with it.
void tint(SdlTexture& t, const Color& c) {
  // White at full alpha is the resting state: a texture never tinted returns at once, and one
  // tinted earlier is put back, including the unblended mode that opaque art may use.
  if (plainWhite(c)) {
    if (!t.modulated) return;
    SDL_SetTextureColorMod(t.texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(t.texture.get(), 255);
    SDL_SetTextureBlendMode(t.texture.get(), t.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    t.modulated = false;
    return;
  }
  SDL_SetTextureColorMod(t.texture.get(), byte(c.r), byte(c.g), byte(c.b));
  SDL_SetTextureAlphaMod(t.texture.get(), byte(c.a));
  // Even an opaque texture has to blend here, because the tint's alpha may be below 1.
  SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
  t.modulated = true;
}

// A stable, bright colour for an art id, so each missing piece is told apart.
Color colorOf(std::string_view id) {
  // Hashes the id to a hue in six sectors of 60 degrees. A remainder of 90 gives hue 1.5 and x =
  // 0.5, so mid is 0.70 and case 1 returns (0.70, 0.95, 0.45). With lo at 0.45 no channel gets
  // dark.
  unsigned h = 2166136261u;
  for (const char ch : id) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
  const float hue = static_cast<float>(h % 360) / 60.0f;
  const float x = 1 - std::abs(std::fmod(hue, 2.0f) - 1);
  const float lo = 0.45f, hi = 0.95f, mid = lo + (hi - lo) * x;
  switch (static_cast<int>(hue)) {
    case 0: return {hi, mid, lo, 1};
    case 1: return {mid, hi, lo, 1};
    case 2: return {lo, hi, mid, 1};
    case 3: return {lo, mid, hi, 1};
    case 4: return {mid, lo, hi, 1};
    default: return {hi, lo, mid, 1};
  }
}

SdlTexture makeDisc(SDL_Renderer* r) {
  SdlTexture t;
  const SdlSurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kDiscSize, kDiscSize, 32, SDL_PIXELFORMAT_RGBA32));
  // Failure leaves the texture empty, which disc() checks before it draws.
  if (!s) return t;
  SDL_LockSurface(s.get());
  const float c = kDiscSize / 2.0f;
  for (int y = 0; y < kDiscSize; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kDiscSize; ++x) {
      // Distance is taken from the pixel's centre, and c - d is clamped to an alpha: 20 from the
      // middle is opaque, 31.5 gives 128, and from 32 outwards it is 0.
      const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
      row[x] = SDL_MapRGBA(s->format, 255, 255, 255, byte(c - d));  // one pixel of soft edge
    }
  }
  SDL_UnlockSurface(s.get());
  t.texture.reset(SDL_CreateTextureFromSurface(r, s.get()));
  t.w = t.h = kDiscSize;
  if (t.texture) {
    SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture.get(), SDL_ScaleModeLinear);
  }
  return t;
}

int flipOf(const DrawCommand& c) {
  return (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& assetDir, Log& log, const std::string& artDiskCache)
    : renderer_(renderer),
      arts_(renderer, assetDir + "/art", log, artDiskCache),
      texts_(renderer, kBodyFont, log),
      displayTexts_(renderer, kDisplayFont, log),
      disc_(makeDisc(renderer)) {
  pending_.reserve(64);
  ahead_.reserve(64);
  next_.reserve(64);
  hashes_.reserve(1024);
  kept_.reserve(256);
}

// Returns whether the picture differs from the last one, not whether something was painted: any
// mode but IfChanged paints an unchanged frame too and still returns false. A held frame also
// returns false, with held_ set to tell the two apart.
bool SdlRenderer::draw(const DrawList& list, std::span<const DrawCommand> overlay, Paint mode,
                       SdlArtCache::Deadline until) {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // Has to come before gather, because request and onScreen turn sizes into pixels with box_.
  box_ = letterboxFor(ow, oh);
  gather(list, overlay);
  held_ = !arts_.prepare(pending_, until);
  // Leaves before prefix_ takes this frame, so the next draw is compared with the last frame that
  // got past this point.
  if (held_) return false;
  // careful: after prepare, so that each art command is known by the texture made for it now
  hashes_.clear();
  for (const std::span<const DrawCommand> commands : {std::span<const DrawCommand>(list.commands()), overlay})
    for (const DrawCommand& c : commands) hashes_.push_back(UnchangedPrefix::hashOf(c, stampOf(c)));
  // The key covers what the commands do not say, the output size and the background, so that a
  // change of either counts as a change of the picture.
  prefix_.take(hashes_, keyOf(ow, oh, list.background()));
  const bool changed = !prefix_.allSame();
  if (mode == Paint::IfChanged && !changed) return false;
  keepStill(list, overlay, ow, oh);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The still texture is as large as the output and already holds the bars and the background, so
  // ground is needed only without it.
  if (stillCount_ > 0) {
    SDL_RenderCopy(renderer_, still_.get(), nullptr, nullptr);
  } else {
    ground(list.background());
  }
  const SDL_Rect game{box_.x, box_.y, box_.w, box_.h};
  SDL_RenderSetClipRect(renderer_, &game);
  // Starts after the commands the still texture already shows; painting those again would blend
  // translucent ones twice.
  paint(list, overlay, stillCount_, list.commands().size() + overlay.size());
  SDL_RenderSetClipRect(renderer_, nullptr);
  return changed;
}

// Gives the command's hash a part that follows the texture: the same command hashes differently
// once its art has a texture with another stamp. Zero stands for commands that are not art and for
// art with no texture found, which is drawn as a placeholder.
std::uint64_t SdlRenderer::stampOf(const DrawCommand& c) {
  SdlArtCache::Request q;
  if (c.kind != DrawKind::Art || !request(c, false, q)) return 0;
  const SdlTexture* t = arts_.find(q.id, q.w, q.h);
  return t ? t->stamp : 0;
}

std::uint64_t SdlRenderer::keyOf(int w, int h, const Color& background) {
  Fnv1a k;
  const int size[] = {w, h};
  // Compares the background as the bytes that ground paints, so a shift too small to alter a byte
  // does not force a redraw. Alpha is left out because ground fills with 255.
  const Uint8 bg[] = {byte(background.r), byte(background.g), byte(background.b)};
  k.bytes(size, sizeof size);
  k.bytes(bg, sizeof bg);
  return k.value();
}

// Clears the whole output to black, which makes the letterbox bars, then fills the game area. Both
// are unblended, so nothing of an earlier frame shows through.
void SdlRenderer::ground(const Color& background) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect game{box_.x, box_.y, box_.w, box_.h};
  SDL_SetRenderDrawColor(renderer_, byte(background.r), byte(background.g), byte(background.b), 255);
  SDL_RenderFillRect(renderer_, &game);
}

void SdlRenderer::keepStill(const DrawList& list, std::span<const DrawCommand> overlay, int w, int h) {
  // A texture of another size no longer fits the output; dropping it also means that none of its
  // commands count as painted.
  if (still_ && (stillW_ != w || stillH_ != h)) {
    still_.reset();
    stillCount_ = 0;
  }
  // What the texture holds no longer shows once a command in it changed; what stayed the same since is painted
  // again, from the ground up. Commands that stayed the same for long enough are added on top.
  if (stillCount_ > prefix_.sameAsLast()) stillCount_ = 0;
  const std::size_t steady = prefix_.steady();
  // Nothing new to add, which includes the case where both are 0 and draw paints every command
  // directly. With 40 commands held and 25 the same as last time, the count above falls to 0, and
  // a steady prefix of 25 is then painted afresh.
  if (steady <= stillCount_) return;
  if (!still_) {
    still_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!still_) return;
    stillW_ = w;
    stillH_ = h;
    SDL_SetTextureBlendMode(still_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(still_.get(), SDL_ScaleModeNearest);
  }
  // Without the target the count goes to 0, so draw falls back to painting the full list onto the
  // output.
  if (SDL_SetRenderTarget(renderer_, still_.get()) != 0) {
    stillCount_ = 0;
    return;
  }
  // Only a fresh start clears the texture; otherwise commands stillCount_ to steady go on top of
  // what it holds, in their usual order.
  if (stillCount_ == 0) ground(list.background());
  const SDL_Rect game{box_.x, box_.y, box_.w, box_.h};
  SDL_RenderSetClipRect(renderer_, &game);
  paint(list, overlay, stillCount_, steady);
  // Back to the output before draw goes on, or the frame itself would land in the still texture.
  SDL_SetRenderTarget(renderer_, nullptr);
  stillCount_ = steady;
}

// Indices run through the world and then the overlay as one list: with 100 world commands, 103 is
// overlay[3]. The hashes in draw are laid out the same way, so prefix counts can be used here as
// they are. The caller sets the clip to the game area.
void SdlRenderer::paint(const DrawList& list, std::span<const DrawCommand> overlay, std::size_t from, std::size_t to) {
  const std::span<const DrawCommand> world(list.commands());
  for (std::size_t i = from; i < to; ++i) {
    const DrawCommand& c = i < world.size() ? world[i] : overlay[i - world.size()];
    switch (c.kind) {
      case DrawKind::Art: art(c); break;
      case DrawKind::Box: box(c); break;
      case DrawKind::Disc: disc(c); break;
      case DrawKind::Text: text(c); break;
    }
  }
}

// Works out one tile in output pixels, never larger than the sprite itself. False means the tile
// is too small to repeat, and the callers then treat the art as a single stretched picture.
bool SdlRenderer::tileSize(const DrawCommand& c, Vec2 natural, float w, float h, float& tw, float& th) const {
  const float s = box_.scale();
  tw = std::min(w, natural.x / kArtUnitsPerWorldUnit * c.unit.x * s);
  th = std::min(h, natural.y / kArtUnitsPerWorldUnit * c.unit.y * s);
  return tw >= kSmallestTile && th >= kSmallestTile;
}

// The one place where a command becomes a raster size. gather, stampOf and art all go through it,
// so the texture prepared is the one looked up later. False comes only from tiled art whose
// natural size is not available.
bool SdlRenderer::request(const DrawCommand& c, bool report, SdlArtCache::Request& out) {
  const float s = box_.scale();
  const float w = c.size.x * s, h = c.size.y * s;
  out.id = c.text;
  if (c.tiled) {
    Vec2 natural;
    if (!arts_.naturalSize(c.text, natural, report)) return false;
    float tw = 0, th = 0;
    if (tileSize(c, natural, w, h, tw, th)) {
      out.w = static_cast<int>(std::lround(tw));
      out.h = static_cast<int>(std::lround(th));
      return true;
    }
  }
  // careful: a partly filled image is rasterised at its full width and cut, so the picture does not squeeze
  out.w = static_cast<int>(std::lround(c.fill > 0 ? w / c.fill : w));
  // With fill 0.25 and a drawn width of 50, the width asked is 200; art then cuts the left 50
  // columns out of it. A fill of 0 is not divided by.
  out.h = static_cast<int>(std::lround(h));
  return true;
}

void SdlRenderer::gather(const DrawList& list, std::span<const DrawCommand> overlay) {
  pending_.clear();
  ahead_.clear();
  for (const std::span<const DrawCommand> commands : {std::span<const DrawCommand>(list.commands()), overlay})
    for (const DrawCommand& c : commands) {
      SdlArtCache::Request q;
      if (c.kind != DrawKind::Art || !request(c, true, q)) continue;
      onScreen(c, q);
      // Only art still without its texture is waited for; the columns on screen were noted just
      // before, so they travel with the request.
      if (arts_.missing(q)) pending_.push_back(q);
    }
  upcoming(list);
  // Runs once per scene change. The ids of the world, the overlay and the upcoming art are those
  // to keep, and the list is passed on before prepare is called for the new scene.
  if (sceneChanged_) {
    sceneChanged_ = false;
    kept_.clear();
    for (const std::span<const DrawCommand> commands :
         {std::span<const DrawCommand>(list.commands()), overlay, std::span<const DrawCommand>(list.upcoming())})
      for (const DrawCommand& c : commands)
        if (c.kind == DrawKind::Art) kept_.push_back(c.text);
    arts_.release(kept_);
  }
}

void SdlRenderer::upcoming(const DrawList& list) {
  for (const DrawCommand& c : list.upcoming()) {
    SdlArtCache::Request q;
    // Adds to ahead_ without clearing it, so the callers decide when a batch starts and ends. Art
    // the cache has seen is skipped before its size is worked out.
    if (arts_.unseen(c.text) && request(c, false, q)) ahead_.push_back(q);
  }
}

void SdlRenderer::prepareUpcoming(long long pixels) {
  // careful: only after the draw, so that art both drawn and upcoming is made at the size it is drawn at
  arts_.ahead(ahead_, SdlArtCache::Ahead::MayShow);
  // Emptied once handed over, so that a second call before the next draw does not hand over the
  // same requests again.
  ahead_.clear();
  if (pixels == kAll) arts_.settle();
  else arts_.collect(pixels);
}

// Sizes follow the letterbox of the latest draw. The next scene's own commands go first as art
// that will show, and its upcoming list after them as art that only may.
void SdlRenderer::prepareScene(const DrawList& next) {
  next_.clear();
  for (const DrawCommand& c : next.commands()) {
    SdlArtCache::Request q;
    if (c.kind == DrawKind::Art && request(c, false, q)) next_.push_back(q);
  }
  arts_.ahead(next_, SdlArtCache::Ahead::WillShow);
  next_.clear();
  upcoming(next);
  arts_.ahead(ahead_, SdlArtCache::Ahead::MayShow);
  ahead_.clear();
}

void SdlRenderer::onScreen(const DrawCommand& c, SdlArtCache::Request& q) {
  // The range left as it was stands for art whose columns do not map simply onto the screen. flipY
  // does not matter here, since it leaves every column where it is.
  if (c.angle != 0 || c.flipX || c.fill < 1) return;
  const float s = box_.scale();
  const float w = c.size.x * s, h = c.size.y * s;
  if (c.tiled) {
    Vec2 natural;
    float tw = 0, th = 0;
    // careful: only a single unscrolled tile maps the raster's columns straight onto the screen
    if (!arts_.naturalSize(c.text, natural, false) || (tileSize(c, natural, w, h, tw, th) && (tw < w || th < h)) ||
        c.scroll.x != std::floor(c.scroll.x))
      return;
  }
  const float x = box_.toOutput(c.center).x - w / 2;
  if (w <= 0) return;
  // Share of the sprite's width inside the game area: for an area from 0 to 1000 and a sprite 2000
  // wide starting at -500, from is 0.25 and to is 0.75. A sprite wholly to one side gets an empty
  // range.
  q.from = std::clamp((static_cast<float>(box_.x) - x) / w, 0.0f, 1.0f);
  q.to = std::clamp((static_cast<float>(box_.x + box_.w) - x) / w, 0.0f, 1.0f);
}

void SdlRenderer::art(const DrawCommand& c) {
  const float s = box_.scale();
  const Vec2 at = box_.toOutput(c.center);
  const float w = c.size.x * s, h = c.size.y * s;
  const float x = at.x - w / 2, y = at.y - h / 2;
  SdlArtCache::Request q;
  if (!request(c, true, q)) {
    placeholder(c, x, y, w, h);
    return;
  }
  SdlTexture* t = arts_.get(q.id, q.w, q.h);
  if (!t) {
    placeholder(c, x, y, w, h);
    return;
  }
  tint(*t, c.tint);
  float tw = 0, th = 0;
  Vec2 natural;
  // Falls through when the tile is too small to repeat, and the art is then stretched once over
  // the sprite.
  if (c.tiled && arts_.naturalSize(c.text, natural) && tileSize(c, natural, w, h, tw, th)) {
    tiled(*t, c, x, y, w, h, tw, th);
    return;
  }
  const SDL_FRect dst{x, y, w, h};
  if (c.fill < 1) {
    // Cuts from the left and keeps at least one column, so that a tiny fill still has a source to
    // copy. The angle and flips of a partly filled image are not applied.
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(t->w) * c.fill))), t->h};
    copy(*t, &src, dst);
  } else {
    copy(*t, nullptr, dst, c.angle, flipOf(c));
  }
}

void SdlRenderer::copy(SdlTexture& t, const SDL_Rect* src, const SDL_FRect& dst, double angle, int flip) {
  // The size compared is that of the part copied, so a partly filled image can count as exact as
  // well.
  const float sw = static_cast<float>(src ? src->w : t.w), sh = static_cast<float>(src ? src->h : t.h);
  // A texture drawn at its own size on whole pixels shows its texels as they are: sampled nearest, the same
  // picture at a fraction of the software rasteriser's work.
  const bool exact = angle == 0 && std::abs(dst.w - sw) < kWholePixel && std::abs(dst.h - sh) < kWholePixel &&
                     std::abs(dst.x - std::round(dst.x)) < kWholePixel && std::abs(dst.y - std::round(dst.y)) < kWholePixel;
  if (exact != t.nearest) {
    // careful: the mode is set on the texture at once, under draws still queued with the old one
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(t.texture.get(), exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    t.nearest = exact;
  }
  // Snaps away the small remainder: a 64 by 64 texture at x = 10.0004 is drawn at 10, while one at
  // 10.5 keeps its position and is sampled linearly.
  const SDL_FRect at = exact ? SDL_FRect{std::round(dst.x), std::round(dst.y), sw, sh} : dst;
  if (angle != 0 || flip != 0)
    SDL_RenderCopyExF(renderer_, t.texture.get(), src, &at, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  else
    SDL_RenderCopyF(renderer_, t.texture.get(), src, &at);
}

void SdlRenderer::tiled(SdlTexture& t, const DrawCommand& c, float x, float y, float w, float h, float tw,
                        float th) {
  // careful: tiles are drawn unrotated, clipped to the sprite's rectangle inside the game area
  const SDL_Rect game{box_.x, box_.y, box_.w, box_.h};
  // Rounds outwards so that partly covered pixels stay in the clip: x = 10.4 with a width of 20
  // gives 10 to 31.
  const SDL_Rect sprite{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
                        static_cast<int>(std::ceil(x + w) - std::floor(x)), static_cast<int>(std::ceil(y + h) - std::floor(y))};
  SDL_Rect clip;
  if (!SDL_IntersectRect(&game, &sprite, &clip)) return;
  SDL_RenderSetClipRect(renderer_, &clip);
  // Scrolling moves the art left for +x and down for +y, as texture coordinates do.
  const float originX = x - (c.scroll.x - std::floor(c.scroll.x)) * tw;
  // Taking off the floor leaves a fraction from 0 up to 1 for negative scrolls too: -0.25 becomes
  // 0.75 of a tile.
  const float originY = y + (c.scroll.y - std::floor(c.scroll.y)) * th;
  // Steps in whole tiles to the last one that starts at or before the clip's edge. With originX =
  // -130, tiles 50 wide and the clip at 0, the first starts at -30, so tiles far outside are not
  // drawn.
  const float firstX = originX + std::floor((static_cast<float>(clip.x) - originX) / tw) * tw;
  const float firstY = originY + std::floor((static_cast<float>(clip.y) - originY) / th) * th;
  for (float ty = firstY; ty < static_cast<float>(clip.y + clip.h); ty += th)
    for (float tx = firstX; tx < static_cast<float>(clip.x + clip.w); tx += tw) {
      copy(t, nullptr, {tx, ty, tw, th});
    }
  // Puts back the clip that paint's later commands rely on.
  SDL_RenderSetClipRect(renderer_, &game);
}

void SdlRenderer::placeholder(const DrawCommand& c, float x, float y, float w, float h) {
  const Color fill = colorOf(c.text);
  const Uint8 a = byte(c.tint.a);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, byte(fill.r * c.tint.r), byte(fill.g * c.tint.g), byte(fill.b * c.tint.b), a);
  const SDL_FRect r{x, y, w, h};
  SDL_RenderFillRectF(renderer_, &r);
  SDL_SetRenderDrawColor(renderer_, 74, 43, 30, a);
  // Two outlines, one inside the other, make a border two pixels thick.
  for (int k = 0; k < 2; ++k) {
    const auto d = static_cast<float>(k);
    const SDL_FRect edge{x + d, y + d, w - 2 * d, h - 2 * d};
    SDL_RenderDrawRectF(renderer_, &edge);
  }
  // The label follows the sprite's height up to a limit that scales with the letterbox: at scale
  // 1, a height of 50 gives 15 pixels and a height of 200 stops at 22. Below 6 no label is drawn.
  const float px = std::min(h * 0.3f, 22 * box_.scale());
  if (px >= 6)
    text(texts_, c.text, x + w / 2, y + h / 2, static_cast<int>(px), w * 0.92f, 0, {0.29f, 0.17f, 0.12f, c.tint.a});
}

void SdlRenderer::box(const DrawCommand& c) {
  const float s = box_.scale();
  const Vec2 at = box_.toOutput(c.center);
  const SDL_FRect r{at.x - c.size.x * s / 2, at.y - c.size.y * s / 2, c.size.x * s, c.size.y * s};
  // An opaque box replaces what is under it, so it can skip blending.
  SDL_SetRenderDrawBlendMode(renderer_, c.tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, byte(c.tint.r), byte(c.tint.g), byte(c.tint.b), byte(c.tint.a));
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::disc(const DrawCommand& c) {
  if (!disc_.texture) return;
  const float s = box_.scale();
  const Vec2 at = box_.toOutput(c.center);
  // Width and height are scaled apart, so unequal sizes give an ellipse.
  const SDL_FRect r{at.x - c.size.x * s / 2, at.y - c.size.y * s / 2, c.size.x * s, c.size.y * s};
  tint(disc_, c.tint);
  SDL_RenderCopyF(renderer_, disc_.texture.get(), nullptr, &r);
}

void SdlRenderer::text(const DrawCommand& c) {
  const Vec2 at = box_.toOutput(c.center);
  const int pixelHeight = static_cast<int>(std::lround(c.size.y * box_.scale()));
  // Only size.y sets the text's height; the 0 means no limit on its width.
  text(c.display ? displayTexts_ : texts_, c.text, at.x, at.y, pixelHeight, 0, c.angle, c.tint);
}

void SdlRenderer::text(SdlTextCache& font, std::string_view s, float cx, float cy, int pixelHeight, float maxWidth,
                       float angle, const Color& color) {
  SdlTexture* t = font.get(s, pixelHeight);
  // Without a texture the text is simply left out of the frame.
  if (!t) return;
  tint(*t, color);
  float w = static_cast<float>(t->w), h = static_cast<float>(t->h);
  // Shrinks both sides by the same factor to keep the letters' shape: 300 by 30 with a limit of
  // 150 becomes 150 by 15. The raster itself stays at pixelHeight and is scaled in the copy.
  if (maxWidth > 0 && w > maxWidth) {
    h *= maxWidth / w;
    w = maxWidth;
  }
  copy(*t, nullptr, {cx - w / 2, cy - h / 2, w, h}, angle);
}

}  // namespace dtd
