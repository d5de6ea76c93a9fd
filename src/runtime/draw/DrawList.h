#pragma once

#include <string_view>
#include <vector>

#include "runtime/base/Affine.h"
#include "runtime/base/Vec.h"

namespace dtd {

class Camera;
struct Label;
class Object;
struct ParticleSystem;
class Runtime;

/// Art units per world unit in every SVG's viewBox; tiled art repeats at this natural size.
inline constexpr float kArtUnitsPerWorldUnit = 200;

/// How long a scene change takes to fade in from kSceneFadeColor (mostly opaque), drawn over the new scene's first
/// frames.
inline constexpr double kSceneFadeSeconds = 0.25;
/// The warm dark a new scene fades in from.
inline constexpr Color kSceneFadeColor{0.17f, 0.11f, 0.09f, 1};

/// What a draw command paints.
enum class DrawKind {
  Art,   ///< art stretched over the rectangle, or repeated at its natural size when tiled
  Box,   ///< the rectangle filled with the tint
  Disc,  ///< a filled circle in the rectangle
  Text,  ///< a line of text centred on the point
};

/// One thing to paint, in logical screen pixels (1280x720, y down).
struct DrawCommand {
  DrawKind kind = DrawKind::Art;
  /// Art: the art id; Text: the text. careful: it views a component's string, so rebuild the list after every frame.
  std::string_view text;
  Vec2 center{};
  Vec2 size{};      ///< width and height before rotation; text uses only the height
  float angle = 0;  ///< degrees clockwise on screen
  bool flipX = false;
  bool flipY = false;
  Color tint{};
  bool tiled = false;
  Vec2 unit{};     ///< logical pixels per world unit along x and y, for tiled art
  Vec2 scroll{};   ///< how far tiled art is scrolled, in repeats of the art (texture coordinates: +y is up)
  float fill = 1;  ///< share of the art's width drawn, from the left
  bool display = false;  ///< text in the display font
};

/// The frame's draw commands: the world through the main camera, ordered by sorting order (ties keep hierarchy
/// order), then the user-interface layer in hierarchy order, then, in a new scene's first kSceneFadeSeconds, the
/// fade over the whole screen. Hidden (alpha 0), empty, off-screen and inactive things are left out. Built anew
/// each frame into reused storage.
class DrawList {
 public:
  /// An empty list with room for a busy scene, so building it allocates nothing.
  DrawList();
  /// Rebuilds the commands from the runtime's objects as they stand.
  void build(const Runtime& rt);
  const std::vector<DrawCommand>& commands() const { return commands_; }
  /// Art left out for now that may show later, as it would be drawn: inactive, transparent or off screen, and the
  /// other frames of a sprite's animation. Renderers make it ready ahead, so it does not cost a frame when it first
  /// shows.
  const std::vector<DrawCommand>& upcoming() const { return upcoming_; }
  /// The main camera's clear colour; black without a camera.
  Color background() const { return background_; }

 private:
  /// Where a world command goes: by sorting order, ties in the order the commands were made.
  struct SortKey {
    int order;
    int sequence;
  };
  /// An object's world transform and whether it is active in the hierarchy, worked out from its parent's.
  struct Placement {
    const Object* object;
    Affine world;      ///< the world map; its translation is the world origin
    float angle;       ///< world rotation in degrees, counter-clockwise
    Vec2 scale;
    bool active;
  };
  /// The drawable components of one object: the first of each type that is not being removed.
  struct Parts;
  static Placement placeUnder(const Placement* parent, const Object& o);
  void addWorld(int order, const DrawCommand& c);
  struct OnScreen;
  void addWorldParts(const Camera& cam, const Placement& at, const Parts& parts);
  void addSprite(const OnScreen& view, const Placement& at, const Parts& parts);
  void addLabel(const OnScreen& view, const Placement& at, const Label& l);
  void addParticles(const OnScreen& view, const ParticleSystem& ps);
  void addUiParts(const Placement& at, const Parts& parts);
  void addSceneFade(const Runtime& rt);

  std::vector<DrawCommand> world_;  // in hierarchy order
  std::vector<SortKey> keys_;       // sorted rather than the commands themselves, which are large
  std::vector<DrawCommand> commands_;
  std::vector<DrawCommand> upcoming_;
  std::vector<DrawCommand> ui_;          // the user-interface layer, drawn after the sorted world
  std::vector<DrawCommand> uiUpcoming_;  // listed after the world's upcoming art
  std::vector<Placement> path_;          // placements from the top-level object down to the current one
  Color background_{0, 0, 0, 1};
};

}  // namespace dtd
