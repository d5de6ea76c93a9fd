#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/flow/NextScene.h"
#include "game/flow/SceneController.h"
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/base/Vec.h"
#include "runtime/objects/StepTable.h"

namespace dtd {

/// Where a tap on a button of a cooking scene leads: its bindings run in order, a scene selector storing its choice
/// and opening the loading screen, the controller's `play` loading nextScene when it has one.
struct TapWay {
  std::vector<int> loads;  ///< the build indices asked for, in order; the last is the one loaded
  int stores = -1;         ///< the build index a selector stored for the loading screen, -1 for none
  int arg = 0;             ///< that selector's argument
  /// The build index the tap loads, -1 for none.
  int leadsTo() const { return loads.empty() ? -1 : loads.back(); }
};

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
  /// Where a tap on the named button ("next", or another way on such as scene 5's "tomato") leads in the scene
  /// check sees; without that button, where `play` alone would.
  TapWay wayOf(const SceneCheck& check, std::string_view button) const;
  /// The same in a scene that runs, its objects found by find.
  TapWay wayOf(const FindObject& find, std::string_view button) const;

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
