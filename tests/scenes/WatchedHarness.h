#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/draw/DrawList.h"
#include "scenes/SceneHarness.h"

namespace dtd::test {

/// The shipped scenes, with a look after every frame at what the frame drew.
class WatchedHarness : public SceneHarness {
 public:
  explicit WatchedHarness(const std::string& sceneDir = DTD_ASSET_DIR "/scenes") : SceneHarness(sceneDir) {}
  void frame() override {
    SceneHarness::frame();
    if (!afterFrame) return;
    drawn.build(*rt);
    afterFrame();
  }

  /// Called after every frame, with `drawn` built for it.
  std::function<void()> afterFrame;
  DrawList drawn;

  /// The commands of the frame that paint this art, in drawing order.
  std::vector<DrawCommand> art(std::string_view id) const {
    std::vector<DrawCommand> out;
    for (const DrawCommand& c : drawn.commands())
      if (c.kind == DrawKind::Art && c.text == id) out.push_back(c);
    return out;
  }
};

}  // namespace dtd::test
