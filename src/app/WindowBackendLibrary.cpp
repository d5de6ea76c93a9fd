/*
 * Provides the window backend, made by a function that is either linked into the program or looked
 * up in a shared library. The first backend() call does the work and leaves its outcome in
 * backend_ or problem_, from which later calls answer.
 */
#include "app/WindowBackendLibrary.h"

#if defined(DTD_WINDOW_LINKED)
extern "C" dtd::WindowBackend* dtd_make_window_backend();
#else
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "app/InstallLayout.h"
#endif

namespace dtd {

WindowBackendLibrary::~WindowBackendLibrary() = default;

WindowBackend* WindowBackendLibrary::backend(std::string& why) {
  // The flag stays set after a failure and after close(), so no second backend is ever made.
  if (!tried_) {
    tried_ = true;
#if defined(DTD_WINDOW_LINKED)
    backend_.reset(dtd_make_window_backend());
#else
    // beside the executable in a build folder, under lib/ when installed
    const std::vector<std::string> files = windowLibraryFiles(executableFolder(), installLayout(), DTD_WINDOW_LIBRARY);
    std::string file;
    // The first existing file wins; the error_code overload makes a failed lookup count as absent
    // instead of throwing.
    for (const std::string& f : files) {
      std::error_code error;
      if (std::filesystem::exists(f, error)) {
        file = f;
        break;
      }
    }
    void* handle = file.empty() ? nullptr : dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (file.empty()) {
      problem_ = "cannot open the window library " + files.front() + ": no such file, nor " + files.back();
    } else if (!handle) {
      // Reading dlerror() clears it, so its result is kept.
      const char* cause = dlerror();
      problem_ = "cannot open the window library " + file + ": " + (cause ? cause : "unknown error");
    } else if (auto make = reinterpret_cast<WindowBackendEntry>(dlsym(handle, kWindowBackendEntry)); !make) {
      problem_ = file + ": has no " + kWindowBackendEntry;
    } else {
      backend_.reset(make());
    }
#endif
  }
  if (!backend_) why = problem_;
  return backend_.get();
}

}  // namespace dtd
