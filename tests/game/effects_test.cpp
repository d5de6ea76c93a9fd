/*
 * Runs the game's effect, movement and contact components a frame at a time and compares what they
 * do with worked-out values. A typical test writes a small scene as JSON, boots it in its own
 * GameHarness, steps to a chosen time and reads transforms, tints or log lines. Cases are held in
 * tables, and each gets a new harness so that no state carries over. The contact tests put
 * colliders on top of each other between frames and read the order of the lines that follow.
 * Errors are part of the expected results, since a component that misses an object logs one and
 * ends that routine or handler.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/GameHarness.h"
#include "game/interaction/effects/SlideEffect.h"
#include "game/interaction/props/bgScrollling.h"
#include "runtime/components/BoxCollider.h"
#include "runtime/components/Camera.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/components/Sprite.h"

namespace dtd::test {
namespace {

// Seconds that one step advances the runtime; the tests use it to turn times into frame counts and
// to allow for effects that can act only on a frame.
constexpr double kFrame = Runtime::kFrameDuration;

// The system loops, so one that has been started is still playing when a test asks much later, and
// isPlaying() then tells whether it was started.
std::string particles(const std::string& name) {
  return objectJson(name, R"({"type":"ParticleSystem","loop":true})");
}

// Steps until the runtime has run `frame` frames.
void stepTo(Runtime& rt, long long frame) {
  while (rt.frame() < frame) rt.step();
}

// Game lines, plus the trace lines of particle systems starting, in the order written.
std::vector<std::string> gameAndPlays(const GameHarness& h) {
  // Keeping both kinds of line in one list shows how a component's own log text and the particle
  // starts follow each other. Other trace lines are dropped so that they cannot disturb whole-list
  // comparisons.
  std::vector<std::string> out;
  for (const Line& l : h.lines)
    if (l.channel == Channel::Game || (l.channel == Channel::Trace && l.text.starts_with("particles ")))
      out.push_back(l.text);
  return out;
}

// --- tween effects ---

TEST(TweenEffectTest, StartedTweensReachTheirValuesOnTime) {
  // Compares each effect with its expected value at chosen moments. The sample times of a case
  // must rise, because stepTo() can only go forward.
  enum class Reading { scaleX, rotationZ };
  struct Sample {
    double tweenTime;  // seconds the tween has advanced; 0 is the start frame, before the tween begins
    float value;
  };
  struct Case {
    const char* type;
    Reading reading;
    std::vector<Sample> samples;
  };
  // Values follow from constant rates. LoopRotate turns 45 degrees a second clockwise, so one
  // frame before 16 s it is 0.75 degrees short of -720, and at 16 s it is back at 0. Rotation
  // starts at 5 and loses 20 a second: after 10 s that is 5 - 200 = -195. The angles are running
  // totals, not wrapped into one turn.
  const Case cases[] = {
      // from scale 1 each leg takes 0.2 s
      {"ArrowEffect", Reading::scaleX, {{0.1, 0.99f}, {0.2, 0.98f}, {0.3, 0.99f}, {0.4, 1.0f}}},
      {"ScaleBtnEffect", Reading::scaleX, {{0.5, 1.1f}, {1.0, 1.0f}, {1.5, 1.1f}}},
      // two turns in 16 s (the corrected end), then back to 0 and round again
      {"LoopRotate", Reading::rotationZ, {{0, 0}, {4, -180}, {8, -360}, {16 - kFrame, -719.25f}, {16, 0}, {20, -180}}},
      {"Rotation", Reading::rotationZ, {{0, 5}, {10, -195}, {100, -1995}}},
  };
  for (const Case& c : cases) {
    GameHarness h;
    h.scenes.add(1, "fx.json", scene({objectJson("fx", std::string("{\"type\":\"") + c.type + "\"}")}));
    Runtime& rt = h.boot(1);
    const Object& fx = rt.find("fx");
    for (const Sample& s : c.samples) {
      // Frame 1 is the start frame, with tween time 0, hence the + 1. Rounding is needed because
      // the division may land just under a whole number of frames.
      stepTo(rt, std::llround(s.tweenTime / kFrame) + 1);
      const float v = c.reading == Reading::scaleX ? fx.localScale().x : fx.worldEuler().z;
      EXPECT_NEAR(v, s.value, 1e-3) << c.type << " at tween time " << s.tweenTime;
    }
    if (c.reading == Reading::scaleX) {
      EXPECT_FLOAT_EQ(fx.localScale().z, 1) << c.type << ": z keeps";
    }
    EXPECT_TRUE(h.errors().empty()) << c.type << ": " << h.lastError();
  }
}

// After the immediate turn to +5, the angle is followed for 180 frames to find the two ends of its
// swing.
TEST(TweenEffectTest, ButtonEffectWobblesBetweenPlusAndMinusFiveDegrees) {
  GameHarness h;
  h.scenes.add(1, "fx.json", scene({objectJson("btn", R"({"type":"ButtonEffect"})")}));
  Runtime& rt = h.boot(1);
  rt.step();
  const Object& btn = rt.find("btn");
  EXPECT_FLOAT_EQ(btn.worldEuler().z, 5) << "the +5 degree turn is at once";
  float lo = 5, hi = 5;
  for (int i = 0; i < 180; ++i) {
    rt.step();
    lo = std::min(lo, btn.worldEuler().z);
    hi = std::max(hi, btn.worldEuler().z);
  }
  EXPECT_GE(lo, -5.0f - 1e-4f);
  EXPECT_LE(hi, 5.0f + 1e-4f);
  // The bounds above would also hold for a button that stayed at +5; this check requires it to
  // come within a tenth of a degree of the other end.
  EXPECT_LT(lo, -4.9f);
  // The last angle must lie clearly above the lowest one, which rules out a button that swings to
  // -5 and stays there.
  EXPECT_GT(btn.worldEuler().z - lo, 0.5f) << "it keeps swinging back";
}

// --- blinking routines ---

TEST(BlinkTest, ReadyEffectStaysVisibleForTheFirstFourTenthsThenBlinksWithPeriodFourTenths) {
  GameHarness h;
  h.scenes.add(1, "fx.json", scene({objectJson("ready", R"({"type":"Sprite"},{"type":"ReadyEffect","red":"x"})")}));
  Runtime& rt = h.boot(1);
  const Sprite& sprite = *rt.find("ready").get<Sprite>();
  // Times at which the tint changed. The size before a new entry is added also tells which tint is
  // due: an even count means hidden, an odd one shown.
  std::vector<double> changes;
  Color last = sprite.tint;
  while (rt.time() < 3) {
    rt.step();
    if (sprite.tint == last) continue;
    EXPECT_EQ(sprite.tint, changes.size() % 2 == 0 ? kHidden : kShown) << "at " << rt.time();
    last = sprite.tint;
    changes.push_back(rt.time());
  }
  ASSERT_GE(changes.size(), 6u);
  EXPECT_GT(changes[0], 0.4) << "visible through the first 0.4 s";
  // Two frames of slack cover the start frame and the wait for the next frame after the 0.4 s have
  // passed.
  EXPECT_LT(changes[0], 0.4 + 2 * kFrame);
  // Hidden for 0.2 s and shown for 0.2 s makes the 0.4 s period; the gaps must be regular, so
  // almost no tolerance is given.
  for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 0.2, 1e-9) << i;
}

TEST(BlinkTest, BlinkEffectAlternatesWhiteTintsWithRandomWaitsUpToOneSecond) {
  GameHarness h;
  // The sprite starts red, a colour the effect does not use, so the checks below can tell a
  // restored first tint from the two blinking ones.
  h.scenes.add(1, "fx.json", scene({objectJson("star", R"({"type":"Sprite","tint":[1,0,0,1]},{"type":"BlinkEffect"})")}));
  Runtime& rt = h.boot(1);
  const Sprite& sprite = *rt.find("star").get<Sprite>();
  rt.step();
  EXPECT_EQ(sprite.tint, kHidden) << "transparent white at once";
  // The change to hidden in the first frame is already entered here, so the parity is the reverse
  // of the test above: an odd count means that shown is due next.
  std::vector<double> changes{rt.time()};
  Color last = kHidden;
  while (rt.time() < 30) {
    rt.step();
    ASSERT_TRUE(sprite.tint == kHidden || sprite.tint == kShown) << "the first colour never returns";
    if (sprite.tint == last) continue;
    EXPECT_EQ(sprite.tint, changes.size() % 2 == 1 ? kShown : kHidden);
    last = sprite.tint;
    changes.push_back(rt.time());
  }
  ASSERT_GE(changes.size(), 30u);
  double shortest = 10, longest = 0;
  for (std::size_t i = 1; i < changes.size(); ++i) {
    shortest = std::min(shortest, changes[i] - changes[i - 1]);
    longest = std::max(longest, changes[i] - changes[i - 1]);
  }
  // A wait of at most 1 s can end between two frames, and the tint then changes on the following
  // one, so a gap may be a frame longer.
  EXPECT_LE(longest, 1 + kFrame + 1e-9);
  EXPECT_GT(longest - shortest, 0.5) << "each wait is drawn afresh";
}

// The scene runs for 3 s and the whole error list must hold a single entry, so the routine has to
// end at the missing sprite and not try again on later frames.
TEST(BlinkTest, WithoutASpriteTheRoutineStopsWithOneError) {
  for (const char* type : {"ReadyEffect", "BlinkEffect"}) {
    GameHarness h;
    h.scenes.add(1, "fx.json", scene({objectJson("bare", std::string("{\"type\":\"") + type + "\"}")}));
    h.boot(1);
    h.run(3);
    EXPECT_EQ(h.errors(), std::vector<std::string>{"object \"bare\" has no Sprite"}) << type;
  }
}

// --- movement ---

TEST(ScrollScriptTest, DriftsAlongTheObjectsOwnRotatedAxes) {
  struct Case {
    const char* objects;
    Vec2 after1s;
  };
  // The drift is measured in the object's own axes and turned with it. In the third case speed (3,
  // 2) and direction (-1, 1) give (-3, 2), which a quarter turn makes (-2, -3). The last case has
  // the rotation on the parent, which must count just the same.
  const Case cases[] = {
      {R"({"name":"s","components":[{"type":"ScrollScript"}]})", {-3, 0}},
      {R"({"name":"s","rotation":90,"components":[{"type":"ScrollScript"}]})", {0, -3}},
      {R"({"name":"s","rotation":90,"components":[{"type":"ScrollScript","speed":[3,2],"direction":[-1,1]}]})", {-2, -3}},
      {R"({"name":"p","rotation":90,"children":[{"name":"s","components":[{"type":"ScrollScript"}]}]})", {0, -3}},
  };
  for (const Case& c : cases) {
    GameHarness h;
    h.scenes.add(1, "fx.json", scene({c.objects}));
    Runtime& rt = h.boot(1);
    h.run(1);
    const Vec3 p = rt.find("s").worldPosition();
    EXPECT_NEAR(p.x, c.after1s.x, 1e-4) << c.objects;
    EXPECT_NEAR(p.y, c.after1s.y, 1e-4) << c.objects;
  }
}

TEST(RotateAxixTest, FollowsThePointersAngleAroundTheObject) {
  struct Case {
    float startZ;
    float downAngle, dragAngle;  // degrees, counter-clockwise from the object's right on screen
    float expectedZ;
  };
  // The object turns by the change in the pointer's angle, not to the angle itself: 30 + (90 - 0)
  // = 120, 0 + (-90 - 45) = -135 and -90 + (90 - 135) = -135.
  const Case cases[] = {{30, 0, 90, 120}, {0, 45, -90, -135}, {-90, 135, 90, -135}};
  for (const Case& c : cases) {
    GameHarness h;
    h.scenes.add(1, "fx.json",
                 scene({objectJson("dial", R"({"type":"BoxCollider","size":[4,4]},{"type":"RotateAxix"})",
                                   ",\"rotation\":" + std::to_string(c.startZ))}));
    Runtime& rt = h.boot(1);
    rt.step();
    const Vec2 centre = rt.mainCamera()->worldToScreen({0, 0, 0});
    // A point 50 pixels from the object's centre at the given angle. Screen y grows downwards, so
    // the sine is subtracted to make angles run counter-clockwise; 57.29578 is the number of
    // degrees in a radian.
    auto at = [&](float degrees) {
      const float r = degrees / 57.29578f;
      return Vec2{centre.x + 50 * std::cos(r), centre.y - 50 * std::sin(r)};
    };
    // The pointer call is followed by a step so that the press is handled in a frame of its own,
    // before the move that turns the object.
    rt.input().pointerDown(at(c.downAngle));
    rt.step();
    rt.input().pointerMove(at(c.dragAngle));
    rt.step();
    EXPECT_NEAR(rt.find("dial").worldEuler().z, c.expectedZ, 1e-3) << c.startZ << " " << c.dragAngle;
    EXPECT_EQ(h.count("123"), 1);
  }
}

// --- scrolling background ---

TEST(BgScrolllingTest, ScrollsTheOffsetPlaysItsParticlesAndRestoresOnDisable) {
  struct Case {
    float speed;
    bool withCollision;
    double at;
    float offsetX;
    const char* line;
    std::vector<std::string> errors;
  };
  // The offset is speed times elapsed time with whole turns dropped: 0.25 for 5 s is 1.25, which
  // shows as 0.25. The last case leaves out "collision" and still expects the scrolling to go on.
  const Case cases[] = {
      {0, true, 2, 0, "X1 :0", {}},
      {0.25f, true, 2, 0.5f, "X1 :0.5", {}},
      {0.25f, true, 5, 0.25f, "X1 :0.25", {}},
      {0.25f, false, 2, 0.5f, "X1 :0.5", {"object \"collision\" not found"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> objects{
        objectJson("bg", R"({"type":"Sprite","tiled":true,"textureOffset":[0.3,0.7]},{"type":"bgScrollling","speed":)" +
                             std::to_string(c.speed) + "}"),
        particles("partical1")};
    if (c.withCollision) objects.push_back(particles("collision"));
    GameHarness h;
    h.scenes.add(1, "bg.json", scene(objects));
    Runtime& rt = h.boot(1);
    // No extra frame is added here, unlike in the tween test: the offset follows the run's time,
    // which is a whole number of frames from the start.
    stepTo(rt, std::llround(c.at / kFrame));
    const Sprite& sprite = *rt.find("bg").get<Sprite>();
    EXPECT_NEAR(sprite.textureOffset.x, c.offsetX, 1e-5) << c.speed << " at " << c.at;
    EXPECT_EQ(sprite.textureOffset.y, 0);
    // Stops the test here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(h.lines.empty());
    EXPECT_EQ(h.lines.back().text, c.line);
    EXPECT_EQ(std::count_if(h.lines.begin(), h.lines.end(), [](const Line& l) { return l.text.starts_with("X1 :"); }),
              rt.frame())
        << "one line a frame";
    EXPECT_EQ(h.errors(), c.errors);
    const ParticleSystem& p1 = *rt.find("partical1").get<ParticleSystem>();
    // a missing "collision" ends start there, before "partical1"
    EXPECT_EQ(p1.isPlaying(), c.withCollision);
    // Starting the particles also raises their sorting order to 50, so an untouched 0 confirms
    // that the start routine ended before reaching them.
    EXPECT_EQ(p1.sortingOrder, c.withCollision ? 50 : 0);
    if (c.withCollision) {
      EXPECT_TRUE(rt.find("collision").get<ParticleSystem>()->isPlaying());
      EXPECT_EQ(rt.find("collision").get<ParticleSystem>()->sortingOrder, 50);
    }
    rt.find("bg").get<bgScrollling>()->setEnabled(false);
    rt.step();
    // Both parts must come back: y was set to 0 while scrolling, although the sprite began with
    // 0.7.
    EXPECT_EQ(sprite.textureOffset, (Vec2{0.3f, 0.7f})) << "restored on disable";
  }
}

// --- trigger contacts and the cutter ---

// Writes each trigger contact it gets to the log as "NAME:enter OTHER".
struct ContactProbe final : Component {
  static constexpr std::string_view kType = "ContactProbe";
  std::string_view typeName() const override { return kType; }
  void triggerEnter(Object& other) override {
    runtime().log().game(object().name() + ":enter " + other.name());
  }
};

// Boxes "a" at the origin and "b" at x = 5, both unit boxes with a contact probe.
Runtime& bootPair(GameHarness& h, bool aTrigger, bool bTrigger) {
  // The probe is known to the harness only through this call, so it has to come before the boot
  // that reads the type from JSON.
  h.registry.add<ContactProbe>();
  auto box = [](bool trigger) {
    return std::string(R"({"type":"BoxCollider","trigger":)") + (trigger ? "true" : "false") +
           R"(},{"type":"ContactProbe"})";
  };
  // Unit boxes overlap when their centres are less than 1 apart, so at a distance of 5 nothing
  // touches until a test moves "b".
  h.scenes.add(1, "t.json", scene({objectJson("a", box(aTrigger)), objectJson("b", box(bTrigger), R"(,"position":[5,0,0])")}));
  return h.boot(1);
}

TEST(TriggerTest, EnterFiresOncePerOverlapStartOnBothObjects) {
  GameHarness h;
  Runtime& rt = bootPair(h, true, false);
  struct Move {
    float bx;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> enter{"a:enter b", "b:enter a"};
  // Each row starts from where the row before left the boxes. Going from 0.5 to 0.6 keeps the same
  // contact and logs nothing, while stopping at 1 ends it, so that 0.9 counts as a new one.
  const Move moves[] = {{5, {}},    {0.5f, enter}, {0.6f, {}}, {0.5f, {}}, {1, {}} /* edges touching: apart */,
                        {0.9f, enter}, {0.9f, {}},  {5, {}},    {-0.5f, enter}};
  Object& b = rt.find("b");
  for (const Move& m : moves) {
    h.lines.clear();
    b.setLocalPosition({m.bx, 0, 0});
    rt.step();
    EXPECT_EQ(gameAndPlays(h), m.lines) << "b at " << m.bx;
  }
}

TEST(TriggerTest, OnlyLiveCollidersWithATriggerTouch) {
  struct Case {
    const char* why;
    bool aTrigger, bTrigger;
    // Applied after both objects have started but before "b" is moved onto "a", so the state is in
    // place when the overlap is first looked at.
    void (*prepare)(Object& b);
    bool enters;
  };
  const Case cases[] = {
      {"neither is a trigger", false, false, [](Object&) {}, false},
      {"a is the trigger", true, false, [](Object&) {}, true},
      {"b is the trigger", false, true, [](Object&) {}, true},
      {"b's collider disabled", true, false, [](Object& b) { b.get<BoxCollider>()->setEnabled(false); }, false},
      {"b inactive", true, false, [](Object& b) { b.setActive(false); }, false},
      {"b being destroyed", true, false, [](Object& b) { b.destroy(); }, false},
  };
  for (const Case& c : cases) {
    GameHarness h;
    Runtime& rt = bootPair(h, c.aTrigger, c.bTrigger);
    rt.step();
    Object& b = rt.find("b");
    c.prepare(b);
    b.setLocalPosition({0.5f, 0, 0});
    rt.step();
    EXPECT_EQ(h.count("a:enter b"), c.enters ? 1 : 0) << c.why;
    // The order of the two conditions matters: where "b" was destroyed, the step may already have
    // freed it, and a false enters keeps the reference from being read.
    EXPECT_EQ(h.count("b:enter a"), c.enters && b.activeInHierarchy() ? 1 : 0) << c.why;
  }
}

TEST(TriggerTest, PairsAreFoundWhereverTheyLieAndEnterInHierarchyOrder) {
  struct Box {
    const char* name;
    float x, y, width;
    bool trigger;
    // A parent must stand earlier in the list, because it is looked up by name while the boxes are
    // being created.
    const char* parent = nullptr;
    float scale = 1;
  };
  struct Case {
    const char* why;
    std::vector<Box> boxes;  // created in this order, each a square collider with a contact probe
    std::vector<std::string> lines;
  };
  // Pairs come in creation order, and within a pair the earlier object gets its call first. In the
  // first case w reaches from -10 to 10, so n3, whose lower edge is at y = 11.5, is missed. In the
  // child case k is 4 wide around x = 10, from 8 to 12, and overlaps t, which ends at 8.1; at its
  // unscaled width it would start at 9.5 and miss.
  const Case cases[] = {
      {"a wide trigger reaches every box along it, past the ones it starts before",
       {{"w", 0, 0, 20, true}, {"n1", -8, 0, 1, false}, {"n2", 8, 0, 1, false}, {"n3", 0, 12, 1, false}},
       {"w:enter n1", "n1:enter w", "w:enter n2", "n2:enter w"}},
      {"objects to the left of others but later in the hierarchy enter after them",
       {{"c", 2, 0, 1.5f, true}, {"b", 1, 0, 1.5f, false}, {"a", 0, 0, 1.5f, true}},
       {"c:enter b", "b:enter c", "b:enter a", "a:enter b"}},
      {"a child's box grows with its parent's scale",
       {{"p", 10, 0, 0.01f, false, nullptr, 4}, {"k", 0, 0, 1, false, "p"}, {"t", 7.6f, 0, 1, true}},
       {"k:enter t", "t:enter k"}},
      {"boxes on one spot: only the pairs with the trigger",
       {{"x", 0, 0, 1, true}, {"y", 0, 0, 1, false}, {"z", 0, 0, 1, false}},
       {"x:enter y", "y:enter x", "x:enter z", "z:enter x"}},
      {"two triggers and a plain box, each pair once",
       {{"x", 0, 0, 1, true}, {"y", 0.1f, 0, 1, false}, {"z", -0.1f, 0, 1, true}},
       {"x:enter y", "y:enter x", "x:enter z", "z:enter x", "y:enter z", "z:enter y"}},
      {"over each other in x, apart in y", {{"u", 0, 0, 2, true}, {"v", 0.5f, 3, 2, false}}, {}},
  };
  for (const Case& c : cases) {
    GameHarness h;
    h.registry.add<ContactProbe>();
    // The scene adds no boxes of its own; they are created in code below, so the order in the
    // case's list becomes the hierarchy order.
    h.scenes.add(1, "t.json", scene({}));
    Runtime& rt = h.boot(1);
    for (const Box& b : c.boxes) {
      Object& o = rt.create(b.name, b.parent ? &rt.find(b.parent) : nullptr);
      o.setLocalPosition({b.x, b.y, 0});
      o.setLocalScale({b.scale, b.scale, 1});
      auto& box = o.add<BoxCollider>();
      box.size = {b.width, b.width};
      box.trigger = b.trigger;
      o.add<ContactProbe>();
    }
    h.lines.clear();
    rt.step();
    EXPECT_EQ(gameAndPlays(h), c.lines) << c.why;
    h.lines.clear();
    // Nothing has moved since the last frame, so a contact that is remembered properly gives no
    // further line.
    rt.step();
    EXPECT_EQ(gameAndPlays(h), std::vector<std::string>{}) << c.why << ": and only once";
  }
}

// Contacts must belong to the collider itself and not to its name, its object or its place in
// memory, which a new one may take over. If the old contact were carried across, the replacement
// would touch without an enter line.
TEST(TriggerTest, ANewColliderInAFreedOnesPlaceStartsItsOwnContact) {
  struct Case {
    const char* what;
    void (*free)(Object& b);                  // at the end of a frame in which the pair touched
    Object& (*replace)(Runtime& rt, Object* b);  // once it is freed: b if it survives, else nullptr
  };
  const Case cases[] = {
      {"a new collider on the same object", [](Object& b) { b.get<BoxCollider>()->remove(); },
       [](Runtime&, Object* b) -> Object& {
         b->add<BoxCollider>();
         return *b;
       }},
      {"a new object where the old one was", [](Object& b) { b.destroy(); },
       [](Runtime& rt, Object*) -> Object& {
         Object& b = rt.create("b");
         b.setLocalPosition({0.5f, 0, 0});
         b.add<BoxCollider>();
         b.add<ContactProbe>();
         return b;
       }},
  };
  for (const Case& c : cases) {
    GameHarness h;
    Runtime& rt = bootPair(h, true, false);
    Object& b = rt.find("b");
    b.setLocalPosition({0.5f, 0, 0});
    rt.step();
    ASSERT_EQ(h.count("a:enter b"), 1) << c.what;
    // Run at the end of the frame so that the pair is still seen touching in it. Capturing by
    // reference is fine because the step on the next line runs the callback while both are still
    // in scope.
    rt.atEndOfFrame([&c, &b] { c.free(b); });
    rt.step();
    ASSERT_EQ(h.count("a:enter b"), 1) << c.what << ": still touching in the frame it goes";
    // The old reference must not be used here, as the object behind it may be gone; tryFind()
    // gives nullptr in that case and the surviving object otherwise.
    c.replace(rt, rt.tryFind("b"));
    rt.step();
    EXPECT_EQ(h.count("a:enter b"), 2) << c.what;
    rt.step();
    EXPECT_EQ(h.count("a:enter b"), 2) << c.what << ": and only once";
    EXPECT_EQ(h.count("b:enter a"), 2) << c.what;
  }
}

TEST(CollisionScriptTest, DestroysWhatItTouchesAndPlaysThatCracksParticles) {
  struct Case {
    std::vector<std::string> touches;  // objects brought onto the knife, one a frame
    std::vector<int> present;          // which crackParticleN exist
    std::vector<std::string> lines;    // game lines and particle starts
    std::vector<std::string> errors;
  };
  // The number in the object's name selects which particles play: crack1 has 1 and 2, crack2 has 3
  // to 5, crack10 has 17 and 18. A second crack1 logs its text again but no new starts, since
  // those systems are already running. An olive is destroyed without particles, and a missing
  // system ends the handler before the ones after it.
  const Case cases[] = {
      {{"crack1", "crack1"},
       {1, 2},
       {"Trigger knife", "Trigger crack1", "crack1*******", "particles crackParticle1 play", "particles crackParticle2 play",
        "Trigger knife", "Trigger crack1", "crack1*******"},
       {}},
      {{"crack2"},
       {3, 4, 5},
       {"Trigger knife", "Trigger crack2", "particles crackParticle3 play", "crack2", "particles crackParticle4 play",
        "particles crackParticle5 play"},
       {}},
      {{"crack10", "crack11"},
       {17, 18, 19, 20},
       {"Trigger knife", "Trigger crack10", "particles crackParticle17 play", "particles crackParticle18 play",
        "Trigger knife", "Trigger crack11", "particles crackParticle19 play", "particles crackParticle20 play"},
       {}},
      {{"olive"}, {1, 2}, {"Trigger knife", "Trigger olive"}, {}},
      {{"crack2"},
       {3, 5},
       {"Trigger knife", "Trigger crack2", "particles crackParticle3 play", "crack2"},
       {"object \"crackParticle4\" not found"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> objects{
        objectJson("knife", R"({"type":"BoxCollider","trigger":true},{"type":"CollisionScript"})")};
    for (int n : c.present) objects.push_back(particles("crackParticle" + std::to_string(n)));
    GameHarness h;
    h.scenes.add(1, "cut.json", scene(objects));
    Runtime& rt = h.boot(1);
    // The knife gets a frame by itself, and the log is cleared afterwards, so the lines compared
    // below come from the touches alone.
    rt.step();
    h.lines.clear();
    for (const std::string& name : c.touches) {
      // A new object stands at the origin, where the knife is, so the next step finds the two
      // overlapping.
      rt.create(name).add<BoxCollider>();
      rt.step();
      // This holds for the case with the missing particle system too: the failed lookup does not
      // keep the touched object alive.
      EXPECT_EQ(rt.tryFind(name), nullptr) << name << " is removed at the end of the frame it touched";
    }
    EXPECT_EQ(gameAndPlays(h), c.lines) << c.touches.front();
    EXPECT_EQ(h.errors(), c.errors) << c.touches.front();
    // Ties the state to the log: a system plays exactly when one start was logged for it. In the
    // last case that leaves crackParticle5 silent, since it comes after the missing one.
    for (int n : c.present)
      EXPECT_EQ(rt.find("crackParticle" + std::to_string(n)).get<ParticleSystem>()->isPlaying(),
                h.count("particles crackParticle" + std::to_string(n) + " play") == 1)
          << n;
  }
}

// --- the unused turn ---

TEST(SlideEffectTest, TurnsAfterHalfASecondReportsDoneAndRemovesItself) {
  GameHarness h;
  h.scenes.add(1, "fx.json", scene({objectJson("s", R"({"type":"SlideEffect"})")}));
  Runtime& rt = h.boot(1);
  rt.step();
  // Turns by 90 degrees about z at 45 degrees a second; the 3 is the number of seconds from the
  // start of the turn until the component goes.
  rt.find("s").get<SlideEffect>()->slideEffect(90, 3, 45, "z");
  EXPECT_FALSE(SlideEffect::isSlideEffectDone(rt));
  h.run(0.5);
  EXPECT_FLOAT_EQ(rt.find("s").worldEuler().z, 0) << "nothing turns in the first 0.5 s";
  // This brings the time since the call to 2.6 s, just past the end of the turn at 2.5 s and well
  // before the removal at 3.5 s, so the component must still be there.
  h.run(2.1);
  // 90 degrees at 45 per second: 2 s from the turn's start
  EXPECT_NEAR(h.timeOf("step SlideEffect.rotateDone"), kFrame + 0.5 + 2, 1e-6);
  EXPECT_TRUE(SlideEffect::isSlideEffectDone(rt));
  EXPECT_FLOAT_EQ(rt.find("s").worldEuler().z, 90);
  EXPECT_NE(rt.find("s").get<SlideEffect>(), nullptr);
  // Now 3.6 s have passed since the call, a tenth of a second beyond the removal.
  h.run(1);
  EXPECT_EQ(rt.find("s").get<SlideEffect>(), nullptr) << "removed 3 s after the turn began";
}

}  // namespace
}  // namespace dtd::test
