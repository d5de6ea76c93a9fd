#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace dtd::test {

/// A path in the temporary folder that is this process's own: test binaries of several builds may run at once,
/// and a shared name lets one run delete or overwrite another's files.
inline std::string tempPath(std::string_view name) {
  return ::testing::TempDir() + std::string(name) + "-" + std::to_string(::getpid());
}

}  // namespace dtd::test
