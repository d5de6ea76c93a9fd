#pragma once

#include <sys/stat.h>

#include <string>

namespace dtd::test {

/// Makes a named pipe at path; false where the file system cannot hold one. Node's raw file layer under
/// WebAssembly turns mkfifo into an empty regular file, so a test of what a pipe does must look before it trusts it.
inline bool makeNamedPipe(const std::string& path) {
  struct stat st {};
  return ::mkfifo(path.c_str(), 0600) == 0 && ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace dtd::test
