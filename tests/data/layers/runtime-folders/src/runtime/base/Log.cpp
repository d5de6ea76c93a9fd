#include "runtime/base/Log.h"

// the bottom reaching up to the objects
#include "runtime/objects/Object.h"
