#include <memory>
#include <string>
#include <vector>

#include "runtime/components/BoxCollider.h"
#include "runtime/RuntimeHarness.h"

namespace dtd::test {
namespace {

// Notes its object's name on each start, update and late update, so a test reads who ran in which order.
struct Ticker : Component {
  static constexpr std::string_view kType = "Ticker";
  std::string_view typeName() const override { return kType; }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void note(std::string_view what) { runtime().log().game(object().name() + ":" + std::string(what)); }
};

// Its update is its base's: the phases must still visit it.
struct InheritedTicker final : Ticker {
  static constexpr std::string_view kType = "InheritedTicker";
  std::string_view typeName() const override { return kType; }
};

// Only starts: the update phases pass it by.
struct StartOnly final : Component {
  static constexpr std::string_view kType = "StartOnly";
  std::string_view typeName() const override { return kType; }
  void start() override {
    runtime().log().game(object().name() + ":start");
    if (!spawn.empty()) runtime().find(spawn).add<Ticker>();
  }
  std::string spawn;  // an object given a Ticker as this starts
};

// Notes each contact that begins.
struct Toucher final : Component {
  static constexpr std::string_view kType = "Toucher";
  std::string_view typeName() const override { return kType; }
  void triggerEnter(Object& other) override { runtime().log().game(object().name() + ":enter " + other.name()); }
};

bool walkedActive(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (!p->activeSelf()) return false;
  return true;
}

class FramePhasesTest : public ::testing::Test {
 protected:
  FramePhasesTest() {
    h.registry.add<Ticker>();
    h.registry.add<InheritedTicker>();
    h.registry.add<StartOnly>().field("spawn", &StartOnly::spawn);
    h.registry.add<Toucher>();
  }
  // The game lines of one more frame.
  std::vector<std::string> frame() {
    h.lines.clear();
    h.rt->step();
    return h.gameLines();
  }
  RuntimeHarness h;
};

TEST_F(FramePhasesTest, ActiveInTheHierarchyFollowsEveryChangeOfAFlagOrAParent) {
  struct Case {
    const char* how;
    void (*act)(Runtime& rt);
  };
  const Case cases[] = {
      {"the root switched off", [](Runtime& rt) { rt.find("root").setActive(false); }},
      {"the root off and on", [](Runtime& rt) { rt.find("root").setActive(false); rt.find("root").setActive(true); }},
      {"the middle moved under the inactive one", [](Runtime& rt) { rt.find("mid").setParent(&rt.find("off")); }},
      {"the inactive one moved under the leaf", [](Runtime& rt) { rt.find("off").setParent(&rt.find("leaf")); }},
      {"the inactive one switched on", [](Runtime& rt) { rt.find("off").setActive(true); }},
      {"the leaf made top level", [](Runtime& rt) { rt.find("leaf").setParent(nullptr); }},
      // A child put under an object already being destroyed outlives it as a top-level object of its own.
      {"the leaf put under the dying inactive one",
       [](Runtime& rt) {
         rt.find("off").destroy();
         rt.find("leaf").setParent(&rt.find("off"));
       }},
      {"a new child of the inactive one", [](Runtime& rt) { rt.create("new", &rt.find("off")); }},
  };
  // "off" is switched off in the data before its child is read, and "offChild" after its parent is linked.
  h.scenes.add(1, "one.json",
               scene({R"({"name":"root","components":[{"type":"Ticker"}],"children":[{"name":"mid","children":[
                          {"name":"leaf","components":[{"type":"Ticker"}]}]}]})",
                      R"({"name":"off","active":false,"children":[{"name":"offChild","components":[{"type":"Ticker"}]}]})"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Runtime& rt = h.boot(1);
    rt.step();
    c.act(rt);
    for (int f = 0; f < 2; ++f) {
      for (const Object* o : rt.hierarchy()) EXPECT_EQ(o->activeInHierarchy(), walkedActive(*o)) << o->name();
      rt.step();
    }
    std::vector<std::string> updates, lates;
    for (const Object* o : rt.hierarchy())
      if (o->get<Ticker>() && walkedActive(*o)) {
        updates.push_back(o->name() + ":update");
        lates.push_back(o->name() + ":late");
      }
    updates.insert(updates.end(), lates.begin(), lates.end());
    EXPECT_EQ(frame(), updates);
  }
}

TEST_F(FramePhasesTest, UpdatesRunInTheHierarchyOrderOfTheFrameAsItChanges) {
  h.scenes.add(1, "one.json",
               scene({objectJson("a", R"({"type":"Ticker"},{"type":"StartOnly"})"),
                      objectJson("b", R"({"type":"InheritedTicker"})"), objectJson("c", R"({"type":"StartOnly"})")}));
  Runtime& rt = h.boot(1);
  EXPECT_EQ(frame(), (std::vector<std::string>{"a:start", "a:start", "b:start", "c:start", "a:update", "b:update",
                                               "a:late", "b:late"}));
  rt.find("a").setParent(&rt.find("c"));
  EXPECT_EQ(frame(), (std::vector<std::string>{"b:update", "a:update", "b:late", "a:late"}));
  // one made without the runtime's note of its hooks is visited all the same
  rt.find("c").attach(std::make_unique<Ticker>());
  rt.find("b").get<Ticker>()->remove();
  EXPECT_EQ(frame(), (std::vector<std::string>{"c:start", "c:update", "a:update", "c:late", "a:late"}));
  rt.find("c").setActive(false);
  EXPECT_EQ(frame(), (std::vector<std::string>{}));
}

TEST_F(FramePhasesTest, AComponentWaitingToStartStartsOnceItCan) {
  // the spawner comes after the object it gives a Ticker to, so the start phase has passed that one by then
  h.scenes.add(1, "one.json", scene({objectJson("late", ""), objectJson("spawner", R"({"type":"StartOnly","spawn":"late"})")}));
  Runtime& rt = h.boot(1);
  EXPECT_EQ(frame(), (std::vector<std::string>{"spawner:start"}));
  // what a start attaches is born in this frame, so it starts in the next
  EXPECT_EQ(frame(), (std::vector<std::string>{"late:start", "late:update", "late:late"}));
  Object& asleep = rt.create("asleep");
  asleep.setActive(false);
  asleep.add<Ticker>();
  for (int f = 0; f < 3; ++f) EXPECT_EQ(frame(), (std::vector<std::string>{"late:update", "late:late"}));
  asleep.setActive(true);
  EXPECT_EQ(frame(), (std::vector<std::string>{"asleep:start", "late:update", "asleep:update", "late:late",
                                               "asleep:late"}));
  rt.find("late").get<Ticker>()->setEnabled(false);
  rt.find("late").add<Ticker>();
  EXPECT_EQ(frame(), (std::vector<std::string>{"late:start", "late:update", "asleep:update", "late:late",
                                               "asleep:late"}));
  rt.find("late").components()[0]->setEnabled(true);
  EXPECT_EQ(frame(), (std::vector<std::string>{"late:update", "late:update", "asleep:update", "late:late",
                                               "late:late", "asleep:late"}));
}

TEST_F(FramePhasesTest, ContactsBeginAgainOnlyWhenWhatTheyReadChanges) {
  // a trigger over a plain box; the contact phase passes over frames in which nothing it reads has changed
  h.scenes.add(1, "one.json",
               scene({objectJson("a", R"({"type":"BoxCollider","trigger":true},{"type":"Toucher"})"),
                      objectJson("b", R"({"type":"BoxCollider"},{"type":"Toucher"})", R"(,"position":[0.5,0,0])")}));
  const std::vector<std::string> enter{"a:enter b", "b:enter a"}, none{};
  struct Change {
    const char* what;
    void (*act)(Runtime& rt);
    const std::vector<std::string>& lines;
  };
  const Change changes[] = {
      {"the first frame", [](Runtime&) {}, enter},
      {"standing still", [](Runtime&) {}, none},
      {"the trigger no longer one", [](Runtime& rt) { rt.find("a").get<BoxCollider>()->trigger = false; }, none},
      {"a trigger again", [](Runtime& rt) { rt.find("a").get<BoxCollider>()->trigger = true; }, enter},
      {"b moved off", [](Runtime& rt) { rt.find("b").setLocalPosition({5, 0, 0}); }, none},
      {"b back on", [](Runtime& rt) { rt.find("b").setLocalPosition({0.5f, 0, 0}); }, enter},
      {"b just apart", [](Runtime& rt) { rt.find("b").setLocalPosition({1.5f, 0, 0}); }, none},
      {"b grown over a where it stands", [](Runtime& rt) { rt.find("b").setLocalScale({3, 3, 1}); }, enter},
      {"b's collider switched off", [](Runtime& rt) { rt.find("b").get<BoxCollider>()->setEnabled(false); }, none},
      {"and on", [](Runtime& rt) { rt.find("b").get<BoxCollider>()->setEnabled(true); }, enter},
  };
  Runtime& rt = h.boot(1);
  for (const Change& c : changes) {
    c.act(rt);
    EXPECT_EQ(frame(), c.lines) << c.what;
  }
}

}  // namespace
}  // namespace dtd::test
