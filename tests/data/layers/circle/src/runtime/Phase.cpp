#include "runtime/Phase.h"

#include "runtime/Runner.h"
