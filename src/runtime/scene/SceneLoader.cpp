#include "runtime/scene/SceneLoader.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "runtime/scene/ComponentRegistry.h"
#include "runtime/scene/FieldValue.h"
#include "runtime/base/JsonText.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/base/Quote.h"
#include "runtime/scene/SceneLimits.h"
#include "runtime/scene/ScenePlaces.h"

namespace dtd {
namespace {

using nlohmann::json;

// A failure while reading the scene's data; the message already says which field.
struct DataError {
  std::string place;   // the object's place in the file ("objects[3].children[1]"); empty: the scene as a whole
  std::string object;  // its name, once it is known
  std::string path;    // where in the file the fault is
  std::string message;
};

// One scene's objects as they are built, and what is counted across all of them.
struct Builder {
  RuntimeCore& rt;
  const ComponentRegistry& registry;
  std::vector<std::unique_ptr<Object>>& out;
  std::vector<std::string>& places;                        // out's places in the file
  std::unordered_map<std::string_view, std::size_t> uses;  // views the names of the objects in out

  void object(const json& j, Object* parent, int depth, const std::string& place);
  void components(Object& o, const std::string& place, const json& list);
};

// How many objects of the scene's data bear the name, children included, as deep as the loader reads them.
std::size_t objectsNamed(const json& list, std::string_view name, int depth = 1) {
  std::size_t n = 0;
  if (!list.is_array() || depth > SceneLimits::kDepth) return n;
  for (const json& o : list) {
    if (!o.is_object()) continue;
    if (const auto it = o.find("name"); it != o.end() && it->is_string() && it->get_ref<const std::string&>() == name)
      ++n;
    if (const auto it = o.find("children"); it != o.end()) n += objectsNamed(*it, name, depth + 1);
  }
  return n;
}

// Warns of each name that several objects bear, at the first of them: the one a lookup finds.
void warnOfRepeatedNames(LoadedScene& scene, std::unordered_map<std::string_view, std::size_t>& uses,
                         const std::string& file, std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> firsts;  // the object, and how many bear its name
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < scene.objects.size(); ++i) {
    const auto it = uses.find(scene.objects[i]->name());
    if (it == uses.end() || it->second < 2) continue;
    firsts.emplace_back(i, it->second);
    paths.push_back(scene.places[i]);
    uses.erase(it);
  }
  const std::vector<int> lines = jsonLines(text, paths);
  for (std::size_t k = 0; k < firsts.size(); ++k)
    scene.warnings.push_back(sceneSpot(file, lines[k], "", "", false) + ": " + std::to_string(firsts[k].second) +
                             " objects named " + quote(scene.objects[firsts[k].first]->name()) +
                             "; the first of them is the one found by that name");
}

Vec3 readAngles(const json& j) { return j.is_number() ? Vec3{0, 0, readFloat(j, {})} : readVec3(j, {}); }

Vec3 readScale(const json& j) {
  if (!j.is_number()) return readVec3(j, {});
  const float s = readFloat(j, {});
  return {s, s, 1};
}

void Builder::object(const json& j, Object* parent, int depth, const std::string& place) {
  if (!j.is_object()) throw DataError{place, "", place, "not a JSON object"};
  const auto nameIt = j.find("name");
  if (nameIt == j.end()) throw DataError{place, "", place, "field \"name\": missing or not a string"};
  std::string name;
  try {
    name = readString(*nameIt);
  } catch (const std::exception& e) {
    throw DataError{place, "", place + ".name", std::string("field \"name\": ") + e.what()};
  }
  // an object is found by its name, so one without a name could never be found
  if (name.empty())
    throw DataError{place, "", place + ".name", "field \"name\": empty: an object is found by its name"};
  // careful: children are built by recursion, so the depth bound is also what keeps the stack safe
  if (depth > SceneLimits::kDepth)
    throw DataError{place, name, place,
                    "children nested deeper than " + std::to_string(SceneLimits::kDepth) + " levels"};
  if (out.size() >= SceneLimits::kObjects)
    throw DataError{place, name, place,
                    "the scene has more than " + std::to_string(SceneLimits::kObjects) + " objects"};

  out.push_back(std::make_unique<Object>(rt, std::move(name)));
  places.push_back(place);
  Object& o = *out.back();
  // careful: the loader links the hierarchy by hand, since these objects are not in the runtime yet
  if (parent) o.setParentForLoad(parent);
  ++uses[o.name()];

  const json* children = nullptr;
  for (const auto& [key, value] : j.items()) {
    try {
      if (key == "name") continue;
      if (key == "position") o.setLocalPosition(readVec3(value, {}));
      else if (key == "rotation") o.setLocalEuler(readAngles(value));
      else if (key == "scale") o.setLocalScale(readScale(value));
      else if (key == "active") o.setActiveForLoad(readBool(value));
      else if (key == "children") children = &value;
      else if (key == "components") continue;
      else throw std::invalid_argument("unknown field");
    } catch (const std::exception& e) {
      throw DataError{place, o.name(), place + "." + key, "field " + quote(key) + ": " + e.what()};
    }
  }

  if (const auto comps = j.find("components"); comps != j.end()) components(o, place, *comps);

  if (children) {
    if (!children->is_array())
      throw DataError{place, o.name(), place + ".children", "field \"children\": expected an array"};
    for (std::size_t i = 0; i < children->size(); ++i)
      object((*children)[i], &o, depth + 1, place + ".children[" + std::to_string(i) + "]");
  }
}

void Builder::components(Object& o, const std::string& place, const json& list) {
  if (!list.is_array())
    throw DataError{place, o.name(), place + ".components", "field \"components\": expected an array"};
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& c = list[i];
    // careful: made only for a message, so that a good load builds no such strings
    const auto at = [&] { return place + ".components[" + std::to_string(i) + "]"; };
    const auto typeIt = c.is_object() ? c.find("type") : c.end();
    if (!c.is_object() || typeIt == c.end() || !typeIt->is_string())
      throw DataError{place, o.name(), at(), "field \"components\": an entry without a \"type\""};
    std::string typeName;
    try {
      typeName = readString(*typeIt);
    } catch (const std::exception& e) {
      throw DataError{place, o.name(), at() + ".type", std::string("field \"type\": ") + e.what()};
    }
    const ComponentRegistry::Type* type = registry.find(typeName);
    if (!type)
      throw DataError{place, o.name(), at() + ".type", "field \"type\": unknown component type " + quote(typeName)};
    std::unique_ptr<Component> made = type->make();
    Component& comp = *made;
    // careful: attached before its fields are read, so that a bad field destroys it as part of its object, and
    // its destructor may reach the runtime
    o.attach(std::move(made), false);
    const auto fault = [&](const std::string& key, std::string_view why) {
      return DataError{place, o.name(), at() + "." + key,
                       "field " + quote(typeName + "." + key) + ": " + std::string(why)};
    };
    for (const auto& [key, value] : c.items()) {
      if (key == "type") continue;
      const auto f = type->fields.find(key);
      if (f == type->fields.end()) throw fault(key, "unknown field");
      try {
        f->second(comp, value);
      } catch (const std::exception& e) {
        throw fault(key, e.what());
      }
    }
  }
}

}  // namespace

LoadedScene buildScene(RuntimeCore& rt, const ComponentRegistry& registry, std::string_view fileName,
                       std::string_view text) {
  LoadedScene scene;
  const std::string file(fileName);
  if (text.size() > SceneLimits::kFileBytes) {
    scene.error = file + ": larger than " + std::to_string(SceneLimits::kFileBytes) + " bytes";
    return scene;
  }
  json doc;
  std::string why;
  if (!parseJsonText(text, doc, why)) {
    scene.error = file + ": " + why;
    return scene;
  }
  Builder build{rt, registry, scene.objects, scene.places, {}};
  try {
    if (!doc.is_object()) throw DataError{"", "", "", "the scene is not a JSON object"};
    for (const auto& [key, value] : doc.items())
      if (key != "objects") throw DataError{"", "", key, "field " + quote(key) + ": unknown field"};
    const auto objs = doc.find("objects");
    if (objs == doc.end() || !objs->is_array())
      throw DataError{"", "", "objects", "field \"objects\": missing or not an array"};
    for (std::size_t i = 0; i < objs->size(); ++i)
      build.object((*objs)[i], nullptr, 1, "objects[" + std::to_string(i) + "]");
    long long particles = 0;
    for (std::size_t i = 0; i < scene.objects.size(); ++i)
      for (const auto& c : scene.objects[i]->components()) {
        if (const auto* p = dynamic_cast<const ParticleSystem*>(c.get())) particles += p->maxParticles;
        if (particles > SceneLimits::kParticlesInScene)
          throw DataError{scene.places[i], scene.objects[i]->name(), scene.places[i],
                          "the scene's particle pools hold more than " +
                              std::to_string(SceneLimits::kParticlesInScene) + " particles"};
      }
  } catch (const DataError& e) {
    scene.objects.clear();
    scene.places.clear();
    const auto objs = doc.is_object() ? doc.find("objects") : doc.end();
    const bool repeated = !e.object.empty() && objs != doc.end() && objectsNamed(*objs, e.object) > 1;
    scene.error = sceneSpot(file, jsonLines(text, {e.path}).front(), e.object, e.place, repeated) + ": " + e.message;
    return scene;
  }
  warnOfRepeatedNames(scene, build.uses, file, text);
  return scene;
}

}  // namespace dtd
