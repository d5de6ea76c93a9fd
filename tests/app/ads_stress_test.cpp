#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "game/ads/MobAdsNetwork.h"
#include "backends/ads/SimulatedAds.h"

namespace dtd::test {
namespace {

// Load, show and close cycles for one stress run; DTD_ADS_STRESS_CYCLES raises it (the thread-sanitizer preset
// runs the full count, the ordinary suites a short one).
std::size_t stressCycles(std::size_t fallback) {
  const char* text = std::getenv("DTD_ADS_STRESS_CYCLES");
  if (!text || !*text) return fallback;
  return static_cast<std::size_t>(std::strtoull(text, nullptr, 10));
}

// A latency, fill and full-screen time drawn for one run.
SimulatedAdsConfig randomConfig(std::mt19937_64& rng) {
  SimulatedAdsConfig c;
  c.latency = std::uniform_real_distribution<double>(0, 0.2)(rng);
  c.fullScreenSeconds = std::uniform_real_distribution<double>(0, 0.3)(rng);
  c.rewardedClosedEarly = rng() % 5 == 0;
  switch (rng() % 3) {
    case 0: c.fill = SimulatedAdsConfig::Fill::Ok; break;
    case 1: c.fill = SimulatedAdsConfig::Fill::EveryNth; c.failEvery = 2 + static_cast<int>(rng() % 3); break;
    default: c.fill = SimulatedAdsConfig::Fill::EveryNth; c.failEvery = 1 + static_cast<int>(rng() % 2); break;
  }
  return c;
}

// One frame of the player's loop with the SDK's thread left free to race it: the clock moves by a random amount,
// due events are sometimes waited for and sometimes left to arrive while the frame runs, the player sometimes taps
// close, and the game steps unless a full-screen ad holds it.
void racingFrame(Harness& h, std::mt19937_64& rng) {
  h.ads->advance(std::uniform_real_distribution<double>(0, 0.05)(rng));
  if (rng() % 3 != 0) h.ads->flush();
  if (rng() % 40 == 0) h.ads->closeFullScreen();
  if (rng() % 150 == 0) h.device.network = h.device.network == Reachability::None ? Reachability::LocalNetwork
                                                                                   : Reachability::None;
  if (!h.ads->paused()) h.rt->step();
}

// --- the simulated SDK on its own ---

// What reached the handlers of one ad handle, and whether the handle still existed then.
struct Probe {
  bool alive = true;
  int shows = 0;            // shows asked while the ad was loaded
  int closedByTap = 0;      // of those, closed by the player's tap before their end
  std::vector<int> rewards; // per show
  int afterDeath = 0;       // handler calls after the handle was destroyed
  int closes = 0;
  void reached() {
    if (!alive) ++afterDeath;
  }
};

struct HeldAd {
  std::unique_ptr<RewardedAd> ad;
  std::shared_ptr<Probe> probe;
};

HeldAd makeRewarded(AdsSdk& sdk) {
  HeldAd held{sdk.createRewarded("dtd-test-rewarded-0001"), std::make_shared<Probe>()};
  const std::shared_ptr<Probe> p = held.probe;
  held.ad->setEvents({
      [p] { p->reached(); },
      [p](const std::string&) { p->reached(); },
      [p] { p->reached(); },
      [p](const std::string&) { p->reached(); },
      [p] {
        p->reached();
        if (p->shows > 0) ++p->rewards[static_cast<std::size_t>(p->shows - 1)];
      },
      [p] {
        p->reached();
        ++p->closes;
      },
  });
  return held;
}

TEST(AdsStressTest, SdkCyclesRacingItsThreadRewardOncePerShowAndDropEventsOfGoneAds) {
  std::mt19937_64 rng(20261223);
  const std::size_t cycles = stressCycles(1000);
  Harness h;
  h.scenes.add(0, "empty.json", scene({}));
  std::vector<std::shared_ptr<Probe>> probes;
  std::size_t done = 0, runs = 0;
  while (done < cycles) {
    h.useAds(randomConfig(rng));
    h.boot(0, ++runs);
    h.rt->log().setTrace(false);
    std::vector<HeldAd> held;
    // careful: a run ends with its ads still loading or showing, and with ads that outlive their SDK
    const std::size_t runCycles = 20 + rng() % 80;
    for (std::size_t c = 0; c < runCycles && done < cycles; ++c, ++done) {
      if (held.size() < 3 || rng() % 4 == 0) {
        held.push_back(makeRewarded(*h.ads));
        held.back().ad->load({});
      }
      const std::size_t pick = rng() % held.size();
      for (int f = static_cast<int>(rng() % 12); f > 0; --f) racingFrame(h, rng);
      HeldAd& a = held[pick];
      if (a.ad->isLoaded()) {
        ++a.probe->shows;
        a.probe->rewards.push_back(0);
        a.ad->show();
      } else {
        a.ad->load({});
      }
      for (int f = static_cast<int>(rng() % 12); f > 0; --f) racingFrame(h, rng);
      if (rng() % 6 == 0) {
        held[pick].probe->alive = false;
        probes.push_back(held[pick].probe);
        held.erase(held.begin() + static_cast<std::ptrdiff_t>(pick));
      }
    }
    for (HeldAd& a : held) probes.push_back(a.probe);
    if (rng() % 2 == 0) {
      for (HeldAd& a : held) a.probe->alive = false;
      held.clear();
    }
    // The next boot ends this run and its SDK; ads still held here go quiet.
    h.boot(0, ++runs);
    for (HeldAd& a : held) {
      a.ad->load({});
      a.ad->show();
      a.probe->alive = false;
    }
    held.clear();
  }
  int shows = 0, rewards = 0, closes = 0;
  for (std::size_t i = 0; i < probes.size(); ++i) {
    const Probe& p = *probes[i];
    EXPECT_EQ(p.afterDeath, 0) << "ad " << i << " got events after it was destroyed";
    for (std::size_t s = 0; s < p.rewards.size(); ++s) EXPECT_LE(p.rewards[s], 1) << "ad " << i << " show " << s;
    shows += p.shows;
    closes += p.closes;
    for (int r : p.rewards) rewards += r;
  }
  EXPECT_EQ(h.errors(), std::vector<std::string>{});
  // The run must have exercised what it checks.
  EXPECT_GT(shows, static_cast<int>(cycles / 10));
  EXPECT_GT(rewards, 0);
  EXPECT_GT(closes, rewards / 2);
}

TEST(AdsStressTest, EventsHandedToARuntimeBeforeTheSdkLeftItAreDropped) {
  enum class Then { Detach, AttachElsewhere, DestroyAd, DestroySdk };
  struct Case {
    const char* name;
    Then then;
  };
  for (const Case& c : {Case{"detached", Then::Detach}, Case{"attached to another run", Then::AttachElsewhere},
                        Case{"ad destroyed", Then::DestroyAd}, Case{"SDK ended", Then::DestroySdk}}) {
    Harness h;
    h.scenes.add(0, "empty.json", scene({}));
    h.useAds(quickAds(0));
    Runtime& rt = h.boot(0);
    Harness other;
    other.scenes.add(0, "empty.json", scene({}));
    other.boot(0);
    HeldAd a = makeRewarded(*h.ads);
    a.ad->load({});
    h.frame();
    ASSERT_TRUE(a.ad->isLoaded()) << c.name;
    int initialised = 0;
    h.ads->initialize([&] { ++initialised; });
    ++a.probe->shows;
    a.probe->rewards.push_back(0);
    a.ad->show();
    h.ads->advance(0);
    h.ads->flush();  // the opening, the reward, the close and the initialisation are with the runtime now
    switch (c.then) {
      case Then::Detach: h.ads->detach(); break;
      case Then::AttachElsewhere: h.ads->attach(*other.rt); break;
      case Then::DestroyAd: a.ad.reset(); a.probe->alive = false; break;
      case Then::DestroySdk: h.ads->detach(); h.ads.reset(); break;
    }
    for (int i = 0; i < 5; ++i) rt.step();
    EXPECT_EQ(a.probe->rewards[0], 0) << c.name;
    EXPECT_EQ(a.probe->closes, 0) << c.name;
    EXPECT_EQ(a.probe->afterDeath, 0) << c.name;
    if (c.then != Then::DestroyAd) {
      EXPECT_EQ(initialised, 0) << c.name;
    }
    if (h.ads) h.ads->detach();
  }
}

// --- the ad manager, its scenes and its run ---

// What a stress run of the ad manager saw, kept outside the run so that it can be checked after the run ends.
struct Tally {
  std::mt19937_64 rng;
  int shows = 0;
  std::vector<int> rewards, fails;     // per show
  std::vector<bool> showsScenePresent; // per show: the asking scene still there when the answer came
  int toGoneScene = 0;                 // answers delivered to a scene that had been unloaded
  int loads = 0, managersEnded = 0;
};

struct TallyOfRun {
  std::shared_ptr<Tally> tally;
};

// Plays with the ad manager from inside the frame, as game code would: asks for rewarded ads and interstitials,
// loads scenes, shows and hides the banner and now and then ends the ad manager itself.
struct AdsPlayer final : Component {
  static constexpr std::string_view kType = "AdsPlayer";
  std::string_view typeName() const override { return kType; }
  void update() override {
    Tally& t = *runtime().run().get<TallyOfRun>().tally;
    MobAdsNetwork* ads = MobAdsNetwork::Instance(runtime());
    const auto roll = t.rng() % 1000;
    if (!ads) {
      if (roll < 20) load(t);
      return;
    }
    if (!ads->initialized() && roll < 30) {
      ads->InitializeAds();
    } else if (roll < 100) {
      const std::size_t show = static_cast<std::size_t>(t.shows++);
      t.rewards.push_back(0);
      t.fails.push_back(0);
      // careful: these answers may come after this component's scene is gone; the token tells
      const std::weak_ptr<bool> here = alive_;
      const std::shared_ptr<Tally> keep = runtime().run().get<TallyOfRun>().tally;
      ads->ShowRewardedAd(
          [keep, here, show] {
            if (here.expired()) ++keep->toGoneScene;
            ++keep->rewards[show];
          },
          [keep, here, show] {
            if (here.expired()) ++keep->toGoneScene;
            ++keep->fails[show];
          });
    } else if (roll < 150) {
      ads->ShowInterstitial();
    } else if (roll < 165) {
      load(t);
    } else if (roll < 175) {
      if (roll % 2) ads->HideBanner();
      else ads->showBanner();
    } else if (roll < 178) {
      ++t.managersEnded;
      ads->object().destroy();
    }
  }

 private:
  void load(Tally& t) {
    ++t.loads;
    runtime().loadScene(static_cast<int>(t.rng() % 3));
  }
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

std::string managerScene() {
  return scene({objectJson("AdsManager", R"({"type":"MobAdsNetwork","PackageName":"com.example.dough"})"),
                objectJson("player", R"({"type":"AdsPlayer"})"),
                objectJson("rewarded", R"({"type":"RewardedVideo","activeScene":"MainMenu"})")});
}

TEST(AdsStressTest, ManagerCyclesRacingSceneLoadsAndItsOwnEnd) {
  std::mt19937_64 rng(7);
  const std::size_t cycles = stressCycles(1000);
  Harness h;
  h.registry.add<AdsPlayer>();
  h.scenes.add(0, "menu.json", managerScene());
  h.scenes.add(1, "one.json", scene({objectJson("player", R"({"type":"AdsPlayer"})")}));
  h.scenes.add(2, "two.json", scene({objectJson("player", R"({"type":"AdsPlayer"})"),
                                     objectJson("rewarded", R"({"type":"RewardedVideo","activeScene":"Level"})")}));
  std::vector<std::shared_ptr<Tally>> tallies;
  std::size_t closed = 0;
  std::uint64_t seed = 0;
  while (closed < cycles) {
    h.useAds(randomConfig(rng));
    h.prepare(++seed);
    tallies.push_back(std::make_shared<Tally>());
    tallies.back()->rng.seed(rng());
    h.rt->run().get<TallyOfRun>().tally = tallies.back();
    h.boot(0, seed);
    h.rt->log().setTrace(false);
    MobAdsNetwork::Instance(*h.rt)->InitializeAds();
    const std::size_t before = h.lines.size();
    // careful: the run ends with ads loading, showing and handed over, by the next prepare
    for (int f = 200 + static_cast<int>(rng() % 600); f > 0; --f) racingFrame(h, rng);
    for (std::size_t i = before; i < h.lines.size(); ++i) {
      closed += h.lines[i].text == "RewardedAdClosed event received" ||
                h.lines[i].text == "HandleInterstitialClosed event received";
    }
  }
  int shows = 0, rewards = 0, loads = 0, managersEnded = 0;
  for (std::size_t r = 0; r < tallies.size(); ++r) {
    const Tally& t = *tallies[r];
    EXPECT_EQ(t.toGoneScene, 0) << "run " << r << ": a rewarded ad answered a scene that was unloaded";
    for (std::size_t s = 0; s < t.rewards.size(); ++s) {
      EXPECT_LE(t.rewards[s], 1) << "run " << r << " show " << s;
      EXPECT_LE(t.rewards[s] + t.fails[s], 1) << "run " << r << " show " << s << ": both rewarded and failed";
      rewards += t.rewards[s];
    }
    shows += t.shows;
    loads += t.loads;
    managersEnded += t.managersEnded;
  }
  EXPECT_EQ(h.errors(), std::vector<std::string>{});
  EXPECT_GT(rewards, 0);
  EXPECT_GT(shows, rewards);
  EXPECT_GT(loads, 0);
  EXPECT_GT(managersEnded, 0);
}

}  // namespace
}  // namespace dtd::test
