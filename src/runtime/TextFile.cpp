#include "runtime/TextFile.h"

#include <utility>

#include "runtime/RegularFile.h"

namespace dtd {

bool readTextFile(const std::string& path, std::uintmax_t limit, std::string& text, std::string& why) {
  RegularFile file;
  if (!file.open(path, why)) return false;
  const std::string tooLarge = path + ": larger than " + std::to_string(limit) + " bytes";
  if (file.size() > limit) {
    why = tooLarge;
    return false;
  }
  std::string read(static_cast<std::size_t>(file.size()), '\0');
  std::size_t have = 0;
  // careful: the file may have grown since it was opened, so one byte past the limit is asked for, never more
  char past = 0;
  for (;;) {
    const long long got = have < read.size() ? file.read(read.data() + have, read.size() - have) : file.read(&past, 1);
    if (got < 0) {
      why = path + ": cannot be read";
      return false;
    }
    if (got == 0) break;
    if (have == read.size()) {
      if (read.size() >= limit) {
        why = tooLarge;
        return false;
      }
      read.push_back(past);
      have = read.size();
      continue;
    }
    have += static_cast<std::size_t>(got);
  }
  read.resize(have);
  text = std::move(read);
  return true;
}

}  // namespace dtd
