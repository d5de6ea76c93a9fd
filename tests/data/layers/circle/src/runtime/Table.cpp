#include "runtime/Table.h"

#include "runtime/Phase.h"
