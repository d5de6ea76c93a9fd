// the top may use every folder below it
#include "runtime/input/Pointer.h"
#include "runtime/tween/Ease.h"
