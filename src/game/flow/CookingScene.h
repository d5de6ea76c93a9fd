#pragma once

#include <string_view>

#include "game/flow/SceneController.h"
#include "runtime/Vec.h"

namespace dtd {

/// How one cooking scene closes: its celebration, where the Next button lands, and what Next loads.
struct ClosingRow {
  std::string_view sound;      ///< sound source played by `particles`
  std::string_view particles;  ///< particle system played by `particles`; empty for none
  Vec2 nextAt;                 ///< where the Next button ("next") bounces to
  int loads = -1;              ///< build index `play` loads after the click; -1 loads nothing
};

/// A cooking scene's controller: the scene's own steps plus the shared closing routine, set by its row.
class CookingScene : public SceneController {
 public:
  explicit CookingScene(const ClosingRow& row) : row_(row) {}
  /// The closing routine's steps: `particles` and `play` (bound to the Next button).
  bool runStep(std::string_view name) override;

  /// Plays the celebration sound, then its particles where the row has them.
  void particles();
  /// Bound to the Next button: the click, then the next scene.
  void play();

 protected:
  /// The presenter's actions: the celebration, then the Next button bounces in and starts to pulse.
  void presentNext();

 private:
  const ClosingRow& row_;
};

}  // namespace dtd
