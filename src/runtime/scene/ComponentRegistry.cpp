/*
 * Turns JSON values into vectors, colours, bindings and tween enums, as the from_json overloads
 * that j.get<T>() finds by argument-dependent lookup. The readers of FieldValue do most of the
 * checking, and a wrong shape or an unknown name leaves as an exception.
 */
#include "runtime/scene/ComponentRegistry.h"

#include "runtime/base/Quote.h"
#include "runtime/objects/Binding.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Tween.h"

namespace dtd {

void from_json(const nlohmann::json& j, Vec2& v) { v = readVec2(j, {}); }

void from_json(const nlohmann::json& j, Vec3& v) { v = readVec3(j, {}); }

void from_json(const nlohmann::json& j, Color& c) { c = readColor(j); }

void from_json(const nlohmann::json& j, Binding& b) {
  if (!j.is_object()) throw std::invalid_argument("expected {\"object\": ..., \"step\": ...}");
  // Unknown keys are refused before anything is read, so a misspelt "arg" fails instead of being
  // silently dropped.
  for (const auto& [key, value] : j.items())
    if (key != "object" && key != "step" && key != "arg") throw std::invalid_argument("unknown binding key " + quote(key));
  if (!j.contains("object") || !j.contains("step"))
    throw std::invalid_argument("a binding needs \"object\" and \"step\"");
  b.object = readString(j["object"]);
  b.step = readString(j["step"]);
  // Without the key b.arg stays as it came in; with it, emplace() makes the value that readValue
  // then fills.
  if (j.contains("arg")) readValue(j["arg"], b.arg.emplace());
}

void from_json(const nlohmann::json& j, EaseKind& e) {
  if (j.is_number()) {
    // The bounds keep the cast within 0 to kEaseCount - 1.
    e = static_cast<EaseKind>(readInteger(j, 0, kEaseCount - 1, {}));
    return;
  }
  if (!easeFromName(readString(j), e)) throw std::invalid_argument("unknown ease");
}

void from_json(const nlohmann::json& j, LoopKind& l) {
  const std::string s = readString(j);
  if (s == "none") l = LoopKind::none;
  else if (s == "loop") l = LoopKind::loop;
  else if (s == "pingPong") l = LoopKind::pingPong;
  else throw std::invalid_argument("expected none, loop or pingPong");
}

}  // namespace dtd
