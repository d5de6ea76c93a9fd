#pragma once

#include "runtime/base/Vec.h"

namespace dtd {

class Object;

/// Where an object sits: its parent and its position local to that parent. The object table keeps these in slot order,
/// apart from the objects, so that a loop placing many objects walks memory in order instead of object by object.
struct ParentAndPosition {
  Object* parent = nullptr;
  Vec3 position{};
};

}  // namespace dtd
