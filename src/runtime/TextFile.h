#pragma once

#include <string>

namespace dtd {

/// Reads a whole file into text; false with "PATH: ..." in why when it is missing, a directory, or unreadable.
bool readTextFile(const std::string& path, std::string& text, std::string& why);

}  // namespace dtd
