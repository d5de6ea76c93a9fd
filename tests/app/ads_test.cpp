/*
 * Boots small in-memory scenes with a simulated ads SDK and checks the ad manager and the
 * stand-alone rewarded video mainly by the log lines they leave. MenuStandIn starts the manager
 * when the menu scene runs, and AdsRig builds the runtime and steps its frames. The tests call the
 * manager or run component steps by name, then compare log texts, their order and their times with
 * the SDK's display state. Scenes and stored settings go in before boot, because the menu asks for
 * ads in the first frame. SDK events reach the game in a later frame than the call behind them, so
 * frames must run between a request and its result. The last test exercises the settings reader
 * alone, without a runtime.
 */
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/ads/RewardedVideo.h"
#include "backends/ads/SimulatedAds.h"

namespace dtd::test {
namespace {

// The order A, B, C is the order menuScene() lists the interstitials in, so the rotation and
// survival tests depend on it.
const std::string kUnitA = "dtd-test-interstitial-0101";
const std::string kUnitB = "dtd-test-interstitial-0102";
const std::string kUnitC = "dtd-test-interstitial-0103";
const std::string kBanner = "dtd-test-banner-0110";
const std::string kRewarded = "dtd-test-rewarded-0120";
const std::string kPackage = "com.example.dough";

// What the main menu does with the ad manager when it starts.
struct MenuStandIn final : Component {
  static constexpr std::string_view kType = "MenuStandIn";
  std::string_view typeName() const override { return kType; }
  void start() override {
    // A scene without a manager gives null here, and the menu then does nothing.
    if (MobAdsNetwork* ads = MobAdsNetwork::Instance(runtime())) {
      // The manager outlives its scene, so a menu that comes back finds it already initialised and
      // only asks for the banner again.
      if (!ads->initialized()) ads->InitializeAds();
      // This runs before the banner has loaded, and offline even before the SDK is initialised.
      // The manager has to remember the request and apply it once the load succeeds.
      ads->showBanner();
    }
  }
};

// Every event in the frame after it falls due; full-screen ads close in the frame after they open.
SimulatedAdsConfig instant() {
  // Both zeros replace defaults that would slow the tests down; latency, for one, is 0.5 s unless
  // set.
  SimulatedAdsConfig c;
  c.latency = 0;
  c.fullScreenSeconds = 0;
  return c;
}

// managerFields is pasted in after the fixed fields of the manager, so it must start with a comma.
// A field given there a second time overrides the first: the tests pass an empty "InterstitialIds"
// or "PackageName" this way and count on the later value winning.
std::string menuScene(const std::string& managerFields = "") {
  const std::string ids = "[\"" + kUnitA + "\",\"" + kUnitB + "\",\"" + kUnitC + "\"]";
  return R"({"objects":[
    {"name":"AdsManager","components":[{"type":"MobAdsNetwork","PackageName":")" + kPackage + R"(","BannerID":")" +
         kBanner + R"(","RewardedVideoId":")" + kRewarded + R"(","InterstitialIds":)" + ids + managerFields + R"(}]},
    {"name":"menu","components":[{"type":"MenuStandIn"}]},
    {"name":"demo","components":[{"type":"AdsCallingDemo"}]}]})";
}

// A runtime built with the simulated SDK (or, asked for, without one), stepped the way the player's frame loop
// does it.
class AdsRig {
 public:
  explicit AdsRig(SimulatedAdsConfig config = instant()) : config_(config) { h.registry.add<MenuStandIn>(); }

  // The SDK is handed to the harness before the runtime is built, so that the new run has it from
  // its first frame. Only this function refreshes sdk; booting through h directly leaves the
  // pointer as it was.
  Runtime& boot(int index, bool withSdk = true) {
    if (withSdk) h.useAds(config_);
    Runtime& rt = h.boot(index);
    sdk = h.ads.get();
    return rt;
  }
  void frame() { h.frame(); }
  void run(double seconds) { h.run(seconds); }
  /// Frames until a line with this text appears (at most 10 s of them); false if it never does.
  bool runUntil(const std::string& text) {
    // Counting first means that only a new line ends the wait. If the text is already in the log
    // twice, the loop returns true at the third, which lets a test wait for the same event again
    // and again.
    const int before = h.count(text);
    for (int i = 0; i < 600; ++i) {
      frame();
      if (h.count(text) > before) return true;
    }
    return false;
  }
  // Needs a booted run whose scene has created a manager, as the result of Instance() is
  // dereferenced unchecked.
  MobAdsNetwork& ads() const { return *MobAdsNetwork::Instance(*h.rt); }
  /// Log texts that start with prefix, in order.
  std::vector<std::string> starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const Line& l : h.lines)
      if (l.text.starts_with(prefix)) out.push_back(l.text);
    return out;
  }
  /// Position of the first line with this text, or -1.
  long indexOf(const std::string& text) const {
    // Only the first match counts, so before() compares first appearances and says nothing about
    // later repeats. It is false when either text is absent.
    for (std::size_t i = 0; i < h.lines.size(); ++i)
      if (h.lines[i].text == text) return static_cast<long>(i);
    return -1;
  }
  bool before(const std::string& a, const std::string& b) const {
    return indexOf(a) >= 0 && indexOf(b) >= 0 && indexOf(a) < indexOf(b);
  }

  Harness h;
  SimulatedAds* sdk = nullptr;  ///< the harness's SDK for the booted run, or nullptr without one

 private:
  SimulatedAdsConfig config_;
};

// --- consent and requests ---

// Consent is the player's to give: only a stored "ConsentSet" of 1 grants it. Both request paths, the ad manager's
// and the stand-alone rewarded video's, ask for non-personalised ads without it.
TEST(AdsConsentTest, OnlyAStoredOneGrantsConsentToEveryNetworkAndOnEveryRequest) {
  struct Case {
    std::optional<int> stored;
    const char* consent;  // what each network is told
    std::string request;  // what every request carries, on both paths
  };
  // The 7 shows that the stored value is compared with 1 exactly, not merely tested for being
  // non-zero. Without consent the request carries npa=1; with it the marker is left out
  // altogether.
  for (const Case& c : {Case{std::nullopt, "0", "ads request keyword=game npa=1"},
                        Case{0, "0", "ads request keyword=game npa=1"},
                        Case{1, "1", "ads request keyword=game"},
                        Case{7, "0", "ads request keyword=game npa=1"}}) {
    const std::string label = c.stored ? std::to_string(*c.stored) : "absent";
    AdsRig rig;
    rig.h.scenes.add(0, "menu.json", menuScene());
    if (c.stored) rig.h.device.settings["ConsentSet"] = *c.stored;
    rig.boot(0);
    rig.run(0.1);
    const std::string v = c.consent;
    // The order matters as well as the content: the networks hear about consent before the SDK is
    // initialised, and the pause setting follows initialisation.
    const std::vector<std::string> setup{"ads consent net1 " + v, "ads consent net2 " + v,
                                         "ads consent net3 " + v, "ads consent net4 gdpr-required " + v,
                                         "ads consent net4 string " + v, "ads initialize",
                                         "ads pause-while-full-screen 1"};
    const auto calls = rig.starting("ads ");
    // Guards the iterator arithmetic below, which would run past the end of a shorter list.
    ASSERT_GE(calls.size(), setup.size()) << label;
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(setup.size())), setup)
        << label;
    rig.ads().ShowInterstitial();
    // The first interstitial loaded during the 0.1 s above, so this waits for its successor, whose
    // request is the fourth one counted below.
    ASSERT_TRUE(rig.runUntil("HandleInterstitialLoaded event received")) << label;
    // interstitial, banner and rewarded at initialisation, then the next interstitial after the shown one
    EXPECT_EQ(rig.starting("ads request"), std::vector<std::string>(4, c.request)) << label;

    AdsRig video;
    video.h.scenes.add(1, "one.json", R"({"objects":[{"name":"rv","components":[{"type":"RewardedVideo"}]}]})");
    if (c.stored) video.h.device.settings["ConsentSet"] = *c.stored;
    // No ad manager is in this scene, so the single request seen must come from the rewarded
    // video. It loads a second after its start, which the 1.5 s run covers.
    video.boot(1);
    video.run(1.5);
    EXPECT_EQ(video.starting("ads request"), std::vector<std::string>{c.request}) << label << ", rewarded video";
    EXPECT_TRUE(video.starting("ads consent").empty()) << label << ": the rewarded video tells no network";
  }
}

// --- initialisation offline ---

TEST(AdsInitTest, OfflineStartRetriesEveryFiveSecondsAndInitialisesOnceTheNetworkIsBack) {
  // Retry times are counted from this moment, not from zero. With the network back at 12.3, the
  // retries near 5.02 and 10.02 s still find the device offline and the one near 15.02 s
  // initialises.
  const double firstCall = Runtime::kFrameDuration;  // the menu asks in the first frame
  // back early; right after a retry found the device still offline (the longest wait); after a few retries
  for (const double back : {0.5, firstCall + 5, 12.3}) {
    AdsRig rig;
    rig.h.scenes.add(0, "menu.json", menuScene());
    rig.h.device.network = Reachability::None;
    Runtime& rt = rig.boot(0);
    // The fmod test is true in about one frame per second. The added 1e-9 keeps a clock that has
    // summed to just under a whole second, such as 2.9999999999, from being taken for the end of
    // the second before.
    while (rt.time() < back) {
      rig.frame();
      // asked again and again while offline: still only one retry pending
      if (std::fmod(rt.time() + 1e-9, 1.0) < Runtime::kFrameDuration) rig.ads().InitializeAds();
    }
    EXPECT_TRUE(rig.starting("ads ").empty()) << "no SDK call offline, back at " << back;
    const double backAt = rt.time();
    rig.h.device.network = Reachability::MobileData;
    ASSERT_TRUE(rig.runUntil("HandleAdLoaded event received")) << back;

    std::vector<double> retries;
    for (const Line& l : rig.h.lines)
      if (l.text == "step MobAdsNetwork.RetryInitialize") retries.push_back(l.time);
    ASSERT_FALSE(retries.empty()) << back;
    // The extra InitializeAds() calls must neither add a retry nor put off the pending one. Either
    // would break the even spacing of 5 s from the first call.
    for (std::size_t i = 0; i < retries.size(); ++i)
      EXPECT_NEAR(retries[i], firstCall + 5.0 * static_cast<double>(i + 1), 1e-6) << back << " retry " << i;
    const double init = rig.h.timeOf("ads initialize");
    // Initialisation happens inside the retry step itself, in the same frame, and it is the last
    // retry logged.
    EXPECT_NEAR(init, retries.back(), 1e-9) << back;
    EXPECT_GT(init, backAt) << back;
    EXPECT_LE(init - backAt, 5.0 + 1e-6) << "within one retry of the network coming back, " << back;
    EXPECT_TRUE(rig.ads().initialized()) << back;
    // The menu asked for the banner once, while offline, and that wish has to survive until the
    // banner loads.
    EXPECT_TRUE(rig.sdk->display().bannerShown) << back;
  }
}

// --- banner ---

TEST(AdsBannerTest, LoadedBannerTakesTheStateLastAskedFor) {
  struct Case {
    bool hideBeforeLoad;
    bool shown;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    AdsRig rig;
    rig.h.scenes.add(0, "menu.json", menuScene());
    Runtime& rt = rig.boot(0);
    rig.frame();  // the menu starts: InitializeAds, showBanner
    // The first frame has requested the banner but its load event is still to come, so this hide
    // reaches the manager between the two. Without it the menu's own showBanner() stands.
    if (c.hideBeforeLoad) rt.runStep(rt.find("demo"), "HideBanner");
    ASSERT_TRUE(rig.runUntil("HandleAdLoaded event received")) << c.hideBeforeLoad;
    rig.frame();
    const AdDisplay d = rig.sdk->display();
    EXPECT_EQ(d.bannerShown, c.shown) << c.hideBeforeLoad;
    EXPECT_EQ(rig.ads().statusOfBanner(), c.shown ? BannerStatus::Show : BannerStatus::Hide);
    // Once the banner is loaded, showing and hiding take effect at once: the display is read again
    // with no frame in between. Neither may create a second banner.
    rt.runStep(rt.find("demo"), c.shown ? "HideBanner" : "ShowBanner");
    EXPECT_EQ(rig.sdk->display().bannerShown, !c.shown) << c.hideBeforeLoad;
    EXPECT_EQ(rig.h.count("ads banner create " + kBanner + " smart top"), 1);
  }
}

// The height is only bounded, strictly between 0 and 100, while origin and width are exact. A tap
// sends three events, which need a few frames to arrive and must come as opened, left application,
// closed.
TEST(AdsBannerTest, BannerSpansTheTopAndReportsTaps) {
  AdsRig rig;
  rig.h.scenes.add(0, "menu.json", menuScene());
  rig.boot(0);
  ASSERT_TRUE(rig.runUntil("HandleAdLoaded event received"));
  const AdDisplay d = rig.sdk->display();
  ASSERT_TRUE(d.bannerShown);
  EXPECT_EQ(d.bannerOrigin, (Vec2{0, 0}));
  EXPECT_EQ(d.bannerSize.x, 1280);
  EXPECT_GT(d.bannerSize.y, 0);
  EXPECT_LT(d.bannerSize.y, 100);
  rig.sdk->tapBanner();
  rig.run(0.1);
  EXPECT_TRUE(rig.before("HandleAdOpened event received", "HandleAdLeftApplication event received"));
  EXPECT_TRUE(rig.before("HandleAdLeftApplication event received", "HandleAdClosed event received"));
}

// --- fill ---

TEST(AdsFillTest, LoadsFillAsConfiguredAndFailWhileOffline) {
  struct Case {
    const char* fill;
    bool offlineAfterInit;
    std::vector<std::string> results;  // interstitial, banner, rewarded, in the order initialisation loads them
  };
  const std::string iOk = "HandleInterstitialLoaded event received";
  const std::string bOk = "HandleAdLoaded event received";
  const std::string rOk = "RewardedAdLoaded event received";
  auto iFail = [](const char* m) { return std::string("HandleInterstitialFailedToLoad event received with message: ") + m; };
  auto bFail = [](const char* m) { return std::string("HandleFailedToReceiveAd event received with message: ") + m; };
  auto rFail = [](const char* m) { return std::string("RewardedAdFailedToLoad event received with message: ") + m; };
  // The "every:2" case shows that one count runs across the ad kinds: interstitial is request 1,
  // banner request 2 and fails, rewarded request 3. With a count per kind, the first load of each
  // would have filled.
  for (const Case& c : {Case{"ok", false, {iOk, bOk, rOk}},
                        Case{"fail", false, {iFail("no fill"), bFail("no fill"), rFail("no fill")}},
                        Case{"every:2", false, {iOk, bFail("no fill"), rOk}},
                        Case{"ok", true,
                             {iFail("network unreachable"), bFail("network unreachable"),
                              rFail("network unreachable")}}}) {
    SimulatedAdsConfig config = instant();
    std::string why;
    ASSERT_TRUE(parseAdsFill(c.fill, config, why)) << why;
    AdsRig rig(config);
    rig.h.scenes.add(0, "menu.json", menuScene());
    rig.boot(0);
    rig.frame();
    // The requests went out in the frame before, with the network up. The failures expected here
    // therefore mean that reachability is judged after the request, when the result falls due.
    if (c.offlineAfterInit) rig.h.device.network = Reachability::None;
    rig.run(0.2);
    std::vector<std::string> results;
    // Keeps the manager's own event lines and drops the SDK's, which are on another channel, as
    // well as the package name logged at start.
    for (const Line& l : rig.h.lines)
      if (l.channel == Channel::Game && !l.text.starts_with("Package Name")) results.push_back(l.text);
    EXPECT_EQ(results, c.results) << c.fill << (c.offlineAfterInit ? " offline" : "");
    // Index 1 is the banner's place in the load order. The size check keeps a short list from
    // being read past its end.
    EXPECT_EQ(rig.sdk->display().bannerShown, results.size() > 1 && results[1] == bOk) << c.fill;
  }
}

// --- interstitial rotation ---

TEST(AdsInterstitialTest, RotationRunsThroughTheListAndAShowWithNothingLoadedMovesOn) {
  AdsRig rig;
  rig.h.scenes.add(0, "menu.json", menuScene());
  rig.boot(0);
  ASSERT_TRUE(rig.runUntil("HandleInterstitialLoaded event received"));
  EXPECT_EQ(rig.ads().interstitialCounter(), 0);
  // Closing an ad moves the counter on and requests the next unit, wrapping from C to A. After the
  // third close the wait is skipped on purpose, so that A is still loading when the loop ends.
  for (int shown = 0; shown < 3; ++shown) {  // A, B, C; each close preloads the next
    rig.ads().ShowInterstitial();
    ASSERT_TRUE(rig.runUntil("HandleInterstitialClosed event received")) << shown;
    if (shown < 2) {
      ASSERT_TRUE(rig.runUntil("HandleInterstitialLoaded event received")) << shown;
    }
  }
  // A is being loaded again; a show now finds nothing loaded and moves the rotation on to B
  EXPECT_EQ(rig.ads().interstitialCounter(), 0);
  // This show displays nothing, yet it moves the counter from 0 to 1 and requests B in place of A,
  // whose pending load is dropped.
  rig.ads().ShowInterstitial();
  EXPECT_EQ(rig.ads().interstitialCounter(), 1);
  ASSERT_TRUE(rig.runUntil("HandleInterstitialLoaded event received"));
  rig.ads().ShowInterstitial();
  rig.run(0.1);
  std::vector<std::string> calls;
  for (const std::string& l : rig.starting("ads interstitial "))
    if (l.starts_with("ads interstitial load") || l.starts_with("ads interstitial show")) calls.push_back(l);
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "ads interstitial load " + kUnitA, "ads interstitial show " + kUnitA,
                       "ads interstitial load " + kUnitB, "ads interstitial show " + kUnitB,
                       "ads interstitial load " + kUnitC, "ads interstitial show " + kUnitC,
                       "ads interstitial load " + kUnitA, "ads interstitial load " + kUnitB,
                       "ads interstitial show " + kUnitB, "ads interstitial load " + kUnitC}));
  // The five loads are A, B, C, then B and C; the second A was replaced before it could report.
  // The four opened ads are A, B, C and B, which is why B is unsubscribed twice.
  EXPECT_EQ(rig.h.count("HandleInterstitialLoaded event received"), 5) << "the replaced A never reports";
  EXPECT_EQ(rig.h.count("HandleInterstitialOpened event received"), 4);
  EXPECT_EQ(rig.h.count("ads interstitial unsubscribe " + kUnitB), 2) << "handlers go with each close";
}

// One error covers the load at initialisation and the three later shows together; they must not
// add a line of their own. The step name is looked up as text, so its spelling has to match the
// component's.
TEST(AdsInterstitialTest, EmptyListLogsOneErrorAndShowsNothing) {
  AdsRig rig;
  rig.h.scenes.add(0, "menu.json", menuScene(R"(,"InterstitialIds":[])"));
  Runtime& rt = rig.boot(0);
  rig.run(0.2);
  for (int i = 0; i < 3; ++i) {
    rt.runStep(rt.find("demo"), "ShowIntersititial");
    rig.run(0.2);
  }
  EXPECT_EQ(rig.h.errors(), std::vector<std::string>{"InterstitialIds is empty: no interstitial is loaded"});
  EXPECT_TRUE(rig.starting("ads interstitial").empty());
  EXPECT_EQ(rig.sdk->display().fullScreen, AdDisplay::FullScreen::None);
  EXPECT_TRUE(rig.sdk->display().bannerShown) << "the rest of the ads carry on";
}

// --- survival ---

TEST(AdsManagerTest, ReturningMenuKeepsTheFirstManagerWithItsBannerAndRotation) {
  AdsRig rig;
  rig.h.scenes.add(0, "menu.json", menuScene());
  rig.h.scenes.add(1, "one.json", R"({"objects":[{"name":"plain"}]})");
  Runtime& rt = rig.boot(0);
  ASSERT_TRUE(rig.runUntil("HandleAdLoaded event received"));
  // Showing one ad moves the counter to 1. A manager that was recreated or reset by the scene
  // loads below would be back at 0.
  rig.ads().ShowInterstitial();
  ASSERT_TRUE(rig.runUntil("HandleInterstitialClosed event received"));
  Object* first = &rt.find("AdsManager");
  MobAdsNetwork* manager = MobAdsNetwork::Instance(rt);
  // Scene 1 has no manager, so the old one must survive the load by itself. The two loads of scene
  // 0 each bring a copy, which has to be gone within 0.2 s without having started.
  for (const int index : {1, 0, 0}) {
    rt.loadScene(index);
    rig.run(0.2);
    int managers = 0;
    for (Object* o : rt.hierarchy()) managers += o->name() == "AdsManager";
    EXPECT_EQ(managers, 1) << "after loading " << index;
    EXPECT_EQ(&rt.find("AdsManager"), first);
    EXPECT_EQ(MobAdsNetwork::Instance(rt), manager);
  }
  EXPECT_EQ(rig.h.count("ads banner create " + kBanner + " smart top"), 1);
  EXPECT_EQ(rig.h.count("ads initialize"), 1);
  EXPECT_EQ(rig.h.count("Package Name IS :" + kPackage), 1) << "a copy never starts";
  EXPECT_TRUE(rig.sdk->display().bannerShown);
  EXPECT_EQ(rig.ads().interstitialCounter(), 1);
  rig.ads().ShowInterstitial();
  // The log already holds the show of A, so the last entry is looked at: B proves that the
  // rotation carried on.
  EXPECT_EQ(rig.starting("ads interstitial show").back(), "ads interstitial show " + kUnitB);
  EXPECT_TRUE(rig.h.errors().empty()) << rig.h.lastError();
}

// The manager belongs to its runtime, not to the process: a prepared run has an SDK but no manager
// until its scene is loaded. The log keeps the lines of both runs, hence two initialisations.
TEST(AdsManagerTest, EachRunHasItsOwnManagerAndSdk) {
  AdsRig rig;
  rig.h.scenes.add(0, "menu.json", menuScene());
  Runtime& first = rig.boot(0);
  rig.run(0.1);
  ASSERT_NE(MobAdsNetwork::Instance(first), nullptr);
  ASSERT_EQ(first.ads(), rig.sdk);
  ASSERT_TRUE(rig.ads().initialized());
  Runtime& second = rig.h.prepare();
  EXPECT_EQ(MobAdsNetwork::Instance(second), nullptr) << "the last run's manager stays with it";
  EXPECT_NE(second.ads(), nullptr);
  rig.h.boot(0);
  rig.run(0.1);
  EXPECT_EQ(rig.h.count("ads initialize"), 2) << "the new run's manager initialises its own SDK";
}

// Reward and close are queued with the runtime but not yet delivered when the SDK is detached.
// Both callbacks raise the same counter, so zero means that neither success nor failure was
// reported.
TEST(AdsManagerTest, EventsStillOnTheirWayWhenTheSdkIsDetachedAreDropped) {
  SimulatedAdsConfig config = instant();
  config.fullScreenSeconds = 1;
  AdsRig rig(config);
  rig.h.scenes.add(0, "menu.json", menuScene());
  Runtime& rt = rig.boot(0);
  ASSERT_TRUE(rig.runUntil("RewardedAdLoaded event received"));
  int calls = 0;
  rig.ads().ShowRewardedAd([&] { ++calls; }, [&] { ++calls; });
  // Moves only the SDK's clock, by the full length of the ad, so the events arise without a game
  // frame that would deliver them.
  rig.sdk->advance(1);
  rig.sdk->flush();  // the reward and the close are with the runtime now
  rig.sdk->detach();
  for (int i = 0; i < 10; ++i) rt.step();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(rig.h.count("RewardedAdClosed event received"), 0);
}

// The second case repeats the field with an empty value, and the error then takes the place of the
// usual line. The ASSERT must come before the cast below, which would turn -1 into a huge index.
TEST(AdsManagerTest, StartLogsThePackageName) {
  struct Case {
    std::string fields;
    Channel channel;
    std::string text;
  };
  for (const Case& c : {Case{"", Channel::Game, "Package Name IS :" + kPackage},
                        Case{R"(,"PackageName":"")", Channel::Error, "Enter a valid package name in inspector view!"}}) {
    AdsRig rig;
    rig.h.scenes.add(0, "menu.json", menuScene(c.fields));
    rig.boot(0);
    rig.frame();
    ASSERT_GE(rig.indexOf(c.text), 0) << c.text;
    EXPECT_EQ(rig.h.lines[static_cast<std::size_t>(rig.indexOf(c.text))].channel, c.channel);
  }
}

// The menu, the demo step and the direct calls all reach the manager, yet one error is logged in
// total. A rewarded show still calls its fail callback, so a caller waiting for an answer gets
// one; an interstitial has no callback and passes silently.
TEST(AdsManagerTest, WithoutAnSdkItLogsOnceAndDoesNothing) {
  AdsRig rig;
  rig.h.scenes.add(0, "menu.json", menuScene());
  Runtime& rt = rig.boot(0, false);
  rig.run(0.2);
  rt.runStep(rt.find("demo"), "Initialization");
  int failed = 0;
  rig.ads().ShowRewardedAd([] {}, [&] { ++failed; });
  rig.ads().ShowInterstitial();
  rig.run(0.2);
  EXPECT_EQ(rig.h.errors(), std::vector<std::string>{"no ads SDK installed: ads stay off"});
  EXPECT_TRUE(rig.starting("ads ").empty());
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(rig.ads().initialized());
}

// The device records opened links, so the test can read the address built from the scene's
// PackageName.
TEST(AdsManagerTest, RateUsOpensTheStorePage) {
  AdsRig rig;
  rig.h.scenes.add(0, "menu.json", menuScene());
  Runtime& rt = rig.boot(0);
  rt.runStep(rt.find("AdsManager"), "RateUs");
  EXPECT_EQ(rig.h.device.links, std::vector<std::string>{"market://details?id=" + kPackage});
}

// Each demo step must still report true here, although there is no manager to pass the call on to.
TEST(AdsManagerTest, DemoWithoutAManagerDoesNothing) {
  AdsRig rig;
  rig.h.scenes.add(0, "demo.json", R"({"objects":[{"name":"demo","components":[{"type":"AdsCallingDemo"}]}]})");
  Runtime& rt = rig.boot(0);
  rig.run(0.1);
  for (const char* step : {"Initialization", "ShowIntersititial", "ShowBanner", "HideBanner"})
    EXPECT_TRUE(rt.runStep(rt.find("demo"), step)) << step;
  rig.run(0.1);
  EXPECT_TRUE(rig.starting("ads ").empty());
  EXPECT_TRUE(rig.h.errors().empty()) << rig.h.lastError();
}

// --- rewarded ---

TEST(AdsRewardedTest, SuccessOnlyAfterARewardAndOnlyAtTheEndOfTheFrame) {
  enum class Before { Nothing, Interstitial };
  struct Case {
    const char* name;
    double latency;
    bool closedEarly;
    double showAt;  // seconds after boot
    Before before;
    int successes, fails;
    std::vector<std::string> lines;  // in this order
  };
  // An ad closed early calls neither callback, so a caller can't rely on getting one. The third
  // case counts on the rewarded ad still loading at 0.75 s with a latency of 0.5. The last one
  // opens an interstitial in the same frame, which blocks the rewarded ad.
  for (const Case& c : {
           Case{"reward", 0, false, 0.5, Before::Nothing, 1, 0,
                {"ads event rewarded earned reward", "ads event rewarded closed", "RewardedAdClosed event received",
                 "success"}},
           Case{"closed early", 0, true, 0.5, Before::Nothing, 0, 0,
                {"RewardedAdOpening event received", "RewardedAdClosed event received"}},
           Case{"not loaded yet", 0.5, false, 0.75, Before::Nothing, 0, 1,
                {"ads rewarded destroy " + kRewarded, "fail", "Rewarded ad is not ready yet"}},
           Case{"over an interstitial", 0, false, 0.5, Before::Interstitial, 0, 1,
                {"ads event rewarded failed to show: another full-screen ad is showing", "fail",
                 "RewardedAdFailedToShow event received with message: another full-screen ad is showing"}},
       }) {
    SimulatedAdsConfig config = instant();
    config.latency = c.latency;
    config.rewardedClosedEarly = c.closedEarly;
    config.fullScreenSeconds = 0.5;
    AdsRig rig(config);
    rig.h.scenes.add(0, "menu.json", menuScene());
    Runtime& rt = rig.boot(0);
    rig.run(c.showAt);
    if (c.before == Before::Interstitial) rig.ads().ShowInterstitial();
    int successes = 0, fails = 0;
    bool inEvent = false;
    rig.ads().ShowRewardedAd(
        [&] {
          ++successes;
          // If success were called straight from the reward event, that event would still be the
          // last line in the log. It has to come later, after the close has been handled, but in
          // the same frame.
          inEvent = rig.h.lines.back().text == "ads event rewarded earned reward";
          rt.log().game("success");
        },
        [&] {
          ++fails;
          rt.log().game("fail");
        });
    rig.run(2);
    EXPECT_EQ(successes, c.successes) << c.name;
    EXPECT_EQ(fails, c.fails) << c.name;
    EXPECT_FALSE(inEvent) << c.name;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_GE(rig.indexOf(c.lines[i]), 0) << c.name << ": " << c.lines[i];
      if (i > 0) {
        EXPECT_TRUE(rig.before(c.lines[i - 1], c.lines[i])) << c.name << ": " << c.lines[i];
      }
    }
    if (c.successes) {
      EXPECT_NEAR(rig.h.timeOf("success"), rig.h.timeOf("ads event rewarded earned reward"), 1e-9)
          << "the frame the reward is earned in";
    }
    // The first ad is created at initialisation and the second replaces it, whether it was
    // watched, closed early, missed or refused.
    EXPECT_EQ(rig.starting("ads rewarded create").size(), 2u) << c.name << ": replaced after the show or the miss";
  }
}

TEST(AdsRewardedTest, FullScreenAdPausesTheGameAndShowsItsCountdown) {
  struct Case {
    const char* name;
    AdDisplay::FullScreen kind;
  };
  for (const Case c : {Case{"interstitial", AdDisplay::FullScreen::Interstitial},
                       Case{"rewarded", AdDisplay::FullScreen::Rewarded}}) {
    SimulatedAdsConfig config = instant();
    config.fullScreenSeconds = 3;
    AdsRig rig(config);
    rig.h.scenes.add(0, "menu.json", menuScene());
    Runtime& rt = rig.boot(0);
    rig.run(0.5);
    // Both callbacks are empty, and the rewarded ad must still run through its reward and its
    // close.
    if (c.kind == AdDisplay::FullScreen::Rewarded) rig.ads().ShowRewardedAd({}, {});
    else rig.ads().ShowInterstitial();
    const double frozen = rt.time();
    EXPECT_TRUE(rig.sdk->paused()) << c.name;
    rig.run(1);
    AdDisplay d = rig.sdk->display();
    EXPECT_EQ(d.fullScreen, c.kind) << c.name;
    // Three seconds of ad less the one second run leaves 2; an interstitial has no countdown and
    // reports 0.
    EXPECT_NEAR(d.rewardSecondsLeft, c.kind == AdDisplay::FullScreen::Rewarded ? 2.0 : 0.0, 1e-6) << c.name;
    EXPECT_EQ(rt.time(), frozen) << c.name << ": the game holds while the ad is up";
    // Together 3.5 s of frames have run since the show. The ad held 3 of them, so the game clock
    // moves on by about 0.5 s, with 0.02 allowed for a frame's rounding.
    rig.run(2.5);
    EXPECT_FALSE(rig.sdk->paused()) << c.name;
    EXPECT_EQ(rig.sdk->display().fullScreen, AdDisplay::FullScreen::None) << c.name;
    EXPECT_NEAR(rt.time() - frozen, 0.5, 0.02) << c.name;
  }
}

// --- the stand-alone rewarded video ---

TEST(RewardedVideoTest, LoadsOnceAfterASecondAndLogsWhoGrantedTheReward) {
  struct Case {
    const char* activeScene;  // as the scene data gives it
    const char* line;
  };
  // activeScene may be given as a number or as a name, and both forms select the text logged with
  // the reward.
  for (const Case c : {Case{"0", "onSuccess: MM"}, Case{"\"Selection\"", "onSuccess: SS"},
                       Case{"2", "onSuccess: LS"}, Case{"\"Gameplay\"", "onSuccess: GP"}}) {
    AdsRig rig;
    rig.h.scenes.add(1, "one.json",
                     std::string(R"({"objects":[{"name":"rv","components":[{"type":"RewardedVideo","activeScene":)") +
                         c.activeScene + R"(,"PrimaryRewardedVideoID":")" + kRewarded + R"("}]}]})");
    Runtime& rt = rig.boot(1);
    rig.run(0.5);
    // At 0.5 s the ad has not been requested yet. This early show logs the miss and must not start
    // a load, as the single create below confirms.
    rt.runStep(rt.find("rv"), "ShowRewardedAd");
    EXPECT_EQ(rig.h.count("Rewarded ad is not ready yet"), 1) << c.activeScene;
    rig.run(1);
    EXPECT_EQ(rig.starting("ads rewarded create"), std::vector<std::string>{"ads rewarded create " + kRewarded});
    EXPECT_EQ(rig.starting("ads request"), std::vector<std::string>{"ads request keyword=game npa=1"})
        << "nothing stored: no consent";
    // The component starts in the first frame and its load step falls due one second after that.
    EXPECT_NEAR(rig.h.timeOf("ads rewarded create " + kRewarded), 1 + Runtime::kFrameDuration, 1e-6);
    rt.runStep(rt.find("rv"), "ShowRewardedAd");
    rig.run(0.2);
    EXPECT_EQ(rig.h.count(c.line), 1) << c.activeScene;
    // Unlike the manager, which calls success after the close, this component logs the reward
    // before the ad closes.
    EXPECT_TRUE(rig.before(c.line, "RewardedAdClosed event received")) << c.activeScene;
    rt.runStep(rt.find("rv"), "ShowRewardedAd");
    rig.run(0.2);
    EXPECT_EQ(rig.h.count("Rewarded ad is not ready yet"), 2) << "nothing reloads it";
    EXPECT_EQ(rig.starting("ads rewarded create").size(), 1u);
  }
}

// Whether a load has been made is remembered per run, not per component. The second scene's copy
// stays idle even after 3 s, well past the one second delay, and a show from there uses the ad
// loaded in the first scene.
TEST(RewardedVideoTest, ALaterInstanceLoadsNothing) {
  AdsRig rig;
  const std::string rv = R"({"objects":[{"name":"rv","components":[{"type":"RewardedVideo"}]}]})";
  rig.h.scenes.add(1, "one.json", rv);
  rig.h.scenes.add(2, "two.json", rv);
  Runtime& rt = rig.boot(1);
  rig.run(1.5);
  EXPECT_TRUE(RewardedVideo::ofRun(rt).FirstTimeFlag);
  rt.loadScene(2);
  rig.run(3);
  EXPECT_EQ(rig.starting("ads rewarded create").size(), 1u);
  EXPECT_EQ(rig.h.count("step RewardedVideo.CreateAndLoadRewardedAd"), 1);
  rt.runStep(rt.find("rv"), "ShowRewardedAd");
  rig.run(0.1);
  EXPECT_EQ(rig.h.count("RewardedAdOpening event received"), 1) << "the first one's ad serves the later scene";
}

// Numbers outside the range, unknown names and values of another type are refused while the scene
// loads, rather than falling back to a default.
TEST(RewardedVideoTest, BadActiveSceneFailsTheLoad) {
  for (const char* value : {"4", "-1", "\"Menu\"", "true"}) {
    Harness h;
    h.scenes.add(1, "one.json",
                 std::string(R"({"objects":[{"name":"rv","components":[{"type":"RewardedVideo","activeScene":)") +
                     value + "}]}]})");
    // The runtime is built by hand because the harness's boot() returns the runtime, whereas this
    // test needs the success flag of Runtime::boot().
    h.rt = std::make_unique<Runtime>(RuntimeDef{h.scenes, h.registry, h.device, nullptr, nullptr, 1});
    EXPECT_FALSE(h.rt->boot(1)) << value;
  }
}

// --- the simulated SDK's settings ---

TEST(SimulatedAdsConfigTest, FillTextsAndSettingsObjects) {
  struct Case {
    const char* json;
    bool ok;
    SimulatedAdsConfig::Fill fill;
    int failEvery;
    double latency;
  };
  using F = SimulatedAdsConfig::Fill;
  // A refused object must leave the configuration untouched as a whole. In the "colour" case the
  // latency of 0.2 is valid, but the unknown key rejects everything and 0.5 remains, so values may
  // be stored only after the entire object has been checked.
  for (const Case& c : {Case{R"({})", true, F::Ok, 0, 0.5},
                        Case{R"({"fill":"fail","latency":0})", true, F::Fail, 0, 0},
                        Case{R"({"fill":"every:3","latency":1.5,"fullScreenSeconds":2})", true, F::EveryNth, 3, 1.5},
                        Case{R"({"fill":"every:0"})", false, F::Ok, 0, 0.5},
                        Case{R"({"fill":"every:"})", false, F::Ok, 0, 0.5},
                        Case{R"({"fill":"every:2x"})", false, F::Ok, 0, 0.5},
                        Case{R"({"fill":"sometimes"})", false, F::Ok, 0, 0.5},
                        Case{R"({"fill":3})", false, F::Ok, 0, 0.5},
                        Case{R"({"latency":-1})", false, F::Ok, 0, 0.5},
                        Case{R"({"latency":0.2,"colour":1})", false, F::Ok, 0, 0.5},
                        Case{R"({"rewardedClosedEarly":1})", false, F::Ok, 0, 0.5},
                        Case{R"([1])", false, F::Ok, 0, 0.5}}) {
    SimulatedAdsConfig config;
    std::string why;
    EXPECT_EQ(readSimulatedAdsConfig(nlohmann::json::parse(c.json), config, why), c.ok) << c.json;
    // The reason is filled in exactly when reading fails.
    EXPECT_EQ(why.empty(), c.ok) << c.json << ": " << why;
    EXPECT_EQ(config.fill, c.fill) << c.json;
    EXPECT_EQ(config.failEvery, c.failEvery) << c.json;
    EXPECT_EQ(config.latency, c.latency) << c.json << ": unchanged on failure";
  }
}

}  // namespace
}  // namespace dtd::test
