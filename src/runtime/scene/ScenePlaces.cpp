/*
 * Builds the opening words of messages about scene data and finds the line of the file each one
 * concerns. ScenePlaces keeps unowned pointers to the objects beside their places, matched by
 * index. name() turns spots into paths, looks up all their lines in one call and lets sceneSpot
 * format each; it reads every object's name, so the objects must still exist then.
 */
#include "runtime/scene/ScenePlaces.h"

#include <unordered_map>

#include "runtime/base/JsonText.h"
#include "runtime/base/Quote.h"

namespace dtd {

std::string sceneSpot(std::string_view file, int line, std::string_view name, std::string_view place, bool repeated) {
  std::string s(file);
  if (line > 0) s.append(":").append(std::to_string(line));
  if (place.empty()) return s;
  if (name.empty()) return s.append(": the object at ").append(place);
  s.append(": object ").append(quote(name));
  if (repeated) s.append(" at ").append(place);
  return s;
}

ScenePlaces::ScenePlaces(std::string file, std::string_view text, const std::vector<std::unique_ptr<Object>>& objects,
                         std::vector<std::string> places)
    : file_(std::move(file)), text_(text), places_(std::move(places)) {
  objects_.reserve(objects.size());
  for (const auto& o : objects) objects_.push_back(o.get());
  // Keeps both vectors the same length, because name() uses an object's index in one to read the
  // other; a missing place becomes empty.
  places_.resize(objects_.size());
}

std::vector<std::string> ScenePlaces::name(const std::vector<Spot>& spots) const {
  if (spots.empty()) return {};
  std::unordered_map<const Object*, std::size_t> index;
  std::unordered_map<std::string_view, int> named;
  // Seeds the counts with the names asked for, so the loop below tallies only these; a count above
  // 1 makes sceneSpot add the place.
  for (const Spot& s : spots) named[s.object->name()] = 0;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    index[objects_[i]] = i;
    if (const auto it = named.find(objects_[i]->name()); it != named.end()) ++it->second;
  }
  // careful: a spot of an object not of this scene asks for the path "", the file's first line, which goes unused
  std::vector<std::string> paths;
  for (const Spot& s : spots) {
    const auto it = index.find(s.object);
    if (it == index.end()) paths.emplace_back();
    else paths.push_back(s.below.empty() ? places_[it->second] : places_[it->second] + "." + s.below);
  }
  const std::vector<int> lines = jsonLines(text_, paths);
  std::vector<std::string> out;
  for (std::size_t k = 0; k < spots.size(); ++k) {
    const Object& o = *spots[k].object;
    const auto it = index.find(&o);
    if (it == index.end()) {
      out.push_back(file_ + ": object " + quote(o.name()));
      continue;
    }
    out.push_back(sceneSpot(file_, lines[k], o.name(), places_[it->second], named[o.name()] > 1));
  }
  return out;
}

// A type that o has no component of gives an empty path, which as a Spot's below stands for the
// object as a whole. Only the first dot splits, so later dots stay in the field.
std::string ScenePlaces::pathOf(const Object& o, std::string_view field) {
  const std::size_t dot = field.find('.');
  if (dot == std::string_view::npos) return std::string(field);
  const std::string_view type = field.substr(0, dot);
  const auto& components = o.components();
  for (std::size_t k = 0; k < components.size(); ++k)
    if (components[k]->typeName() == type)
      return "components[" + std::to_string(k) + "]." + std::string(field.substr(dot + 1));
  return "";
}

}  // namespace dtd
