#include "app/FrameCapture.h"

#include <cstdio>

namespace dtd {
namespace {

constexpr double kEpsilon = 1e-6;  // seconds; game time is a sum of frame lengths

}  // namespace

FrameCapture::FrameCapture(std::string folder, double everySeconds)
    : folder_(std::move(folder)), every_(everySeconds), next_(everySeconds) {}

std::string FrameCapture::due(double time, long long frame) {
  if (folder_.empty() || every_ <= 0 || time + kEpsilon < next_) return {};
  while (next_ <= time + kEpsilon) next_ += every_;
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%06lld.png", frame);
  return folder_ + name;
}

}  // namespace dtd
