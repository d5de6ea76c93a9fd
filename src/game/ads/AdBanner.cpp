/*
 * Records the banner state last asked for and applies it when a banner is there to take it. load()
 * replaces the banner and hooks up its events, and loaded() applies the recorded state again.
 */
#include "game/ads/AdBanner.h"

#include "game/ads/AdsReach.h"
#include "game/ads/AdsStartup.h"
#include "runtime/base/Log.h"
#include "services/ads/AdsSdk.h"

namespace dtd {

void AdBanner::load() {
  // The old banner goes before the SDK is looked up, so without an SDK none is left.
  view_.reset();
  AdsSdk* sdk = reach_.sdk();
  if (!sdk) return;
  view_ = sdk->createBanner(unit_, BannerView::Size::Smart, BannerView::Position::Top);
  Log& log = reach_.log();
  view_->setEvents({
      [this] { loaded(); },
      [&log](const std::string& m) { log.game("HandleFailedToReceiveAd event received with message: " + m); },
      [&log] { log.game("HandleAdOpened event received"); },
      [&log] { log.game("HandleAdClosed event received"); },
      [&log] { log.game("HandleAdLeftApplication event received"); },
  });
  view_->load(reach_.request());
}

void AdBanner::show() {
  // Recorded before the check, so a request made before initialisation still counts when the
  // banner loads.
  status_ = BannerStatus::Show;
  if (!startup_.initialized()) return;
  if (view_) view_->show();
  else load();
}

void AdBanner::hide() {
  status_ = BannerStatus::Hide;
  if (startup_.initialized() && view_) view_->hide();
}

void AdBanner::loaded() {
  reach_.log().game("HandleAdLoaded event received");
  // a banner that finishes loading after the game asked to hide it stays hidden
  if (status_ == BannerStatus::Hide) hide();
  else show();
}

}  // namespace dtd
