/*
 * Turns a scene's JSON text into objects with their components, without adding them to the
 * runtime's own list. buildObject works through one entry and calls itself for the children,
 * throwing DataError at the first fault. buildScene catches that and returns either all objects or
 * none plus an error text, which the caller must test before using the result.
 */
#include "runtime/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "runtime/ComponentRegistry.h"

namespace dtd {
namespace {

using nlohmann::json;

// A failure while reading one object's data; the message already says which field.
struct DataError {
  std::string object;
  std::string message;
};

// Appends the object before its children, so out lists each parent ahead of its descendants. On a
// throw the objects made so far stay in out, and buildScene clears them.
void buildObject(Runtime& rt, const ComponentRegistry& registry, const json& j, Object* parent,
                 std::vector<std::unique_ptr<Object>>& out) {
  if (!j.is_object()) throw DataError{"?", "an object entry is not a JSON object"};
  const auto nameIt = j.find("name");
  if (nameIt == j.end() || !nameIt->is_string()) throw DataError{"?", "field \"name\": missing or not a string"};
  const std::string name = nameIt->get<std::string>();

  auto obj = std::make_unique<Object>(rt, name);
  // The reference outlasts the moves below: they hand over the pointer, while the object stays
  // where it is on the heap.
  Object& o = *obj;
  if (parent) {
    // careful: the loader links the hierarchy by hand, since these objects are not in the runtime yet
    out.push_back(std::move(obj));
    o.setParentForLoad(parent);
  } else {
    out.push_back(std::move(obj));
  }

  // Only noted in the loop and built at the end, once this object's own transform and components
  // are in place. The JSON library hands out keys in sorted order, so "children" would otherwise
  // come before "name" and "position".
  const json* children = nullptr;
  for (const auto& [key, value] : j.items()) {
    try {
      if (key == "name") continue;
      // A single number is shorthand for the flat case: rotation 90 is read as (0, 0, 90), and
      // scale 2 as (2, 2, 1), which leaves depth alone.
      if (key == "position") o.setLocalPosition(value.get<Vec3>());
      else if (key == "rotation") o.setLocalEuler(value.is_number() ? Vec3{0, 0, value.get<float>()} : value.get<Vec3>());
      else if (key == "scale") o.setLocalScale(value.is_number() ? Vec3{value.get<float>(), value.get<float>(), 1} : value.get<Vec3>());
      else if (key == "active") o.setActiveForLoad(value.get<bool>());
      else if (key == "children") children = &value;
      else if (key == "components") continue;
      else throw std::invalid_argument("unknown field");
    } catch (const std::exception& e) {
      throw DataError{name, "field \"" + key + "\": " + e.what()};
    }
  }

  if (const auto comps = j.find("components"); comps != j.end()) {
    if (!comps->is_array()) throw DataError{name, "field \"components\": expected an array"};
    for (const json& c : *comps) {
      const auto typeIt = c.is_object() ? c.find("type") : c.end();
      if (!c.is_object() || typeIt == c.end() || !typeIt->is_string())
        throw DataError{name, "field \"components\": an entry without a \"type\""};
      const std::string typeName = typeIt->get<std::string>();
      const ComponentRegistry::Type* type = registry.find(typeName);
      if (!type) throw DataError{name, "field \"type\": unknown component type \"" + typeName + "\""};
      std::unique_ptr<Component> made = type->make();
      Component& comp = *made;
      // careful: attached before its fields are read, so that a bad field destroys it as part of its object, and
      // its destructor may reach the runtime
      o.attach(std::move(made), false);
      // Fields are set in sorted key order, not in the order of the file, so no setter may count
      // on another having run because it is written first.
      for (const auto& [key, value] : c.items()) {
        if (key == "type") continue;
        const auto f = type->fields.find(key);
        if (f == type->fields.end())
          throw DataError{name, "field \"" + typeName + "." + key + "\": unknown field"};
        // A setter rejects a value by throwing; its message is wrapped with the component type and
        // field name.
        try {
          f->second(comp, value);
        } catch (const std::exception& e) {
          throw DataError{name, "field \"" + typeName + "." + key + "\": " + e.what()};
        }
      }
    }
  }

  if (children) {
    if (!children->is_array()) throw DataError{name, "field \"children\": expected an array"};
    for (const json& child : *children) buildObject(rt, registry, child, &o, out);
  }
}

}  // namespace

LoadedScene buildScene(Runtime& rt, const ComponentRegistry& registry, std::string_view fileName,
                       std::string_view text) {
  LoadedScene scene;
  // With exceptions turned off, a syntax error comes back as a discarded value.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    scene.error = std::string(fileName) + ": malformed JSON";
    return scene;
  }
  try {
    if (!doc.is_object()) throw DataError{"?", "the scene is not a JSON object"};
    for (const auto& [key, value] : doc.items())
      if (key != "objects") throw DataError{"?", "field \"" + key + "\": unknown field"};
    const auto objs = doc.find("objects");
    if (objs == doc.end() || !objs->is_array()) throw DataError{"?", "field \"objects\": missing or not an array"};
    for (const json& j : *objs) buildObject(rt, registry, j, nullptr, scene.objects);
  } catch (const DataError& e) {
    scene.objects.clear();
    // For an object Door with an unknown component type Foo in a.json this reads: a.json: object
    // "Door": field "type": unknown component type "Foo". A question mark stands in where no name
    // could be read.
    scene.error = std::string(fileName) + ": object \"" + e.object + "\": " + e.message;
  }
  return scene;
}

}  // namespace dtd
