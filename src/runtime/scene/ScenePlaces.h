#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/objects/Object.h"

namespace dtd {

/// How a message about scene data begins: the file and line, then the object by its name, and by its place in the
/// file as well where the name alone could be another's: `scene3.json:12: object "p1"`, `scene6.json:40: object
/// "bowl1" at objects[3].children[1]`, `scene1.json:7: the object at objects[1]` (one without a name yet). No line
/// (0) leaves it out; no place is a fault of the file as a whole, `scene1.json:1`.
std::string sceneSpot(std::string_view file, int line, std::string_view name, std::string_view place, bool repeated);

/// Where a built scene's objects stand in the file they came from, to name them in messages as `sceneSpot` does.
/// The lines are looked for only when a message asks, in one pass over the text for all the spots asked together.
class ScenePlaces {
 public:
  /// Something of one object to name: the object, and where in its data as a path below it
  /// ("components[2].onTap[0]"; empty for the object as a whole).
  struct Spot {
    const Object* object;
    std::string below;
  };

  /// The objects as built, parents before children, and each one's place in the file (as `LoadedScene` has them).
  /// careful: text is kept as a view; it must outlive every message asked for.
  ScenePlaces(std::string file, std::string_view text, const std::vector<std::unique_ptr<Object>>& objects,
              std::vector<std::string> places);

  const std::string& file() const { return file_; }
  /// The beginning of a message for each spot, in order. An object not of this scene (a survivor of the one before)
  /// is named with the file alone, since it stands in another.
  std::vector<std::string> name(const std::vector<Spot>& spots) const;
  std::string name(const Spot& spot) const { return name(std::vector<Spot>{spot}).front(); }
  /// The path below o of one of its fields as messages name them: a component's "Type.field" is in o's first
  /// component of that type ("components[2].field"), a field without a type ("position") is o's own.
  static std::string pathOf(const Object& o, std::string_view field);

 private:
  std::string file_;
  std::string_view text_;
  std::vector<const Object*> objects_;
  std::vector<std::string> places_;
};

}  // namespace dtd
