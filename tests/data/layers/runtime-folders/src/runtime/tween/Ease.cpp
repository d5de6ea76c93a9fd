#include "runtime/tween/Ease.h"

// a folder reaching sideways: tweens stand beside input, not on it
#include "runtime/input/Pointer.h"
