#pragma once

#include <cstddef>

namespace dtd::bench {

/// Starts or stops counting heap allocations; only armed stretches are counted.
void armAllocCounter(bool on);
/// Heap allocations counted so far while armed.
std::size_t countedAllocs();

}  // namespace dtd::bench
