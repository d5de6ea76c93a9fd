#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "app/Options.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/components/SpriteAnimator.h"
#include "runtime/components/Sprite.h"
#include "runtime/run/RunHash.h"
#include "runtime/objects/StateHash.h"
#include "runtime/run/TweenRequest.h"

namespace dtd::test {
namespace {

// A fixture scene with something of each kind the hash covers: a hierarchy, a sprite, an animator, particles.
std::string fixture() {
  return scene({
      objectJson("plate", R"({"type":"Sprite","art":"plate","tint":[1,1,1,1],"sortingOrder":3},
                             {"type":"BoxCollider","size":[2,2]})",
                 R"(,"position":[1,2],"children":[)" +
                     objectJson("dough", R"({"type":"SpriteAnimator","clips":[{"name":"roll","frames":["a","b"]}]})") +
                     "]"),
      objectJson("crumbs", R"({"type":"ParticleSystem","burst":5,"lifetime":2,"maxParticles":8})"),
  });
}

// A run of the fixture scene after its first frame.
std::unique_ptr<Harness> fixtureRun() {
  auto h = std::make_unique<Harness>();
  h->scenes.add(1, "kitchen.json", fixture());
  h->boot(1);
  h->game();  // made in both runs alike, so that only a change of its flags differs
  h->frame();
  return h;
}

std::uint64_t hashOf(const Harness& h) { return RunHash::of(*h.rt); }

// Each change the game could see moves the hash: two runs alike but for it, stepped on by a frame, hash otherwise.
// A hash that missed one would let two different runs agree.
TEST(StateHash, EveryKindOfStateMovesIt) {
  struct Case {
    const char* what;
    std::function<void(Harness&)> change;
  };
  const Case cases[] = {
      {"a local position", [](Harness& t) { t.obj("plate").setLocalPosition({1, 2.001f, 0}); }},
      {"a rotation", [](Harness& t) { t.obj("plate").setLocalEuler({0, 0, 1}); }},
      {"a scale", [](Harness& t) { t.obj("dough").setLocalScale({1, 0.5f, 1}); }},
      {"the active flag", [](Harness& t) { t.obj("dough").setActive(false); }},
      {"the hierarchy order", [](Harness& t) { t.obj("dough").setParent(nullptr); }},
      {"a tint", [](Harness& t) { t.obj("plate").need<Sprite>().tint = kHidden; }},
      {"a registered field", [](Harness& t) { t.obj("plate").need<Sprite>().sortingOrder = 4; }},
      {"a component's enabled flag", [](Harness& t) { t.obj("plate").need<Sprite>().setEnabled(false); }},
      {"an animator's clock", [](Harness& t) { t.obj("dough").need<SpriteAnimator>().clock = 0.5f; }},
      {"a particle burst", [](Harness& t) { t.obj("crumbs").need<ParticleSystem>().play(); }},
      {"a new object", [](Harness& t) { t.rt->create("crust"); }},
      {"a tween", [](Harness& t) { TweenRequest(*t.rt, t.obj("plate"), TweenChannel::Move, t.obj("plate")).x(3); }},
      {"a delayed step", [](Harness& t) { t.rt->after(1, t.obj("plate"), "bake"); }},
      {"a gate flag of the run's game state", [](Harness& t) { t.game().p2 = true; }},
      {"the random sequence", [](Harness& t) { t.rt->random(0, 1); }},
      {"a held pointer", [](Harness& t) { t.rt->input().pointerDown({640, 360}); }},
      {"one frame more", [](Harness& t) { t.frame(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto same = fixtureRun(), changed = fixtureRun();
    ASSERT_EQ(hashOf(*changed), hashOf(*same)) << "two runs of one scene, before the change";
    c.change(*changed);
    same->frame();
    changed->frame();
    EXPECT_NE(hashOf(*changed), hashOf(*same));
  }
}

// Computing a hash reads the run and changes nothing in it: the same frames hashed or not end alike.
TEST(StateHash, HashingLeavesTheRunAsItWas) {
  const auto hashed = fixtureRun(), quiet = fixtureRun();
  for (int i = 0; i < 90; ++i) {
    if (i == 10) {
      hashed->obj("crumbs").need<ParticleSystem>().play();
      quiet->obj("crumbs").need<ParticleSystem>().play();
      hashed->obj("dough").setParent(nullptr);
      quiet->obj("dough").setParent(nullptr);
    }
    hashOf(*hashed);
    hashed->frame();
    quiet->frame();
  }
  EXPECT_EQ(hashOf(*hashed), hashOf(*quiet));
  EXPECT_EQ(hashed->lines.size(), quiet->lines.size());
}

// Values the game cannot tell apart hash alike; the hex form is always sixteen digits.
TEST(StateHashValues, NegativeZeroAndNaNsAreEachOneValue) {
  auto of = [](double v) {
    StateHash h;
    h.f64(v);
    return h.value();
  };
  EXPECT_EQ(of(-0.0), of(0.0));
  EXPECT_EQ(of(std::numeric_limits<double>::quiet_NaN()), of(-std::numeric_limits<double>::quiet_NaN()));
  EXPECT_NE(of(1.0), of(std::nextafter(1.0, 2.0)));
  StateHash ab, a;
  ab.text("ab");
  ab.text("c");
  a.text("a");
  a.text("bc");
  EXPECT_NE(ab.value(), a.value()) << "strings are fed with their lengths";
  EXPECT_EQ(StateHash::hex(0x2a), "000000000000002a");
  EXPECT_EQ(StateHash::hex(~0ULL), "ffffffffffffffff");
}

// The "hash" trace lines of one shipped autoplay script played through the frame driver.
std::vector<std::string> hashLines(int index, const std::string& script, std::uint64_t seed = 1) {
  Harness h(DTD_ASSET_DIR "/scenes");
  h.useAds(SimulatedAdsConfig{});
  h.boot(index, seed);
  Script parsed;
  std::string why;
  EXPECT_TRUE(Script::parse(script, parsed, why)) << why;
  FrameDriver::Setup setup;
  setup.hashEvery = 60;
  FrameDriver driver(*h.rt, h.ads.get(), h.host(), setup);
  driver.start(std::move(parsed));
  EXPECT_EQ(driver.run(), 0) << driver.failure();
  std::vector<std::string> out;
  for (const Line& l : h.lines)
    if (l.channel == Channel::Trace && l.text.rfind("hash ", 0) == 0) out.push_back(l.text);
  return out;
}

std::vector<int> autoplayIndices() {
  std::vector<int> out;
  for (const auto& e : std::filesystem::directory_iterator(DTD_ASSET_DIR "/autoplay")) {
    const std::string stem = e.path().stem().string();
    if (e.path().extension() == ".txt" && stem.rfind("scene", 0) == 0) out.push_back(std::stoi(stem.substr(5)));
  }
  std::sort(out.begin(), out.end());
  return out;
}

class ShippedAutoplayHashes : public ::testing::TestWithParam<int> {};

// The script with its first tap or drag half a second later, or none when it gives no input (the loading screen's
// leads on by itself). (A wait before the script's first `until` would change nothing: the until waits for the
// scene either way, and the hashes rightly agree.)
std::optional<std::string> firstInputLater(std::string script) {
  for (std::size_t at = 0; at < script.size(); at = script.find('\n', at) + 1) {
    if (script.compare(at, 4, "tap ") == 0 || script.compare(at, 5, "drag ") == 0) return script.insert(at, "wait 0.5\n");
    if (script.find('\n', at) == std::string::npos) break;
  }
  return std::nullopt;
}

// Every autoplay played twice hashes alike, once a second of game time; with its first input later, it does not.
TEST_P(ShippedAutoplayHashes, RepeatAndDifferWhenThePlayDiffers) {
  const int index = GetParam();
  const std::vector<std::string> first = hashLines(index, autoplayScript(index));
  ASSERT_GE(first.size(), 2u) << "a run of under two seconds hashes too little to compare";
  for (const std::string& line : first) EXPECT_EQ(line.size(), 5u + 16u) << line;
  EXPECT_EQ(hashLines(index, autoplayScript(index)), first);
  if (const std::optional<std::string> later = firstInputLater(autoplayScript(index))) {
    EXPECT_NE(hashLines(index, *later), first);
  }
}

INSTANTIATE_TEST_SUITE_P(Autoplay, ShippedAutoplayHashes, ::testing::ValuesIn(autoplayIndices()),
                         [](const ::testing::TestParamInfo<int>& i) { return "scene" + std::to_string(i.param); });

// Scene 4 draws jitter from the run's random sequence: another seed is another run, which the hashes show.
TEST(StateHashRuns, AnotherSeedHashesOtherwise) {
  const std::vector<std::string> seeded = hashLines(4, autoplayScript(4), 1);
  EXPECT_EQ(hashLines(4, autoplayScript(4), 1), seeded);
  EXPECT_NE(hashLines(4, autoplayScript(4), 2), seeded);
}

// A drag that lasts a tenth of a second longer on scene 1 is a different run.
TEST(StateHashRuns, ALongerDragHashesOtherwise) {
  const std::string script = autoplayScript(1);
  std::string longer = script;
  const std::size_t at = longer.find("drag flour 1 0.8 0.6");
  ASSERT_NE(at, std::string::npos) << "the scene 1 autoplay no longer drags the flour";
  longer.replace(at, 20, "drag flour 1 0.8 0.7");
  EXPECT_NE(hashLines(1, longer), hashLines(1, script));
}

TEST(HashEveryOption, TakesAFrameCountOfAtLeastOne) {
  struct Case {
    const char* value;
    int hashEvery;  // 0: refused
  };
  const Case cases[] = {{"60", 60}, {"1", 1}, {"0", 0}, {"-5", 0}, {"x", 0}, {"1e3", 0}, {"99999999999", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const char* argv[] = {"dough-to-door", "--hash-every", c.value};
    Options o;
    std::string error;
    EXPECT_EQ(parseOptions(3, argv, o, error), c.hashEvery > 0);
    if (c.hashEvery > 0) EXPECT_EQ(o.hashEvery, c.hashEvery);
    else EXPECT_EQ(error, "--hash-every: needs a frame count of at least 1, got " + std::string(c.value));
  }
}

}  // namespace
}  // namespace dtd::test
