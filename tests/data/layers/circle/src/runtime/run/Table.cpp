#include "runtime/run/Table.h"

#include "runtime/run/Phase.h"
