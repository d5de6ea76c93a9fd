#pragma once

#include <string>
#include <string_view>

#include "game/flow/SceneNames.h"
#include "runtime/run/TweenRequest.h"
#include "runtime/objects/Component.h"
#include "runtime/objects/Object.h"

namespace dtd {

class GameManager;

/// The base of every scene controller: the operations its steps are written in, and the per-frame landscape lock.
/// Each lookup is by exact name at the moment of use; a missing object ends the step there, so every name the
/// controller can form is listed in its names() and a scene that lacks one is refused at load.
class SceneController : public Component, public FindsByName {
 public:
  /// Locks the screen to landscape-left, every frame.
  void update() override;
  /// The scene must hold every name names() lists.
  void checkLoad(SceneCheck& check) const override;

 protected:
  Object& find(std::string_view name) const;
  /// name + the decimal value of n: named("p", 3) is "p3".
  static std::string named(std::string_view prefix, int n);

  TweenRequest move(std::string_view name);
  TweenRequest rotate(std::string_view name);
  TweenRequest scale(std::string_view name);
  /// A fade of the object's sprite and label to the alpha given; for looks only: show and hide stay what the steps use.
  TweenRequest fade(std::string_view name);
  void pauseTweens(std::string_view name);
  void resumeTweens(std::string_view name);
  void stopTweens(std::string_view name);

  /// Shows a sprite (opaque white tint); the object stays active either way.
  void show(std::string_view name);
  /// Hides a sprite (transparent white tint).
  void hide(std::string_view name);
  /// Makes a button (world or user-interface) react to taps or not; its look stays.
  void setTappable(std::string_view name, bool on);
  /// Activates or deactivates an object with its children.
  void setActive(std::string_view name, bool on);
  void playSound(std::string_view name);
  void playAnim(std::string_view name);
  void stopAnim(std::string_view name);
  void playParticles(std::string_view name);
  void stopParticles(std::string_view name);
  void setOrder(std::string_view name, int sortingOrder);
  /// Attaches a new component T to the named object; it starts next frame.
  template <class T>
  T& attach(std::string_view name) {
    return find(name).add<T>();
  }
  /// Makes child a child of parent, its world position unchanged.
  void attachTo(std::string_view child, std::string_view parent);
  /// Makes child a top-level object, its world position unchanged.
  void detach(std::string_view child);

  /// Runs the named step of this controller after the given seconds of game time.
  void after(double seconds, std::string_view step);
  void log(std::string_view text);
  float random(float lo, float hi);
  void loadScene(int buildIndex);
  /// The run's shared game state.
  GameManager& game() const;
};

}  // namespace dtd
