#include "runtime/tween/Ease.h"
#include "app/Harness.h"
