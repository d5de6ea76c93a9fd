/*
 * Gives scene controllers short, name-based operations for writing their steps. Each operation
 * looks its object up at the moment of the call and hands the work to the runtime or to one of the
 * object's components, and nothing found is kept between calls. Tweens and delayed steps are
 * issued with the controller's own object, so the step named to follow them is run there.
 */
#include "game/flow/SceneController.h"

#include "game/flow/GameManager.h"
#include "runtime/components/Button.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/run/Runtime.h"
#include "runtime/run/SoundSource.h"
#include "runtime/components/Sprite.h"
#include "runtime/components/SpriteAnimator.h"

namespace dtd {

// A controller that overrides update must call this one too, or the landscape lock is no longer
// renewed each frame.
void SceneController::update() { runtime().device().lockLandscape(); }

// The names come from the virtual names(), so the most derived controller's list is the one
// checked.
void SceneController::checkLoad(SceneCheck& check) const { checkNames(check, *this); }

Object& SceneController::find(std::string_view name) const { return runtime().find(name); }

// No padding is added: named("p", 10) gives "p10", so scene objects must be numbered without
// leading zeros.
std::string SceneController::named(std::string_view prefix, int n) {
  std::string s(prefix);
  s += std::to_string(n);
  return s;
}

TweenRequest SceneController::move(std::string_view name) {
  return TweenRequest(runtime(), find(name), TweenChannel::Move, object());
}

TweenRequest SceneController::rotate(std::string_view name) {
  return TweenRequest(runtime(), find(name), TweenChannel::Rotate, object());
}

TweenRequest SceneController::scale(std::string_view name) {
  return TweenRequest(runtime(), find(name), TweenChannel::Scale, object());
}

TweenRequest SceneController::fade(std::string_view name) {
  return TweenRequest(runtime(), find(name), TweenChannel::Fade, object());
}

// These three pass no channel, so they cannot single out a move from a rotation, scale or fade on
// the same object.
void SceneController::pauseTweens(std::string_view name) { runtime().tweens().pause(find(name)); }
void SceneController::resumeTweens(std::string_view name) { runtime().tweens().resume(find(name)); }
void SceneController::stopTweens(std::string_view name) { runtime().tweens().stop(find(name)); }

void SceneController::show(std::string_view name) { runtime().need<Sprite>(name).tint = kShown; }
// Only the tint changes, so a hidden button still takes taps until setTappable turns it off; steps
// that hide a button must do both.
void SceneController::hide(std::string_view name) { runtime().need<Sprite>(name).tint = kHidden; }
void SceneController::setTappable(std::string_view name, bool on) {
  find(name).need<Button>().tappable = on;
}

void SceneController::setActive(std::string_view name, bool on) { find(name).setActive(on); }
void SceneController::setOrder(std::string_view name, int sortingOrder) {
  runtime().need<Sprite>(name).sortingOrder = sortingOrder;
}
void SceneController::playSound(std::string_view name) { runtime().need<SoundSource>(name).play(); }
void SceneController::playAnim(std::string_view name) { runtime().need<SpriteAnimator>(name).play(); }
void SceneController::stopAnim(std::string_view name) { runtime().need<SpriteAnimator>(name).stop(); }
void SceneController::playParticles(std::string_view name) { runtime().need<ParticleSystem>(name).play(); }
void SceneController::stopParticles(std::string_view name) { runtime().need<ParticleSystem>(name).stop(); }

void SceneController::attachTo(std::string_view child, std::string_view parent) {
  find(child).setParent(&find(parent), true);
}

void SceneController::detach(std::string_view child) { find(child).setParent(nullptr, true); }

void SceneController::after(double seconds, std::string_view step) { runtime().after(seconds, object(), step); }
void SceneController::log(std::string_view text) { runtime().log().game(text); }
float SceneController::random(float lo, float hi) { return runtime().random(lo, hi); }
void SceneController::loadScene(int buildIndex) { runtime().loadScene(buildIndex); }
GameManager& SceneController::game() const { return GameManager::Instance(runtime()); }

}  // namespace dtd
