/*
 * Drives drag items through scripted presses, moves and releases, and checks where the item ends,
 * how it is drawn and what is logged. The drop rules are tables given to small DragItem
 * subclasses; the rules name scene objects and a step, and the controller turns that step into a
 * log line the tests can count. DragScene boots a scene held in memory, opens both gates, and then
 * adds a drag component to an object that is already live. After that, a test plays script text
 * against the running scene and reads positions, tint alpha, sorting order and log lines. The last
 * two tests build scenes of their own for an item loaded onto a holder and for drags without a
 * rule table.
 */
#include <array>

#include "game/GameHarness.h"
#include "game/flow/GameManager.h"
#include "game/interaction/drag/DragItem.h"
#include "game/interaction/drag/DragMixIngredients.h"
#include "game/interaction/arrows/HintArrowEffect.h"
#include "runtime/components/BoxCollider.h"
#include "runtime/components/Sprite.h"

namespace dtd::test {
namespace {

// The controller the fixture drags call back into; it logs the steps it is given.
struct Ctl final : Component {
  // The fixture's JSON refers to the component by this text, so the type must be in the registry
  // before the scene is booted.
  static constexpr std::string_view kType = "Ctl";
  std::string_view typeName() const override { return kType; }
  // Accepts whatever step name it gets and reports success, so a rule's step shows up as a line
  // such as "ctl stepItem" and tests count those lines.
  bool runStep(std::string_view name) override {
    runtime().log().game("ctl " + std::string(name));
    return true;
  }
};

// Two rules for single named objects, each behind its own gate flag. The box of "item" spans 0 to
// 2 on both axes and its snap point (1.5, 0.5) lies inside it. The different held orders, 520 and
// 500, let a test tell which rule raised an item.
const std::array<DropRule, 2> kGated = {{
    {.item = {"item"}, .gate = &GameManager::p1, .heldOrder = 520, .itemArrow = {"ArrowItem"}, .arrowAt = {1, 3},
     .box = {0, 2, 0, 2}, .snapAt = {1.5f, 0.5f}, .log = "item debug", .step = "stepItem", .sound = "pop"},
    {.item = {"other"}, .gate = &GameManager::p2, .heldOrder = 500, .itemArrow = {"ArrowOther"}, .arrowAt = {-2, 3},
     .box = {-4, -3, -4, -3}, .snapAt = {-3.5f, -3.5f}, .log = "other debug", .step = "stepOther"},
}};

// One component type serves both objects: the rule that applies depends on whether it sits on
// "item" or on "other". The second argument is the name of the object whose runStep gets the
// rule's step.
struct GatedDrag final : DragItem {
  GatedDrag() : DragItem(kGated, "ctl") {}
  static constexpr std::string_view kType = "GatedDrag";
  std::string_view typeName() const override { return kType; }
};

// One rule for the numbers 1 to 3, with names put together from a prefix, the number and a suffix:
// for d2 the companion is d2a and the item's arrow is Arrow2x. It has no gate, and the hint arrow
// is placed relative to the companion instead of at a fixed point.
const std::array<DropRule, 1> kFamily = {{
    {.item = {"d", "", true}, .first = 1, .last = 3, .heldOrder = 300, .itemArrow = {"Arrow", "x", true},
     .companion = {"d", "a", true}, .arrowOffset = {0, 0.5f}, .box = {0, 2, 0, 2}, .snapAt = {1, 1},
     .log = "family debug", .step = "stepFamily", .restoresOrder = false, .swapsForCompanion = true},
}};

struct FamilyDrag final : DragItem {
  FamilyDrag() : DragItem(kFamily, "ctl") {}
  static constexpr std::string_view kType = "FamilyDrag";
  std::string_view typeName() const override { return kType; }
};

// The same family, but the accepted item becomes a child of its companion instead of being swapped
// for it. The log text ends in a space because the number is appended directly, giving "carried
// debug 2".
const std::array<DropRule, 1> kCarried = {{
    {.item = {"d", "", true}, .first = 1, .last = 3, .heldOrder = 300, .itemArrow = {"Arrow", "x", true},
     .companion = {"d", "a", true}, .arrowOffset = {0, 0.5f}, .box = {0, 2, 0, 2}, .snapAt = {1, 1},
     .log = "carried debug ", .logsNumber = true, .step = "stepCarried", .restoresOrder = false, .joinsCompanion = true},
}};

struct CarriedDrag final : DragItem {
  CarriedDrag() : DragItem(kCarried, "ctl") {}
  static constexpr std::string_view kType = "CarriedDrag";
  std::string_view typeName() const override { return kType; }
};

// One world unit is 64 logical pixels here, so the positions below map to whole pixels and back exactly.
const char* kFixture = R"({"objects":[
  {"name":"cam","components":[{"type":"Camera","orthographicSize":5.625}]},
  {"name":"ctl","components":[{"type":"Ctl"}]},
  {"name":"click","components":[{"type":"SoundSource"}]},
  {"name":"pop","components":[{"type":"SoundSource"}]},
  {"name":"Arrow","position":[4,4,0],"components":[{"type":"Sprite","tint":[1,1,1,0]}]},
  {"name":"ArrowItem","components":[{"type":"Sprite"}]},
  {"name":"ArrowOther","components":[{"type":"Sprite"}]},
  {"name":"item","position":[-3,1,0.5],"components":[{"type":"Sprite","sortingOrder":7},{"type":"BoxCollider","size":[1,1]}]},
  {"name":"other","position":[-5,1,0],"components":[{"type":"Sprite","sortingOrder":8},{"type":"BoxCollider","size":[1,1]}]},
  {"name":"d2","position":[-3,-2,0],"components":[{"type":"Sprite","sortingOrder":4},{"type":"BoxCollider","size":[1,1]}]},
  {"name":"d2a","position":[3,-1,0],"components":[{"type":"Sprite","tint":[1,1,1,0]}]},
  {"name":"Arrow2x","components":[{"type":"Sprite"}]}]})";

// Kept apart from the test class so that a test can also build further scenes of its own, as the
// case table in DropRuleCases does.
struct DragScene {
  DragScene() {
    h.registry.add<Ctl>();
    h.scenes.add(1, "drag.json", kFixture);
    h.boot(1);
    // game() looks the state up through the current run, so the gates are opened once the scene
    // has been booted.
    h.game().p1 = true;
    h.game().p2 = true;
  }
  // The first letter of the name picks the component: 'd' gets the numbered family, anything else
  // the gated rules. A new fixture object starting with 'd' would therefore get FamilyDrag.
  Object& attach(const char* name) {
    Object& o = h.obj(name);
    if (std::string(name)[0] == 'd') o.add<FamilyDrag>();
    else o.add<GatedDrag>();
    // This frame starts the component, which then takes the item's present position as its home; a
    // test that moves the item does so afterwards.
    h.rt->step();
    return o;
  }
  // Hidden objects keep their sprite and stay active, so visibility is read from the tint's alpha:
  // 0 is hidden, 1 is shown.
  float alpha(const char* name) const { return h.obj(name).need<Sprite>().tint.a; }
  int order(const char* name) const { return h.obj(name).need<Sprite>().sortingOrder; }
  GameHarness h;
};

class DragTest : public ::testing::Test, public DragScene {};

// The item starts at (-3, 1, 0.5) with order 7. An accepted drop ends at the snap point, a refused
// one back at the start, and one behind a closed gate stays where the finger left it, still at
// order 520.
TEST_F(DragTest, DropRuleCases) {
  struct Case {
    const char* what;
    const char* script;
    bool gate;
    bool accepted;
    Vec3 endsAt;
  };
  // The box leaves out its own edge, so x = 0 counts as a miss. Dragging flattens z to 0, which
  // the accepted and gate-closed cases keep, while being sent home brings back the 0.5.
  const Case cases[] = {
      {"inside", "drag item 1 1\n", true, true, {1.5f, 0.5f, 0}},
      {"on the left edge", "drag item 0 1\n", true, false, {-3, 1, 0.5f}},
      {"outside", "drag item 5 5\n", true, false, {-3, 1, 0.5f}},
      {"press without move", "down -3 1\nup\n", true, false, {-3, 1, 0.5f}},
      {"gate closed", "drag item 1 1\n", false, false, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Acceptance closes the gate and removes the drag component, so a case cannot reuse the scene
    // of the one before it; the fixture's own scene stays idle here.
    DragScene t;
    GameHarness& th = t.h;
    Object& item = t.attach("item");
    th.game().p1 = c.gate;
    ASSERT_EQ(th.play(c.script), "");
    // A removed component leaves its object at the end of a frame, and this step makes sure one
    // has passed before the component is looked for.
    th.rt->step();
    const Vec3 p = item.worldPosition();
    EXPECT_FLOAT_EQ(p.x, c.endsAt.x);
    EXPECT_FLOAT_EQ(p.y, c.endsAt.y);
    EXPECT_FLOAT_EQ(p.z, c.endsAt.z);
    EXPECT_EQ(th.count("ctl stepItem"), c.accepted ? 1 : 0);
    EXPECT_EQ(item.get<GatedDrag>() == nullptr, c.accepted);
    EXPECT_EQ(t.order("item"), c.gate ? 7 : 520) << "a closed rule neither accepts nor sends back";
    EXPECT_EQ(t.alpha("Arrow"), 0.0f) << "hidden again after acceptance or return; never shown while closed";
    // Pressing hides the item's own arrow whether or not the gate is open, and being sent home
    // shows it again. That leaves it visible in just the refused cases.
    EXPECT_EQ(t.alpha("ArrowItem"), c.accepted || !c.gate ? 0.0f : 1.0f);
    // Acceptance closes the gate it went through, so the flag is still set only where it was open
    // and the drop was refused.
    EXPECT_EQ(th.game().p1, c.gate && !c.accepted);
  }
}

TEST_F(DragTest, AcceptanceRunsItsActionsInOrderDuringTheDrag) {
  Object& item = attach("item");
  // The script ends without an "up", and the pointer stays down between play() calls, so the next
  // script continues the same drag.
  ASSERT_EQ(h.play("down -3 1\nmove 1 1\n"), "");
  // Accepted while the finger is still down and snapped: it no longer follows.
  EXPECT_EQ(h.count("ctl stepItem"), 1);
  ASSERT_EQ(h.play("move 4 -4\nmove 3 3\nup\n"), "");
  EXPECT_FLOAT_EQ(item.worldPosition().x, 1.5f);
  EXPECT_FLOAT_EQ(item.worldPosition().y, 0.5f);
  // Other log lines are skipped, which leaves the relative order of these four: the click of the
  // press, then the rule's log text, its step and its sound.
  std::vector<std::string> seq;
  for (const Line& l : h.lines)
    if (l.text == "item debug" || l.text == "ctl stepItem" || l.text == "sound pop" || l.text == "sound click")
      seq.push_back(l.text);
  EXPECT_EQ(seq, (std::vector<std::string>{"sound click", "item debug", "ctl stepItem", "sound pop"}));
  EXPECT_FALSE(h.game().p1);
  EXPECT_EQ(alpha("Arrow"), 0.0f);
  // The two that remain are the sprite and the box collider from the fixture.
  EXPECT_TRUE(item.components().size() == 2) << "the drag component is gone at the end of the frame";
}

TEST_F(DragTest, HeldItemIsRaisedAndArrowPointsAtItsTarget) {
  attach("item");
  ASSERT_EQ(h.play("down -3 1\nmove -3.5 1.5\n"), "");
  EXPECT_EQ(order("item"), 520);
  EXPECT_EQ(alpha("ArrowItem"), 0.0f);
  EXPECT_EQ(alpha("Arrow"), 1.0f);
  EXPECT_FLOAT_EQ(h.obj("item").worldPosition().z, 0.0f) << "the first drag pulls the item to z = 0";
  // The arrow stands at the rule's point (1, 3) and bobs down by up to 0.2, so after 0.3 s its y
  // must be below 3 but not below 2.8.
  ASSERT_EQ(h.play("wait 0.3"), "");
  const Vec3 a = h.obj("Arrow").worldPosition();
  EXPECT_FLOAT_EQ(a.x, 1);
  EXPECT_LT(a.y, 3);
  EXPECT_GE(a.y, 2.8f);
}

TEST_F(DragTest, ReplacedArrowBobsAroundItsNewPlace) {
  attach("item");
  attach("other");
  // The arrow bobs at x = 1 for 0.4 s before the first item is let go, then is taken over for the
  // second item at (-2, 3). The bobbing must start from the new place and not from the height the
  // old one had reached.
  ASSERT_EQ(h.play("down -3 1\nwait 0.4\nup\ndown -5 1\nup\n"), "");
  EXPECT_EQ(h.obj("Arrow").get<DownArrowEffect>() != nullptr, true);
  float lo = 10, hi = -10;
  ASSERT_EQ(h.play("down -5 1\n"), "");
  for (int i = 0; i < 90; ++i) {
    h.rt->step();
    const Vec3 a = h.obj("Arrow").worldPosition();
    EXPECT_FLOAT_EQ(a.x, -2);
    lo = std::min(lo, a.y);
    hi = std::max(hi, a.y);
  }
  EXPECT_NEAR(hi, 3, 1e-5);
  EXPECT_NEAR(lo, 2.8f, 1e-3);
  EXPECT_EQ(order("other"), 500);
  // Counted over the whole component list, because get() hands back a single effect and would not
  // reveal a second one left over from the three presses.
  int effects = 0;
  for (const auto& c : h.obj("Arrow").components()) effects += dynamic_cast<DownArrowEffect*>(c.get()) != nullptr;
  EXPECT_EQ(effects, 1);
}

TEST_F(DragTest, ReturnsToWhereItStoodWhenTheComponentStarted) {
  Object& item = attach("item");
  // The slide moves the item in x and takes 0.5 s, so it is over when the drag begins after 0.6 s.
  // The refused drop must still return the item to x = -3, the home noted when the component
  // started.
  const TweenArgs slide{.to = {-1, 0, 0}, .axes = 1, .time = 0.5f, .ease = EaseKind::linear};
  h.rt->tweens().request(item, slide);
  ASSERT_EQ(h.play("wait 0.6\ndrag item 4 -4 0.2\n"), "");
  EXPECT_FLOAT_EQ(item.worldPosition().x, -3) << "home, not where the tween had put it";
  EXPECT_FLOAT_EQ(item.worldPosition().z, 0.5f);
}

TEST_F(DragTest, TweensPausedByTheGrabStayPausedAfterAcceptance) {
  Object& item = attach("item");
  // At 90 degrees in 2 s the item has turned about 22.5 degrees when it is grabbed after 0.5 s.
  // Were the tween to resume, the 1 s wait below would add another 45.
  const TweenArgs spin{.channel = TweenChannel::Rotate, .to = {0, 0, 90}, .axes = 4, .time = 2, .ease = EaseKind::linear};
  h.rt->tweens().request(item, spin);
  ASSERT_EQ(h.play("wait 0.5\ndrag item 1 1 0.2\n"), "");
  const float angle = item.worldEuler().z;
  ASSERT_EQ(h.play("wait 1\n"), "");
  EXPECT_EQ(h.count("ctl stepItem"), 1);
  EXPECT_FLOAT_EQ(item.worldEuler().z, angle);
  // Without this check a tween that never began would pass the comparison above, with both angles
  // at 0.
  EXPECT_GT(angle, 0);
}

TEST_F(DragTest, NumberedFamilyUsesItsCompanion) {
  Object& d2 = attach("d2");
  // This move stays outside the box, so the item is still held when the arrow is read. The arrow's
  // place is d2a's (3, -1) plus the offset (0, 0.5), which is (3, -0.5).
  ASSERT_EQ(h.play("down -3 -2\nmove -3 -1\n"), "");
  EXPECT_FLOAT_EQ(h.obj("Arrow").worldPosition().x, 3);
  EXPECT_FLOAT_EQ(h.obj("Arrow").worldPosition().y, -0.5f);
  EXPECT_EQ(alpha("Arrow2x"), 0.0f);
  ASSERT_EQ(h.play("up\n"), "");
  EXPECT_FLOAT_EQ(d2.worldPosition().y, -2) << "a family item is sent back without a gate";
  EXPECT_EQ(alpha("Arrow2x"), 1.0f);
  ASSERT_EQ(h.play("drag d2 1 1\n"), "");
  EXPECT_EQ(h.count("ctl stepFamily"), 1);
  EXPECT_EQ(order("d2"), 300) << "this family keeps the held order";
  EXPECT_EQ(alpha("d2"), 0.0f);
  EXPECT_EQ(alpha("d2a"), 1.0f);
}

TEST_F(DragTest, AcceptedItemIsCarriedByItsCompanion) {
  Object& d2 = h.obj("d2");
  // Added by hand because attach() would give a name starting with 'd' the FamilyDrag component.
  d2.add<CarriedDrag>();
  h.rt->step();
  ASSERT_EQ(h.play("drag d2 1 1\n"), "");
  EXPECT_EQ(h.count("ctl stepCarried"), 1);
  EXPECT_EQ(h.count("carried debug 2"), 1) << "the log text is followed by the item's number";
  ASSERT_EQ(d2.parent(), &h.obj("d2a"));
  EXPECT_FLOAT_EQ(d2.worldPosition().x, 1) << "snapped before it changed parent, then kept its world place";
  EXPECT_FLOAT_EQ(d2.worldPosition().y, 1);
  EXPECT_EQ(alpha("d2"), 1.0f) << "carried, not swapped";
  // The companion moves from x = 3 to x = 5, and its new child goes the same 2 units, from 1 to 3.
  h.obj("d2a").setWorldPosition({5, -1, 0});
  h.rt->step();
  EXPECT_FLOAT_EQ(d2.worldPosition().x, 3);
  EXPECT_FLOAT_EQ(d2.worldPosition().y, 1);
}

TEST_F(DragTest, MissingRuleObjectEndsTheEventThere) {
  Object& item = attach("item");
  // The press needs this object for its sound. The step lets the removal finish, so the lookup
  // during the press fails, and the handling of that event ends at that point.
  h.obj("click").destroy();
  h.rt->step();
  ASSERT_EQ(h.play("down -3 1\n"), "");
  EXPECT_EQ(order("item"), 520) << "raised before the failed lookup";
  EXPECT_EQ(alpha("ArrowItem"), 1.0f) << "the actions after it never ran";
  EXPECT_EQ(alpha("Arrow"), 0.0f);
  EXPECT_EQ(h.lastError(), "object \"click\" not found");
  ASSERT_EQ(h.play("up\n"), "");
  EXPECT_FLOAT_EQ(item.worldPosition().x, -3) << "the next event is handled again";
}

// A family loaded onto a holder: hidden, carried by the holder, and out of the pointer's way once accepted.
const std::array<DropRule, 1> kLoaded = {{
    {.item = {"b", "", true}, .first = 1, .last = 2, .heldOrder = 300, .itemArrow = {"ArrowB"},
     .companion = {"holder"}, .arrowOffset = {-1, 1}, .box = {0, 2, 0, 2}, .snapAt = {1, 1}, .log = "load debug ",
     .logsNumber = true, .step = "stepLoad", .restoresOrder = false, .hidesItem = true, .joinsCompanion = true, .removesCollider = true},
}};

struct LoadDrag final : DragItem {
  LoadDrag() : DragItem(kLoaded, "ctl") {}
  static constexpr std::string_view kType = "LoadDrag";
  std::string_view typeName() const override { return kType; }
};

// Dropping b1 at (1, 1) puts it exactly over "under", which sorts below it (1 against 50). If b1
// kept its collider, the later drag of "under" would meet b1 first. While b1 is held, the arrow
// stands at the holder's (3, 2) plus (-1, 1), which is (2, 3).
TEST(LoadDragTest, AcceptedItemIsHiddenCarriedByItsCompanionAndLeavesThePointerToWhatIsBelow) {
  GameHarness h;
  h.registry.add<Ctl>();
  h.scenes.add(1, "load.json", R"({"objects":[
    {"name":"cam","components":[{"type":"Camera","orthographicSize":5.625}]},
    {"name":"ctl","components":[{"type":"Ctl"}]},
    {"name":"click","components":[{"type":"SoundSource"}]},
    {"name":"Arrow","components":[{"type":"Sprite","tint":[1,1,1,0]}]},
    {"name":"ArrowB","components":[{"type":"Sprite"}]},
    {"name":"holder","position":[3,2,0],"components":[{"type":"Sprite"}]},
    {"name":"under","position":[1,1,0],"components":[{"type":"Sprite","sortingOrder":1},{"type":"BoxCollider"},
       {"type":"Drag"}]},
    {"name":"b1","position":[-3,-2,0],"components":[{"type":"Sprite","sortingOrder":50},{"type":"BoxCollider"}]}]})");
  Runtime& rt = h.boot(1);
  Object& b1 = rt.find("b1");
  b1.add<LoadDrag>();
  rt.step();
  ASSERT_EQ(h.play("down -3 -2\nmove -3 -1\n"), "");
  EXPECT_FLOAT_EQ(rt.find("Arrow").worldPosition().x, 2) << "placed from the companion's position and offset";
  EXPECT_FLOAT_EQ(rt.find("Arrow").worldPosition().y, 3);
  ASSERT_EQ(h.play("move 1 1\nup\nwait 0.1\n"), "");
  EXPECT_EQ(h.count("ctl stepLoad"), 1);
  EXPECT_EQ(h.count("load debug 1"), 1) << "the member's number follows the text";
  EXPECT_EQ(b1.need<Sprite>().tint.a, 0.0f);
  EXPECT_EQ(b1.parent(), &rt.find("holder"));
  EXPECT_FLOAT_EQ(b1.worldPosition().x, 1) << "snapped, and the new parent kept it there";
  EXPECT_FLOAT_EQ(b1.worldPosition().y, 1);
  EXPECT_EQ(b1.get<BoxCollider>(), nullptr);
  ASSERT_EQ(h.play("drag under -2 -2\n"), "");
  EXPECT_FLOAT_EQ(rt.find("under").worldPosition().x, -2) << "the pointer reached the object below";
  // Moving the holder 2 units to the right must take b1 from x = 1 to x = 3.
  rt.find("holder").setWorldPosition({5, 2, 0});
  EXPECT_FLOAT_EQ(b1.worldPosition().x, 3) << "it travels with its companion";
}

}  // namespace
}  // namespace dtd::test

namespace dtd::test {
namespace {

TEST(PlainDragTest, FollowsWithoutRulesAndMixIngredientsDropIntoTheBowl) {
  GameHarness h;
  h.scenes.add(1, "mix.json", R"({"objects":[
    {"name":"cam","components":[{"type":"Camera","orthographicSize":5.625}]},
    {"name":"Arrow","components":[{"type":"Sprite"}]},
    {"name":"free","position":[-3,-3,0],"components":[{"type":"Sprite"},{"type":"BoxCollider"},{"type":"Drag"}]},
    {"name":"mix","position":[-2,1,0],"components":[{"type":"Sprite","sortingOrder":60},{"type":"BoxCollider"},
       {"type":"DragMixIngredients"}],"children":[{"name":"spoon","components":[{"type":"Sprite","sortingOrder":61}]}]}]})");
  Runtime& rt = h.boot(1);
  int ups = 0;
  rt.find("free").need<Drag>().ActionUpEvent.subscribe([&] { ++ups; });
  ASSERT_EQ(h.play("drag free 2 -2\n"), "");
  EXPECT_FLOAT_EQ(rt.find("free").worldPosition().x, 2) << "no rule, no return";
  EXPECT_EQ(ups, 1);
  // The reference is read for the last time before the extra step below; after that step the
  // component is gone from its object.
  auto& mix = rt.find("mix").need<DragMixIngredients>();
  EXPECT_FLOAT_EQ(mix.pos.x, -2);
  EXPECT_FALSE(mix.doBasicCollison());
  ASSERT_EQ(h.play("drag mix 1.5 1.5\n"), "");
  EXPECT_TRUE(mix.doBasicCollison());
  EXPECT_EQ(rt.find("Arrow").need<Sprite>().tint.a, 0.0f);
  // The bowl drop lowers the sorting orders from 60 and 61 to 10 and 11, so the spoon is still
  // drawn one above its parent.
  EXPECT_EQ(rt.find("mix").need<Sprite>().sortingOrder, 10);
  EXPECT_EQ(rt.find("spoon").need<Sprite>().sortingOrder, 11);
  rt.step();
  EXPECT_EQ(rt.find("mix").components().size(), 1u) << "drag and collider are gone";
}

}  // namespace
}  // namespace dtd::test
