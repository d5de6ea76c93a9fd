#include "runtime/TextFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace dtd {

bool readTextFile(const std::string& path, std::string& text, std::string& why) {
  std::error_code ec;
  // careful: a directory opens as a stream on some systems and then reads as empty or throws
  if (std::filesystem::is_directory(path, ec)) {
    why = path + ": is a directory, not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  if (in) s << in.rdbuf();
  if (!in || in.bad()) {
    why = path + ": cannot be read";
    return false;
  }
  text = s.str();
  return true;
}

}  // namespace dtd
