#pragma once

#include "runtime/run/Clock.h"
