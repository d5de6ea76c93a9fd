// A settings file as the player reads it from --settings: the input is written to a file of this process's own
// and loaded from there.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTarget.h"
#include "backends/headless/HeadlessDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("dtd-settings-fuzz-" + std::to_string(::getpid()) + ".json")).string();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  dtd::HeadlessDevice device;
  std::string why;
  // a refused file is named in the reason
  if (!device.loadSettings(path, why) && why.rfind(path, 0) != 0) __builtin_trap();
  std::filesystem::remove(path);
  return 0;
}
