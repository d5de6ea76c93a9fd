/*
 * Writes a log line to the tab-separated file when one is open and then hands it to each observer;
 * trace lines need trace_ on to reach the file, but observers get them regardless.
 */
#include "runtime/Log.h"

namespace dtd {

std::string_view channelName(Channel c) {
  switch (c) {
    case Channel::Game: return "game";
    case Channel::Error: return "error";
    case Channel::Warning: return "warning";
    case Channel::Trace: return "trace";
  }
  return "game";
}

void Log::write(Channel c, std::string_view text) {
  if (file_ && (c != Channel::Trace || trace_)) {
    const std::string_view ch = channelName(c);
    std::fprintf(file_, "%.3f\t%d\t%.*s\t%.*s\n", time_, buildIndex_, static_cast<int>(ch.size()), ch.data(),
                 static_cast<int>(text.size()), text.data());
    std::fflush(file_);
  }
  for (auto& o : observers_) o(c, text);
}

}  // namespace dtd
