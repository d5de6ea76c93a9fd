/*
 * Joins the parts of a trace line and hands it to the log, building no string while tracing is
 * off.
 */
#include "runtime/objects/RuntimeCore.h"

#include <string>

namespace dtd {

void RuntimeCore::traceEvent(std::string_view a, std::string_view name, std::string_view b) {
  Log& out = log();
  if (!out.traceEnabled()) return;
  std::string line;
  // Sized up front so that the three appends need not grow the string.
  line.reserve(a.size() + name.size() + b.size());
  line.append(a).append(name).append(b);
  out.trace(line);
}

void RuntimeCore::traceStep(std::string_view type, std::string_view name) {
  Log& out = log();
  if (!out.traceEnabled()) return;
  std::string line = "step ";
  line.append(type).append(".").append(name);
  out.trace(line);
}

}  // namespace dtd
