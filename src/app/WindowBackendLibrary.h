#pragma once

#include <memory>
#include <string>

#include "app/WindowBackend.h"

namespace dtd {

/// The window backend's shared library, opened from beside the player's own executable (or where it is installed,
/// InstallLayout) on first use and kept for the rest of the process (SDL's threads may outlive the backend, so the
/// library is never unloaded). In a browser the backend is linked into the program instead.
class WindowBackendLibrary {
 public:
  WindowBackendLibrary() = default;
  ~WindowBackendLibrary();
  WindowBackendLibrary(const WindowBackendLibrary&) = delete;
  WindowBackendLibrary& operator=(const WindowBackendLibrary&) = delete;

  /// The backend, the library opened and the backend made on the first call; nullptr with why (naming the
  /// library) when it cannot be opened, then and on every later call.
  WindowBackend* backend(std::string& why);
  /// Destroys the backend, ending SDL and whatever run the window kept; backend() gives none after it.
  void close() { backend_.reset(); }

 private:
  bool tried_ = false;
  std::string problem_;
  std::unique_ptr<WindowBackend> backend_;
};

}  // namespace dtd
