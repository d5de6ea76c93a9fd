#include "runtime/run/Phase.h"

#include "runtime/run/Runner.h"
