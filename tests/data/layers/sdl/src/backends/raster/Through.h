#pragma once

#include "backends/sdl/Fine.h"
