#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "runtime/DrawList.h"
#include "scenes/SceneHarness.h"

namespace dtd::test {

/// The shipped scenes, with a look after every frame at what the frame drew.
class WatchedHarness : public SceneHarness {
 public:
  WatchedHarness() : SceneHarness(DTD_ASSET_DIR "/scenes") {}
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
