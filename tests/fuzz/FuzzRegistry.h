#pragma once

#include "scenes/AllComponents.h"
#include "runtime/scene/ComponentRegistry.h"

/// Every component type the game registers, built once for all inputs (it is only read after that).
inline const dtd::ComponentRegistry& fuzzRegistry() {
  static const dtd::ComponentRegistry r = [] {
    dtd::ComponentRegistry all;
    dtd::registerAllComponents(all);
    return all;
  }();
  return r;
}
