/*
 * Makes the window backend on the first call of backend(), from a linked-in function or from a
 * shared library searched for the entry by name, and hands out the same object afterwards. A
 * failed attempt is not repeated; its message is kept for later callers.
 */
#include "app/WindowBackendLibrary.h"

#if defined(DTD_WINDOW_LINKED)
extern "C" dtd::WindowBackend* dtd_make_window_backend();
#else
#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#endif

namespace dtd {

WindowBackendLibrary::~WindowBackendLibrary() = default;

WindowBackend* WindowBackendLibrary::backend(std::string& why) {
  if (!tried_) {
    tried_ = true;
#if defined(DTD_WINDOW_LINKED)
    backend_.reset(dtd_make_window_backend());
#else
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string file = (error ? std::filesystem::path(".") : self.parent_path()) / DTD_WINDOW_LIBRARY;
    // RTLD_NOW resolves the library's undefined symbols here, so a missing one becomes a message
    // now and not a crash in mid-run.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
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
