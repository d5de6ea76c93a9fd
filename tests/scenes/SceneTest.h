#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "scenes/SceneHarness.h"

namespace dtd::test {

/// The fixture of one shipped scene's tests: the scene booted at its build index over the shipped assets, and its
/// autoplay script at hand, whole or cut at a line. A suite is `using Scene4 = SceneTest<4>;`, or a class derived
/// from it with helpers of its own; its tests are TEST_F(Scene4, ...) and reach the run as `h`. A suite whose tests
/// look at what each frame drew runs a `WatchedHarness` (`SceneTest<4, WatchedHarness>`). A test that needs runs of
/// its own still cuts the script with `Scene4::autoplayBefore(...)`.
template <int Index, class SceneRun = SceneHarness>
class SceneTest : public ::testing::Test {
 public:
  static constexpr int kIndex = Index;

  /// The scene's autoplay script.
  static std::string autoplay() { return autoplayScript(Index); }
  /// The autoplay before its first line that begins with `line`; the whole script when no line does.
  static std::string autoplayBefore(std::string_view line) {
    const std::string s = autoplay();
    return s.substr(0, lineAt(s, line));
  }
  /// The autoplay from its first line that begins with `line` on; nothing when no line does.
  static std::string autoplayFrom(std::string_view line) {
    const std::string s = autoplay();
    return s.substr(lineAt(s, line));
  }

 protected:
  SceneTest() : h(DTD_ASSET_DIR "/scenes") { h.boot(Index); }

  /// Plays the autoplay up to its tap on Next, which would load the next scene: the scene played to its end.
  /// Returns the script's failure, empty when it played.
  std::string playToNext() { return h.play(autoplayBefore("tap next")); }
  /// Plays the rest of the autoplay: the tap on Next and what follows it.
  std::string playFromNext() { return h.play(autoplayFrom("tap next")); }

  SceneRun h;

 private:
  // Where the first line that begins with `line` starts in s; s's length when none does.
  static std::size_t lineAt(const std::string& s, std::string_view line) {
    for (std::size_t at = 0; at < s.size();) {
      if (s.compare(at, line.size(), line) == 0) return at;
      const std::size_t end = s.find('\n', at);
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return s.size();
  }
};

}  // namespace dtd::test
