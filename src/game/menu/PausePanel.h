#pragma once

#include <string>
#include <string_view>

#include "runtime/objects/Component.h"
#include "runtime/objects/StateHash.h"
#include "services/AudioSink.h"

namespace dtd {

/// A cooking scene's pause button and the panel it opens over a shade: Resume, the music and sound switches and
/// Home. While the panel is open game time stands still: its object keeps the runtime's stop, and the button and
/// the panel's pieces are that object and its children, so they alone still run. The back key opens the panel
/// and closes it again. The scene data gives the one object "pause" with this component; the button and the
/// panel are built as the scene loads, the same in every scene. Each press is a trace line of its own
/// ("pause open", "pause resume", "pause music off", "pause sounds on", "pause home").
class PausePanel final : public Component {
 public:
  static constexpr std::string_view kType = "PausePanel";
  std::string_view typeName() const override { return kType; }
  /// Makes its own object the pause button and builds the panel, closed, under it.
  void awake() override;
  /// The back key opens the panel, or closes it when it is open; the click of opening plays once time stands
  /// still, so that the sink's hold does not take it.
  void update() override;
  /// The presses: `open` (the pause button), `resume`, `music`, `sounds` and `home` (the panel's buttons).
  using Component::runStep;
  bool runStep(std::string_view name) override;
  bool hasStep(std::string_view name, bool withArg) const override;
  /// The Home button must be a button of the scene, and the panel's names must be free (reported otherwise).
  void checkLoad(SceneCheck& check) const override;
  void hashState(StateHash& h) const override {
    h.boolean(open_);
    h.boolean(clickDue_);
  }

  /// Whether the panel is open.
  bool isOpen() const { return open_; }

  std::string homeButton = "home";  ///< the scene's Home button: the panel's Home runs what a tap on it runs

 private:
  void open();
  void resume();
  void flip(SoundKind kind);
  void showSwitches();
  void click();

  bool open_ = false;
  bool clickDue_ = false;
};

}  // namespace dtd
