#pragma once

#include <string>
#include <string_view>

#include "game/flow/SceneController.h"
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/base/Vec.h"
#include "runtime/objects/StepTable.h"

namespace dtd {

/// A cooking scene's controller: the scene's own steps plus the shared closing routine, set by its scene data.
class CookingScene : public NamedSteps<CookingScene, SceneController> {
 public:
  /// The closing routine's steps: `particles` and `play` (bound to the Next button).
  void steps(StepCall& table);
  /// The closing routine's names: the Next button, its click and the celebration.
  void names(SceneNames& table) const override;
  /// The names must be there, the celebration's with the sound and particles it plays (reported otherwise); Next
  /// must lead to a listed scene other than this one (refused otherwise).
  void checkLoad(SceneCheck& check) const override;

  std::string celebrationSound;      ///< sound source played by `particles`
  std::string celebrationParticles;  ///< particle system played by `particles`; empty for none
  Vec2 nextAt{};                     ///< where the Next button ("next") bounces to
  int nextScene = -1;                ///< build index `play` loads after the click; -1 loads nothing

  /// Registers a cooking scene's controller T with the closing routine's fields.
  template <class T>
  static ComponentRegistry::Fields<T> registerWith(ComponentRegistry& r) {
    return r.add<T>()
        .field("celebrationSound", &T::celebrationSound)
        .field("celebrationParticles", &T::celebrationParticles)
        .field("nextAt", &T::nextAt)
        .field("nextScene", &T::nextScene);
  }

 protected:
  /// The presenter's actions: the celebration, then the Next button bounces in and starts to pulse.
  void presentNext();
};

}  // namespace dtd
