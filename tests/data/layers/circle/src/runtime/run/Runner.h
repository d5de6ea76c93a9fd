#pragma once

#include "runtime/run/Table.h"
