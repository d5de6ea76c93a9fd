#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/NamePattern.h"

namespace dtd {

class Component;
class SceneCheck;

/// The object names a controller's code can form, listed beside its step table (`names(SceneNames&)`) and checked
/// against every scene it arrives with: a scene that lacks one is refused at load, naming the file, the controller
/// and the name.
class SceneNames {
 public:
  /// What a name is to the controller.
  enum class Kind {
    LookedUp,  ///< formed by its steps and found by name
    Button,    ///< tapped to start one of its steps
    SetPiece,  ///< where its steps' work is seen, though no step finds it by name
  };
  /// One name, or a counter's range of composed names, with the step a button starts.
  struct Entry {
    Kind kind;
    NamePattern name;
    int first = 0, last = 0;  ///< the counter's range of a composed name
    std::string_view step{};  ///< the controller's step a button starts

    /// Every name the entry stands for, in the counter's order.
    std::vector<std::string> expanded() const;
    /// The entry as the steps write it: "machine", or "p"+i+"a" for i from 1 to 4.
    std::string written() const;
  };

  /// Names the steps find as they stand.
  void names(std::initializer_list<std::string_view> literal);
  /// prefix + i + suffix for every i from first to last: the names a counter composes.
  void numbered(std::string_view prefix, int first, int last, std::string_view suffix = {});
  /// The button whose tap starts step.
  void button(std::string_view object, std::string_view step);
  /// The buttons prefix + i, for every i from first to last, whose taps start step.
  void buttons(std::string_view prefix, int first, int last, std::string_view step);
  /// What the steps' work is seen at though no step finds it by name: the camera, the machine an ingredient goes
  /// into.
  void setPieces(std::initializer_list<std::string_view> literal);

  const std::vector<Entry>& entries() const { return entries_; }

  /// Checks every entry against the scene about to load; the first one it lacks refuses the scene. controller is the
  /// component that listed them.
  void check(SceneCheck& check, const Component& controller) const;

 private:
  std::vector<Entry> entries_;
};

/// A component whose code finds scene objects by name: it lists every name it can form, for the load to check.
class FindsByName {
 public:
  /// Adds the names to the table, the ones of the classes it builds on first.
  virtual void names(SceneNames& table) const = 0;

 protected:
  ~FindsByName() = default;
  /// For the component's checkLoad: the scene must hold every name names() lists.
  void checkNames(SceneCheck& check, const Component& self) const {
    SceneNames table;
    names(table);
    table.check(check, self);
  }
};

}  // namespace dtd
