// A command line: the input is split into arguments at NUL bytes and newlines, after the program's name (a last
// newline ends the last argument rather than adding an empty one).
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"dough-to-door"};
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\0' || c == '\n') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);
  dtd::Options options;
  std::string error;
  // a refused command line says why
  if (!dtd::parseOptions(static_cast<int>(words.size()), argv.data(), options, error) && error.empty())
    __builtin_trap();
  return 0;
}
