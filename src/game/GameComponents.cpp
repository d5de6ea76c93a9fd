#include "game/GameComponents.h"

#include "ads/AdsCallingDemo.h"
#include "ads/MobAdsNetwork.h"
#include "ads/RewardedVideo.h"
#include "flow/BgSoundController.h"
#include "flow/LoadingScene.h"
#include "menu/mainmenu.h"
#include "flow/NextScene.h"
#include "platform/ComponentRegistry.h"
#include "interaction/ArrowEffect.h"
#include "interaction/BlinkEffect.h"
#include "interaction/ButtonEffect.h"
#include "interaction/CollisionScript.h"
#include "interaction/Drag.h"
#include "interaction/DragMixIngredients.h"
#include "interaction/HintArrowEffect.h"
#include "interaction/LoopRotate.h"
#include "interaction/ReadyEffect.h"
#include "interaction/RotateAxix.h"
#include "interaction/Rotation.h"
#include "interaction/ScaleBtnEffect.h"
#include "interaction/ScrollScript.h"
#include "interaction/SlideEffect.h"
#include "interaction/TimeHandler.h"
#include "interaction/bgScrollling.h"
#include "interaction/fixrotation.h"
#include "scenes/s1_Drag1.h"
#include "scenes/scene1.h"
#include "scenes/scene4.h"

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
  r.add<s1_Drag1>("s1_Drag1");
  r.add<scene1>("scene1");
  r.add<scene4>("scene4");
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
