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

  /// What became of the display: started; none wanted (neither DISPLAY, WAYLAND_DISPLAY nor SDL_VIDEODRIVER set,
  /// or SDL_VIDEODRIVER the dummy or offscreen driver); or one wanted that would not start, SDL's reason in why.
  enum class Display { Started, NoneWanted, Failed };
  /// Starts video when a display is wanted; video stays off unless it started.
  Display startDisplay(std::string& why);
  /// Starts the audio subsystem; false with a reason when it cannot.
  bool startAudio(std::string& why);

 private:
  bool fonts_ = false;
};

}  // namespace dtd
