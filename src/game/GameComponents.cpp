/*
 * Fills the component registry with the types that scene data can name, the built-in ones first
 * and then the game's own. Each add() registers one type, and the field() calls chained to it tie
 * a name to a member of that type through a member pointer. The names are plain strings while the
 * pointers are checked by the compiler, so a renamed member shows up here as an error but a
 * changed string does not.
 */
#include "game/GameComponents.h"

#include "game/ads/AdsCallingDemo.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/ads/RewardedVideo.h"
#include "game/flow/BgSoundController.h"
#include "game/flow/LoadingScene.h"
#include "game/menu/PausePanel.h"
#include "game/menu/mainmenu.h"
#include "game/flow/NextScene.h"
#include "game/flow/PizzaRouteMark.h"
#include "game/flow/RouteArt.h"
#include "game/flow/RouteLabel.h"
#include "runtime/run/BuiltinComponents.h"
#include "runtime/scene/ComponentRegistry.h"
#include "game/interaction/arrows/ArrowEffect.h"
#include "game/interaction/effects/BlinkEffect.h"
#include "game/interaction/effects/ButtonEffect.h"
#include "game/interaction/props/CollisionScript.h"
#include "game/interaction/drag/Drag.h"
#include "game/interaction/drag/DragMixIngredients.h"
#include "game/interaction/arrows/HintArrowEffect.h"
#include "game/interaction/effects/LoopRotate.h"
#include "game/interaction/props/PopupShade.h"
#include "game/interaction/effects/ReadyEffect.h"
#include "game/interaction/drag/RotateAxix.h"
#include "game/interaction/effects/Rotation.h"
#include "game/interaction/effects/ScaleBtnEffect.h"
#include "game/interaction/effects/ScrollScript.h"
#include "game/interaction/effects/SlideEffect.h"
#include "game/interaction/props/TimeHandler.h"
#include "game/interaction/props/bgScrollling.h"
#include "game/interaction/effects/fixrotation.h"

namespace dtd {

// Works on the caller's registry in place, so it has to run before scene data that names these
// types is read.
void registerGameComponents(ComponentRegistry& r) {
  registerBuiltinComponents(r);
  r.add<NextScene>();
  r.add<BgSoundController>();
  // The string is the name used in data and the pointer is where the value goes; the two are
  // independent, so renaming the member does not require changing the string.
  r.add<PausePanel>().field("homeButton", &PausePanel::homeButton);
  r.add<PizzaRouteMark>().field("tomatoes", &PizzaRouteMark::tomatoes);
  r.add<RouteArt>().field("art", &RouteArt::art).field("tomatoArt", &RouteArt::tomatoArt);
  r.add<RouteLabel>().field("olives", &RouteLabel::olives).field("tomatoes", &RouteLabel::tomatoes);
  // The manager's parts read the unit settings when they make an ad, not when they are built. The
  // order of InterstitialIds is the order of the rotation, and the three flags decide which kinds
  // are loaded once the SDK is ready.
  r.add<MobAdsNetwork>()
      .field("BannerID", &MobAdsNetwork::BannerID)
      .field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId)
      .field("PackageName", &MobAdsNetwork::PackageName)
      .field("InterstitialIds", &MobAdsNetwork::InterstitialIds)
      .field("bannerUsed", &MobAdsNetwork::bannerUsed)
      .field("intersitialUsed", &MobAdsNetwork::intersitialUsed)
      .field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed);
  r.add<RewardedVideo>()
      .field("PrimaryRewardedVideoID", &RewardedVideo::PrimaryRewardedVideoID)
      .field("activeScene", &RewardedVideo::activeScene);
  // Needs no field to point at the ad manager: its steps look the manager up in the run each time
  // they are called.
  r.add<AdsCallingDemo>();
  r.add<Drag>();
  r.add<DragMixIngredients>().field("myobj", &DragMixIngredients::myobj);
  // The arrow types take no fields here, so data chooses between them by type name alone.
  r.add<DownArrowEffect>();
  r.add<UpArrowEffect>();
  r.add<LeftArrowEffect>();
  r.add<RightArrowEffect>();
  r.add<ArrowEffect>();
  r.add<ScaleBtnEffect>();
  r.add<ButtonEffect>();
  r.add<LoopRotate>();
  // alpha and span are the only fields in this function declared with a range: 0 to 1 for alpha,
  // above 0 for span. A new field with limits passes its range as the third argument in the same
  // way.
  r.add<PopupShade>()
      .field("popup", &PopupShade::popup)
      .field("alpha", &PopupShade::alpha, FieldRange::between(0, 1))
      .field("span", &PopupShade::span, FieldRange::above(0));
  r.add<Rotation>();
  r.add<BlinkEffect>();
  r.add<ReadyEffect>().field("red", &ReadyEffect::red);
  r.add<SlideEffect>()
      .field("angle", &SlideEffect::angle)
      .field("time", &SlideEffect::time)
      .field("speed", &SlideEffect::speed)
      .field("axis", &SlideEffect::axis);
  r.add<RotateAxix>().field("baseAngle", &RotateAxix::baseAngle);
  r.add<fixrotation>().field("rotation", &fixrotation::rotation);
  r.add<ScrollScript>().field("speed", &ScrollScript::speed).field("direction", &ScrollScript::direction);
  r.add<bgScrollling>().field("speed", &bgScrollling::speed).field("savedOffset", &bgScrollling::savedOffset);
  r.add<CollisionScript>();
  // The field strings repeat the members' spelling exactly, odd as it is; correcting one here
  // would part it from data written with the old name.
  r.add<TimeHandler>()
      .field("f_Seconds", &TimeHandler::f_Seconds)
      .field("f_Munites", &TimeHandler::f_Munites)
      .field("f_Miliseconds", &TimeHandler::f_Miliseconds);
  r.add<LoadingScene>()
      .field("fillBar", &LoadingScene::fillBar)
      .field("loading", &LoadingScene::loading)
      .field("loadingAd", &LoadingScene::loadingAd);
  // Registered under a lower-case class name like fixrotation and bgScrollling; the template
  // argument must match the class exactly.
  r.add<mainmenu>()
      .field("Policy", &mainmenu::Policy)
      .field("CloseBtns", &mainmenu::CloseBtns)
      .field("FillingBar", &mainmenu::FillingBar)
      .field("LoadingBg", &mainmenu::LoadingBg)
      .field("RateLink", &mainmenu::RateLink);
}

}  // namespace dtd
