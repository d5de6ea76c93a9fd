#pragma once

#include <string>

namespace dtd {

/// SDL and its font library for the length of a run: started on construction, video and audio on request, all
/// ended in reverse order on destruction.
class SdlLibrary {
 public:
  /// Starts SDL without subsystems, and the font library.
  SdlLibrary();
  ~SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;

  /// Starts video when there is a real display: DISPLAY or WAYLAND_DISPLAY set, and a driver other than the
  /// dummy or offscreen one starts. False (and video stays off) otherwise.
  bool startDisplay();
  /// Starts the audio subsystem; false with a reason when it cannot.
  bool startAudio(std::string& why);

 private:
  bool fonts_ = false;
};

}  // namespace dtd
