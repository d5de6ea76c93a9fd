#pragma once

#include <cstddef>
#include <cstdint>

/// One fuzzing input: libFuzzer calls it for every input it makes, the replay program for every file it is given.
/// Returns 0; a fault shows as a sanitizer report or an uncaught exception.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
