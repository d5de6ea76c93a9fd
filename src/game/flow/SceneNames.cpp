/*
 * Keeps a table of the object names a controller depends on and tests it against a scene.
 * Controllers fill the table through names(), numbered(), button(), buttons() and setPieces().
 * check() then expands each entry into concrete names, looks them up, and refuses the scene with a
 * message that quotes the entry as the steps write it.
 */
#include "game/flow/SceneNames.h"

#include <algorithm>

#include "runtime/components/Button.h"
#include "runtime/objects/Component.h"
#include "runtime/base/Quote.h"
#include "runtime/scene/SceneCheck.h"

namespace dtd {

// Both ends of the range are included, so "p" from 1 to 4 gives p1, p2, p3 and p4. A range whose
// last is below its first gives no names, and check() then tests nothing for it.
std::vector<std::string> SceneNames::Entry::expanded() const {
  if (!name.numbered) return {std::string(name.prefix)};
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i) out.push_back(name.with(i));
  return out;
}

std::string SceneNames::Entry::written() const {
  if (!name.numbered) return quote(name.prefix);
  std::string s = quote(name.prefix) + "+i";
  if (!name.suffix.empty()) s += "+" + quote(name.suffix);
  return s + " for i from " + std::to_string(first) + " to " + std::to_string(last);
}

void SceneNames::names(std::initializer_list<std::string_view> literal) {
  for (std::string_view n : literal) entries_.push_back({Kind::LookedUp, {n}});
}

void SceneNames::numbered(std::string_view prefix, int first, int last, std::string_view suffix) {
  entries_.push_back({Kind::LookedUp, {prefix, suffix, true}, first, last});
}

// The step is kept as a string_view, so its text must outlive the table, as a string literal does.
void SceneNames::button(std::string_view object, std::string_view step) {
  entries_.push_back({Kind::Button, {object}, 0, 0, step});
}

void SceneNames::buttons(std::string_view prefix, int first, int last, std::string_view step) {
  entries_.push_back({Kind::Button, {prefix, {}, true}, first, last, step});
}

void SceneNames::setPieces(std::initializer_list<std::string_view> literal) {
  for (std::string_view n : literal) entries_.push_back({Kind::SetPiece, {n}});
}

namespace {

// Whether a tap on the button starts the controller's step.
bool startsStep(const Button& button, const SceneCheck& check, const Component& controller, std::string_view step) {
  // A binding counts only if it carries no argument, names this step and resolves to the
  // controller's own object; one that matches among several is enough.
  return std::any_of(button.onTap.begin(), button.onTap.end(), [&](const Binding& b) {
    return !b.arg && b.step == step && check.find(b.object) == &controller.object();
  });
}

}  // namespace

void SceneNames::check(SceneCheck& check, const Component& controller) const {
  const std::string type(controller.typeName());
  for (const Entry& e : entries_) {
    for (const std::string& name : e.expanded()) {
      const Object* o = check.find(name);
      // A numbered entry is written as a whole range, so the message adds the one name that
      // failed: with p3 absent, the range from 1 to 4 is followed by the missing "p3".
      const std::string missing =
          e.name.numbered ? ", and the scene has no " + quote(name) : ", and the scene has no object of that name";
      if (e.kind == Kind::LookedUp && !o) {
        check.refuse(controller.object(), type + " looks up " + e.written() + missing);
      } else if (e.kind == Kind::SetPiece && !o) {
        check.refuse(controller.object(), type + " needs its set piece " + e.written() + missing);
      } else if (e.kind == Kind::Button) {
        const std::string what = type + "'s step " + std::string(e.step) + " is started by a tap on " + e.written();
        const Button* button = o ? o->get<Button>() : nullptr;
        // The order of these tests matters: startsStep takes the button by reference, so it may be
        // reached only once both the object and its Button are known to exist.
        if (!o) check.refuse(controller.object(), what + missing);
        else if (!button) check.refuse(controller.object(), what + ", and " + quote(name) + " is no button");
        else if (!startsStep(*button, check, controller, e.step))
          check.refuse(controller.object(), what + ", and " + quote(name) + "'s taps do not start it");
      }
    }
  }
}

}  // namespace dtd
