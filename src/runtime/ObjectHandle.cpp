/*
 * Converts object pointers to handles here, where Object's full definition is known.
 */
#include "runtime/ObjectHandle.h"

#include "runtime/Object.h"

namespace dtd {

ObjectHandle::ObjectHandle(const Object* o) : ObjectHandle(o ? o->handle() : ObjectHandle()) {}

}  // namespace dtd
