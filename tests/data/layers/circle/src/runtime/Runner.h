#pragma once

#include "runtime/Table.h"
