#include "runtime/scene/SceneLoader.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "runtime/scene/ComponentRegistry.h"
#include "runtime/scene/FieldValue.h"
#include "runtime/base/JsonText.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/base/Quote.h"
#include "runtime/scene/SceneLimits.h"

namespace dtd {
namespace {

using nlohmann::json;

// A failure while reading one object's data; the message already says which field.
struct DataError {
  std::string object;
  std::string message;
  std::string place{};  // where the object stands in the file, for one that has no name to be told by
};

// One scene's objects as they are built, and what is counted across all of them.
struct Builder {
  RuntimeCore& rt;
  const ComponentRegistry& registry;
  std::vector<std::unique_ptr<Object>>& out;
  std::unordered_map<std::string_view, std::size_t> uses;  // views the names of the objects in out

  void object(const json& j, Object* parent, int depth, const std::string& place);
  void components(Object& o, const json& list);
};

Vec3 readAngles(const json& j) { return j.is_number() ? Vec3{0, 0, readFloat(j, {})} : readVec3(j, {}); }

Vec3 readScale(const json& j) {
  if (!j.is_number()) return readVec3(j, {});
  const float s = readFloat(j, {});
  return {s, s, 1};
}

void Builder::object(const json& j, Object* parent, int depth, const std::string& place) {
  if (!j.is_object()) throw DataError{parent ? parent->name() : "?", "an object entry is not a JSON object"};
  const auto nameIt = j.find("name");
  if (nameIt == j.end()) throw DataError{"?", "field \"name\": missing or not a string"};
  std::string name;
  try {
    name = readString(*nameIt);
  } catch (const std::exception& e) {
    throw DataError{"?", std::string("field \"name\": ") + e.what()};
  }
  // an object is found by its name, so one without a name could never be found
  if (name.empty()) throw DataError{"", "field \"name\": empty: an object is found by its name", place};
  // careful: children are built by recursion, so the depth bound is also what keeps the stack safe
  if (depth > SceneLimits::kDepth)
    throw DataError{name, "children nested deeper than " + std::to_string(SceneLimits::kDepth) + " levels"};
  if (out.size() >= SceneLimits::kObjects)
    throw DataError{name, "the scene has more than " + std::to_string(SceneLimits::kObjects) + " objects"};

  out.push_back(std::make_unique<Object>(rt, std::move(name)));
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
      throw DataError{o.name(), "field " + quote(key) + ": " + e.what()};
    }
  }

  if (const auto comps = j.find("components"); comps != j.end()) components(o, *comps);

  if (children) {
    if (!children->is_array()) throw DataError{o.name(), "field \"children\": expected an array"};
    for (std::size_t i = 0; i < children->size(); ++i)
      object((*children)[i], &o, depth + 1, place + ".children[" + std::to_string(i) + "]");
  }
}

void Builder::components(Object& o, const json& list) {
  if (!list.is_array()) throw DataError{o.name(), "field \"components\": expected an array"};
  for (const json& c : list) {
    const auto typeIt = c.is_object() ? c.find("type") : c.end();
    if (!c.is_object() || typeIt == c.end() || !typeIt->is_string())
      throw DataError{o.name(), "field \"components\": an entry without a \"type\""};
    std::string typeName;
    try {
      typeName = readString(*typeIt);
    } catch (const std::exception& e) {
      throw DataError{o.name(), std::string("field \"type\": ") + e.what()};
    }
    const ComponentRegistry::Type* type = registry.find(typeName);
    if (!type) throw DataError{o.name(), "field \"type\": unknown component type " + quote(typeName)};
    std::unique_ptr<Component> made = type->make();
    Component& comp = *made;
    // careful: attached before its fields are read, so that a bad field destroys it as part of its object, and
    // its destructor may reach the runtime
    o.attach(std::move(made), false);
    for (const auto& [key, value] : c.items()) {
      if (key == "type") continue;
      const auto f = type->fields.find(key);
      if (f == type->fields.end()) throw DataError{o.name(), "field " + quote(typeName + "." + key) + ": unknown field"};
      try {
        f->second(comp, value);
      } catch (const std::exception& e) {
        throw DataError{o.name(), "field " + quote(typeName + "." + key) + ": " + e.what()};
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
  Builder build{rt, registry, scene.objects, {}};
  try {
    if (!doc.is_object()) throw DataError{"?", "the scene is not a JSON object"};
    for (const auto& [key, value] : doc.items())
      if (key != "objects") throw DataError{"?", "field " + quote(key) + ": unknown field"};
    const auto objs = doc.find("objects");
    if (objs == doc.end() || !objs->is_array()) throw DataError{"?", "field \"objects\": missing or not an array"};
    for (std::size_t i = 0; i < objs->size(); ++i)
      build.object((*objs)[i], nullptr, 1, "objects[" + std::to_string(i) + "]");
    long long particles = 0;
    for (const auto& o : scene.objects)
      for (const auto& c : o->components()) {
        if (const auto* p = dynamic_cast<const ParticleSystem*>(c.get())) particles += p->maxParticles;
        if (particles > SceneLimits::kParticlesInScene)
          throw DataError{o->name(), "the scene's particle pools hold more than " +
                                         std::to_string(SceneLimits::kParticlesInScene) + " particles"};
      }
  } catch (const DataError& e) {
    scene.objects.clear();
    scene.error = file + ": " + (e.place.empty() ? "object " + quote(e.object) : "the object at " + e.place) + ": " +
                  e.message;
    return scene;
  }
  for (const auto& o : scene.objects) {
    const auto it = build.uses.find(o->name());
    if (it == build.uses.end() || it->second < 2) continue;
    scene.warnings.push_back(file + ": " + std::to_string(it->second) + " objects named " + quote(o->name()) +
                             "; the first of them is the one found by that name");
    build.uses.erase(it);
  }
  return scene;
}

}  // namespace dtd
