// Scene data and build lists that are wrong, too large or out of range: each one is refused with the file and line,
// the object and the field named, and nothing of it loads; what loads but looks like a mistake is reported too.

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "scenes/SceneHarness.h"
#include "game/NamedPipe.h"
#include "runtime/TempPath.h"
#include "runtime/run/BuiltinComponents.h"
#include "runtime/scene/SceneLimits.h"
#include "runtime/objects/StepTable.h"

namespace dtd::test {
namespace {

// One fixture object with one component.
std::string with(const std::string& name, const std::string& component) { return objectJson(name, component); }

// n objects nested, each the only child of the one before: "n1" holds "n2", and so on.
std::string nested(int n) {
  // Every opening ends in "children":[ and every closing is ]}, so both loops must run the same n
  // times for the text to be valid JSON. nested(2) gives
  // {"name":"n1","children":[{"name":"n2","children":[]}]}: the innermost object has an empty list
  // of children.
  std::string s;
  for (int i = 1; i <= n; ++i) s += R"({"name":"n)" + std::to_string(i) + R"(","children":[)";
  for (int i = 1; i <= n; ++i) s += "]}";
  return s;
}

// What one load of scene data did: the error lines and warning lines it wrote, and whether it replaced the
// scene before it.
struct Outcome {
  std::vector<std::string> errors, warnings;
  bool loaded = false;
};

// Boots a good scene at index 1 that holds only the object "before", then asks for the given text
// at index 2 and reads off what happened. Each call has a harness of its own, so no state carries
// over between cases. The text must not itself name an object "before", or the check below fails
// when it loads.
Outcome load(const std::string& text) {
  SceneHarness h;
  h.scenes.add(1, "good.json", scene({objectJson("before", "")}));
  h.scenes.add(2, "bad.json", text);
  Runtime& rt = h.boot(1);
  // Drops what booting the good scene wrote, so the outcome holds only lines from the load of
  // bad.json.
  h.lines.clear();
  rt.loadScene(2);
  rt.step();
  Outcome out;
  // Judged by the build index and not by the absence of errors, since a scene can load and still
  // write an error line.
  out.loaded = rt.buildIndex() == 2;
  // Runs for every text given to load(). "before" must be gone exactly when the index moved to 2,
  // so a load that is refused halfway, with the old objects already removed, fails here whichever
  // test called it.
  EXPECT_EQ(rt.tryFind("before") == nullptr, out.loaded) << "a failed load leaves the scene before it whole";
  for (const Line& l : h.lines) {
    if (l.channel == Channel::Error) out.errors.push_back(l.text);
    if (l.channel == Channel::Warning) out.warnings.push_back(l.text);
  }
  return out;
}

struct Refused {
  const char* why;
  std::string text;   // the whole scene file
  std::string error;  // the one error line
};

// Compares the whole list of errors with the single expected line, so a second error that follows
// from the first fails the case just as a missing one does.
void expectRefused(const std::vector<Refused>& cases) {
  for (const Refused& c : cases) {
    const Outcome out = load(c.text);
    EXPECT_FALSE(out.loaded) << c.why;
    EXPECT_EQ(out.errors, std::vector<std::string>{c.error}) << c.why;
  }
}

std::string objects(const std::vector<std::string>& list) {
  std::string s = R"({"objects":[)";
  for (std::size_t i = 0; i < list.size(); ++i) s += (i ? "," : "") + list[i];
  return s + "]}";
}

// The large integers are chosen so that a silent narrowing would show: 4294967296 is 2 to the 32nd
// and would wrap to 0, a legal sorting order and a legal activeScene, while -2147483649 and
// 2147483648 lie one past either end of a 32-bit integer.
TEST(SceneDataErrors, NumbersOutOfRangeNameTheFileObjectAndField) {
  const std::string i32 = "expected an integer from -2147483648 to 2147483647";
  // A value such as 1e39 is a finite double, so the JSON parser takes it; it is the narrowing to
  // float, whose largest value is about 3.4e38, that has to be guarded.
  const std::string f32 = "expected a number between -3.4e38 and 3.4e38";
  // A value of the right kind but the wrong size is quoted and called out of range; one of the
  // wrong kind only gets what was expected. 1e10 for nextScene is a whole number but is written in
  // floating-point form, so it counts as the wrong kind. Quoted numbers are printed anew and may
  // differ from the source text: 1e39 comes back as 1e+39.
  expectRefused({
      {"a sorting order past 32 bits", objects({with("s", R"({"type":"Sprite","sortingOrder":4294967296})")}),
       R"(bad.json:1: object "s": field "Sprite.sortingOrder": 4294967296 is out of range: )" + i32},
      {"a sorting order below 32 bits", objects({with("s", R"({"type":"Label","sortingOrder":-2147483649})")}),
       R"(bad.json:1: object "s": field "Label.sortingOrder": -2147483649 is out of range: )" + i32},
      {"past 64 bits", objects({with("s", R"({"type":"Sprite","sortingOrder":18446744073709551615})")}),
       R"(bad.json:1: object "s": field "Sprite.sortingOrder": 18446744073709551615 is out of range: )" + i32},
      {"an integer field given a fraction", objects({with("s", R"({"type":"Sprite","sortingOrder":1.5})")}),
       R"(bad.json:1: object "s": field "Sprite.sortingOrder": expected an integer)"},
      {"an integer field given true", objects({with("s", R"({"type":"Sprite","sortingOrder":true})")}),
       R"(bad.json:1: object "s": field "Sprite.sortingOrder": expected an integer)"},
      {"a position beyond a float", objects({objectJson("p", "", R"(,"position":[1e39,0])")}),
       R"(bad.json:1: object "p": field "position": 1e+39 is out of range: )" + f32},
      {"a rotation beyond a float", objects({objectJson("p", "", R"(,"rotation":-1e39)")}),
       R"(bad.json:1: object "p": field "rotation": -1e+39 is out of range: )" + f32},
      {"a scale beyond a float", objects({objectJson("p", "", R"(,"scale":[1,1,4e38])")}),
       R"(bad.json:1: object "p": field "scale": 4e+38 is out of range: )" + f32},
      {"a number field given a boolean", objects({objectJson("p", "", R"(,"position":[0,false])")}),
       R"(bad.json:1: object "p": field "position": expected a number)"},
      {"a camera size of 0", objects({with("c", R"({"type":"Camera","orthographicSize":0})")}),
       R"(bad.json:1: object "c": field "Camera.orthographicSize": 0 is out of range: expected above 0)"},
      {"a negative camera size", objects({with("c", R"({"type":"Camera","orthographicSize":-3.2})")}),
       R"(bad.json:1: object "c": field "Camera.orthographicSize": -3.2 is out of range: expected above 0)"},
      {"a negative sprite size", objects({with("s", R"({"type":"Sprite","size":[1,-2]})")}),
       R"(bad.json:1: object "s": field "Sprite.size": -2 is out of range: expected at least 0)"},
      {"a negative box", objects({with("b", R"({"type":"BoxCollider","size":[-1,1]})")}),
       R"(bad.json:1: object "b": field "BoxCollider.size": -1 is out of range: expected at least 0)"},
      {"a negative rectangle", objects({with("u", R"({"type":"UiRect","size":[10,-10]})")}),
       R"(bad.json:1: object "u": field "UiRect.size": -10 is out of range: expected at least 0)"},
      {"a negative hit size", objects({with("u", R"({"type":"UiRect","hitSize":[-1,96]})")}),
       R"(bad.json:1: object "u": field "UiRect.hitSize": -1 is out of range: expected at least 0)"},
      {"a negative text size", objects({with("l", R"({"type":"Label","size":-0.5})")}),
       R"(bad.json:1: object "l": field "Label.size": -0.5 is out of range: expected at least 0)"},
      {"a negative lifetime", objects({with("e", R"({"type":"ParticleSystem","lifetime":-1})")}),
       R"(bad.json:1: object "e": field "ParticleSystem.lifetime": -1 is out of range: expected at least 0)"},
      {"a negative duration", objects({with("e", R"({"type":"ParticleSystem","duration":-0.25})")}),
       R"(bad.json:1: object "e": field "ParticleSystem.duration": -0.25 is out of range: expected at least 0)"},
      {"a negative particle size", objects({with("e", R"({"type":"ParticleSystem","endSize":-1})")}),
       R"(bad.json:1: object "e": field "ParticleSystem.endSize": -1 is out of range: expected at least 0)"},
      {"an emission rate that overflows the count", objects({with("e", R"({"type":"ParticleSystem","rate":1e30})")}),
       R"(bad.json:1: object "e": field "ParticleSystem.rate": 1e+30 is out of range: expected from 0 to 1000000)"},
      {"a colour channel past 1", objects({with("s", R"({"type":"Sprite","tint":[1,2,1]})")}),
       R"(bad.json:1: object "s": field "Sprite.tint": 2 is out of range: expected from 0 to 1)"},
      {"a fill past full", objects({with("i", R"({"type":"UiImage","fillAmount":1.5})")}),
       R"(bad.json:1: object "i": field "UiImage.fillAmount": 1.5 is out of range: expected from 0 to 1)"},
      {"a negative volume", objects({with("v", R"({"type":"SoundSource","volume":-1})")}),
       R"(bad.json:1: object "v": field "SoundSource.volume": -1 is out of range: expected from 0 to 1)"},
      {"a clip played backwards",
       objects({with("a", R"({"type":"SpriteAnimator","clips":[{"frames":["x"],"rate":-12,"loop":true}]})")}),
       R"(bad.json:1: object "a": field "SpriteAnimator.clips": -12 is out of range: expected from 0 to 1000)"},
      {"a binding's integer past 32 bits",
       objects({with("b", R"({"type":"Button","onTap":[{"object":"b","step":"NextsceneCalling","arg":2147483648}]})")}),
       R"(bad.json:1: object "b": field "Button.onTap": 2147483648 is out of range: )" + i32},
      {"a game component's field, checked the same way", objects({with("g", R"({"type":"scene1","nextScene":1e10})")}),
       R"(bad.json:1: object "g": field "scene1.nextScene": expected an integer)"},
      {"a setting read by its own conversion",
       objects({with("r", R"({"type":"RewardedVideo","activeScene":4294967296})")}),
       R"(bad.json:1: object "r": field "RewardedVideo.activeScene": 4294967296 is out of range: expected an integer from 0 to 3)"},
      {"a setting's name that is none of its choices",
       objects({with("r", R"({"type":"RewardedVideo","activeScene":"Lobby"})")}),
       R"(bad.json:1: object "r": field "RewardedVideo.activeScene": unknown value "Lobby": expected one of MainMenu, )"
       R"(Selection, Level, Gameplay, or its number)"},
      {"an active flag given a number", objects({objectJson("p", "", R"(,"active":1)")}),
       R"(bad.json:1: object "p": field "active": expected true or false)"},
  });
}

TEST(SceneDataErrors, PoolsAndSizesPastTheirLimitsAreRefused) {
  // One byte past the limit, 4097 against 4096, used below both as an object's name and as a
  // field's value.
  const std::string big(SceneLimits::kStringLength + 1, 'x');
  // Opened and closed equally often, so it is well-formed JSON: the text must get through the
  // parser and be refused for the shape of the field, not as malformed.
  std::string deepArray(100'000, '[');
  deepArray += std::string(100'000, ']');
  // One object too many. With 100000 allowed, indexes 0 to 99999 fit, and the error falls on
  // objects[100000]. All of them are called "o", so the message has to give the place as well as
  // the name.
  std::vector<std::string> tooMany(SceneLimits::kObjects + 1, R"({"name":"o"})");
  // Fills the scene's total exactly: 1000000 / 10000 makes 100 pools, each at its own limit and so
  // legal by itself. This relies on the division leaving no remainder.
  std::vector<std::string> pools(SceneLimits::kParticlesInScene / SceneLimits::kParticles,
                                 with("e", R"({"type":"ParticleSystem","maxParticles":10000})"));
  // A single particle more tips the total over. Its own name shows that the error is put on the
  // object that crosses the limit and not on one of the "e" pools before it.
  pools.push_back(with("last", R"({"type":"ParticleSystem","maxParticles":1})"));
  // In the nested case the first object past the limit of 64 is named, n65, though 5000 were
  // given. The oversized file is a valid empty scene followed by spaces, which JSON allows, so its
  // size is the only ground for refusal; that error concerns the file as a whole and has no line
  // number.
  expectRefused({
      {"a pool of 1e8 particles", objects({with("e", R"({"type":"ParticleSystem","maxParticles":100000000})")}),
       R"(bad.json:1: object "e": field "ParticleSystem.maxParticles": 100000000 is out of range: expected an integer from 0 to 10000)"},
      {"one past the pool limit", objects({with("e", R"({"type":"ParticleSystem","maxParticles":10001})")}),
       R"(bad.json:1: object "e": field "ParticleSystem.maxParticles": 10001 is out of range: expected an integer from 0 to 10000)"},
      {"a negative pool", objects({with("e", R"({"type":"ParticleSystem","maxParticles":-1})")}),
       R"(bad.json:1: object "e": field "ParticleSystem.maxParticles": -1 is out of range: expected an integer from 0 to 10000)"},
      {"a burst past the pool limit", objects({with("e", R"({"type":"ParticleSystem","burst":1000000})")}),
       R"(bad.json:1: object "e": field "ParticleSystem.burst": 1000000 is out of range: expected an integer from 0 to 10000)"},
      {"pools that add up past the scene's limit", objects(pools),
       R"(bad.json:1: object "last": the scene's particle pools hold more than 1000000 particles)"},
      {"children a few thousand deep", objects({nested(5000)}),
       R"(bad.json:1: object "n65": children nested deeper than 64 levels)"},
      {"an array a hundred thousand deep in a field", objects({objectJson("p", "", R"(,"position":)" + deepArray)}),
       R"(bad.json:1: object "p": field "position": expected [x, y] or [x, y, z])"},
      {"more objects than a scene may have", objects(tooMany),
       R"(bad.json:1: object "o" at objects[100000]: the scene has more than 100000 objects)"},
      {"a name past the string limit", objects({objectJson(big, "")}),
       R"(bad.json:1: the object at objects[0]: field "name": a string of 4097 bytes: expected at most 4096)"},
      {"a string value past the limit", objects({with("s", R"({"type":"Sprite","art":")" + big + R"("})")}),
       R"(bad.json:1: object "s": field "Sprite.art": a string of 4097 bytes: expected at most 4096)"},
      {"a file past the size limit", objects({}) + std::string(SceneLimits::kFileBytes, ' '),
       "bad.json: larger than 16777216 bytes"},
  });
}

// Scene data laid out on lines as the shipped files are, with one spot changed: the error names the line the fault
// is on, and the object's place in the file where its name alone would not tell which object it is.
TEST(SceneDataErrors, EachKindOfFaultNamesItsLine) {
  struct Case {
    const char* what;
    // Must occur in the layout, and its first occurrence is the one changed. The comma in {"type":
    // "Sprite", matters: it passes over the sprite of "bowl1", which ends in a brace, and picks
    // the one in "rim".
    const char* mark;     // what in the layout below is changed
    const char* changed;  // into what
    std::string error;
    // Whether the scene replaces the one before it in spite of the error.
    bool loads;
  };
  // The expected errors count lines in this text, starting at 1 with the line that opens
  // "objects", so adding or joining lines here shifts them. "bowl1" stands twice, at objects[1]
  // and objects[2], to give one case a name that does not tell which object is meant.
  const std::string layout = R"({"objects": [
 {"name": "cam", "components": [{"type": "Camera"}]},
 {"name": "bowl1",
  "components": [{"type": "Sprite"}]},
 {"name": "bowl1", "active": true,
  "children": [
   {"name": "rim",
    "components": [
     {"type": "Sprite",
      "sortingOrder": 1}]}]},
 {"name": "btn",
  "components": [{"type": "BoxCollider"}, {"type": "NextScene"},
   {"type": "Button", "onTap": [
    {"object": "btn", "step": "NextsceneCalling", "arg": 1}]}]}]})";
  const Case cases[] = {
      {"a bad field", R"("sortingOrder": 1)", R"("tint": "red")",
       R"(bad.json:10: object "rim": field "Sprite.tint": expected "#rrggbb" or "#rrggbbaa")", false},
      {"an unknown field", R"("sortingOrder": 1)", R"("colour": 1)",
       R"(bad.json:10: object "rim": field "Sprite.colour": unknown field)", false},
      {"an unknown type", R"({"type": "Sprite",)", R"({"type": "Sprit",)",
       R"(bad.json:9: object "rim": field "type": unknown component type "Sprit")", false},
      {"a field of an object whose name another has", R"("active": true)", R"("wobble": 0)",
       R"(bad.json:5: object "bowl1" at objects[2]: field "wobble": unknown field)", false},
      {"a fault the load check finds", R"("arg": 1)", R"("arg": 99)",
       R"(bad.json:13: object "btn": field "Button.onTap": NextsceneCalling 99: build index 99 is not in the build list)",
       false},
      {"a binding to nothing, reported as the scene loads", R"("step": "NextsceneCalling", "arg": 1)",
       R"("step": "go")", R"(bad.json:14: object "btn": field "Button.onTap": object "btn" has no step "go")", true},
  };
  for (const Case& c : cases) {
    std::string text = layout;
    // A mark that is not in the layout makes find() return npos, and replace() then throws
    // std::out_of_range, so a stale mark fails the test instead of trying the unchanged text.
    text.replace(text.find(c.mark), std::string_view(c.mark).size(), c.changed);
    SceneHarness h;
    h.scenes.add(1, "good.json", scene({objectJson("before", "")}));
    h.scenes.add(2, "bad.json", text);
    // With this the list holds 1, 2 and 10, so the layout's own "arg": 1 leads to a listed scene
    // and 99 does not. load() adds only the first two, which is why the steps are written out
    // here.
    h.scenes.add(10, "loading.json", scene({}));
    Runtime& rt = h.boot(1);
    h.lines.clear();
    rt.loadScene(2);
    rt.step();
    EXPECT_EQ(h.errors(), std::vector<std::string>{c.error}) << c.what;
    EXPECT_EQ(rt.buildIndex() == 2, c.loads) << c.what;
  }
}

// An object is found by its name, so one without a name is refused, told by its place in the file.
TEST(SceneDataErrors, AnObjectWithAnEmptyNameIsRefusedNamingItsPlace) {
  const std::string why = R"(field "name": empty: an object is found by its name)";
  // The place counts from zero at each level. In the second case objects[0] is "a", children[1]
  // the second of its two children named "b", and children[0] the nameless one inside that.
  expectRefused({
      {"at the top", objects({objectJson("a", ""), objectJson("", "")}),
       "bad.json:1: the object at objects[1]: " + why},
      {"among children", objects({R"({"name":"a","children":[{"name":"b"},{"name":"b","children":[{"name":""}]}]})"}),
       "bad.json:1: the object at objects[0].children[1].children[0]: " + why},
      {"with components", objects({with("", R"({"type":"Sprite"})")}), "bad.json:1: the object at objects[0]: " + why},
  });
}

// The other side of the refusals above: depth 64, a pool and a burst of 10000 and a name of 4096
// bytes are each exactly at the limit, so a check that refuses the limit itself fails here.
TEST(SceneDataErrors, ScenesAtTheLimitsStillLoad) {
  const std::string pool = R"({"type":"ParticleSystem","maxParticles":10000,"burst":10000})";
  const std::string name(SceneLimits::kStringLength, 'n');
  const Outcome out = load(scene({nested(SceneLimits::kDepth), with("pool", pool), objectJson(name, "")}));
  EXPECT_TRUE(out.loaded);
  EXPECT_EQ(out.errors, std::vector<std::string>{});
}

// JSON text cannot spell a number that is not finite, but a value built in code can; the field setters refuse it
// the same way, by the member's type.
TEST(SceneDataErrors, FieldSettersRefuseValuesThatAreNotFinite) {
  // The setters are called straight from the registry, with no scene file or runtime in between,
  // because no scene text could carry these values to them.
  ComponentRegistry registry;
  registerBuiltinComponents(registry);
  struct Case {
    const char* type;
    const char* field;
    nlohmann::json value;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // Covers a single number and arrays of two and three, with the bad value first, in the middle
  // and last, so a setter that checks only its first element is caught.
  const Case cases[] = {
      {"Sprite", "size", nlohmann::json::array({nan, 1})},
      {"ParticleSystem", "gravity", inf},
      {"Camera", "background", nlohmann::json::array({1, -inf, 1})},
      {"UiRect", "center", nlohmann::json::array({0, nan})},
  };
  for (const Case& c : cases) {
    const ComponentRegistry::Type* type = registry.find(c.type);
    // Stops the test at once, as the pointer is used on the next line.
    ASSERT_NE(type, nullptr) << c.type;
    const std::unique_ptr<Component> component = type->make();
    try {
      type->fields.at(c.field)(*component, c.value);
      // Reached only when the setter returned without throwing. dump() writes a number that is not
      // finite as null, so a failure for the sprite's size would show [null,1].
      ADD_FAILURE() << c.type << "." << c.field << " took " << c.value.dump();
    } catch (const std::invalid_argument& e) {
      // The setter gives only the reason. The file, line, object and field seen in the other
      // tests' errors are not part of what it throws.
      EXPECT_STREQ(e.what(), "expected a finite number") << c.type << "." << c.field;
    }
  }
}

TEST(SceneDataErrors, MalformedJsonGivesItsLineAndColumn) {
  // Columns count from 1 and point at the last character read. The first text has 12 characters,
  // so its end is column 13; 1e400 fills columns 15 to 19 of its line and is reported at 19. No
  // object is named, since the text has to parse before there are objects to speak of.
  expectRefused({
      {"cut short", "{\"objects\":[", "bad.json: malformed JSON at line 1, column 13: unexpected end of input; "
                                      "expected '[', '{', or a literal"},
      {"a comma before a brace", "{\"objects\":[\n  {\"name\":\"a\",}\n]}",
       "bad.json: malformed JSON at line 2, column 15: unexpected '}'; expected string literal"},
      {"a number too large for a double", "{\"objects\":[\n {\"name\":\"a\",\n  \"position\":[1e400,0]}]}",
       "bad.json: malformed JSON at line 3, column 19: number overflow parsing '1e400'"},
      {"not JSON at all", "\n\nobjects", "bad.json: malformed JSON at line 3, column 1: invalid literal; last read: '<U+000A><U+000A>o'"},
  });
}

// A component with a step table, as controllers have.
class Stepper final : public NamedSteps<Stepper> {
 public:
  static constexpr std::string_view kType = "Stepper";
  std::string_view typeName() const override { return kType; }
  // Offers one step, "go", which takes no integer. The log line would show that it ran, but the
  // test below taps nothing and looks only at what loading reports.
  void steps(StepCall& table) {
    table.step("go", [&] { runtime().log().game("went"); });
  }
};

// A binding has to match a step both by name and by whether it carries an integer: "go" with an
// arg and "NextsceneCalling" without one are refused although steps of those names exist. The
// message tells the two apart by the words "that takes an integer".
TEST(SceneDataErrors, ButtonsBoundToStepsTheirObjectLacksAreReportedAtLoad) {
  struct Case {
    const char* binding;
    // Empty for a binding that is good.
    std::vector<std::string> errors;
  };
  const std::string at = R"(one.json:1: object "btn": field "Button.onTap": )";
  const Case cases[] = {
      {R"({"object":"ctl","step":"go"})", {}},
      {R"({"object":"sel","step":"NextsceneCalling","arg":1})", {}},
      {R"({"object":"ctl","step":"gone"})", {at + R"(object "ctl" has no step "gone")"}},
      {R"({"object":"ctl","step":"go","arg":2})", {at + R"(object "ctl" has no step "go" that takes an integer)"}},
      {R"({"object":"sel","step":"NextsceneCalling"})", {at + R"(object "sel" has no step "NextsceneCalling")"}},
      {R"({"object":"ghost","step":"go"})", {at + R"(no object "ghost" for step "go")"}},
  };
  for (const Case& c : cases) {
    SceneHarness h;
    // Has to come before boot(), because the scene uses this type and an unknown component type
    // keeps a scene from loading.
    h.registry.add<Stepper>();
    h.scenes.add(1, "one.json",
                 scene({with("ctl", R"({"type":"Stepper"})"), with("sel", R"({"type":"NextScene"})"),
                        objectJson("btn", std::string(R"({"type":"BoxCollider"},{"type":"Button","onTap":[)") +
                                              c.binding + "]}")}));
    h.scenes.add(10, "loading.json", scene({}));
    h.boot(1);
    // Nothing has been tapped or stepped by the test at this point, so the errors can only come
    // from booting the scene.
    EXPECT_EQ(h.errors(), c.errors) << c.binding << ": before any tap";
  }
}

TEST(SceneDataErrors, DuplicateNamesWarnAndTheFirstIsFound) {
  // The control: different names give no warning, so the warnings below come from the repeated
  // names.
  const Outcome unique = load(scene({objectJson("a", ""), objectJson("b", "")}));
  EXPECT_EQ(unique.warnings, std::vector<std::string>{});

  // Not done through load(), since the runtime is needed afterwards to look the objects up. The
  // lines are not cleared either: the scene under test is the one booted, and its warnings are
  // written then.
  SceneHarness h;
  // Read parent first and then its children, the order is "a" at x 1, its child "b", its child
  // "a", the top-level "b", and "a" at x 3. That makes three of one name and two of the other,
  // spread over both levels.
  h.scenes.add(1, "dup.json",
               scene({objectJson("a", "", R"(,"position":[1,0,0],"children":[{"name":"b"},{"name":"a"}])"),
                      objectJson("b", ""), objectJson("a", "", R"(,"position":[3,0,0])")}));
  Runtime& rt = h.boot(1);
  std::vector<std::string> warnings;
  for (const Line& l : h.lines)
    if (l.channel == Channel::Warning) warnings.push_back(l.text);
  // One warning for each repeated name with the total count, not one for each extra object.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          R"(dup.json:1: 3 objects named "a"; the first of them is the one found by that name)",
                          R"(dup.json:1: 2 objects named "b"; the first of them is the one found by that name)"}));
  EXPECT_EQ(h.errors(), std::vector<std::string>{});
  EXPECT_EQ(rt.find("a").localPosition().x, 1) << "the first in the file";
  // Compares addresses: the "b" that is found must hang under the very "a" that is found, which
  // tells it from the top-level one.
  EXPECT_EQ(rt.find("b").parent(), &rt.find("a")) << "a child comes before the next top-level object";
}

// A build list in a folder of its own, with the given scene files beside it.
class BuildListFolder {
 public:
  BuildListFolder(const std::string& list, const std::vector<std::string>& files)
      : dir_(tempPath("build-list")) {
    // Clears whatever an earlier run left under this path; a leftover gone.json would make a file
    // that is meant to be missing exist.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // The stream is a temporary, so it is closed at the end of the statement and the text is on
    // disk before anything reads the folder. The same holds for the scene files below.
    std::ofstream(dir_ + "/build.json") << list;
    for (const std::string& f : files) std::ofstream(dir_ + "/" + f) << scene({});
  }
  // Removes the folder with all it holds, including what a test added after construction, such as
  // "sub" or a named pipe.
  ~BuildListFolder() { std::filesystem::remove_all(dir_); }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

TEST(SceneDataErrors, BuildListFaultsNameTheListLineAndFile) {
  struct Case {
    const char* list;
    std::string problem;  // after the list's own path
  };
  // DIR stands for the folder, whose path is known only when the test runs. An empty problem marks
  // a good list. In the malformed one, the brace is the seventh character of the second line.
  const Case cases[] = {
      {R"({"0": "a.json"})", ""},
      {"{\"0\": \"a.json\",\n \"1\": }",
       ": malformed JSON at line 2, column 7: unexpected '}'; expected '[', '{', or a literal"},
      {"{\"0\": \"a.json\",\n \"1\": \"gone.json\"}", ":2: entry \"1\": DIR/gone.json is missing or not a file"},
      {"{\"0\": \"a.json\",\n\n \"2\": \"sub\"}", ":3: entry \"2\": DIR/sub is missing or not a file"},
      {"{\n \"x\": \"a.json\"}", ":2: \"x\" is not a build index"},
      {"{\n \"0\": \"a.json\",\n \"1\": \"../a.json\"}", ":3: entry \"1\" is not a file name in this folder"},
      {"\n[\"a.json\"]", ":2: not a JSON object of build index to file"},
  };
  for (const Case& c : cases) {
    BuildListFolder folder(c.list, {"a.json"});
    // Makes the name "sub" exist as a directory, so that its case tests for something that is not
    // a file and not merely for something missing.
    std::filesystem::create_directories(folder.dir() + "/sub");
    FileSceneLibrary lib(folder.dir());
    std::string expected = c.problem;
    if (const auto at = expected.find("DIR"); at != std::string::npos) expected.replace(at, 3, folder.dir());
    // The list's path is put in front only when a problem is expected; a good list must give an
    // empty string, without the path.
    EXPECT_EQ(lib.problem(), expected.empty() ? "" : folder.dir() + "/build.json" + expected) << c.list;
  }

  // what stands in a listed file's place by the time it loads: loading it names the file and why too
  struct Later {
    const char* what;
    std::function<bool(const std::string& path)> put;  // false: this platform cannot make the case
    std::string error;  // DIR: the folder
  };
  const Later later[] = {
      {"nothing", [](const std::string&) { return true; }, "gone.json for build index 1 cannot be read"},
      {"a named pipe", [](const std::string& path) { return makeNamedPipe(path); },
       "gone.json for build index 1 cannot be read: DIR/gone.json: is a named pipe, not a file"},
      {"a file past the size limit",
       [](const std::string& path) {
         // A valid scene padded with spaces, so that only its size can be the reason it is
         // refused.
         std::ofstream(path) << scene({}) << std::string(SceneLimits::kFileBytes, ' ');
         return true;
       },
       "gone.json for build index 1 cannot be read: DIR/gone.json: larger than 16777216 bytes"},
  };
  // Collects the cases this platform cannot make, so that one of them does not end the loop before
  // the rest have run.
  std::string cannotMake;
  for (const Later& c : later) {
    // The list names gone.json but only a.json is written, so the entry is missing when the
    // harness starts.
    BuildListFolder folder(R"({"0": "a.json", "1": "gone.json"})", {"a.json"});
    SceneHarness h(folder.dir());
    Runtime& rt = h.boot(0);
    // Done after booting scene 0, so that the list has been taken in while the file was absent and
    // the load has to deal with what it finds in that place now.
    if (!c.put(folder.dir() + "/gone.json")) {
      cannotMake += std::string(" ") + c.what;
      continue;
    }
    rt.loadScene(1);
    rt.step();
    // A file that cannot be read must leave the running scene in place, as wrong scene data does.
    EXPECT_EQ(rt.buildIndex(), 0) << c.what;
    std::string expected = c.error;
    if (const auto at = expected.find("DIR"); at != std::string::npos) expected.replace(at, 3, folder.dir());
    EXPECT_EQ(h.lastError(), expected) << c.what;
  }
  // Comes after the loop, so the cases that could be made have been checked. A failure among them
  // still counts: GoogleTest reports a test that both failed and skipped as failed.
  if (!cannotMake.empty()) GTEST_SKIP() << "this file system cannot make:" << cannotMake << "; the other cases ran";
}

}  // namespace
}  // namespace dtd::test
