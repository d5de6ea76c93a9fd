// A play script as the player reads it from a script file.
#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  dtd::Script script;
  std::string error;
  // a refused script says which line
  if (!dtd::Script::parse(text, script, error) && error.rfind("line ", 0) != 0) __builtin_trap();
  return 0;
}
