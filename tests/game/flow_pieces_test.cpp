/*
 * Drives scene controllers through small JSON scenes and checks what a player would notice: where
 * objects end up, which sounds and loads are traced, and which scene is current. Tests that boot a
 * scene fill a GameHarness first, registering test controllers and adding scenes under build
 * indices, because the scene's text refers to both. Steps are then run directly or by scripted
 * taps, and the outcome is read from the runtime, the harness trace or the shared sceneNumber. The
 * later tables load deliberately wrong cooking scenes and compare the exact error text, so line
 * positions inside the JSON strings are part of the expectations.
 */
#include <array>

#include "game/GameHarness.h"
#include "game/flow/BgSoundController.h"
#include "game/flow/CookingScene.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneController.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/objects/StepTable.h"

namespace dtd::test {
namespace {

// A cooking scene that is nothing but its closing routine, entered through `next`.
class Closer final : public CookingScene {
 public:
  static constexpr std::string_view kType = "closer";
  std::string_view typeName() const override { return kType; }
  // Handles only `next` here; other steps, such as the `play` that the Next button is bound to,
  // fall through to CookingScene. The branch returns before the base class is reached, so it
  // writes its own trace entry.
  bool runStep(std::string_view name) override {
    if (name == "next") {
      runtime().traceStep(typeName(), name);
      presentNext();
      return true;
    }
    return CookingScene::runStep(name);
  }
};

// LOADS is a placeholder, not valid JSON: it has to be replaced by a number before the scene is
// loaded. Next starts at y -9 and `nextAt` gives the place where it must come to rest.
const char* kClosingScene = R"({"objects":[
  {"name":"cam","components":[{"type":"Camera"}]},
  {"name":"ctl","components":[{"type":"closer","celebrationSound":"nicesound","celebrationParticles":"star2","nextAt":[5.93,-1.7],"nextScene":LOADS}]},
  {"name":"next","position":[5.93,-9,0],"components":[{"type":"BoxCollider"},{"type":"Button","onTap":[{"object":"ctl","step":"play"}]}]},
  {"name":"nicesound","components":[{"type":"SoundSource"}]},
  {"name":"click","components":[{"type":"SoundSource"}]},
  {"name":"star2","components":[{"type":"ParticleSystem"}]}]})";

const char* kSelectorScene = R"({"objects":[
  {"name":"cam","components":[{"type":"Camera"}]},
  {"name":"click","components":[{"type":"SoundSource"}]},
  {"name":"pick","components":[{"type":"BoxCollider"},{"type":"NextScene"},
     {"type":"Button","onTap":[{"object":"pick","step":"NextsceneCalling","arg":ARG}]}]}]})";

// Replaces the first ARG, three characters long, with the number, so selector(7) binds the tap to
// NextsceneCalling with 7. The search is case-sensitive and so passes over the lowercase "arg"
// key.
std::string selector(int arg) {
  std::string s = kSelectorScene;
  s.replace(s.find("ARG"), 3, std::to_string(arg));
  return s;
}

// Carries "box" on "arm" and sets it down again, through the controller's own parenting operations.
class Carrier final : public SceneController {
 public:
  static constexpr std::string_view kType = "carrier";
  std::string_view typeName() const override { return kType; }
  // A step other than these two returns false and changes nothing.
  bool runStep(std::string_view name) override {
    if (name == "pick") attachTo("box", "arm");
    else if (name == "drop") detach("box");
    else return false;
    return true;
  }
  // Lists the two object names that runStep hands to attachTo and detach; keep it in line with
  // them.
  void names(SceneNames& table) const override { table.names({"box", "arm"}); }
};

TEST(SceneControllerTest, DetachKeepsTheWorldPlaceAndEndsTheCarry) {
  GameHarness h;
  h.registry.add<Carrier>();
  h.scenes.add(1, "carry.json", R"({"objects":[{"name":"ctl","components":[{"type":"carrier"}]},
    {"name":"arm","position":[1,2,0]},{"name":"box","position":[3,0,0]}]})");
  Runtime& rt = h.boot(1);
  Object& arm = rt.find("arm");
  Object& box = rt.find("box");
  // Attaching happens while the arm is unrotated at (1,2), so the box at (3,0) is carried at an
  // offset of (2,-2).
  rt.runStep(rt.find("ctl"), "pick");
  arm.setWorldPosition({2, 2, 0});
  arm.setWorldEuler({0, 0, 90});
  const Vec3 carried = box.worldPosition();
  // The quarter turn takes the offset (2,-2) to (2,2), and the arm now stands at (2,2), which puts
  // the box at (4,4). Moving and turning the arm together shows that the carry follows both.
  EXPECT_NEAR(carried.x, 4, 1e-5);
  EXPECT_NEAR(carried.y, 4, 1e-5);
  rt.runStep(rt.find("ctl"), "drop");
  EXPECT_EQ(box.parent(), nullptr);
  EXPECT_NEAR(box.worldPosition().x, carried.x, 1e-5);
  EXPECT_NEAR(box.worldPosition().y, carried.y, 1e-5);
  // Equal positions right after the drop would not prove that the link is gone; moving the old
  // parent does.
  arm.setWorldPosition({-5, 0, 0});
  EXPECT_NEAR(box.worldPosition().x, carried.x, 1e-5) << "a detached object no longer follows its old parent";
  rt.runStep(rt.find("ctl"), "drop");
  EXPECT_EQ(box.parent(), nullptr) << "detaching a top-level object leaves it as it is";
}

TEST(NextSceneTest, StoresTheChoiceAndGoesThroughTheLoadingScreen) {
  struct Case {
    int arg;
    int stored;
  };
  // 21 is stored as 0, the menu's index, while 0, 3 and 7 are stored unchanged.
  for (const Case c : {Case{21, 0}, Case{0, 0}, Case{3, 3}, Case{7, 7}}) {
    GameHarness h;
    h.scenes.add(1, "pick.json", selector(c.arg));
    for (int listed : {0, 3, 7, 10}) h.scenes.add(listed, "listed.json", R"({"objects":[]})");
    h.boot(1);
    // Starts from a value no case expects, so that a stored 0 can be told from a number that was
    // never written.
    h.game().sceneNumber = 99;
    ASSERT_EQ(h.play("tap pick\nwait 0.1"), "");
    EXPECT_EQ(h.game().sceneNumber, c.stored) << c.arg;
    // The choice is only stored: the scene that opens is 10, the loading screen, whichever number
    // was picked.
    EXPECT_EQ(h.rt->buildIndex(), 10) << c.arg;
    // The small margin lets the click and the load share one moment; the click must not come
    // later.
    EXPECT_LT(h.timeOf("sound click"), h.timeOf("load 10") + 1e-9);
  }
}

TEST(BgSoundControllerTest, FirstHolderSurvivesAndCopiesRemoveThemselves) {
  GameHarness h;
  const char* withMusic = R"({"objects":[{"name":"bgsound","components":[{"type":"BgSoundController"},{"type":"SoundSource","loop":true}]},
                                         {"name":"plain"}]})";
  h.scenes.add(0, "menu.json", withMusic);
  h.scenes.add(1, "one.json", R"({"objects":[{"name":"plain"}]})");
  Runtime& rt = h.boot(0);
  Object* first = &rt.find("bgsound");
  EXPECT_EQ(BgSoundController::Instance(rt), first->get<BgSoundController>());
  // Scene 1 has no holder of its own, so finding one there shows that the first survived the load.
  // Scene 0 brings a second copy on both visits, and that copy has to go.
  for (int index : {1, 0, 0}) {
    rt.loadScene(index);
    // The count is taken one step after the load, which gives a copy time to remove itself.
    rt.step();
    int holders = 0;
    for (Object* o : rt.hierarchy()) holders += o->name() == "bgsound";
    EXPECT_EQ(holders, 1) << "after loading " << index;
    // The count alone would also pass if the new copy had replaced the old holder; comparing
    // addresses rules that out.
    EXPECT_EQ(&rt.find("bgsound"), first);
  }
  EXPECT_EQ(BgSoundController::Instance(h.prepare()), nullptr) << "a new run starts without the last run's holder";
}

// Holds the harness for the closing routine's tests. GoogleTest builds a new fixture object for
// each test, so registrations and traces do not carry over.
class ClosingRoutineTest : public ::testing::Test {
 protected:
  // Puts `loads` in place of the five-letter placeholder, so boot(4) yields "nextScene":4, then
  // starts scene 1. Scene 4 is listed as well, so that Next has somewhere to go.
  Runtime& boot(int loads) {
    CookingScene::registerWith<Closer>(h.registry);
    std::string scene = kClosingScene;
    scene.replace(scene.find("LOADS"), 5, std::to_string(loads));
    h.scenes.add(1, "close.json", scene);
    h.scenes.add(4, "four.json", R"({"objects":[]})");
    return h.boot(1);
  }
  GameHarness h;
};

TEST_F(ClosingRoutineTest, PresentsNextThenPlayLoadsTheRowsScene) {
  Runtime& rt = boot(4);
  rt.step();
  rt.runStep(rt.find("ctl"), "next");
  EXPECT_LT(h.timeOf("sound nicesound"), h.timeOf("particles star2 play") + 1e-9);
  EXPECT_TRUE(rt.find("star2").get<ParticleSystem>()->isPlaying());
  h.run(1.0);
  // The bounce lands exactly; the pulse, which started with it, keeps going.
  EXPECT_EQ(rt.find("next").worldPosition().x, 5.93f);
  EXPECT_EQ(rt.find("next").worldPosition().y, -1.7f);
  // The bounds start beyond the expected range of 1.0 to 1.1 on the wrong sides, so the first
  // sample replaces both. A scale that stood still would fail one of the two checks below.
  float lo = 2, hi = 0;
  for (int i = 0; i < 60; ++i) {
    rt.step();
    lo = std::min(lo, rt.find("next").localScale().x);
    hi = std::max(hi, rt.find("next").localScale().x);
  }
  EXPECT_NEAR(lo, 1.0f, 0.02f);
  EXPECT_NEAR(hi, 1.1f, 0.02f);
  // play returns an empty string when the script ran without trouble, and ASSERT stops here
  // because the counts below mean nothing if the tap failed.
  ASSERT_EQ(h.play("tap next\nwait 0.1"), "");
  EXPECT_EQ(h.count("step closer.play"), 1);
  EXPECT_EQ(h.count("sound click"), 1);
  EXPECT_EQ(rt.buildIndex(), 4);
}

TEST_F(ClosingRoutineTest, RowWithoutASceneOnlyClicksBesideTheSelector) {
  // the variant's way: Next's scene selector goes first and `play` adds only its click
  std::string scene = kClosingScene;
  scene.replace(scene.find("LOADS"), 5, "-1");
  const std::string play = R"([{"object":"ctl","step":"play"}])";
  // The replacement leaves its last object open on purpose: the brace that used to close Button
  // now closes the added NextScene component. The selector is bound first, so it runs ahead of
  // `play`.
  scene.replace(scene.find(play), play.size(),
                R"([{"object":"next","step":"NextsceneCalling","arg":4},{"object":"ctl","step":"play"}]},{"type":"NextScene")");
  CookingScene::registerWith<Closer>(h.registry);
  h.scenes.add(1, "close.json", scene);
  // Scene 4 is listed although it must not open, so the zero count for "load 4" below cannot be
  // put down to a missing scene.
  h.scenes.add(4, "four.json", R"({"objects":[]})");
  h.scenes.add(10, "loading.json", R"({"objects":[]})");
  Runtime& rt = h.boot(1);
  rt.step();
  rt.runStep(rt.find("ctl"), "next");
  // Waits for the bounce to finish before tapping; the test above finds Next at its place after
  // 1.0.
  ASSERT_EQ(h.play("wait 1.1\ntap next\nwait 0.1"), "");
  EXPECT_EQ(h.count("sound click"), 2) << "the selector's click and play's";
  EXPECT_EQ(h.count("load 10"), 1);
  EXPECT_EQ(h.count("load 4"), 0);
  EXPECT_EQ(h.game().sceneNumber, 4);
  EXPECT_EQ(rt.buildIndex(), 10);
}

// A cooking scene as the build list's scenes are made: its controller's fields, its Next button's bindings and
// its Home button's argument. Errors name the controller at line 3, Next's bindings at 4 and Home's at 6.
std::string cookingScene(const std::string& fields, const std::string& nextTaps, int home = 21) {
  return R"({"objects":[
  {"name":"cam","components":[{"type":"Camera"}]},
  {"name":"ctl","components":[{"type":"closer")" + fields + R"(}]},
  {"name":"next","components":[{"type":"BoxCollider"},{"type":"NextScene"},{"type":"Button","onTap":[)" + nextTaps + R"(]}]},
  {"name":"home","components":[{"type":"BoxCollider"},{"type":"NextScene"},
     {"type":"Button","onTap":[{"object":"home","step":"NextsceneCalling","arg":)" + std::to_string(home) + R"(}]}]},
  {"name":"nicesound","components":[{"type":"SoundSource"}]},
  {"name":"click","components":[{"type":"SoundSource"}]},
  {"name":"star2","components":[{"type":"ParticleSystem"}]}]})";
}

const std::string kCelebration = R"(,"celebrationSound":"nicesound","celebrationParticles":"star2")";
const std::string kPlay = R"({"object":"ctl","step":"play"})";
// The binding is addressed to "next" itself, because the NextScene component that takes this step
// sits on the button's own object.
std::string selects(int arg) { return R"({"object":"next","step":"NextsceneCalling","arg":)" + std::to_string(arg) + "}"; }

TEST(SceneRouteTest, AWayForwardOutsideTheBuildListOrBackToItselfIsRefusedAtLoad) {
  struct Case {
    const char* what;
    int index;          // where the scene loads, from scene 1
    std::string text;
    std::string error;  // empty: the scene loads
  };
  const std::string own = R"(: 6 is this scene's own build index: Next would load it again)";
  // -1 means no scene and is accepted only when Next's taps include a selector; another negative
  // such as -5 is treated as an index missing from the list. Home's 21 passes without being
  // listed, since it stands for 0. A route through 10 is followed to the selector's number: from
  // scene 6, selects(2) is accepted and selects(6) is refused as a loop.
  const Case cases[] = {
      {"Next to the scene after", 6, cookingScene(kCelebration + R"(,"nextScene":2)", kPlay), ""},
      {"Next through the loading screen to a chosen scene, as scene 6", 6,
       cookingScene(kCelebration + R"(,"nextScene":10)", selects(2) + "," + kPlay), ""},
      {"the variant's Next: the selector leads, play only clicks", 11,
       cookingScene(kCelebration + R"(,"nextScene":-1)", selects(2) + "," + kPlay), ""},
      {"Home through the menu alias", 6, cookingScene(kCelebration + R"(,"nextScene":2)", kPlay, 21), ""},
      {"Next to its own scene", 6, cookingScene(kCelebration + R"(,"nextScene":6)", kPlay),
       R"(loop.json:3: object "ctl": field "closer.nextScene")" + own},
      {"Next to a scene the build list lacks", 6, cookingScene(kCelebration + R"(,"nextScene":99)", kPlay),
       R"(loop.json:3: object "ctl": field "closer.nextScene": build index 99 is not in the build list)"},
      {"a negative Next", 6, cookingScene(kCelebration + R"(,"nextScene":-5)", kPlay),
       R"(loop.json:3: object "ctl": field "closer.nextScene": build index -5 is not in the build list)"},
      {"no Next at all", 6, cookingScene(kCelebration, kPlay),
       R"(loop.json:3: object "ctl": field "closer.nextScene": -1 (none), and the Next button "next" stores no scene: )"
       R"(Next would load nothing)"},
      {"scene 6 whose Next has the loading screen open scene 6", 6,
       cookingScene(kCelebration + R"(,"nextScene":10)", selects(6) + "," + kPlay),
       R"(loop.json:4: object "next": field "Button.onTap": NextsceneCalling 6: Next would have the loading screen )"
       R"(open this scene again)"},
      {"the variant whose Next has the loading screen open the variant", 11,
       cookingScene(kCelebration + R"(,"nextScene":-1)", selects(11) + "," + kPlay),
       R"(loop.json:4: object "next": field "Button.onTap": NextsceneCalling 11: Next would have the loading screen )"
       R"(open this scene again)"},
      {"a selector choosing a scene the build list lacks", 6,
       cookingScene(kCelebration + R"(,"nextScene":10)", selects(99) + "," + kPlay),
       R"(loop.json:4: object "next": field "Button.onTap": NextsceneCalling 99: build index 99 is not in the build )"
       R"(list)"},
      {"Home to 99", 6, cookingScene(kCelebration + R"(,"nextScene":2)", kPlay, 99),
       R"(loop.json:6: object "home": field "Button.onTap": NextsceneCalling 99: build index 99 is not in the build )"
       R"(list)"},
      {"Home to -1", 6, cookingScene(kCelebration + R"(,"nextScene":2)", kPlay, -1),
       R"(loop.json:6: object "home": field "Button.onTap": NextsceneCalling -1: build index -1 is not in the build )"
       R"(list)"},
      {"Home to the loading screen", 6, cookingScene(kCelebration + R"(,"nextScene":2)", kPlay, 10),
       R"(loop.json:6: object "home": field "Button.onTap": NextsceneCalling 10: the loading screen would open )"
       R"(itself again and again)"},
  };
  for (const Case& c : cases) {
    GameHarness h;
    CookingScene::registerWith<Closer>(h.registry);
    for (int listed : {0, 1, 2, 10}) h.scenes.add(listed, "listed.json", R"({"objects":[{"name":"before"}]})");
    // The scene under test is in the build list under its own index, so a Next that names it is
    // refused for the loop and not as an unknown index.
    h.scenes.add(c.index, "loop.json", c.text);
    // Starting from scene 1 gives a refused load something to fall back on: buildIndex then still
    // reads 1 instead of c.index.
    Runtime& rt = h.boot(1);
    rt.loadScene(c.index);
    rt.step();
    // Comparing whole lists also catches a second, unexpected error beside the right one.
    EXPECT_EQ(h.errors(), c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error}) << c.what;
    EXPECT_EQ(rt.buildIndex(), c.error.empty() ? c.index : 1) << c.what << ": a refused scene leaves the one before";
  }
}

// A celebration object that is there but of the wrong kind, or a sound left empty, is reported as the scene loads;
// one that is not there at all is a name the closing routine looks up, so the scene is refused.
TEST(SceneRouteTest, ACelebrationNamingNothingIsReportedOrRefusedAtLoad) {
  struct Case {
    const char* fields;
    std::string error;  // empty: none
    bool loads;
  };
  const std::string at = R"(close.json:3: object "ctl": field "closer.)";
  const std::string refused = R"(close.json:3: object "ctl": closer looks up "nosuch", and the scene has no object )"
                              R"(of that name)";
  // Particles may be left empty without a report, but the sound may not, whether it is empty or
  // omitted. "star2" as a sound and "click" as particles exist but lack the needed component, so
  // they are reported and the scene still loads.
  const Case cases[] = {
      {R"("celebrationSound":"nicesound","celebrationParticles":"star2")", "", true},
      {R"("celebrationSound":"nicesound","celebrationParticles":"")", "", true},
      {R"("celebrationSound":"nosuch","celebrationParticles":"star2")", refused, false},
      {R"("celebrationSound":"star2","celebrationParticles":"star2")",
       at + R"(celebrationSound": no object "star2" with a SoundSource)", true},
      {R"("celebrationSound":"","celebrationParticles":"star2")",
       at + R"(celebrationSound": empty; the celebration plays a sound)", true},
      {R"("celebrationParticles":"star2")", at + R"(celebrationSound": empty; the celebration plays a sound)", true},
      {R"("celebrationSound":"nicesound","celebrationParticles":"nosuch")", refused, false},
      {R"("celebrationSound":"nicesound","celebrationParticles":"click")",
       at + R"(celebrationParticles": no object "click" with a ParticleSystem)", true},
  };
  for (const Case& c : cases) {
    GameHarness h;
    CookingScene::registerWith<Closer>(h.registry);
    // The comma that cookingScene needs is added here because the table's fields start without
    // one. A valid nextScene keeps route errors out of the result.
    h.scenes.add(1, "close.json", cookingScene(std::string(",") + c.fields + R"(,"nextScene":2)", kPlay));
    // 0 serves Home's default 21, 2 is Next's target and 10 is the loading screen.
    for (int listed : {0, 2, 10}) h.scenes.add(listed, "listed.json", R"({"objects":[]})");
    Runtime& rt = h.prepare();
    // Prepares and boots in two calls, because the result of boot is itself what is being checked.
    // No step is run before the errors are read, so they must come from loading.
    EXPECT_EQ(rt.boot(1), c.loads) << c.fields;
    EXPECT_EQ(h.errors(), c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error})
        << c.fields << ": at load, before the scene's end";
  }
}

}  // namespace
}  // namespace dtd::test
