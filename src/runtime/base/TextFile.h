#pragma once

#include <cstdint>
#include <string>

namespace dtd {

/// Reads a whole regular file of at most limit bytes into text, refusing a larger one before reading it; false with
/// "PATH: ..." in why when it is missing, unreadable, larger than the limit, or no regular file (a directory, a named
/// pipe, a device: never opened in a way that could block).
bool readTextFile(const std::string& path, std::uintmax_t limit, std::string& text, std::string& why);

}  // namespace dtd
