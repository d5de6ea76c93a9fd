/*
 * Keeps the next due time and moves it past the time it is given, so a long gap between calls
 * yields one file name, not several.
 */
#include "app/FrameCapture.h"

#include <cstdio>

#include "runtime/base/TimeEpsilon.h"

namespace dtd {

FrameCapture::FrameCapture(std::string folder, double everySeconds)
    : folder_(std::move(folder)), every_(everySeconds), next_(everySeconds) {}

std::string FrameCapture::due(double time, long long frame) {
  if (folder_.empty() || every_ <= 0 || time + kTimeEpsilon < next_) return {};
  while (next_ <= time + kTimeEpsilon) next_ += every_;
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%06lld.png", frame);
  return folder_ + name;
}

}  // namespace dtd
