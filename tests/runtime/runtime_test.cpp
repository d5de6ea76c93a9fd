/*
 * Drives a whole runtime through its public calls and checks what comes out, mostly as an ordered
 * list of log lines. A test adds scene JSON to the harness, boots a build index, queues work such
 * as delayed steps, tweens, pointer input or a scene load, and then advances frames. Small
 * components defined here log their hooks or record frame numbers, so order and timing can be
 * compared exactly. Much of what is asked between frames takes effect only inside the next step,
 * so tests often check the state before and after it.
 */
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "runtime/RuntimeHarness.h"
#include "runtime/components/BoxCollider.h"
#include "runtime/components/Button.h"
#include "runtime/components/Camera.h"
#include "runtime/components/Sprite.h"
#include "runtime/objects/StepTable.h"
#include "runtime/run/Wait.h"
#include "runtime/run/TweenRequest.h"
#include "runtime/components/UiImage.h"

namespace dtd::test {
namespace {

// A runtime needs its scenes, its registry and its device: none can be left out or given as null.
template <class... Given>
constexpr bool madeFrom = requires(Given&&... given) { RuntimeDef{std::forward<Given>(given)...}; };
// This line proves that the full set of arguments is accepted; without it the refusals below could
// pass for an unrelated reason. The last three put nullptr in one place each, so that place alone
// must cause the refusal.
static_assert(madeFrom<const SceneLibrary&, const ComponentRegistry&, DeviceServices&>);
static_assert(!madeFrom<>);
static_assert(!madeFrom<const SceneLibrary&, const ComponentRegistry&>);
static_assert(!madeFrom<std::nullptr_t, const ComponentRegistry&, DeviceServices&>);
static_assert(!madeFrom<const SceneLibrary&, std::nullptr_t, DeviceServices&>);
static_assert(!madeFrom<const SceneLibrary&, const ComponentRegistry&, std::nullptr_t>);

// Writes every hook and step it receives to the log as "NAME:what", so tests read one ordered record.
struct Probe final : Component {
  static constexpr std::string_view kType = "Probe";
  std::string_view typeName() const override { return kType; }
  void awake() override { note("awake"); }
  void start() override { note("start"); }
  void update() override {
    if (noisy) note("update");
  }
  void lateUpdate() override {
    if (noisy) note("late");
  }
  void onDisable() override { note("disable"); }
  void pointerDown(const PointerEvent&) override { note("down"); }
  void pointerDrag(const PointerEvent&) override { note("drag"); }
  void pointerUp(const PointerEvent& e) override { note(e.over ? "up-over" : "up-away"); }
  // Returning false says that the name is not one of this component's steps. The lookup step
  // exists to fail: finding a missing object ends the step, so "before" is logged and "after" is
  // not.
  bool runStep(std::string_view name) override {
    if (name == "lookup") {
      note("before");
      runtime().find("nobody");
      note("after");
      return true;
    }
    if (name.substr(0, 4) != "step") return false;
    note(name);
    return true;
  }
  // Answers without running anything and must accept the same names as runStep. No step here takes
  // an argument, so a query for one with an argument is refused.
  bool hasStep(std::string_view name, bool withArg) const override {
    return !withArg && (name == "lookup" || name.starts_with("step"));
  }
  // Writes to the game channel, the one RuntimeTest::game() collects, so step traces and errors
  // stay out of the lists compared there.
  void note(std::string_view what) { runtime().log().game(object().name() + ":" + std::string(what)); }
  bool noisy = false;
};

// Begins a wait as it starts and again each time one is over, noting the frames.
struct Waiter final : Component {
  static constexpr std::string_view kType = "Waiter";
  std::string_view typeName() const override { return kType; }
  void start() override {
    startedAt = runtime().frame();
    wait.begin(runtime(), seconds);
  }
  void update() override {
    // start and the first update share a frame, so even a wait of 0 seconds has to answer no here
    // once and end in the next frame.
    if (!wait.over(runtime())) return;
    overAt.push_back(runtime().frame());
    // Begins again in the very update that saw the end, so a frame lost or gained between waits
    // would show in the differences. After the third end the wait is left finished.
    if (overAt.size() < 3) wait.begin(runtime(), seconds);
  }
  // Read in start, so a test may still set it after adding the component and before the next
  // frame.
  double seconds = 0;
  Wait wait;
  long long startedAt = -1;
  std::vector<long long> overAt;
};

// Steps of its own over a base with steps of its own, as a cooking controller sits over the closing routine.
struct BaseSteps : NamedSteps<BaseSteps> {
  std::string_view typeName() const override { return "BaseSteps"; }
  // The table pairs names with bodies and serves both runStep and hasStep; only a run may call a
  // body, a query just looks for the name.
  void steps(StepCall& table) {
    table.step("shared", [&] { runtime().log().game("base shared"); });
    table.step("only", [&] { runtime().log().game("base only"); });
  }
};

struct OwnSteps final : NamedSteps<OwnSteps, BaseSteps> {
  static constexpr std::string_view kType = "OwnSteps";
  std::string_view typeName() const override { return kType; }
  void steps(StepCall& table) {
    table.step("shared", [&] { runtime().log().game("own shared"); });
    table.step("chain", [&] {
      // Finds the "shared" of this class, not the one in BaseSteps, because the own table is
      // searched first.
      call("shared");
      call("nowhere");
    });
  }
};

class RuntimeTest : public ::testing::Test {
 protected:
  // Probe has to be registered before boot, since scene data names it and sets its noisy field.
  // Waiter and OwnSteps are added from code instead and are not registered here.
  RuntimeTest() { h.registry.add<Probe>().field("noisy", &Probe::noisy); }
  std::vector<std::string> game() const {
    std::vector<std::string> out;
    for (const Line& l : h.lines)
      if (l.channel == Channel::Game) out.push_back(l.text);
    return out;
  }
  RuntimeHarness h;
};

TEST_F(RuntimeTest, FrameOrderAndLifeCycle) {
  h.scenes.add(1, "one.json", scene({objectJson("a", R"({"type":"Probe","noisy":true})")}));
  Runtime& rt = h.boot(1);
  EXPECT_EQ(game(), (std::vector<std::string>{"a:awake"}));
  // A delay of 0 asked between frames falls due in the next one, after update and before late
  // update.
  rt.after(0.0, rt.find("a"), "stepDelayed");
  rt.step();
  EXPECT_EQ(game(), (std::vector<std::string>{"a:awake", "a:start", "a:update", "a:stepDelayed", "a:late"}));
  // A tween of time 0 is finished in its first frame and completes there, once: the second of the
  // two steps below has no stepTween.
  rt.tweens().request(rt.find("a"), TweenArgs{.time = 0, .completion = StepName("stepTween"), .completionTarget = &rt.find("a")});
  h.lines.clear();
  rt.step();
  rt.step();
  // start runs once; the tween's completion comes after update, the delayed step after that, then late update.
  EXPECT_EQ(game(), (std::vector<std::string>{"a:update", "a:stepTween", "a:late", "a:update", "a:late"}));

}

TEST_F(RuntimeTest, ComponentAddedDuringAFrameStartsNextFrame) {
  h.scenes.add(1, "one.json", scene({}));
  Runtime& rt = h.boot(1);
  rt.step();
  Object& b = rt.create("b");
  // add has already run awake by now, but start and update wait for the next frame, so setting the
  // flag here still catches the first update.
  b.add<Probe>().noisy = true;
  EXPECT_EQ(game(), (std::vector<std::string>{"b:awake"}));
  rt.step();
  EXPECT_EQ(game(), (std::vector<std::string>{"b:awake", "b:start", "b:update", "b:late"}));
}

TEST_F(RuntimeTest, RemovalAndDestructionWaitForTheEndOfTheFrame) {
  h.scenes.add(1, "one.json", scene({objectJson("a", R"({"type":"Probe","noisy":true})"), objectJson("b", R"({"type":"Probe"})")}));
  Runtime& rt = h.boot(1);
  rt.step();
  h.lines.clear();
  // Removal works in two stages: get stops finding the component at once, yet it stays in
  // components() until the frame ends.
  rt.find("a").get<Probe>()->remove();
  EXPECT_EQ(rt.find("a").get<Probe>(), nullptr) << "a component being removed is no longer found";
  EXPECT_EQ(rt.find("a").components().size(), 1u);
  rt.find("b").destroy();
  EXPECT_NE(rt.tryFind("b"), nullptr) << "still there until the frame ends";
  rt.step();
  EXPECT_EQ(rt.tryFind("b"), nullptr);
  EXPECT_TRUE(rt.find("a").components().empty());
  // The probe on "a" is noisy, so the lack of a:update and a:late shows that a component being
  // removed gets no more updates.
  EXPECT_EQ(game(), (std::vector<std::string>{"a:disable", "b:disable"}));
}

TEST_F(RuntimeTest, MissingObjectEndsOnlyTheStepThatLookedItUp) {
  h.scenes.add(1, "one.json", scene({objectJson("a", R"({"type":"Probe"})")}));
  Runtime& rt = h.boot(1);
  // At 0.1 the lookup breaks off at the missing object and logs the error. What is due at 0.2 is
  // still handled, and a name that no component knows passes without an error of its own.
  rt.after(0.1, rt.find("a"), "lookup");
  rt.after(0.2, rt.find("a"), "stepLater");
  rt.after(0.2, rt.find("a"), "unknownName");
  h.run(0.3);
  EXPECT_EQ(game(), (std::vector<std::string>{"a:awake", "a:start", "a:before", "a:stepLater"}));
  EXPECT_EQ(h.errors(), std::vector<std::string>{"object \"nobody\" not found"});
}

TEST_F(RuntimeTest, DelayedStepsRunOnTimeAndDieWithTheirScene) {
  h.scenes.add(1, "one.json", scene({objectJson("a", R"({"type":"Probe"})")}));
  h.scenes.add(2, "two.json", scene({}));
  Runtime& rt = h.boot(1);
  rt.after(0.5, rt.find("a"), "stepHalf");
  rt.after(2.0, rt.find("a"), "stepTwo");
  h.run(0.5);
  EXPECT_NEAR(h.timeOf("a:stepHalf"), 0.5, 1e-9);
  // The scene with "a" goes before its second step is due at 2.0. Running 3 more seconds passes
  // that time, and timeOf gives -1 for a line that was not logged.
  rt.loadScene(2);
  h.run(3);
  EXPECT_EQ(h.timeOf("a:stepTwo"), -1);
  EXPECT_EQ(rt.buildIndex(), 2);
}

TEST_F(RuntimeTest, RealTimeWaitsAndEndOfFrameCalls) {
  h.scenes.add(1, "one.json", scene({objectJson("a", R"({"type":"Probe"})")}));
  Runtime& rt = h.boot(1);
  rt.after(1.0, rt.find("a"), "stepReal", Clock::Real);
  int calls = 0;
  // One number tells three cases apart: 0 not called, 1 called with the object in place, 100
  // called without it.
  rt.atEndOfFrame([&] { calls += rt.tryFind("a") ? 1 : 100; });
  rt.step();
  EXPECT_EQ(calls, 1);
  rt.step();
  EXPECT_EQ(calls, 1) << "once, at the end of the frame it was asked in";
  h.run(1);
  EXPECT_NEAR(h.timeOf("a:stepReal"), 1.0, 1e-9) << "headless real time advances with the frames";
}

TEST_F(RuntimeTest, SceneLoadReplacesAllButSurvivorsAtTheEndOfTheFrame) {
  h.scenes.add(1, "one.json", scene({objectJson("a", R"({"type":"Probe"})"), objectJson("keep", "")}));
  h.scenes.add(2, "two.json", scene({objectJson("c", R"({"type":"Probe"})")}));
  Runtime& rt = h.boot(1);
  rt.find("keep").keepAcrossLoads();
  rt.step();
  rt.loadScene(2);
  // The load is only queued, so "a" is still there; the scenes are swapped inside the next step.
  EXPECT_NE(rt.tryFind("a"), nullptr);
  rt.step();
  EXPECT_EQ(rt.tryFind("a"), nullptr);
  EXPECT_NE(rt.tryFind("keep"), nullptr);
  EXPECT_NE(rt.tryFind("c"), nullptr);
  EXPECT_EQ(rt.buildIndex(), 2);
  EXPECT_NE(h.timeOf("load 2"), -1);
}

TEST_F(RuntimeTest, ANameFindsItsFirstObjectInCreationOrderUntilThatOneIsFreed) {
  // Objects named "dup" are told apart by their x; 0 means none is found.
  struct Frame {
    std::vector<float> destroy;  // the "dup"s at these x are destroyed during the frame
    float create = 0;            // and a new "dup" at this x is made, when not 0
    float found;                 // what "dup" finds once the frame has ended
  };
  struct Case {
    const char* why;
    std::vector<Frame> frames;
  };
  // With x 1, 2 and 3 present, destroying 1 and creating 4 in one frame leaves 2 as the oldest;
  // destroying 2 and 3 in the next leaves 4.
  const Case cases[] = {
      {"the first of three", {{{}, 0, 1}}},
      {"the first goes: the second", {{{1}, 0, 2}, {{2}, 0, 3}}},
      {"one between goes: the first stays", {{{2}, 0, 1}, {{1}, 0, 3}}},
      {"every one goes", {{{1, 2, 3}, 0, 0}}},
      {"the last goes, then the others", {{{3}, 0, 1}, {{1, 2}, 0, 0}}},
      {"a new one comes after those before it", {{{1}, 4, 2}, {{2, 3}, 0, 4}}},
      {"all go while a new one comes", {{{1, 2, 3}, 4, 4}, {{4}, 5, 5}}},
  };
  const std::string dup = R"({"type":"Probe"})";
  h.scenes.add(1, "dups.json",
               scene({objectJson("dup", dup, R"(,"position":[1,0,0])"), objectJson("other", dup),
                      objectJson("dup", dup, R"(,"position":[2,0,0])"), objectJson("dup", dup, R"(,"position":[3,0,0])")}));
  auto foundX = [](const Runtime& rt) {
    const Object* o = rt.tryFind("dup");
    return o ? o->localPosition().x : 0.0f;
  };
  for (const Case& c : cases) {
    Runtime& rt = h.boot(1);
    rt.step();
    for (const Frame& f : c.frames) {
      const float before = foundX(rt);
      // tryFind would give only the first match, so the whole hierarchy is searched for the wanted
      // x. The values are small whole numbers, exact in float, so == is enough.
      for (Object* o : rt.hierarchy())
        for (float x : f.destroy)
          if (o->name() == "dup" && o->localPosition().x == x) o->destroy();
      if (f.create != 0) rt.create("dup").setLocalPosition({f.create, 0, 0});
      EXPECT_EQ(foundX(rt), before) << c.why << ": nothing changes before the frame ends";
      rt.step();
      EXPECT_EQ(foundX(rt), f.found) << c.why;
    }
    EXPECT_NE(rt.tryFind("other"), nullptr) << c.why;
  }
}

TEST_F(RuntimeTest, UnknownBuildIndexIsAnErrorAndTheSceneStays) {
  h.scenes.add(1, "one.json", scene({objectJson("a", "")}));
  Runtime& rt = h.boot(1);
  rt.loadScene(7);
  rt.step();
  EXPECT_EQ(rt.buildIndex(), 1);
  EXPECT_NE(rt.tryFind("a"), nullptr);
  EXPECT_EQ(h.lastError(), "no scene data for build index 7");
}

TEST_F(RuntimeTest, BadSceneDataNamesFileObjectAndField) {
  struct Case {
    const char* objects;
    const char* error;
  };
  const Case cases[] = {
      {R"({"name":"x","components":[{"type":"Nope"}]})",
       "bad.json:1: object \"x\": field \"type\": unknown component type \"Nope\""},
      {R"({"name":"x","components":[{"type":"Sprite","colour":[1,1,1]}]})",
       "bad.json:1: object \"x\": field \"Sprite.colour\": unknown field"},
      {R"({"name":"x","components":[{"type":"Sprite","tint":"red"}]})",
       "bad.json:1: object \"x\": field \"Sprite.tint\": expected \"#rrggbb\" or \"#rrggbbaa\""},
      {R"({"name":"x","components":[{"type":"Sprite","sortingOrder":"front"}]})",
       "bad.json:1: object \"x\": field \"Sprite.sortingOrder\":"},
      {R"({"name":"x","position":[1]})", "bad.json:1: object \"x\": field \"position\": expected [x, y] or [x, y, z]"},
      {R"({"name":"x","children":[{"name":"y","wobble":1}]})",
       "bad.json:1: object \"y\": field \"wobble\": unknown field"},
      {R"({"name":"x","components":[{"type":"Button","onTap":[{"object":"x"}]}]})",
       "bad.json:1: object \"x\": field \"Button.onTap\":"},
      {R"({"components":[]})", "bad.json:1: the object at objects[0]: field \"name\": missing or not a string"},
  };
  for (const Case& c : cases) {
    // A new harness for each case keeps lastError free of errors from the case before.
    RuntimeHarness local;
    local.scenes.add(1, "good.json", scene({objectJson("a", "")}));
    local.scenes.add(2, "bad.json", std::string("{\"objects\":[") + c.objects + "]}");
    Runtime& rt = local.boot(1);
    rt.loadScene(2);
    rt.step();
    EXPECT_EQ(rt.buildIndex(), 1) << c.objects;
    EXPECT_NE(rt.tryFind("a"), nullptr) << c.objects;
    // rfind with position 0 can match only at the start, so a case may leave out the end of a
    // message.
    EXPECT_EQ(local.lastError().rfind(c.error, 0), 0u) << local.lastError();
  }
  RuntimeHarness malformed;
  malformed.scenes.add(1, "good.json", scene({}));
  // The text is 12 characters long and stops after the opening bracket, so the parser reports
  // column 13, the place just past the end.
  malformed.scenes.add(2, "broken.json", "{\"objects\":[");
  malformed.boot(1).loadScene(2);
  malformed.rt->step();
  EXPECT_EQ(malformed.lastError(),
            "broken.json: malformed JSON at line 1, column 13: unexpected end of input; expected '[', '{', or a literal");
}

TEST_F(RuntimeTest, PointerGoesToTheTopmostColliderAndUpToTheDownObject) {
  const std::string box = R"({"type":"BoxCollider","size":[2,2]},{"type":"Probe"})";
  // Two pairs overlap. At x 0 the sorting order decides, 5 over 1; at x 3 the orders are equal and
  // the object listed later wins. The one at x -3 has the highest order of all but gets its
  // collider disabled.
  h.scenes.add(1, "one.json",
               scene({objectJson("low", R"({"type":"Sprite","sortingOrder":1},)" + box),
                      objectJson("high", R"({"type":"Sprite","sortingOrder":5},)" + box),
                      objectJson("tie", R"({"type":"Sprite","sortingOrder":1},)" + box, R"(,"position":[3,0,0])"),
                      objectJson("later", R"({"type":"Sprite","sortingOrder":1},)" + box, R"(,"position":[3,0,0])"),
                      objectJson("off", R"({"type":"Sprite","sortingOrder":9},{"type":"BoxCollider","size":[2,2]},{"type":"Probe"})",
                                 R"(,"position":[-3,0,0])")}));
  Runtime& rt = h.boot(1);
  rt.find("off").get<BoxCollider>()->setEnabled(false);
  rt.step();
  const Camera& cam = *rt.mainCamera();
  EXPECT_EQ(rt.input().hitTest(cam.worldToScreen({0, 0, 0})), &rt.find("high"));
  EXPECT_EQ(rt.input().hitTest(cam.worldToScreen({3, 0, 0})), &rt.find("later"));
  EXPECT_EQ(rt.input().hitTest(cam.worldToScreen({-3, 0, 0})), nullptr) << "a disabled collider is not hit";

  h.lines.clear();
  rt.input().pointerDown(cam.worldToScreen({0.5f, 0, 0}));
  // Four frames follow: the first delivers the press, the second and third a drag each, although
  // the pointer moves only before the third, and the fourth the release.
  rt.step();
  rt.step();
  rt.input().pointerMove(cam.worldToScreen({6, 0, 0}));
  rt.step();
  // The pointer is now at x 6, off every collider, yet the release still goes to the object that
  // took the press, with over false.
  rt.input().pointerUp();
  rt.step();
  EXPECT_EQ(game(), (std::vector<std::string>{"high:down", "high:drag", "high:drag", "high:up-away"}));
}

TEST_F(RuntimeTest, OnlyTheLogicalScreenCanBeTouched) {
  struct Case {
    const char* what;
    std::vector<Vec2> path;  // pressed at the first point, moved through the rest, released at the last
    std::vector<std::string> seen;
  };
  // The edges belong to the screen, so 0, 0 and 1280, 720 both count while -0.5 and 1280.5 do not.
  // The place of the press decides whether anything is sent; once held, the pad keeps getting
  // drags wherever the pointer goes.
  const Case cases[] = {
      {"a press on the screen", {{640, 360}}, {"pad:down", "pad:up-over"}},
      {"a press on its corners", {{0, 0}, {1280, 720}}, {"pad:down", "pad:drag", "pad:up-over"}},
      {"left of it", {{-0.5f, 360}}, {}},
      {"right of it", {{1280.5f, 360}}, {}},
      {"above it", {{640, -1}}, {}},
      {"below it", {{640, 721}}, {}},
      {"far away", {{-1e30f, 1e30f}}, {}},
      {"a press that starts outside and comes in reaches nothing", {{-50, 360}, {640, 360}}, {}},
      {"a drag that leaves goes on, released outside it is over nothing", {{640, 360}, {2000, 360}},
       {"pad:down", "pad:drag", "pad:up-away"}},
      {"a drag that leaves and comes back", {{640, 360}, {640, -300}, {700, 300}},
       {"pad:down", "pad:drag", "pad:drag", "pad:up-over"}},
  };
  // careful: the pad reaches far beyond the screen on every side, so only the screen's edge stops a press
  h.scenes.add(1, "one.json", scene({objectJson("pad", R"({"type":"BoxCollider","size":[1000,1000]},{"type":"Probe"})")}));
  for (const Case& c : cases) {
    Runtime& rt = h.boot(1);
    rt.step();
    h.lines.clear();
    rt.input().pointerDown(c.path.front());
    rt.step();
    for (std::size_t k = 1; k < c.path.size(); ++k) {
      rt.input().pointerMove(c.path[k]);
      rt.step();
    }
    rt.input().pointerUp();
    rt.step();
    EXPECT_EQ(game(), c.seen) << c.what;
    EXPECT_FALSE(rt.pointerHeld()) << c.what;
  }
}

TEST_F(RuntimeTest, WhatWasKeptForAFreedObjectNeverReachesTheObjectInItsPlace) {
  struct Case {
    const char* holder;
    void (*keep)(Runtime& rt, Object& victim);
  };
  // The entries capture nothing, so they convert to plain function pointers. The lambda inside the
  // fill case is kept after its entry returns, so it captures the runtime, which lives on, and not
  // the victim.
  const Case cases[] = {
      {"a delayed step", [](Runtime& rt, Object& v) { rt.after(0.5, v, "stepLater"); }},
      {"a real-time delayed step", [](Runtime& rt, Object& v) { rt.after(0.5, v, "stepLater", Clock::Real); }},
      {"a tween of it", [](Runtime& rt, Object& v) { TweenRequest(rt, v, TweenChannel::Move, v).x(1).time(0.5f).then("stepTween"); }},
      {"a tween completing on it",
       [](Runtime& rt, Object& v) { TweenRequest(rt, rt.find("other"), TweenChannel::Move, v).x(1).time(0.5f).then("stepTween"); }},
      {"a waiting tween", [](Runtime& rt, Object& v) { TweenRequest(rt, v, TweenChannel::Move, v).x(1).time(0.1f).delay(0.4f).then("stepTween"); }},
      {"a fill", [](Runtime& rt, Object& v) { rt.tweens().fill(v, 0.25f, 0.5f, EaseKind::linear, [&rt] { rt.log().game("filled"); }); }},
      {"the pointer held on it",
       [](Runtime& rt, Object& v) { rt.input().pointerDown(rt.mainCamera()->worldToScreen(v.worldPosition())); }},
  };
  const std::string probe = R"({"type":"BoxCollider","size":[2,2]},{"type":"UiImage"},{"type":"Probe"})";
  h.scenes.add(1, "one.json", scene({objectJson("victim", probe), objectJson("other", R"({"type":"Probe"})", R"(,"position":[4,0,0])")}));
  for (const Case& c : cases) {
    Runtime& rt = h.boot(1);
    rt.step();
    c.keep(rt, rt.find("victim"));
    // One frame lets the work take hold, so that the press is delivered before its object goes.
    rt.step();
    h.lines.clear();
    rt.find("victim").destroy();
    rt.step();
    ASSERT_EQ(rt.tryFind("victim"), nullptr) << c.holder;
    // Read after the victim is freed, as the tween on "other" may have moved it by then; from here
    // on it must stand still.
    const float otherX = rt.find("other").localPosition().x;
    // It has the same name and the same components as the victim, so a leftover that found its
    // target by name or by place would have something to act on.
    Object& again = rt.create("victim");
    again.add<BoxCollider>().size = {2, 2};
    again.add<UiImage>();
    again.add<Probe>();
    // One second goes past the 0.5 at which the longest of them would have ended, such as 0.4 of
    // delay plus 0.1 of time for the waiting tween.
    h.run(1);
    rt.input().pointerUp();
    rt.step();
    EXPECT_EQ(game(), (std::vector<std::string>{"victim:disable", "victim:awake", "victim:start"})) << c.holder;
    EXPECT_EQ(again.localPosition().x, 0) << c.holder;
    EXPECT_EQ(again.get<UiImage>()->fillAmount, UiImage{}.fillAmount) << c.holder;
    EXPECT_EQ(rt.find("other").localPosition().x, otherX) << c.holder << ": a tween whose completion target went stops";
    EXPECT_EQ(rt.tweens().count(), 0u) << c.holder;
    EXPECT_EQ(h.errors(), std::vector<std::string>{}) << c.holder;
  }
}

TEST_F(RuntimeTest, ButtonTapsOnlyWhileTappable) {
  h.scenes.add(1, "one.json",
               scene({objectJson("btn", R"({"type":"BoxCollider"},{"type":"Button","onTap":[{"object":"t","step":"stepOne"},{"object":"ghost","step":"x"},{"object":"t","step":"stepTwo"}]})"),
                      objectJson("t", R"({"type":"Probe"})")}));
  Runtime& rt = h.boot(1);
  const std::string tap = "tap btn\n";
  EXPECT_EQ(h.play(tap), "");
  // Bindings run in order; one naming a missing object fails alone.
  EXPECT_EQ(game(), (std::vector<std::string>{"t:awake", "t:start", "t:stepOne", "t:stepTwo"}));
  EXPECT_EQ(h.lastError(), "object \"ghost\" not found");
  rt.find("btn").get<Button>()->tappable = false;
  EXPECT_EQ(h.play(tap), "");
  EXPECT_EQ(h.count("t:stepOne"), 1);
  rt.find("btn").get<Button>()->tappable = true;
  EXPECT_EQ(h.play("down 0 0\nmove 4 4\nup"), "");
  EXPECT_EQ(h.count("t:stepOne"), 1) << "released away from the button: no tap";
}

TEST_F(RuntimeTest, AButtonWithAUiRectIsHitInItsRectangleOverTheWorld) {
  struct Case {
    const char* what;
    bool tappable, enabled;  // the user-interface button's
    Vec2 at;                 // screen point pressed
    std::vector<std::string> steps;
  };
  const Vec2 middle{640, 360}, aside{200, 360};
  // The rectangle spans x 540 to 740 and y 310 to 410. The world button lies under both points, so
  // a press goes there unless the rectangle stops it. An untappable user-interface button stops it
  // and does nothing, unlike a world button, which lets the press through to the one below.
  const Case cases[] = {
      {"over the world button", true, true, middle, {"t:stepUi"}},
      {"not tappable, it still takes the press", false, true, middle, {}},
      {"disabled, the world button below gets it", true, false, middle, {"t:stepWorld"}},
      {"outside its rectangle", true, true, aside, {"t:stepWorld"}},
  };
  h.scenes.add(1, "one.json",
               scene({objectJson("world", R"({"type":"BoxCollider","size":[20,20]},{"type":"Button","onTap":[{"object":"t","step":"stepWorld"}]})"),
                      objectJson("ui", R"({"type":"UiRect","center":[640,360],"size":[200,100]},)"
                                       R"({"type":"Button","onTap":[{"object":"t","step":"stepUi"}]})"),
                      objectJson("t", R"({"type":"Probe"})")}));
  for (const Case& c : cases) {
    Runtime& rt = h.boot(1);
    rt.step();
    Button& ui = *rt.find("ui").get<Button>();
    ui.tappable = c.tappable;
    ui.setEnabled(c.enabled);
    h.lines.clear();
    rt.input().pointerDown(c.at);
    rt.step();
    rt.input().pointerUp();
    rt.step();
    EXPECT_EQ(game(), c.steps) << c.what;
  }
}

// A user-interface button whose art is smaller than a finger takes presses in its hit size, about the same
// centre; an axis the hit size leaves zero keeps the rectangle's.
TEST_F(RuntimeTest, AUserInterfaceButtonsHitSizeTakesPressesBeyondItsRectangle) {
  struct Case {
    const char* hitSize;
    Vec2 at;
    const char* step;
  };
  // With [300,40] about 640, 360 the hit box spans x 490 to 790 and y 340 to 380, so it takes 780
  // but not 800, and gives up y 400 although the rectangle reaches to 410. With [300,0] the height
  // falls back to 100, so y 400 hits again.
  const Case cases[] = {
      {"[300,40]", {780, 360}, "t:stepUi"},      // beside the rectangle, inside the hit box
      {"[300,40]", {640, 400}, "t:stepWorld"},   // inside the rectangle, below the hit box
      {"[300,40]", {800, 360}, "t:stepWorld"},   // past the hit box's edge
      {"[300,0]", {640, 400}, "t:stepUi"},       // height from the rectangle
      {"[0,0]", {780, 360}, "t:stepWorld"},      // none: the rectangle alone
  };
  for (const Case& c : cases) {
    h.scenes.add(1, "one.json",
                 scene({objectJson("world", R"({"type":"BoxCollider","size":[20,20]},{"type":"Button","onTap":[{"object":"t","step":"stepWorld"}]})"),
                        objectJson("ui", std::string(R"({"type":"UiRect","center":[640,360],"size":[200,100],"hitSize":)") +
                                             c.hitSize + R"(},{"type":"Button","onTap":[{"object":"t","step":"stepUi"}]})"),
                        objectJson("t", R"({"type":"Probe"})")}));
    Runtime& rt = h.boot(1);
    rt.step();
    h.lines.clear();
    rt.input().pointerDown(c.at);
    rt.step();
    rt.input().pointerUp();
    rt.step();
    EXPECT_EQ(game(), std::vector<std::string>{c.step}) << c.hitSize << " at " << c.at.x << "," << c.at.y;
  }
}

TEST_F(RuntimeTest, WaitsCountFromTheFrameAfterTheyBeginAndEndOnce) {
  struct Case {
    double seconds;
    int frames;  // from the frame it began in to the one it is over in
  };
  // At 60 frames a second 0.2 is 12 frames, and a part of a frame is rounded up, 0.201 to 13. The
  // float 0.3 is slightly over 0.3 as a double, about 18.0000007 frames, and must still give 18,
  // so the count has to allow for such small errors.
  const Case cases[] = {{0, 1}, {1 / 60.0, 1}, {0.2, 12}, {0.2 + 1e-3, 13}, {0.5, 30}, {double{0.3f}, 18}, {1, 60}};
  for (const Case& c : cases) {
    h.scenes.add(1, "one.json", scene({objectJson("w", "")}));
    Runtime& rt = h.boot(1);
    rt.step();
    Waiter& w = rt.find("w").add<Waiter>();
    w.seconds = c.seconds;
    // Three waits take three times the frames; the rest leaves room for a fourth end, which must
    // not come.
    h.run(4 * c.frames / 60.0 + 0.5);
    ASSERT_EQ(w.overAt.size(), 3u) << c.seconds;
    EXPECT_EQ(w.overAt[0] - w.startedAt, c.frames) << c.seconds;
    EXPECT_EQ(w.overAt[1] - w.overAt[0], c.frames) << c.seconds << " restarted in the update that ended it";
    EXPECT_EQ(w.overAt[2] - w.overAt[1], c.frames) << c.seconds;
    EXPECT_FALSE(w.wait.running()) << c.seconds << " not begun again: over for good";
  }
}

TEST_F(RuntimeTest, StepsLookInTheirOwnTableThenAskTheBase) {
  h.scenes.add(1, "one.json", scene({objectJson("c", "")}));
  Runtime& rt = h.boot(1);
  OwnSteps& own = rt.find("c").add<OwnSteps>();
  rt.step();
  h.lines.clear();
  EXPECT_TRUE(rt.runStep(rt.find("c"), "shared"));
  EXPECT_TRUE(rt.runStep(rt.find("c"), "only"));
  // An unknown name gives false and leaves no trace line, as the list below shows.
  EXPECT_FALSE(rt.runStep(rt.find("c"), "neither"));
  std::vector<std::string> all;
  for (const Line& l : h.lines) all.push_back(l.text);
  EXPECT_EQ(all, (std::vector<std::string>{"step OwnSteps.shared", "own shared", "step OwnSteps.only", "base only"}))
      << "the own table wins; the base's steps trace under the component's own type";
  for (const char* name : {"shared", "only", "chain"}) EXPECT_TRUE(own.hasStep(name, false)) << name;
  EXPECT_FALSE(own.hasStep("neither", false));
  EXPECT_FALSE(own.hasStep("shared", true)) << "none of them takes an integer";
  EXPECT_EQ(game(), (std::vector<std::string>{"own shared", "base only"})) << "a probe runs nothing";
}

TEST_F(RuntimeTest, AStepCallingAnotherOfItsOwnRunsItUntracedAndNamesOneItLacks) {
  h.scenes.add(1, "one.json", scene({objectJson("c", "")}));
  Runtime& rt = h.boot(1);
  rt.find("c").add<OwnSteps>();
  rt.step();
  h.lines.clear();
  // The result is true because "chain" itself was found; the missing step inside it does not
  // change that.
  EXPECT_TRUE(rt.runStep(rt.find("c"), "chain"));
  std::vector<std::string> all;
  for (const Line& l : h.lines) all.push_back(l.text);
  EXPECT_EQ(all, (std::vector<std::string>{"step OwnSteps.chain", "own shared", "OwnSteps: no step nowhere"}))
      << "only the step started by name traces; the call goes on after the missing one";
}

TEST_F(RuntimeTest, UntappableButtonLetsPressesThroughToTheButtonBelow) {
  // make replaces TAP and STEP. The search is case-sensitive, so "tappable", "onTap" and "step"
  // are not matched.
  const std::string button = R"({"type":"BoxCollider"},{"type":"Button","tappable":TAP,"onTap":[{"object":"t","step":"STEP"}]})";
  auto make = [&](const char* name, int order, const char* tappable, const char* step) {
    std::string c = R"({"type":"Sprite","sortingOrder":)" + std::to_string(order) + "}," + button;
    c.replace(c.find("TAP"), 3, tappable);
    c.replace(c.find("STEP"), 4, step);
    return objectJson(name, c);
  };
  h.scenes.add(1, "one.json", scene({make("below", 1, "true", "stepBelow"), make("done", 5, "false", "stepDone"),
                                     objectJson("t", R"({"type":"Probe"})")}));
  Runtime& rt = h.boot(1);
  // "done" has order 5 and lies on top, but as it is not tappable the hit test passes it by.
  EXPECT_EQ(rt.input().hitTest(rt.mainCamera()->worldToScreen({0, 0, 0})), &rt.find("below"));
  EXPECT_EQ(h.play("tap below\n"), "");
  EXPECT_EQ(h.count("t:stepBelow"), 1);
  rt.find("done").get<Button>()->tappable = true;
  rt.find("below").get<Button>()->tappable = false;
  // The script aims at the place of "below", but the press goes to whichever button takes it
  // there, and that is now "done".
  EXPECT_EQ(h.play("tap below\n"), "");
  EXPECT_EQ(h.count("t:stepDone"), 1) << "the higher one takes the press again once tappable";
  EXPECT_EQ(h.count("t:stepBelow"), 1);
}

TEST_F(RuntimeTest, TransformsComposeThroughParents) {
  h.scenes.add(1, "one.json", scene({R"({"name":"parent","position":[2,1,0],"rotation":90,"scale":[2,2,1],"children":[{"name":"child","position":[1,0,0]}]})",
                                    objectJson("other", "", R"(,"position":[-1,-1,0])")}));
  Runtime& rt = h.boot(1);
  Object& child = rt.find("child");
  // Scale comes first, then rotation, then position: local (1, 0) becomes (2, 0), turned by 90
  // degrees (0, 2), and moved by (2, 1) it is (2, 3).
  const Vec3 w = child.worldPosition();
  EXPECT_NEAR(w.x, 2, 1e-5);
  EXPECT_NEAR(w.y, 3, 1e-5);
  EXPECT_FLOAT_EQ(child.worldEuler().z, 90);
  EXPECT_FLOAT_EQ(child.worldScale().x, 2);
  child.setWorldPosition({0, 0, 0});
  EXPECT_NEAR(child.worldPosition().x, 0, 1e-5);
  EXPECT_NEAR(child.worldPosition().y, 0, 1e-5);

  // Keeping the world place means new local values: the new parent stands at x -1, so world x 0
  // becomes local x 1. The rotation and scale that came from the old parent must now be held by
  // the child.
  child.setParent(&rt.find("other"), true);
  EXPECT_NEAR(child.worldPosition().x, 0, 1e-5);
  EXPECT_FLOAT_EQ(child.worldEuler().z, 90);
  EXPECT_FLOAT_EQ(child.worldScale().x, 2);
  EXPECT_NEAR(child.localPosition().x, 1, 1e-5);
  child.setParent(nullptr, false);
  EXPECT_NEAR(child.worldPosition().x, 1, 1e-5) << "without keeping, the local values stay";

  rt.find("parent").setActive(false);
  // The child has no parent at this point, so turning "parent" off does not reach it until it is
  // attached again below. Its own flag stays set throughout.
  EXPECT_TRUE(child.activeInHierarchy());
  child.setParent(&rt.find("parent"));
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
}

TEST_F(RuntimeTest, PlacesStayWithTheirObjectsThroughTweensFreedSlotsAndNewObjects) {
  h.scenes.add(1, "one.json", scene({R"({"name":"parent","position":[10,0,0],"rotation":90})"}));
  Runtime& rt = h.boot(1);
  Object& parent = rt.find("parent");
  constexpr int kCount = 2500;  // several blocks of places
  std::vector<Object*> objs;
  for (int i = 0; i < kCount; ++i) {
    Object& o = rt.create("o" + std::to_string(i), i % 3 == 0 ? &parent : nullptr);
    o.setWorldPosition({static_cast<float>(i), 1, 0});
    TweenRequest(rt, o, TweenChannel::Move, parent).x(static_cast<float>(-i)).time(0.25f).ease(EaseKind::linear);
    // The pointers are used after many more objects have been made and others freed, so an object
    // must keep its address as long as it lives.
    objs.push_back(&o);
  }
  h.run(0.5);
  for (int i = 0; i < kCount; ++i) {
    const Object& o = *objs[static_cast<std::size_t>(i)];
    EXPECT_NEAR(o.worldPosition().x, static_cast<float>(-i), 1e-3f) << i;
    EXPECT_NEAR(o.worldPosition().y, 1, 1e-3f) << i;
    ASSERT_EQ(o.parent(), i % 3 == 0 ? &parent : nullptr) << i;
    if (i % 3 == 0) {
      // For i = 3 the tween ends at world (-3, 1), which is (-13, 1) from the parent at x 10;
      // undoing the parent's 90-degree turn gives local (1, 13), so local y is i + 10.
      EXPECT_NEAR(o.localPosition().y, static_cast<float>(i + 10), 1e-3f) << i << ": moved through its parent";
    }
  }

  // Frees the 1250 odd ones, and as many are made below, enough to fill every freed slot.
  for (int i = 1; i < kCount; i += 2) objs[static_cast<std::size_t>(i)]->destroy();
  rt.step();
  std::vector<Object*> fresh;
  for (int j = 0; j < kCount / 2; ++j) {
    Object& o = rt.create("n" + std::to_string(j));
    EXPECT_EQ(o.parent(), nullptr) << j << ": nothing of the object freed in its slot";
    EXPECT_EQ(o.localPosition(), (Vec3{0, 0, 0})) << j;
    // Each new object gets a value of its own, so two of them sharing a place would show in the
    // last loop.
    o.setLocalPosition({1000.0f + static_cast<float>(j), 0, 0});
    fresh.push_back(&o);
  }
  for (int i = 0; i < kCount; i += 2) {
    const Vec3 w = objs[static_cast<std::size_t>(i)]->worldPosition();
    EXPECT_NEAR(w.x, static_cast<float>(-i), 1e-3f) << i << ": a survivor keeps its place";
    EXPECT_NEAR(w.y, 1, 1e-3f) << i;
  }
  for (std::size_t j = 0; j < fresh.size(); ++j) EXPECT_EQ(fresh[j]->localPosition().x, 1000.0f + static_cast<float>(j));
}

TEST(RandomTest, InclusiveBoundsAndSeededSequence) {
  Random a(42), b(42), c(43);
  // Both start outside the range on the wrong side, so the first value drawn replaces them.
  float lo = 1, hi = 0;
  bool differs = false;
  for (int i = 0; i < 20000; ++i) {
    const float v = a.range(0.424f, 0.937f);
    EXPECT_FLOAT_EQ(v, b.range(0.424f, 0.937f));
    // Once a difference is found, || stops drawing from c; one is enough to show that the seed
    // matters.
    differs = differs || c.range(0.424f, 0.937f) != v;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_TRUE(differs);
  EXPECT_GE(lo, 0.424f);
  EXPECT_LE(hi, 0.937f);
  // The ends must be nearly reached: values below 0.43 cover 0.006 of a range 0.513 wide, about
  // 234 of 20000 draws if spread evenly.
  EXPECT_LT(lo, 0.43f);
  EXPECT_GT(hi, 0.93f);
  Random edge(7);
  EXPECT_EQ(edge.range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace dtd::test
