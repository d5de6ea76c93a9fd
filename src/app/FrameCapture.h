#pragma once

#include <string>

namespace dtd {

/// Periodic screenshots: a file name in the capture folder each time another interval of the frames' time has passed.
class FrameCapture {
 public:
  /// No folder: never due.
  FrameCapture(std::string folder, double everySeconds);
  /// The file to write for the frame just stepped (named by frame number), or an empty string when none is due.
  std::string due(double time, long long frame);

 private:
  std::string folder_;
  double every_;
  double next_;
};

}  // namespace dtd
