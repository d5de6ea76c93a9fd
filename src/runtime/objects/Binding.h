#pragma once

#include <optional>
#include <string>

namespace dtd {

/// What a button runs when tapped: a named step on the components of an object, optionally with an integer.
struct Binding {
  std::string object;      ///< exact name of the object whose component has the step
  std::string step;        ///< the step's name
  std::optional<int> arg;  ///< given for steps that take an integer (the scene selector's)
};

}  // namespace dtd
