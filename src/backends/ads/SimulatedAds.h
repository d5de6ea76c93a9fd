#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "backends/ads/AdDisplay.h"
#include "services/ads/AdsSdk.h"
#include "backends/ads/AdsThread.h"
#include "backends/ads/SimulatedAdsConfig.h"

namespace dtd {

class Runtime;

/// Our stand-in for the ads SDK, for development and tests. Loads fill as configured, fail while the device is
/// offline, and take `latency` seconds of the SDK's clock; a full-screen ad closes itself after `fullScreenSeconds`.
/// Like the real one it sends its events from a thread of its own, through Runtime::post, so every handler runs
/// on the main thread at the start of a frame. Every call that changes something, and every event, writes a trace
/// line starting "ads ".
///
/// The SDK's clock moves only with advance(); the frame loop calls it once a frame. Tests that want each event in a
/// known frame use a latency of 0 (or whole frames) and call flush() before each step.
///
/// It is made before the runtime that is built with it, attached to that runtime once it exists and detached
/// before it ends. Ads it made may outlive it: they go quiet.
class SimulatedAds final : public AdsSdk {
 public:
  explicit SimulatedAds(SimulatedAdsConfig config);
  ~SimulatedAds() override;
  SimulatedAds(const SimulatedAds&) = delete;
  SimulatedAds& operator=(const SimulatedAds&) = delete;

  /// From now on its events go to rt's frame loop, its trace lines to rt's log, and it follows rt's device.
  void attach(Runtime& rt);
  /// Stops serving the attached runtime: events still to come, or handed over and not yet run, are dropped, and
  /// nothing is traced.
  void detach();

  void initialize(std::function<void()> completed) override;
  void setPauseWhileFullScreen(bool on) override;
  void setNetwork1DataUse(DataUse use) override;
  void setNetwork2HasUserConsent(bool consent) override;
  void setNetwork3GdprConsent(bool consent) override;
  void setNetwork4GdprRequired(bool required) override;
  void setNetwork4ConsentString(const std::string& consent) override;
  std::unique_ptr<BannerView> createBanner(const std::string& unit, BannerView::Size size,
                                           BannerView::Position position) override;
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unit) override;
  std::unique_ptr<RewardedAd> createRewarded(const std::string& unit) override;

  /// Moves the SDK's clock on; the frame loop calls it once a frame with the frame's duration, also while paused().
  void advance(double seconds);
  /// Blocks until the SDK's thread has handed every event due by now to the frame loop.
  void flush();
  /// Whether the frame loop should hold the game: pausing was asked for and a full-screen ad is up.
  bool paused() const;
  /// What is on screen now, for drawing stand-in ads.
  AdDisplay display() const;
  /// The player taps the full-screen ad's close button: it closes now, and a rewarded ad earns nothing.
  void closeFullScreen();
  /// The player taps the shown banner: it opens, the player leaves the game for the advertiser, and comes back.
  void tapBanner();

 private:
  struct Slot;
  template <class Ad>
  class Handle;
  class Banner;
  class Interstitial;
  class Rewarded;
  using Lifeline = std::shared_ptr<SimulatedAds*>;  // nullptr once the SDK has ended

  void trace(std::string_view what, std::string_view unit = {});
  std::shared_ptr<Slot> makeSlot(const char* kind, const std::string& unit);
  void load(const std::shared_ptr<Slot>& slot, const AdRequest& request);
  void finishLoad(Slot& slot, const std::string& failure);
  void show(const std::shared_ptr<Slot>& slot);
  void close(Slot& slot);
  void destroy(Slot& slot);
  /// Has the thread send event(sdk, slot) to the frame loop at that time of the SDK's clock; by then the SDK or the
  /// ad may be gone, and then it does nothing.
  template <class F>
  void at(double when, const std::shared_ptr<Slot>& slot, F event);
  std::shared_ptr<Slot> fullScreenUp() const;

  void deliver(std::function<void()> event);
  bool offline() const;

  std::mutex attachMutex_;  // careful: the thread delivers while the main thread may detach
  Runtime* rt_ = nullptr;
  // careful: moves on at every attach and detach; an event runs only in the attachment it was scheduled in, even
  // when it was handed to a runtime before a detach, or is still to come after an attach to another
  std::uint64_t attachment_ = 0;
  SimulatedAdsConfig config_;
  Lifeline lifeline_;
  double now_ = 0;
  int loads_ = 0;  // loads that reached the network, for Fill::EveryNth
  bool pauseWhileFullScreen_ = false;
  std::weak_ptr<Slot> banner_;      // the latest banner created
  std::weak_ptr<Slot> fullScreen_;  // the full-screen ad shown last, up until fullScreenEnds_
  double fullScreenEnds_ = 0;
  AdsThread thread_;  // last: it is joined before the state above goes
};

}  // namespace dtd
