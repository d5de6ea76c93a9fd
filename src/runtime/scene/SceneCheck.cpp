/*
 * Gathers what load checks find wrong with an incoming scene. refuse() words the first fatal fault
 * at once and ignores later ones, while report() stores its faults for reports() to word together.
 * The places, build list and both object lists are held by reference, so they must outlive the
 * check.
 */
#include "runtime/scene/SceneCheck.h"

#include "runtime/scene/SceneLibrary.h"

namespace dtd {

SceneCheck::SceneCheck(const ScenePlaces& places, int buildIndex, const SceneLibrary& scenes,
                       const std::vector<std::unique_ptr<Object>>& current,
                       const std::vector<std::unique_ptr<Object>>& incoming)
    : places_(places), buildIndex_(buildIndex), scenes_(scenes), current_(current), incoming_(incoming) {}

bool SceneCheck::listed(int index) const { return scenes_.has(index); }

const Object* SceneCheck::find(std::string_view name) const {
  // careful: the scene before is still there; of it only the survivors stay, and they come first in the lookup
  for (const auto& o : current_)
    if (o->keptAcrossLoads() && !o->destroying() && o->name() == name) return o.get();
  for (const auto& o : incoming_)
    if (o->name() == name) return o.get();
  return nullptr;
}

void SceneCheck::refuse(const Object& o, std::string_view field, std::string_view why) {
  if (!refusal_.empty()) return;
  refusal_ = places_.name({&o, ScenePlaces::pathOf(o, field)});
  refusal_.append(": field \"").append(field).append("\": ").append(why);
}

void SceneCheck::refuse(const Object& o, std::string_view why) {
  if (!refusal_.empty()) return;
  refusal_ = places_.name({&o, ""});
  refusal_.append(": ").append(why);
}

void SceneCheck::report(const Object& o, std::string_view field, std::string_view why) {
  // The texts are copied, but the object is kept by address and must still exist when reports()
  // runs.
  reports_.push_back({&o, std::string(field), std::string(why)});
}

std::vector<std::string> SceneCheck::reports() const {
  std::vector<ScenePlaces::Spot> spots;
  for (const Report& r : reports_) spots.push_back({r.object, ScenePlaces::pathOf(*r.object, r.field)});
  // Needs one line back per spot, in the same order, since lines[i] is completed from reports_[i].
  std::vector<std::string> lines = places_.name(spots);
  for (std::size_t i = 0; i < lines.size(); ++i)
    lines[i].append(": field \"").append(reports_[i].field).append("\": ").append(reports_[i].why);
  return lines;
}

}  // namespace dtd
