#pragma once

#include "runtime/Clock.h"
