#include "runtime/base/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "runtime/base/RegularFile.h"

namespace dtd {

bool readTextFile(const std::string& path, std::uintmax_t limit, std::string& text, std::string& why) {
  RegularFile file;
  if (!file.open(path, why)) return false;
  const std::string tooLarge = path + ": larger than " + std::to_string(limit) + " bytes";
  if (file.size() > limit) {
    why = tooLarge;
    return false;
  }
  // careful: the file may grow after it was opened, so one byte more than its size is asked for, and the buffer
  // grows only up to one byte past the limit
  const std::uintmax_t most = std::min<std::uintmax_t>(limit, text.max_size() - 1) + 1;
  std::string read(static_cast<std::size_t>(file.size() + 1), '\0');
  std::size_t have = 0;
  for (;;) {
    if (have == read.size()) {
      if (read.size() >= most) break;
      read.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(most, 2 * read.size())));
    }
    const long long got = file.read(read.data() + have, read.size() - have);
    if (got < 0) {
      why = cannotRead(path, errno);
      return false;
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  if (have > limit) {
    why = tooLarge;
    return false;
  }
  read.resize(have);
  text = std::move(read);
  return true;
}

}  // namespace dtd
