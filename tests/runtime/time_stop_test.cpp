#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/QuietDevice.h"
#include "runtime/RecordingAudio.h"
#include "runtime/components/BoxCollider.h"
#include "runtime/components/Button.h"
#include "runtime/components/Camera.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/components/SpriteAnimator.h"
#include "runtime/components/UiRect.h"
#include "runtime/run/Runtime.h"
#include "runtime/run/SoundSource.h"
#include "runtime/run/TweenRequest.h"
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/scene/SceneLibrary.h"

namespace dtd::test {
namespace {

// Notes, as game lines, its updates, the steps run on it and the pointer events it gets, each with the game time.
struct Witness final : Component {
  static constexpr std::string_view kType = "Witness";
  std::string_view typeName() const override { return kType; }
  void start() override { note("start"); }
  void update() override { ++updates; }
  using Component::runStep;
  bool runStep(std::string_view name) override {
    note("step " + std::string(name));
    return true;
  }
  void pointerDown(const PointerEvent&) override { note("down"); }
  void pointerDrag(const PointerEvent& e) override { note("drag " + std::to_string(static_cast<int>(e.screen.x))); }
  void pointerUp(const PointerEvent& e) override { note(e.over ? "up over" : "up off"); }
  void note(const std::string& what) {
    runtime().log().game(object().name() + " " + what + " at " + std::to_string(runtime().frame()));
  }
  int updates = 0;
};

// A run built in code: a camera, a world object with a collider that moves, spins out particles and animates, a
// controller for delayed steps, and a keeper whose user-interface button still takes taps while time stands still.
class TimeStopTest : public ::testing::Test {
 protected:
  struct Run {
    explicit Run(RecordingAudio* audio)
        : rt(RuntimeDef{scenes, registry, device, audio, nullptr, 7}),
          cam(rt.create("cam")),
          item(rt.create("item")),
          ctl(rt.create("ctl")),
          keeper(rt.create("keeper")) {
      cam.add<Camera>();
      item.add<BoxCollider>().size = {2, 2};
      itemWitness = &item.add<Witness>();
      ParticleSystem& ps = item.add<ParticleSystem>();
      ps.rate = 30;
      ps.lifetime = 3;
      ps.loop = true;
      ps.play();
      SpriteAnimator& anim = item.add<SpriteAnimator>();
      anim.clips = {{"spin", {"a", "b", "c"}, 6, true}};
      anim.play();
      sound = &item.add<SoundSource>();
      ctlWitness = &ctl.add<Witness>();
      UiRect& rect = keeper.add<UiRect>();
      rect.center = {100, 100};
      rect.size = {100, 100};
      keeper.add<Button>().onTap.push_back({"keeper", "tapped", std::nullopt});
      keeperWitness = &keeper.add<Witness>();
      rt.log().observe([this](Channel c, std::string_view text) {
        if (c == Channel::Game) lines.emplace_back(text);
      });
      rt.step();
      lines.clear();
      TweenRequest(rt, item, TweenChannel::Move, ctl).x(4).time(2).ease(EaseKind::linear).then("moved");
      rt.after(1.5, ctl, "due");
    }
    void frames(int n) {
      for (int i = 0; i < n; ++i) rt.step();
    }
    Vec2 screenOf(Vec3 world) const { return rt.mainCamera()->worldToScreen(world); }

    MemorySceneLibrary scenes;
    ComponentRegistry registry;
    QuietDevice device;
    Runtime rt;
    Object &cam, &item, &ctl, &keeper;
    Witness *itemWitness, *ctlWitness, *keeperWitness;
    SoundSource* sound;
    std::vector<std::string> lines;
  };

  // What time moves in the run, exactly, so that two runs compare bit for bit.
  struct Moved {
    double time;
    float x, animClock;
    std::vector<float> ages;
    int itemUpdates;
    bool operator==(const Moved&) const = default;
  };
  static Moved moved(Run& r) {
    Moved m{r.rt.time(), r.item.worldPosition().x, r.item.get<SpriteAnimator>()->clock, {}, r.itemWitness->updates};
    for (const Particle& p : r.item.get<ParticleSystem>()->particles()) m.ages.push_back(p.age);
    return m;
  }
};

// A stop of any length leaves the run where it was, and once time goes on it plays exactly as a run never
// stopped: the tween, the particles, the animation, the updates and the delayed step and completion, which come
// at the same game time.
TEST_F(TimeStopTest, NothingMovesWhileTimeStandsStillAndItGoesOnWhereItWas) {
  Run stopped(nullptr), straight(nullptr);
  stopped.frames(20);
  straight.frames(20);
  stopped.rt.stopGameTime(stopped.keeper);
  const Moved before = moved(stopped);
  const double realBefore = stopped.rt.realTime();
  const long long frameBefore = stopped.rt.frame();
  for (int i = 0; i < 150; ++i) {  // past the delayed step's and the tween's end in frames
    stopped.rt.step();
    ASSERT_EQ(moved(stopped), before) << "stopped frame " << i;
  }
  EXPECT_TRUE(stopped.rt.gameTimeStopped());
  EXPECT_EQ(stopped.rt.frame(), frameBefore + 150) << "the frames still pass";
  EXPECT_NEAR(stopped.rt.realTime() - realBefore, 150 * Runtime::kFrameDuration, 1e-9);
  EXPECT_GT(stopped.keeperWitness->updates, 150) << "the keeper still updates";
  EXPECT_TRUE(stopped.lines.empty()) << stopped.lines.front();

  stopped.rt.resumeGameTime(stopped.keeper);
  for (int i = 0; i < 120; ++i) {
    stopped.rt.step();
    straight.rt.step();
    ASSERT_EQ(moved(stopped), moved(straight)) << "frame " << i << " after time went on";
  }
  EXPECT_FALSE(stopped.rt.gameTimeStopped());
  // the same steps at the same game time; only the frame numbers in them are later by the stop
  std::vector<std::string> a, b;
  for (const auto& l : stopped.lines) a.push_back(l.substr(0, l.find(" at ")));
  for (const auto& l : straight.lines) b.push_back(l.substr(0, l.find(" at ")));
  EXPECT_EQ(a, (std::vector<std::string>{"ctl step due", "ctl step moved"}));
  EXPECT_EQ(a, b);
}

// Asked for during a frame, a stop or its end waits for the next one, so each frame runs whole one way or the
// other; the sink holds the effects from the first frame that stands still and lets them go on from the first
// that runs again. Time goes on once every keeper has let go, or is gone.
TEST_F(TimeStopTest, AStopTakesEffectFromTheNextFrameUntilEveryKeeperLetsGoOrIsGone) {
  RecordingAudio audio;
  Run r(&audio);
  Object& other = r.rt.create("other");
  r.frames(5);
  r.rt.stopGameTime(r.keeper);
  r.rt.stopGameTime(r.keeper);  // the same keeper twice is one stop
  r.rt.stopGameTime(other);
  EXPECT_FALSE(r.rt.gameTimeStopped()) << "not before the next frame";
  r.rt.step();
  EXPECT_TRUE(r.rt.gameTimeStopped());
  EXPECT_EQ(audio.controls(), std::vector<std::string>{"hold effects"});
  r.rt.resumeGameTime(r.keeper);
  r.rt.step();
  EXPECT_TRUE(r.rt.gameTimeStopped()) << "the other keeper still holds it";
  other.destroy();
  const double t = r.rt.time();
  r.rt.step();
  EXPECT_FALSE(r.rt.gameTimeStopped()) << "a keeper destroyed lets go";
  EXPECT_GT(r.rt.time(), t);
  EXPECT_EQ(audio.controls(), (std::vector<std::string>{"hold effects", "effects go on"}));
}

// While time stands still only the keeper is under the finger: a press elsewhere reaches nothing, a press held
// from before gets no drag, and its release reaches it once, when time goes on, where the finger let go.
TEST_F(TimeStopTest, OnlyTheKeeperTakesInputAndAHeldPressWaitsForTimeToGoOn) {
  Run r(nullptr);
  const Vec2 onItem = r.screenOf({0, 0, 0});
  r.rt.input().pointerDown(onItem);
  r.rt.step();
  r.rt.stopGameTime(r.keeper);
  r.rt.step();
  ASSERT_TRUE(r.rt.gameTimeStopped());
  EXPECT_EQ(r.rt.input().hitTest(onItem), nullptr) << "the item does not run now";
  EXPECT_EQ(r.rt.input().hitTest({100, 100}), &r.keeper);
  r.lines.clear();
  r.rt.input().pointerMove({onItem.x + 200, onItem.y});  // off the item, which is two units (144 px) across
  r.rt.step();
  r.rt.input().pointerUp();
  r.rt.step();
  r.rt.input().pointerDown({100, 100});  // a tap on the keeper's button
  r.rt.step();
  const std::string tap = std::to_string(r.rt.frame());
  r.rt.input().pointerUp();
  r.rt.step();
  const std::string release = std::to_string(r.rt.frame());
  r.rt.input().pointerDown(onItem);  // reaches nothing
  r.rt.step();
  r.rt.input().pointerUp();
  r.frames(3);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"keeper down at " + tap, "keeper step tapped at " + release,
                                               "keeper up over at " + release}));
  r.rt.resumeGameTime(r.keeper);
  r.frames(3);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"keeper down at " + tap, "keeper step tapped at " + release,
                                               "keeper up over at " + release,
                                               "item up off at " + std::to_string(r.rt.frame() - 2)}))
      << "no drag, the release it waited for, off the item where the finger let go, once";
}

// A step after real seconds does not run under the stop either; once time goes on it runs at once if its seconds
// went by meanwhile.
TEST_F(TimeStopTest, AStepAfterRealSecondsWaitsOutTheStop) {
  Run r(nullptr);
  r.rt.after(0.5, r.ctl, "real", Clock::Real);
  r.rt.stopGameTime(r.keeper);
  r.frames(60);
  EXPECT_TRUE(r.lines.empty()) << r.lines.front();
  r.rt.resumeGameTime(r.keeper);
  r.rt.step();
  EXPECT_EQ(r.lines, std::vector<std::string>{"ctl step real at " + std::to_string(r.rt.frame())});
}

// What joins while time stands still starts when it goes on, unless it is the keeper's.
TEST_F(TimeStopTest, OnlyTheKeepersNewComponentsStartWhileTimeStandsStill) {
  Run r(nullptr);
  r.rt.stopGameTime(r.keeper);
  r.rt.step();
  r.lines.clear();
  r.item.add<Witness>();
  r.rt.create("panel", &r.keeper).add<Witness>();
  r.frames(5);
  EXPECT_EQ(r.lines, std::vector<std::string>{"panel start at " + std::to_string(r.rt.frame() - 4)});
  r.rt.resumeGameTime(r.keeper);
  r.rt.step();
  EXPECT_EQ(r.lines.back(), "item start at " + std::to_string(r.rt.frame()));
}

}  // namespace
}  // namespace dtd::test
