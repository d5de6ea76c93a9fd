#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <string>
#include <string_view>

namespace dtd::test {

/// A path in the temporary folder that is this process's own: test binaries of several builds may run at once,
/// and a shared name lets one run delete or overwrite another's files.
inline std::string tempPath(std::string_view name) {
#ifdef __EMSCRIPTEN__
  // careful: getpid() is always 42 under WebAssembly; node's own process id tells two runs apart
  const int pid = EM_ASM_INT({ return process.pid; });
#else
  const int pid = ::getpid();
#endif
  return ::testing::TempDir() + std::string(name) + "-" + std::to_string(pid);
}

}  // namespace dtd::test
