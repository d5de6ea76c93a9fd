// The names a scene's controller can form are listed beside its steps and checked as the scene loads: a scene that
// lacks one is refused, naming the file, the controller and the name, where it would otherwise play on and stall
// (or just look wrong) without a word.

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/SceneNames.h"
#include "runtime/components/Button.h"
#include "runtime/base/Quote.h"
#include "scenes/SceneHarness.h"

namespace dtd::test {
namespace {

const std::string kSceneDir = std::string(DTD_ASSET_DIR) + "/scenes";

// The shipped build list's indices.
std::vector<int> shippedIndices() {
  const FileSceneLibrary lib(kSceneDir);
  std::vector<int> out;
  for (int i = lib.lowest(); i >= 0 && i < 100; ++i)
    if (lib.has(i)) out.push_back(i);
  return out;
}

// What the loaded scene's controller lists: its names by kind, the buttons with the steps they start.
struct Declared {
  std::set<std::string> lookedUp, setPieces;
  std::set<std::pair<std::string, std::string>> buttons;
  const Object* controller = nullptr;
  int controllers = 0;
};

Declared declaredIn(const Runtime& rt) {
  Declared d;
  for (const Object* o : rt.hierarchy())
    for (const auto& c : o->components()) {
      const auto* finder = dynamic_cast<const FindsByName*>(c.get());
      if (!finder) continue;
      ++d.controllers;
      d.controller = o;
      SceneNames table;
      finder->names(table);
      for (const SceneNames::Entry& e : table.entries())
        for (const std::string& name : e.expanded()) {
          if (e.kind == SceneNames::Kind::LookedUp) d.lookedUp.insert(name);
          if (e.kind == SceneNames::Kind::SetPiece) d.setPieces.insert(name);
          if (e.kind == SceneNames::Kind::Button) d.buttons.insert({name, std::string(e.step)});
        }
    }
  return d;
}

// The shipped scenes, telling which lookups are the game's own: those made while a frame runs or the scene wakes (a
// script finds what it taps between frames).
class FrameWatch final : public SceneHarness {
 public:
  FrameWatch() : SceneHarness(kSceneDir) {}
  void frame() override {
    inFrame = true;
    SceneHarness::frame();
    inFrame = false;
  }
  bool inFrame = false;
};

class ShippedSceneNames : public ::testing::TestWithParam<int> {};

// Played through its autoplay, every name the scene's code asks the runtime for in its frames is one its controller
// lists, and every name the controller lists as looked up is asked for: the lists stay complete as steps change, and
// list nothing the steps no longer form.
TEST_P(ShippedSceneNames, ListsEveryNameItsAutoplayLooksUpAndNothingElse) {
  const int index = GetParam();
  FrameWatch h;
  Runtime& rt = h.prepare();
  std::set<std::string> asked;
  rt.watchFinds([&](std::string_view name) {
    if (h.inFrame && rt.buildIndex() == index) asked.insert(std::string(name));
  });
  h.inFrame = true;  // what the scene's components look up as they wake is theirs too
  h.boot(index);
  h.inFrame = false;
  const Declared d = declaredIn(rt);
  ASSERT_EQ(d.controllers, 1) << "build index " << index;

  std::set<std::pair<std::string, std::string>> boundButtons;
  for (const Object* o : rt.hierarchy())
    if (const auto* button = o->get<Button>())
      for (const Binding& b : button->onTap)
        if (!b.arg && rt.tryFind(b.object) == d.controller) boundButtons.insert({o->name(), b.step});
  EXPECT_EQ(d.buttons, boundButtons) << "build index " << index << ": the buttons bound to the controller's steps";

  ASSERT_EQ(h.play(autoplayScript(index)), "") << "the autoplay of build index " << index;
  for (const std::string& name : asked) {
    EXPECT_TRUE(d.lookedUp.count(name)) << "build index " << index << ": " << quote(name)
                                        << " is looked up but not listed";
    EXPECT_FALSE(d.setPieces.count(name)) << "build index " << index << ": " << quote(name)
                                          << " is looked up, so it is no set piece";
  }
  for (const std::string& name : d.lookedUp)
    EXPECT_TRUE(asked.count(name)) << "build index " << index << ": " << quote(name)
                                   << " is listed but never looked up";
}

std::string indexName(const ::testing::TestParamInfo<int>& scene) { return "index" + std::to_string(scene.param); }

INSTANTIATE_TEST_SUITE_P(BuildList, ShippedSceneNames, ::testing::ValuesIn(shippedIndices()), indexName);

// The shipped scenes in memory, one of them changed by edit, for a load that must refuse it.
void addShippedScenes(SceneHarness& h, int changed, const std::function<void(nlohmann::json&)>& edit) {
  const FileSceneLibrary lib(kSceneDir);
  for (const int i : shippedIndices()) {
    std::string file, text, why;
    ASSERT_TRUE(lib.read(i, file, text, why)) << why;
    if (i == changed) {
      nlohmann::json doc = nlohmann::json::parse(text);
      edit(doc);
      text = doc.dump();
    }
    h.scenes.add(i, file, text);
  }
}

// The object of this name, wherever it stands in the scene's objects.
nlohmann::json* objectNamed(nlohmann::json& objects, const std::string& name) {
  for (auto& o : objects) {
    if (o["name"] == name) return &o;
    if (o.contains("children"))
      if (nlohmann::json* found = objectNamed(o["children"], name)) return found;
  }
  return nullptr;
}

void removeObject(nlohmann::json& objects, const std::string& name) {
  for (auto it = objects.begin(); it != objects.end(); ++it) {
    if ((*it)["name"] == name) {
      objects.erase(it);
      return;
    }
    if (it->contains("children")) removeObject((*it)["children"], name);
  }
}

TEST(SceneNamesAtLoad, AShippedSceneMissingANameItsControllerNeedsIsRefusedNamingIt) {
  struct Case {
    const char* what;
    int index;
    std::function<void(nlohmann::json&)> edit;
    std::string error;
  };
  const auto without = [](const std::string& name) {
    return [name](nlohmann::json& doc) {
      ASSERT_NE(objectNamed(doc["objects"], name), nullptr) << name;
      removeObject(doc["objects"], name);
    };
  };
  const std::string none = ", and the scene has no object of that name";
  const Case cases[] = {
      {"scene 1 without its mixer", 1, without("mixer"),
       R"(scene1.json:1: object "scene1": scene1 needs its set piece "mixer")" + none},
      {"scene 2 without its press", 2, without("press"),
       R"(scene2.json:1: object "scene2": scene2 needs its set piece "press")" + none},
      {"the loading screen without its camera", 10, without("SceneCamera"),
       R"(loading.json:1: object "loader": LoadingScene needs its set piece "SceneCamera")" + none},
      {"the menu without its Yes", 0, without("yes"),
       R"(mainmenu.json:1: object "menu": mainmenu's step yes is started by a tap on "yes")" + none},
      {"the menu without the panel its field names", 0, without("Policy"),
       R"(mainmenu.json:1: object "menu": mainmenu looks up "Policy")" + none},
      {"scene 1 without the mixer's switch", 1, without("machine"),
       R"(scene1.json:1: object "scene1": scene1 looks up "machine")" + none},
      {"one name of a counter's range", 3, without("p3a"),
       R"(scene3.json:1: object "scene3": scene3 looks up "p"+i+"a" for i from 1 to 4, and the scene has no "p3a")"},
      {"a name only the drag class's rules form", 1, without("eggsound"),
       R"(scene1.json:1: object "scene1": scene1 looks up "eggsound")" + none},
      {"one of a family of buttons the counter composes", 8, without("bo2"),
       R"(scene8.json:1: object "scene8": scene8 looks up "bo"+i for i from 1 to 4, and the scene has no "bo2")"},
      {"a button that no longer starts its step", 1,
       [](nlohmann::json& doc) {
         for (auto& c : (*objectNamed(doc["objects"], "machine"))["components"])
           if (c["type"] == "Button") c["onTap"] = nlohmann::json::array();
       },
       R"(scene1.json:1: object "scene1": scene1's step machineBtn is started by a tap on "machine", and )"
       R"("machine"'s taps do not start it)"},
      {"a button that is no button", 0,
       [](nlohmann::json& doc) {
         nlohmann::json& no = *objectNamed(doc["objects"], "no");
         no.erase("components");
       },
       R"(mainmenu.json:1: object "menu": mainmenu's step no is started by a tap on "no", and "no" is no button)"},
  };
  for (const Case& c : cases) {
    SceneHarness h;
    addShippedScenes(h, c.index, c.edit);
    Runtime& rt = h.prepare();
    EXPECT_FALSE(rt.boot(c.index)) << c.what;
    EXPECT_EQ(h.errors(), std::vector<std::string>{c.error}) << c.what;
    EXPECT_EQ(rt.buildIndex(), -1) << c.what << ": nothing of it loads";
  }
}

}  // namespace
}  // namespace dtd::test
