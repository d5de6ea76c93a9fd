#include "runtime/Ease.h"
#include "app/Harness.h"
