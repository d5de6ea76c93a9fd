#pragma once

#include "runtime/objects/Object.h"
