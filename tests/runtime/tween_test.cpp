/*
 * Checks tween behaviour by stepping a Runtime frame by frame and comparing object values and
 * completion frames with numbers worked out by hand. The expected frames take one second as 60
 * steps. TweenFixture builds the runtime, a controller with a Recorder and one object. A test asks
 * for tweens through builders that hand over their request when they are destroyed, then steps the
 * runtime and reads back the objects and the recorded hits. Requests made at frame f, outside a
 * step, get their first value in frame f + 1, so a half-second tween requested at frame 0
 * completes in frame 30.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/run/TweenRequest.h"
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/tween/Ease.h"
#include "runtime/components/Label.h"
#include "runtime/run/Runtime.h"
#include "runtime/scene/SceneLibrary.h"
#include "runtime/components/Sprite.h"
#include "runtime/QuietDevice.h"

namespace dtd {
namespace {

using Xyz = std::array<float, 3>;
// An array gives EXPECT_EQ an exact comparison of the three components at once and a readable
// print of both sides when they differ.
Xyz xyz(Vec3 v) { return {v.x, v.y, v.z}; }

// Compares per component, so the tolerance bounds the error on each axis and not the distance
// between the points.
void expectNear(Vec3 got, Vec3 want, float tol) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// The name is an owned copy, because the step arrives as a string_view that need not outlive the
// call.
struct Hit {
  std::string name;
  long long frame;
};

/// Records the completion steps it receives, with the frame; optionally reacts to them or to its update.
class Recorder final : public Component {
 public:
  static constexpr std::string_view kType = "Recorder";
  std::string_view typeName() const override { return kType; }
  // Runs the test's callback inside the frame, which is how a request is made from within a step
  // instead of between two steps.
  void update() override {
    if (onUpdate) onUpdate(runtime().frame());
  }
  using Component::runStep;
  // Returning false refuses the step and leaves no hit, so a name outside handles can go on to
  // another component. The hit is stored before onStep runs, so it is already there if the
  // callback makes a new request. The using-declaration above keeps the base class overloads from
  // being hidden by this override.
  bool runStep(std::string_view name) override {
    if (!handles.empty() && std::find(handles.begin(), handles.end(), name) == handles.end()) return false;
    hits.push_back({std::string(name), runtime().frame()});
    if (onStep) onStep(name);
    return true;
  }

  std::vector<std::string> handles;  ///< the steps this component has; empty: every name
  std::vector<Hit> hits;
  std::function<void(std::string_view)> onStep;
  std::function<void(long long)> onUpdate;
};

/// A runtime with no scene, a controller that receives completions, and one object to animate.
class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() {
    // The controller has to outlive a scene load, since the recorder on it is what shows which
    // completions ran afterwards.
    ctl.keepAcrossLoads();
    // Keeps the text of every observed message in lines and repeats those of the Error channel in
    // errors, so a test can require that no error was logged.
    rt.log().observe([this](Channel c, std::string_view text) {
      lines.emplace_back(text);
      if (c == Channel::Error) errors.emplace_back(text);
    });
  }

  // The builder is returned by value. In a plain statement such as move(obj).x(5) it dies at the
  // semicolon, which hands the request over; a named builder holds it back until the end of its
  // scope. Completions go to ctl, not to the animated object.
  TweenRequest tween(TweenChannel ch, Object& o) { return TweenRequest(rt, o, ch, ctl); }
  TweenRequest move(Object& o) { return tween(TweenChannel::Move, o); }
  TweenRequest rotate(Object& o) { return tween(TweenChannel::Rotate, o); }
  TweenRequest scale(Object& o) { return tween(TweenChannel::Scale, o); }
  TweenRequest fade(Object& o) { return tween(TweenChannel::Fade, o); }

  // Returns the same builder it was given, so a temporary passed through here still lives to the
  // end of the caller's full statement and is handed over there.
  static TweenRequest& axis(TweenRequest& r, int i, float v) { return i == 0 ? r.x(v) : i == 1 ? r.y(v) : r.z(v); }
  /// What each channel animates: world position, world Euler angles, local scale.
  static Vec3 read(TweenChannel ch, const Object& o) {
    switch (ch) {
      case TweenChannel::Move:
        return o.worldPosition();
      case TweenChannel::Rotate:
        return o.worldEuler();
      case TweenChannel::Scale:
        return o.localScale();
      case TweenChannel::Fade:
        // The single alpha value travels in x; an object without a Sprite reads as 0.
        return {o.get<Sprite>() ? o.get<Sprite>()->tint.a : 0, 0, 0};
    }
    return {};
  }
  // Writes local values while read gives world values for Move and Rotate. The two agree for
  // objects without a parent, which is how the tests here use the pair.
  static void place(TweenChannel ch, Object& o, Vec3 v) {
    switch (ch) {
      case TweenChannel::Move:
        o.setLocalPosition(v);
        break;
      case TweenChannel::Rotate:
        o.setLocalEuler(v);
        break;
      case TweenChannel::Scale:
        o.setLocalScale(v);
        break;
      case TweenChannel::Fade:
        if (Sprite* sprite = o.get<Sprite>()) sprite->tint.a = v.x;
        break;
    }
  }

  // Takes an absolute frame number, not a count of steps. If that frame is already reached nothing
  // happens, so the calls in a test must go upwards.
  void runTo(long long frame) {
    while (rt.frame() < frame) rt.step();
  }
  // Gives one entry per matching hit in the order received, and an empty list if the step did not
  // run. Comparing with Frames{60} therefore checks both the frame and that the completion ran
  // exactly once.
  std::vector<long long> framesOf(std::string_view name, const Recorder& r) const {
    std::vector<long long> out;
    for (const Hit& h : r.hits)
      if (h.name == name) out.push_back(h.frame);
    return out;
  }
  std::vector<long long> framesOf(std::string_view name) const { return framesOf(name, rec); }

  // Declared before rt and so destroyed after it, which keeps the vectors alive for as long as the
  // log observer can be called.
  std::vector<std::string> lines, errors;
  MemorySceneLibrary scenes;
  ComponentRegistry registry;
  test::QuietDevice device;
  // The members above must come first because the runtime is built from them, and the references
  // below must follow because they are created through it. Reordering these declarations would use
  // objects before they exist.
  Runtime rt{RuntimeDef{scenes, registry, device, nullptr, nullptr, 1}};
  Object& ctl = rt.create("Controller");
  Recorder& rec = ctl.add<Recorder>();
  Object& obj = rt.create("Pizza");
};

using TweenTiming = TweenFixture;
using TweenValues = TweenFixture;
using TweenRotate = TweenFixture;
using TweenConflict = TweenFixture;
using TweenLoop = TweenFixture;
using TweenControl = TweenFixture;
using TweenCompletion = TweenFixture;

using Frames = std::vector<long long>;

// ---------------------------------------------------------------- timing

TEST_F(TweenTiming, CompletesAfterTheRoundedDelayPlusTime) {
  // The expected frame is (delay + time) * 60. For example 0.25 s after a delay of 0.1 s is 15 + 6
  // = 21. As a float 0.3 lies slightly above its decimal value and must not become 19 frames,
  // while 0.7 lies slightly below and must not become 41.
  struct Case {
    float time, delay;
    long long frames;
  };
  // Float seconds that are a hair off a frame boundary (0.3, 0.7) must not cost or gain a frame.
  const Case cases[] = {{1, 0, 60},       {0.5f, 0, 30},  {0.3f, 0, 18},    {0.25f, 0.1f, 21},
                        {0.5f, 0.5f, 60}, {2, 0.3f, 138}, {0.1f, 0.7f, 48}, {0.7f, 0, 42}};
  const std::size_t n = std::size(cases);
  std::vector<Object*> objs;
  for (std::size_t i = 0; i < n; ++i) {
    Object& o = rt.create("o" + std::to_string(i));
    o.setLocalPosition({1, 0, 0});
    move(o).x(5).time(cases[i].time).delay(cases[i].delay).ease(EaseKind::linear).then("c" + std::to_string(i));
    objs.push_back(&o);
  }
  // Holds the first frame in which x equals the end value exactly, or -1 until then. The loop runs
  // to frame 150, past the longest case at 138.
  std::vector<long long> reached(n, -1);
  while (rt.frame() < 150) {
    rt.step();
    for (std::size_t i = 0; i < n; ++i)
      if (reached[i] < 0 && objs[i]->worldPosition().x == 5) reached[i] = rt.frame();
  }
  for (std::size_t i = 0; i < n; ++i) {
    SCOPED_TRACE("time " + std::to_string(cases[i].time) + " delay " + std::to_string(cases[i].delay));
    EXPECT_EQ(framesOf("c" + std::to_string(i)), Frames{cases[i].frames});
    EXPECT_EQ(reached[i], cases[i].frames) << "the end value arrives with the completion, not before";
  }
  EXPECT_EQ(rt.tweens().count(), 0u);
}

TEST_F(TweenTiming, RequestsMadeInsideAFrameBeginAtTheNextFrame) {
  // The request made during frame 10 gets its first value in frame 11, 5 * 1/30, and completes in
  // frame 10 + 30 = 40.
  rec.onUpdate = [this](long long frame) {
    if (frame == 10) move(obj).x(5).time(0.5f).ease(EaseKind::linear).then("fromUpdate");
  };
  // Runs inside frame 40, when the first tween completes, so the second one moves from frame 41
  // and ends in frame 70. The name test matters: "chained" comes through here too and would
  // otherwise start another tween.
  rec.onStep = [this](std::string_view name) {
    if (name == "fromUpdate") move(obj).x(8).time(0.5f).ease(EaseKind::linear).then("chained");
  };
  runTo(10);
  EXPECT_EQ(obj.worldPosition().x, 0) << "requested in this frame's update, it waits for the next frame";
  runTo(11);
  EXPECT_NEAR(obj.worldPosition().x, 5.0 / 30, 1e-5);
  runTo(40);
  EXPECT_EQ(obj.worldPosition().x, 5);
  runTo(41);
  EXPECT_NEAR(obj.worldPosition().x, 5 + 3.0 / 30, 1e-5) << "the chained tween starts where the first ended";
  runTo(100);
  EXPECT_EQ(framesOf("fromUpdate"), Frames{40});
  EXPECT_EQ(framesOf("chained"), Frames{70});
  EXPECT_EQ(obj.worldPosition().x, 8);
}

TEST_F(TweenTiming, SpeedSetsTheDurationFromTheDistanceWhenTheTweenBegins) {
  // The duration is distance / speed. From the origin to (3, 4, 0) is 5 units, which at 2.5 units
  // a second takes 2 s or 120 frames; (2, 3, 6) is 7 units, which at 14 takes 30 frames.
  struct Case {
    Vec3 start;
    std::optional<Vec3> movedInDelay;  // where something else puts the object before the tween begins
    Vec3 end;
    float speed, delay;
    long long frames;
  };
  const Case cases[] = {
      {{0, 0, 0}, {}, {3, 4, 0}, 2.5f, 0, 120},
      {{1, 1, 0}, {}, {4, 1, 0}, 6, 0, 30},
      {{0, 0, 0}, {}, {2, 3, 6}, 14, 0, 30},
      {{0, 0, 0}, Vec3{3, 0, 0}, {3, 4, 0}, 2, 0.5f, 30 + 120},  // 4 units at begin, not the 5 at request
  };
  std::vector<Object*> objs;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Object& o = rt.create("o" + std::to_string(i));
    o.setLocalPosition(cases[i].start);
    move(o).position(cases[i].end).speed(cases[i].speed).delay(cases[i].delay).then("c" + std::to_string(i));
    objs.push_back(&o);
  }
  // One step puts the last case inside its 30-frame delay before it is moved to (3, 0, 0). The 4
  // units left at speed 2 then take 120 frames, where the 5 units at the time of the request would
  // have taken 150.
  runTo(1);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    if (cases[i].movedInDelay) objs[i]->setLocalPosition(*cases[i].movedInDelay);
  runTo(200);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(framesOf("c" + std::to_string(i)), Frames{cases[i].frames});
    EXPECT_EQ(xyz(objs[i]->worldPosition()), xyz(cases[i].end));
  }
}

TEST_F(TweenTiming, DefaultsAreOneSecondAndEaseOutExpo) {
  move(obj).x(10).then("done");
  // At t = 0.1 this gives 1 - 2^-1 = 0.5, so x is 5 in frame 6; at t = 0.5 it gives 0.96875. At t
  // = 1 it would still be 1/1024 short, so the exact 10 at the end cannot come from this formula
  // alone.
  const auto outExpo = [](double t) { return 1 - std::pow(2.0, -10 * t); };
  runTo(6);
  EXPECT_NEAR(obj.worldPosition().x, 10 * outExpo(0.1), 1e-4);
  runTo(30);
  EXPECT_NEAR(obj.worldPosition().x, 10 * outExpo(0.5), 1e-4);
  runTo(59);
  EXPECT_LT(obj.worldPosition().x, 10);
  runTo(90);
  EXPECT_EQ(framesOf("done"), Frames{60});
  EXPECT_EQ(obj.worldPosition().x, 10);
}

// ---------------------------------------------------------------- values

TEST_F(TweenValues, StartIsReadWhenTheTweenBeginsAfterItsDelay) {
  obj.setLocalPosition({1, 2, 3});
  move(obj).x(10).time(0.5f).delay(0.5f).ease(EaseKind::linear).then("done");
  obj.setLocalPosition({4, 2, 3});
  runTo(20);
  EXPECT_EQ(xyz(obj.worldPosition()), (Xyz{4, 2, 3})) << "nothing is written while the delay runs";
  // Moved again inside the delay. The tween begins after frame 30 and must take 6 as its start,
  // not the 1 or 4 seen around the request; halfway from 6 to 10 is the 8 expected in frame 45.
  obj.setLocalPosition({6, 2, 3});
  runTo(30);
  EXPECT_EQ(obj.worldPosition().x, 6);
  runTo(45);
  EXPECT_NEAR(obj.worldPosition().x, 8, 1e-4) << "halfway from where the object was when the tween began";
  // Changes y in the middle of the run and passes x back as it stands, so the write does not
  // disturb the tweened axis.
  obj.setLocalPosition({obj.localPosition().x, 7, 3});
  runTo(60);
  EXPECT_EQ(xyz(obj.worldPosition()), (Xyz{10, 7, 3})) << "y was not requested, so a change made to it stays";
  EXPECT_EQ(framesOf("done"), Frames{60});
}

TEST_F(TweenValues, WholePositionWithAxesOverridingIt) {
  // An empty optional means that the builder method is not called, which differs from asking for
  // 0. The third case gives x as 0 and z as 9, and so turns (4, 5, 6) into (0, 5, 9). With no
  // position given, the missing axes keep the start (1, 2, 3).
  struct Case {
    std::optional<Vec3> position;
    std::optional<float> x, y, z;
    Vec3 end;
  };
  const Case cases[] = {
      {Vec3{4, 5, 6}, {}, {}, {}, {4, 5, 6}},     {Vec3{4, 5, 6}, {}, -1.0f, {}, {4, -1, 6}},
      {Vec3{4, 5, 6}, 0.0f, {}, 9.0f, {0, 5, 9}}, {{}, 7.0f, {}, {}, {7, 2, 3}},
      {{}, {}, 0.5f, -2.0f, {1, 0.5f, -2}},
  };
  std::vector<Object*> objs;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Object& o = rt.create("o" + std::to_string(i));
    o.setLocalPosition({1, 2, 3});
    TweenRequest r = move(o);
    r.time(0.5f);
    if (c.position) r.position(*c.position);
    if (c.x) r.x(*c.x);
    if (c.y) r.y(*c.y);
    if (c.z) r.z(*c.z);
    objs.push_back(&o);
  }  // each request is handed over as its builder goes out of scope
  runTo(40);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(xyz(objs[i]->worldPosition()), xyz(cases[i].end));
  }
}

TEST_F(TweenValues, OnlyTheGivenAxisMovesAndItEndsOnTheRequestedValueExactly) {
  struct Case {
    TweenChannel channel;
    Vec3 start;
    int axis;
    float to;
    EaseKind ease;
  };
  // The Rotate targets lie less than half a turn from their start on the tweened axis, so the
  // requested angle is also the final one and can be compared directly.
  const Case cases[] = {
      {TweenChannel::Move, {0.7f, 2.5f, -3}, 0, 0.1f, EaseKind::easeOutElastic},
      {TweenChannel::Move, {1, 5, 0.25f}, 1, -1 / 3.0f, EaseKind::easeOutBounce},
      {TweenChannel::Move, {-8, 4, 0}, 2, 123.456f, EaseKind::easeInExpo},
      {TweenChannel::Rotate, {0, 0, 10}, 2, 33.3f, EaseKind::easeInOutBack},
      {TweenChannel::Rotate, {12, 0, 0}, 2, -170.7f, EaseKind::spring},
      {TweenChannel::Scale, {-2, 1, 0.5f}, 1, 1 / 3.0f, EaseKind::spring},
      {TweenChannel::Scale, {7, 1, 1}, 0, 1e-3f, EaseKind::easeInOutSine},
  };
  std::vector<Object*> objs;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Object& o = rt.create("o" + std::to_string(i));
    place(c.channel, o, c.start);
    axis(tween(c.channel, o).time(0.7f).ease(c.ease), c.axis, c.to);
    objs.push_back(&o);
  }
  // The tweens last 0.7 s, or 42 frames, so the untouched axes are also watched for a few frames
  // after the end. The comparison is exact, and the ASSERT leaves the test at the first difference
  // instead of repeating it in later frames.
  while (rt.frame() < 50) {
    rt.step();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      const Vec3 v = read(c.channel, *objs[i]);
      for (int a = 0; a < 3; ++a)
        if (a != c.axis) {
          ASSERT_EQ(v[a], c.start[a]) << "case " << i << " axis " << a << " frame " << rt.frame();
        }
    }
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // Exact on purpose: a last value computed as start + (end - start) can differ from the
    // requested float by rounding, as can an ease that does not finish precisely on 1.
    EXPECT_EQ(read(cases[i].channel, *objs[i])[cases[i].axis], cases[i].to);
  }
}

TEST_F(TweenValues, EachFrameFollowsTheEase) {
  const EaseKind kinds[] = {EaseKind::linear,           EaseKind::easeInQuad,  EaseKind::easeOutBounce,
                            EaseKind::easeInOutElastic, EaseKind::easeOutBack, EaseKind::easeOutSine};
  std::vector<Object*> objs;
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    Object& o = rt.create("o" + std::to_string(i));
    o.setLocalPosition({2, 0, 0});
    move(o).x(12).time(0.5f).ease(kinds[i]);
    objs.push_back(&o);
  }
  // Covers the 29 frames before the end, where x should be 2 + 10 * ease(k / 30). The thirtieth
  // step is taken separately because there the value must be exactly 12, without a tolerance.
  for (int k = 1; k < 30; ++k) {
    rt.step();
    for (std::size_t i = 0; i < std::size(kinds); ++i)
      EXPECT_NEAR(objs[i]->worldPosition().x, 2 + 10 * ease(kinds[i], static_cast<float>(k) / 30), 1e-4)
          << "ease " << static_cast<int>(kinds[i]) << " frame " << k;
  }
  rt.step();
  for (std::size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(objs[i]->worldPosition().x, 12);
}

TEST_F(TweenValues, MoveAndRotateAreWorldScaleIsLocal) {
  Object& parent = rt.create("Parent");
  // The child's local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and
  // shifted to (10, 2, 1). Halfway to (4, 5, 2) is then (7, 3.5, 1.5) in world space.
  parent.setLocalPosition({10, 0, 1});
  parent.setLocalEuler({0, 0, 90});
  parent.setLocalScale({2, 2, 1});
  Object& child = rt.create("Child", &parent);
  child.setLocalPosition({1, 0, 0});
  expectNear(child.worldPosition(), {10, 2, 1}, 1e-5f);

  move(child).position({4, 5, 2}).time(1).ease(EaseKind::linear);
  rotate(child).z(100).time(1).ease(EaseKind::linear);
  scale(child).x(3).time(1).ease(EaseKind::linear);
  runTo(30);
  expectNear(child.worldPosition(), {7, 3.5f, 1.5f}, 1e-4f);
  EXPECT_NEAR(child.worldEuler().z, 95, 1e-4);
  EXPECT_NEAR(child.localScale().x, 2, 1e-5);

  // The parent moves and turns under the child for part of the second half.
  move(parent).x(20).time(0.25f);
  rotate(parent).z(120).time(0.25f);
  // The parent stops in frame 45, and the child must still end on its world targets. With the
  // parent at 120 degrees a world angle of 100 is a local angle of -20, and a local x scale of 3
  // under the parent's 2 is a world scale of 6.
  runTo(60);
  expectNear(child.worldPosition(), {4, 5, 2}, 1e-4f);
  EXPECT_NEAR(child.worldEuler().z, 100, 1e-4);
  EXPECT_NEAR(child.localEuler().z, -20, 1e-4);
  EXPECT_EQ(child.localScale().x, 3);
  EXPECT_EQ(child.worldScale().x, 6);
}

// A fade turns only the alpha of the sprite and the label, leaving their colours and the object's place; legs on
// the one channel follow each other by their delays, as the later one takes over when it begins.
TEST_F(TweenValues, FadeTurnsOnlyTheAlphaOfSpriteAndLabel) {
  Sprite& sprite = obj.add<Sprite>();
  sprite.tint = {0.2f, 0.4f, 0.6f, 0};
  Label& label = obj.add<Label>();
  label.color = {0.9f, 0.5f, 0.1f, 0};
  obj.setLocalPosition({1, 2, 0});
  fade(obj).alpha(1).time(0.5f).ease(EaseKind::linear);
  // Waits 45 frames and then runs for 15. In between the first leg has ended, so alpha rests at 1
  // from frame 30 to 45. In frame 54 nine of the fifteen frames are done, leaving 1 - 0.6 = 0.4.
  fade(obj).alpha(0).time(0.25f).delay(0.75f).ease(EaseKind::linear).then("faded");
  runTo(15);
  EXPECT_NEAR(sprite.tint.a, 0.5f, 1e-5);
  EXPECT_NEAR(label.color.a, 0.5f, 1e-5);
  runTo(45);
  EXPECT_EQ(sprite.tint.a, 1);
  runTo(54);
  EXPECT_NEAR(sprite.tint.a, 0.4f, 1e-5) << "the second leg starts from where the first ended";
  runTo(100);
  EXPECT_EQ(framesOf("faded"), Frames{60});
  EXPECT_EQ(sprite.tint.a, 0);
  EXPECT_EQ(label.color.a, 0);
  EXPECT_EQ((std::array{sprite.tint.r, sprite.tint.g, sprite.tint.b}), (std::array{0.2f, 0.4f, 0.6f}));
  EXPECT_EQ((std::array{label.color.r, label.color.g, label.color.b}), (std::array{0.9f, 0.5f, 0.1f}));
  EXPECT_EQ(xyz(obj.worldPosition()), (Xyz{1, 2, 0}));

  // Has neither Sprite nor Label. The request is made at frame 100 and lasts 6 frames, so it is
  // over before frame 110.
  Object& bare = rt.create("Bare");
  fade(bare).alpha(1).time(0.1f).then("bareFaded");
  runTo(110);
  EXPECT_EQ(framesOf("bareFaded").size(), 1u) << "an object with nothing to fade still completes";
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// ---------------------------------------------------------------- rotation

TEST_F(TweenRotate, EndIsBroughtWithinHalfATurnOfTheNormalisedStart) {
  // The start is first brought into one turn from 0; if the request then lies more than half a
  // turn away, it is shifted by a single turn towards the start. So -10 to 10 runs from 350 to
  // 370, and 450 to -100 runs from 90 to 260. From 0, -1080 becomes -720 and not 0, so longer
  // spins stay spins. Exactly 180 is left as it is.
  struct Case {
    float start, request, end, halfway;
  };
  const Case cases[] = {
      {0, -1080, -720, -360}, {0, 1080, 720, 360},  {-10, 10, 370, 360}, {10, 350, -10, 0},   {450, -100, 260, 175},
      {0, 180, 180, 90},      {0, -180, -180, -90}, {720, 90, 90, 45},   {-370, 0, 360, 355},
  };
  std::vector<Object*> objs;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Object& o = rt.create("o" + std::to_string(i));
    o.setLocalEuler({0, 0, cases[i].start});
    rotate(o).z(cases[i].request).time(1).ease(EaseKind::linear);
    objs.push_back(&o);
  }
  runTo(30);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NEAR(objs[i]->worldEuler().z, cases[i].halfway, 1e-3)
        << "from " << cases[i].start << " to " << cases[i].request;
  runTo(60);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(objs[i]->worldEuler().z, cases[i].end) << "from " << cases[i].start << " to " << cases[i].request;
}

TEST_F(TweenRotate, SpinsAtASpeedLastAsLongAsTheCorrectedTurn) {
  struct Case {
    float start, request, end;
    long long frames;
  };
  // At 360 degrees a second the turn from 0 to -720 takes 2 s, or 120 frames; the uncorrected
  // -1080 would take 180. From -10 to 10 is 20 degrees, or 3.33 frames, and the part frame counts
  // as a whole one, giving 4.
  const Case cases[] = {{0, -1080, -720, 120}, {0, 1080, 720, 120}, {-10, 10, 370, 4}};
  std::vector<Object*> objs;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Object& o = rt.create("o" + std::to_string(i));
    o.setLocalEuler({0, 0, cases[i].start});
    rotate(o).z(cases[i].request).speed(360).ease(EaseKind::linear).then("c" + std::to_string(i));
    objs.push_back(&o);
  }
  runTo(60);
  EXPECT_NEAR(objs[0]->worldEuler().z, -360, 1e-3);
  runTo(200);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(framesOf("c" + std::to_string(i)), Frames{cases[i].frames});
    EXPECT_EQ(objs[i]->worldEuler().z, cases[i].end);
  }
}

TEST_F(TweenRotate, AnglesNotGivenKeepTheirValue) {
  // Only the requested axis is the tween's; the others are the object's data, whatever their range.
  struct Case {
    Vec3 start;
    int axis;
    float to;
  };
  // The starts include -30, 400, -90 and 725 on axes that are not requested. Bringing those into a
  // single turn, as is done for a tweened axis, would make the exact comparison below fail.
  const Case cases[] = {{{-30, 400, 0}, 2, 90}, {{0, 0, -90}, 0, 45}, {{0, 0, 725}, 1, 180}};
  std::vector<Object*> objs;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Object& o = rt.create("o" + std::to_string(i));
    o.setLocalEuler(cases[i].start);
    axis(rotate(o).time(0.5f), cases[i].axis, cases[i].to);
    objs.push_back(&o);
  }
  runTo(40);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Vec3 want = cases[i].start;
    want[cases[i].axis] = cases[i].to;
    EXPECT_EQ(xyz(objs[i]->localEuler()), xyz(want)) << "case " << i;
  }
}

// ---------------------------------------------------------------- conflicts

TEST_F(TweenConflict, TheSameRequestEveryFrameLeavesTheFirstRunning) {
  // The last repeat is made at frame 58, before the first tween completes in frame 60, so the
  // repeats meet a tween that is still running.
  while (rt.frame() < 59) {
    scale(obj).x(2).time(1).ease(EaseKind::linear).then("grown");
    rt.step();
    EXPECT_LE(rt.tweens().count(), 1u) << "repeats are dropped, not kept waiting, frame " << rt.frame();
    if (rt.frame() == 30) {
      EXPECT_NEAR(obj.localScale().x, 1.5, 1e-5) << "not restarted by the repeats";
    }
  }
  runTo(200);
  EXPECT_EQ(framesOf("grown"), Frames{60});
  EXPECT_EQ(obj.localScale().x, 2);
}

TEST_F(TweenConflict, ADifferentRequestStopsTheRunningOneWhenItBegins) {
  // A runs: x 0 → 10 over 1 s, linear, then "c<i>". After 30 frames a second request comes.
  struct Case {
    // A new tween that differs restarts the clock at frame 30: with the same 1 s it ends at 90,
    // with 2 s at 150, and with a 15-frame delay at 30 + 15 + 60 = 105. The identical one is
    // dropped, so A still ends at 60. Under the delay A is probed at frame 44, just before it is
    // replaced, at 44/60 of the way to 10.
    const char* what;
    std::function<void(TweenRequest&)> change;  // applied to a copy of A's request
    std::string completion;                     // appended to A's completion name
    float end;
    long long done;
    long long probeFrame;  // a frame where the value is known, or 0
    float probe;
  };
  const Case cases[] = {
      {"identical", [](TweenRequest&) {}, "", 10, 60, 45, 7.5f},
      {"other end", [](TweenRequest& r) { r.x(-10); }, "", -10, 90, 0, 0},
      {"other time", [](TweenRequest& r) { r.time(2); }, "", 10, 150, 0, 0},
      {"other ease", [](TweenRequest& r) { r.ease(EaseKind::easeInQuad); }, "", 10, 90, 0, 0},
      {"other completion", [](TweenRequest&) {}, "x", 10, 90, 0, 0},
      // Still waiting out its delay, the new one leaves A running until it begins.
      {"with a delay", [](TweenRequest& r) { r.delay(0.25f); }, "", 10, 105, 44, 44 / 6.0f},
  };
  std::vector<Object*> objs;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    objs.push_back(&rt.create("o" + std::to_string(i)));
    move(*objs.back()).x(10).time(1).ease(EaseKind::linear).then("c" + std::to_string(i));
  }
  runTo(30);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    TweenRequest r = move(*objs[i]);
    r.x(10).time(1).ease(EaseKind::linear).then("c" + std::to_string(i) + cases[i].completion);
    cases[i].change(r);
  }  // handed over as the builder goes out of scope
  while (rt.frame() < 200) {
    rt.step();
    for (std::size_t i = 0; i < std::size(cases); ++i)
      if (rt.frame() == cases[i].probeFrame) {
        EXPECT_NEAR(objs[i]->worldPosition().x, cases[i].probe, 1e-4) << cases[i].what;
      }
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const std::string name = "c" + std::to_string(i);
    // Collects by prefix so that a completion of A under its own name would show up next to the
    // changed one. With six cases the index is one digit, so no name is the prefix of another
    // case's name.
    std::vector<std::string> names;
    for (const Hit& h : rec.hits)
      if (h.name.starts_with(name)) names.push_back(h.name);
    EXPECT_EQ(names, std::vector<std::string>{name + cases[i].completion}) << "A's completion never runs";
    EXPECT_EQ(framesOf(name + cases[i].completion), Frames{cases[i].done});
    EXPECT_EQ(objs[i]->worldPosition().x, cases[i].end);
  }
}

// The three tweens differ in length and end in frames 30, 60 and 15, so one that stopped or
// delayed another would show in the frames.
TEST_F(TweenConflict, ChannelsOfOneObjectRunSideBySide) {
  move(obj).x(4).time(0.5f).then("moved");
  rotate(obj).z(90).time(1).then("turned");
  scale(obj).y(2).time(0.25f).then("grown");
  runTo(100);
  EXPECT_EQ(framesOf("moved"), Frames{30});
  EXPECT_EQ(framesOf("turned"), Frames{60});
  EXPECT_EQ(framesOf("grown"), Frames{15});
  EXPECT_EQ(obj.worldPosition().x, 4);
  EXPECT_EQ(obj.worldEuler().z, 90);
  EXPECT_EQ(obj.localScale().y, 2);
}

// ---------------------------------------------------------------- loops

TEST_F(TweenLoop, CyclesAndLegsRepeatWithTheDelayBeforeEach) {
  // x 0 → 10 over 0.5 s, linear; samples are the value after that frame.
  struct Sample {
    long long frame;
    float x;
  };
  struct Case {
    const char* what;
    LoopKind loop;
    float delay;
    Frames completions;  // up to frame 140
    std::vector<Sample> samples;
  };
  // A cycle lasts delay plus time: with 0.25 s of delay that is 15 + 30 = 45 frames, hence 45, 90
  // and 135. A loop is back at 0 in the frame it completes and waits there, while a ping-pong
  // waits at the end it has reached. With a delay of 0.1 s the ping-pong is still at 10 in frame
  // 42 and passes 5 on its way back in frame 57. Each leg completes on its own, so a round trip
  // gives two completions.
  const Case cases[] = {
      {"once", LoopKind::none, 0, {30}, {{15, 5}, {30, 10}, {100, 10}}},
      {"once after a delay", LoopKind::none, 0.1f, {36}, {{6, 0}, {21, 5}, {36, 10}}},
      {"loop", LoopKind::loop, 0, {30, 60, 90, 120}, {{15, 5}, {30, 0}, {45, 5}, {60, 0}, {75, 5}}},
      {"loop with delay", LoopKind::loop, 0.25f, {45, 90, 135}, {{30, 5}, {45, 0}, {55, 0}, {75, 5}, {90, 0}}},
      {"pingPong", LoopKind::pingPong, 0, {30, 60, 90, 120}, {{15, 5}, {30, 10}, {45, 5}, {60, 0}, {75, 5}, {90, 10}}},
      {"pingPong with delay",
       LoopKind::pingPong,
       0.1f,
       {36, 72, 108},
       {{6, 0}, {21, 5}, {36, 10}, {42, 10}, {57, 5}, {72, 0}, {78, 0}, {93, 5}, {108, 10}}},
  };
  std::vector<Object*> objs;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    objs.push_back(&rt.create("o" + std::to_string(i)));
    move(*objs.back())
        .x(10)
        .time(0.5f)
        .delay(cases[i].delay)
        .ease(EaseKind::linear)
        .loop(cases[i].loop)
        .then("c" + std::to_string(i));
  }
  while (rt.frame() < 140) {
    rt.step();
    for (std::size_t i = 0; i < std::size(cases); ++i)
      for (const Sample& s : cases[i].samples)
        if (s.frame == rt.frame()) {
          EXPECT_NEAR(objs[i]->worldPosition().x, s.x, 1e-4) << cases[i].what << " frame " << s.frame;
        }
  }
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(framesOf("c" + std::to_string(i)), cases[i].completions) << cases[i].what;
}

// ---------------------------------------------------------------- pause, stop, end of life

TEST_F(TweenControl, PauseFreezesAndKeepsWhatIsLeftOfTheDelay) {
  // What was left at the pause is counted from the resume. In the first case 10 of the 30 delay
  // frames are used, so 20 remain and the tween ends in frame 110 + 20 + 30 = 160. In the last, 30
  // delay frames and 10 of the run are used, leaving 20.
  struct Case {
    const char* what;
    float delay, time;
    long long pauseAfter, resumeAfter, done;
  };
  const Case cases[] = {
      {"in the delay", 0.5f, 0.5f, 10, 110, 110 + 20 + 30},
      {"before the first frame", 0.25f, 0.5f, 0, 50, 50 + 15 + 30},
      {"mid-run", 0, 1, 30, 80, 80 + 30},
      {"mid-run after a delay", 0.5f, 0.5f, 40, 60, 60 + 20},
  };
  std::vector<Object*> objs;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    objs.push_back(&rt.create("o" + std::to_string(i)));
    move(*objs.back())
        .x(10)
        .time(cases[i].time)
        .delay(cases[i].delay)
        .ease(EaseKind::linear)
        .then("c" + std::to_string(i));
  }
  std::vector<float> atPause(std::size(cases));
  // The checks come before the step, so the case with pauseAfter 0 is paused before its tween has
  // seen a frame. Resuming comes last in the pass, which lets the value in the resume frame still
  // be checked as frozen.
  for (;;) {
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      if (rt.frame() == cases[i].pauseAfter) {
        rt.tweens().pause(*objs[i]);
        atPause[i] = objs[i]->worldPosition().x;
      }
      if (rt.frame() > cases[i].pauseAfter && rt.frame() <= cases[i].resumeAfter) {
        EXPECT_EQ(objs[i]->worldPosition().x, atPause[i]) << cases[i].what << " frame " << rt.frame();
      }
      if (rt.frame() == cases[i].resumeAfter) rt.tweens().resume(*objs[i]);
    }
    if (rt.frame() == 200) break;
    rt.step();
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(framesOf("c" + std::to_string(i)), Frames{cases[i].done});
    EXPECT_EQ(objs[i]->worldPosition().x, 10);
  }
}

TEST_F(TweenControl, PausedInItsDelayItBeginsFromWhereTheObjectIsAfterResume) {
  move(obj).x(10).time(0.5f).delay(0.5f).ease(EaseKind::linear).then("done");
  runTo(10);
  rt.tweens().pause(obj);
  runTo(50);
  // Moved while paused with 20 delay frames left. After the resume at 110 the tween begins past
  // frame 130, so it runs from 3 to 10 and stands at 6.5 in frame 145.
  obj.setLocalPosition({3, 0, 0});
  runTo(110);
  rt.tweens().resume(obj);
  runTo(130);
  EXPECT_EQ(obj.worldPosition().x, 3);
  runTo(145);
  EXPECT_NEAR(obj.worldPosition().x, 6.5, 1e-4);
  runTo(200);
  EXPECT_EQ(framesOf("done"), Frames{160});
}

TEST_F(TweenControl, StopEndsAtOnceWithoutCompletion) {
  Object& waiting = rt.create("Waiting");
  // The first leg ends in frame 30, so the stop at frame 40 catches the second leg on its way
  // back, and the object must stay at that in-between value. The other tween is stopped while
  // still in its one-second delay.
  move(obj).x(10).time(0.5f).ease(EaseKind::linear).loop(LoopKind::pingPong).then("leg");
  move(waiting).x(10).time(0.5f).delay(1).then("late");
  runTo(40);
  const float at = obj.worldPosition().x;
  rt.tweens().stop(obj);
  rt.tweens().stop(waiting);
  runTo(200);
  EXPECT_EQ(obj.worldPosition().x, at);
  EXPECT_EQ(waiting.worldPosition().x, 0);
  EXPECT_EQ(framesOf("leg"), Frames{30}) << "only the leg finished before the stop";
  EXPECT_EQ(framesOf("late"), Frames{});
  EXPECT_EQ(rt.tweens().count(), 0u);
}

TEST_F(TweenControl, DestroyedObjectsAndAnUnloadedSceneEndTheirTweens) {
  scenes.add(1, "empty.json", R"({"objects": []})");
  Object& parent = rt.create("Parent");
  Object& child = rt.create("Child", &parent);
  Object& dough = rt.create("Dough");
  Object& kept = rt.create("Kept");
  // Set on this object so that it is the one animated object here that outlives the load; its
  // tween must go on through frame 30 and complete in frame 60 as if nothing had happened.
  kept.keepAcrossLoads();
  move(obj).x(5).time(1).loop(LoopKind::loop).then("obj");
  move(dough).x(5).time(1).then("dough");
  scale(child).x(5).time(1).then("child");
  rotate(parent).z(30).time(1).then("parent");
  move(kept).y(5).time(1).then("kept");

  runTo(10);
  obj.destroy();
  // Destroying does not remove the tween at once: the count is still 5 here and falls to 4 with
  // the next step. The parent then takes its child along, which leaves 2, and the load removes
  // Dough's.
  EXPECT_EQ(rt.tweens().count(), 5u);
  runTo(11);
  EXPECT_EQ(rt.tweens().count(), 4u);
  runTo(20);
  parent.destroy();  // and its child with it
  runTo(21);
  EXPECT_EQ(rt.tweens().count(), 2u);
  runTo(30);
  rt.loadScene(1);
  runTo(31);
  ASSERT_EQ(rt.buildIndex(), 1);
  ASSERT_EQ(rt.tryFind("Dough"), nullptr);
  ASSERT_EQ(rt.tryFind("Kept"), &kept);
  EXPECT_EQ(rt.tweens().count(), 1u);
  runTo(100);
  // The destroyed objects are checked through the recorder and not through their references, which
  // must not be used once the objects are gone.
  EXPECT_EQ(framesOf("obj"), Frames{});
  EXPECT_EQ(framesOf("child"), Frames{});
  EXPECT_EQ(framesOf("parent"), Frames{});
  EXPECT_EQ(framesOf("dough"), Frames{});
  EXPECT_EQ(framesOf("kept"), Frames{60}) << "an object kept across the load keeps its tween";
  EXPECT_EQ(rt.tweens().count(), 0u);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// ---------------------------------------------------------------- completions

TEST_F(TweenCompletion, StepsGoByNameToTheCompletionTargetsComponents) {
  // Turned on so that the search through lines at the end also covers what tracing adds to the
  // log.
  rt.log().setTrace(true);
  Object& other = rt.create("Other");
  Recorder& first = other.add<Recorder>();
  Recorder& second = other.add<Recorder>();
  // Two components of the same type share the target and accept different names. Step "b" must get
  // to the second although the first refuses it, and the total of two hits shows that neither step
  // was delivered twice.
  first.handles = {"a"};
  second.handles = {"b"};
  // Its handles stay empty, so it would accept any step; finding it without hits proves that
  // nothing was sent to the animated object.
  Recorder& onTarget = obj.add<Recorder>();
  TweenRequest(rt, obj, TweenChannel::Move, other).x(1).time(0.5f).then("a");
  TweenRequest(rt, obj, TweenChannel::Rotate, other).z(1).time(0.5f).then("b");
  TweenRequest(rt, obj, TweenChannel::Scale, other).x(2).time(0.5f).then("nosuch");
  runTo(100);
  EXPECT_EQ(framesOf("a", first), Frames{30});
  EXPECT_EQ(framesOf("b", second), Frames{30});
  EXPECT_EQ(first.hits.size() + second.hits.size(), 2u);
  EXPECT_TRUE(onTarget.hits.empty()) << "the animated object is not the completion target";
  EXPECT_TRUE(rec.hits.empty());
  EXPECT_EQ(obj.localScale().x, 2) << "a tween whose step nobody has still ends";
  EXPECT_EQ(rt.tweens().count(), 0u);
  EXPECT_EQ(errors, std::vector<std::string>{});
  for (const std::string& l : lines) EXPECT_EQ(l.find("nosuch"), std::string::npos) << l;
}

TEST_F(TweenCompletion, TweensLeftAfterOthersEndKeepTheirOwnRequests) {
  // careful: the ones that end first sit before the others, so dropping them moves every later tween down
  struct Case {
    const char* name;
    float x, time, delay;
    LoopKind loop;
    bool stopped;
    Frames want;
  };
  // Tweens are requested in this order. "stopped" goes after frame 5, "short" in frame 6 and "mid"
  // in frame 12, which moves "legs" from fourth place to first. Its legs take 15 + 15 frames each,
  // so they complete at 30, 60, 90 and 120.
  const Case cases[] = {
      {"short", 3, 0.1f, 0, LoopKind::none, false, {6}},
      {"stopped", 4, 1, 0, LoopKind::none, true, {}},
      {"mid", 5, 0.2f, 0, LoopKind::none, false, {12}},
      {"legs", 6, 0.25f, 0.25f, LoopKind::pingPong, false, {30, 60, 90, 120}},
      {"late", 7, 0.5f, 0.5f, LoopKind::none, false, {60}},
  };
  std::vector<Object*> objs;
  for (const Case& c : cases) {
    objs.push_back(&rt.create(c.name));
    move(*objs.back()).x(c.x).time(c.time).delay(c.delay).loop(c.loop).ease(EaseKind::linear).then(c.name);
  }
  runTo(5);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    if (cases[i].stopped) rt.tweens().stop(*objs[i]);
  runTo(125);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(framesOf(c.name), c.want) << c.name;
    // A stopped tween rests partway and the ping-pong is between legs, so the end value is checked
    // for the others alone.
    if (c.loop == LoopKind::none && !c.stopped) {
      EXPECT_EQ(objs[i]->worldPosition().x, c.x) << c.name;
    }
  }
  // At frame 125 the ping-pong is waiting out the delay of its fifth leg and still counts as
  // running. Index 0 must give its target here and its completion name in argsOf, so the two have
  // to stay in step when earlier entries are dropped.
  const auto& running = rt.tweens().all();
  ASSERT_EQ(running.size(), 1u) << "only the ping-pong is left";
  EXPECT_EQ(running[0].target, objs[3]);
  EXPECT_EQ(rt.tweens().argsOf(0).completion.view(), "legs");
}

}  // namespace
}  // namespace dtd
