#include "game/GameComponents.h"

#include "game/ads/AdsCallingDemo.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/ads/RewardedVideo.h"
#include "game/flow/BgSoundController.h"
#include "game/flow/LoadingScene.h"
#include "game/menu/mainmenu.h"
#include "game/flow/NextScene.h"
#include "runtime/ComponentRegistry.h"
#include "game/interaction/ArrowEffect.h"
#include "game/interaction/BlinkEffect.h"
#include "game/interaction/ButtonEffect.h"
#include "game/interaction/CollisionScript.h"
#include "game/interaction/Drag.h"
#include "game/interaction/DragMixIngredients.h"
#include "game/interaction/HintArrowEffect.h"
#include "game/interaction/LoopRotate.h"
#include "game/interaction/ReadyEffect.h"
#include "game/interaction/RotateAxix.h"
#include "game/interaction/Rotation.h"
#include "game/interaction/ScaleBtnEffect.h"
#include "game/interaction/ScrollScript.h"
#include "game/interaction/SlideEffect.h"
#include "game/interaction/TimeHandler.h"
#include "game/interaction/bgScrollling.h"
#include "game/interaction/fixrotation.h"

namespace dtd {

void registerGameComponents(ComponentRegistry& r) {
  registerBuiltinComponents(r);
  r.add<NextScene>("NextScene");
  r.add<BgSoundController>("BgSoundController");
  r.add<MobAdsNetwork>("MobAdsNetwork")
      .field("BannerID", &MobAdsNetwork::BannerID)
      .field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId)
      .field("PackageName", &MobAdsNetwork::PackageName)
      .field("InterstitialIds", &MobAdsNetwork::InterstitialIds)
      .field("bannerUsed", &MobAdsNetwork::bannerUsed)
      .field("intersitialUsed", &MobAdsNetwork::intersitialUsed)
      .field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed);
  r.add<RewardedVideo>("RewardedVideo")
      .field("PrimaryRewardedVideoID", &RewardedVideo::PrimaryRewardedVideoID)
      .field("activeScene", &RewardedVideo::activeScene);
  r.add<AdsCallingDemo>("AdsCallingDemo");
  r.add<Drag>("Drag");
  r.add<DragMixIngredients>("DragMixIngredients").field("myobj", &DragMixIngredients::myobj);
  r.add<DownArrowEffect>("DownArrowEffect");
  r.add<UpArrowEffect>("UpArrowEffect");
  r.add<LeftArrowEffect>("LeftArrowEffect");
  r.add<RightArrowEffect>("RightArrowEffect");
  r.add<ArrowEffect>("ArrowEffect");
  r.add<ScaleBtnEffect>("ScaleBtnEffect");
  r.add<ButtonEffect>("ButtonEffect");
  r.add<LoopRotate>("LoopRotate");
  r.add<Rotation>("Rotation");
  r.add<BlinkEffect>("BlinkEffect");
  r.add<ReadyEffect>("ReadyEffect").field("red", &ReadyEffect::red);
  r.add<SlideEffect>("SlideEffect")
      .field("angle", &SlideEffect::angle)
      .field("time", &SlideEffect::time)
      .field("speed", &SlideEffect::speed)
      .field("axis", &SlideEffect::axis);
  r.add<RotateAxix>("RotateAxix").field("baseAngle", &RotateAxix::baseAngle);
  r.add<fixrotation>("fixrotation").field("rotation", &fixrotation::rotation);
  r.add<ScrollScript>("ScrollScript").field("speed", &ScrollScript::speed).field("direction", &ScrollScript::direction);
  r.add<bgScrollling>("bgScrollling").field("speed", &bgScrollling::speed).field("savedOffset", &bgScrollling::savedOffset);
  r.add<CollisionScript>("CollisionScript");
  r.add<TimeHandler>("TimeHandler")
      .field("f_Seconds", &TimeHandler::f_Seconds)
      .field("f_Munites", &TimeHandler::f_Munites)
      .field("f_Miliseconds", &TimeHandler::f_Miliseconds);
  r.add<LoadingScene>("LoadingScene")
      .field("fillBar", &LoadingScene::fillBar)
      .field("loading", &LoadingScene::loading)
      .field("loadingAd", &LoadingScene::loadingAd);
  r.add<mainmenu>("mainmenu")
      .field("Policy", &mainmenu::Policy)
      .field("CloseBtns", &mainmenu::CloseBtns)
      .field("FillingBar", &mainmenu::FillingBar)
      .field("LoadingBg", &mainmenu::LoadingBg)
      .field("RateLink", &mainmenu::RateLink);
}

}  // namespace dtd
