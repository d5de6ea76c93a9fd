#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/objects/Object.h"
#include "runtime/scene/ScenePlaces.h"

namespace dtd {

class SceneLibrary;

/// What a component's load check sees of a scene about to load (its objects, the survivors, the build list), and
/// where it says what is wrong with its data, naming the file and line, the object and the field.
class SceneCheck {
 public:
  /// The scene at buildIndex, built as incoming (places says where its objects stand in its file), about to join
  /// the runtime's objects (of which the survivors stay); scenes is the build list.
  SceneCheck(const ScenePlaces& places, int buildIndex, const SceneLibrary& scenes,
             const std::vector<std::unique_ptr<Object>>& current, const std::vector<std::unique_ptr<Object>>& incoming);

  /// The build index the scene loads at.
  int buildIndex() const { return buildIndex_; }
  /// Whether the build list holds this index.
  bool listed(int index) const;
  /// The object a lookup by this name will find once the scene has loaded (a survivor before the scene's own), or
  /// nullptr.
  const Object* find(std::string_view name) const;
  /// The scene's own objects, parents before their children.
  const std::vector<std::unique_ptr<Object>>& objects() const { return incoming_; }

  /// A fault that keeps the scene from loading: the run could not go on from it.
  void refuse(const Object& o, std::string_view field, std::string_view why);
  /// The same for a fault of the object as a whole rather than of one of its fields.
  void refuse(const Object& o, std::string_view why);
  /// A fault that is reported while the scene loads anyway, as a button bound to nothing is.
  void report(const Object& o, std::string_view field, std::string_view why);
  /// The first refusal's error line; empty when the scene may load.
  const std::string& refusal() const { return refusal_; }
  /// The error lines of the reports, in the order they came.
  std::vector<std::string> reports() const;

 private:
  struct Report {
    const Object* object;
    std::string field;
    std::string why;
  };

  const ScenePlaces& places_;
  int buildIndex_;
  const SceneLibrary& scenes_;
  const std::vector<std::unique_ptr<Object>>& current_;
  const std::vector<std::unique_ptr<Object>>& incoming_;
  std::string refusal_;
  std::vector<Report> reports_;  // worded when asked for, so that their lines are found in one pass
};

}  // namespace dtd
