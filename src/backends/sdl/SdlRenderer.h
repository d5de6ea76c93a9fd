#pragma once

#include <span>
#include <string>
#include <vector>

#include "runtime/draw/DrawList.h"
#include "runtime/draw/Letterbox.h"
#include "runtime/base/Vec.h"
#include "backends/sdl/SdlArtCache.h"
#include "backends/sdl/SdlOwned.h"
#include "backends/sdl/SdlTextCache.h"
#include "backends/drawing/UnchangedPrefix.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;

namespace dtd {

class Log;

/// Paints draw lists on one SDL renderer, letterboxed into its whole output: the window's renderer, or
/// the software renderer of a screenshot surface, with the same code. The start of the list that stayed the same
/// over the last few draws (the backdrop, mostly) is kept painted in a texture of the output's size, so a draw
/// copies it and paints only the commands after it.
class SdlRenderer {
 public:
  /// Whether a draw that would paint what the last one painted paints anyway.
  enum class Paint { Always, IfChanged };

  /// Art from assetDir/art (its rasters also kept in the folder artDiskCache, unless empty), the fonts from the
  /// system's font packages; problems go to the log once each.
  SdlRenderer(SDL_Renderer* renderer, const std::string& assetDir, Log& log, const std::string& artDiskCache = {});
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  /// Clears the output (black bars, the game area in the list's background) and paints every command in order,
  /// then the overlay's (the stand-in ads) over all of it. True when the picture differs from the last draw's;
  /// with IfChanged a picture that would not is not painted at all. The art it draws is waited for until the
  /// deadline: when some is not made by then, nothing is painted (held() says so) and the picture shown stays.
  bool draw(const DrawList& list, std::span<const DrawCommand> overlay, Paint mode = Paint::Always,
            SdlArtCache::Deadline until = SdlArtCache::Deadline::max());
  /// Whether the last draw painted nothing as its art was not made in time.
  bool held() const { return held_; }
  /// Hands the art the last draw's list says may show later and that was never made to the art cache's threads;
  /// called after the drawing is shown, so that the first frame waits only for what it draws. Then takes what the
  /// threads made: all of it, waiting for the rest (a screenshot's whole picture), or up to about pixels of textures
  /// (a window's frame, which must not wait).
  void prepareUpcoming(long long pixels = kAll);
  /// Makes ahead of time the art of a scene that may come next, drawn as its first frame would be (and the art it
  /// lists to show later), behind the art of the scene drawn now.
  void prepareScene(const DrawList& next);
  /// prepareUpcoming's pixels for taking everything.
  static constexpr long long kAll = -1;
  /// A new scene is shown from the next draw on: art that it does not draw or list as upcoming is let go then.
  void sceneChanged() { sceneChanged_ = true; }
  /// Where the game area was in the last draw, in output pixels.
  const Letterbox& letterbox() const { return box_; }
  /// The art textures, for counting how often they are made.
  const SdlArtCache& arts() const { return arts_; }
  /// Commands the last draw copied from the kept start instead of painting them.
  std::size_t keptCommands() const { return stillCount_; }

 private:
  bool tileSize(const DrawCommand& c, Vec2 natural, float w, float h, float& tw, float& th) const;
  bool request(const DrawCommand& c, bool report, SdlArtCache::Request& out);
  void upcoming(const DrawList& list);  // the list's upcoming art never made joins ahead_
  void gather(const DrawList& list, std::span<const DrawCommand> overlay);  // pending_ and ahead_ of a draw
  std::uint64_t stampOf(const DrawCommand& c);  // of the texture an art command is painted from; 0 for none
  static std::uint64_t keyOf(int w, int h, const Color& background);  // what the picture depends on beside the list
  void ground(const Color& background);  // the black bars and the game area's background
  void keepStill(const DrawList& list, std::span<const DrawCommand> overlay, int w, int h);
  void paint(const DrawList& list, std::span<const DrawCommand> overlay, std::size_t from, std::size_t to);
  void copy(SdlTexture& t, const SDL_Rect* src, const SDL_FRect& dst, double angle = 0, int flip = 0);
  void onScreen(const DrawCommand& c, SdlArtCache::Request& q);  // the part of the art's width that shows
  void art(const DrawCommand& c);
  void tiled(SdlTexture& t, const DrawCommand& c, float x, float y, float w, float h, float tw, float th);
  void placeholder(const DrawCommand& c, float x, float y, float w, float h);
  void box(const DrawCommand& c);
  void disc(const DrawCommand& c);
  void text(const DrawCommand& c);
  void text(SdlTextCache& font, std::string_view s, float cx, float cy, int pixelHeight, float maxWidth, float angle,
            const Color& color);

  SDL_Renderer* renderer_;
  SdlArtCache arts_;
  SdlTextCache texts_;
  SdlTextCache displayTexts_;  // titles and buttons, in the display font from the system's fonts package
  SdlTexture disc_;
  Letterbox box_;
  std::vector<SdlArtCache::Request> pending_;  // art missing at the start of a draw, made together before it
  std::vector<std::string_view> kept_;          // the art drawn or upcoming when the scene changed
  bool sceneChanged_ = false;
  std::vector<SdlArtCache::Request> ahead_;    // art not drawn yet and never rasterised, made after the draw
  std::vector<SdlArtCache::Request> next_;     // art a scene that may come next draws first
  bool held_ = false;
  std::vector<std::uint64_t> hashes_;  // of this draw's commands, in the order painted
  UnchangedPrefix prefix_;
  SdlTexturePtr still_;  // the first stillCount_ commands painted on the ground, at the output's size
  int stillW_ = 0, stillH_ = 0;
  std::size_t stillCount_ = 0;
};

}  // namespace dtd
