#include "runtime/scene/SceneCheck.h"

#include "runtime/base/Quote.h"
#include "runtime/scene/SceneLibrary.h"

namespace dtd {

SceneCheck::SceneCheck(std::string file, int buildIndex, const SceneLibrary& scenes,
                       const std::vector<std::unique_ptr<Object>>& current,
                       const std::vector<std::unique_ptr<Object>>& incoming)
    : file_(std::move(file)), buildIndex_(buildIndex), scenes_(scenes), current_(current), incoming_(incoming) {}

bool SceneCheck::listed(int index) const { return scenes_.has(index); }

const Object* SceneCheck::find(std::string_view name) const {
  // careful: the scene before is still there; of it only the survivors stay, and they come first in the lookup
  for (const auto& o : current_)
    if (o->keptAcrossLoads() && !o->destroying() && o->name() == name) return o.get();
  for (const auto& o : incoming_)
    if (o->name() == name) return o.get();
  return nullptr;
}

std::string SceneCheck::line(const Object& o, std::string_view field, std::string_view why) const {
  std::string s = file_;
  s.append(": object ").append(quote(o.name())).append(": field \"").append(field).append("\": ").append(why);
  return s;
}

std::string SceneCheck::line(const Object& o, std::string_view why) const {
  std::string s = file_;
  s.append(": object ").append(quote(o.name())).append(": ").append(why);
  return s;
}

void SceneCheck::refuse(const Object& o, std::string_view field, std::string_view why) {
  if (refusal_.empty()) refusal_ = line(o, field, why);
}

void SceneCheck::refuse(const Object& o, std::string_view why) {
  if (refusal_.empty()) refusal_ = line(o, why);
}

void SceneCheck::report(const Object& o, std::string_view field, std::string_view why) {
  reports_.push_back(line(o, field, why));
}

}  // namespace dtd
