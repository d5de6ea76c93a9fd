#include "runtime/base/Log.h"

#include <cerrno>
#include <cstring>

#include "runtime/base/Quote.h"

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
  // every text passes here, so no name, path or value from outside can end the line, add a field or steer a
  // terminal; an ordinary text goes through untouched and unallocated
  std::string escaped;
  if (!isPrintable(text)) {
    escaped = printable(text);
    text = escaped;
  }
  if (file_ && (c != Channel::Trace || trace_)) {
    const std::string_view ch = channelName(c);
    errno = 0;
    const bool written = std::fprintf(file_, "%.3f\t%d\t%.*s\t%.*s\n", time_, buildIndex_,
                                      static_cast<int>(ch.size()), ch.data(), static_cast<int>(text.size()),
                                      text.data()) >= 0 &&
                         std::fflush(file_) == 0;
    if (!written) {
      const int cause = errno;
      fileFailure_ = fileName_ + ": cannot be written: " + (cause != 0 ? std::strerror(cause) : "the write failed");
      file_ = nullptr;
    }
  }
  for (auto& o : observers_)
    if (o.forLife || !o.owner.expired()) o.fn(c, text);
}

void Log::observe(Observer o, std::weak_ptr<const void> owner) {
  // careful: a run attaches a script at every load; the observers of scripts that are gone must not pile up
  std::erase_if(observers_, [](const Observation& e) { return !e.forLife && e.owner.expired(); });
  observers_.push_back({std::move(o), std::move(owner), false});
}

}  // namespace dtd
