#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/base/Quote.h"

namespace dtd {

/// Thrown by a name lookup that finds nothing (or an object without the component asked for); the runtime
/// catches it where a step or event began. Game code neither throws nor catches it.
class MissingObject : public std::runtime_error {
 public:
  explicit MissingObject(const std::string& name) : std::runtime_error("object " + quote(name) + " not found") {}
  MissingObject(const std::string& name, std::string_view component)
      : std::runtime_error("object " + quote(name) + " has no " + std::string(component)) {}
};

}  // namespace dtd
