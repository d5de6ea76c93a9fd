#pragma once

#include <functional>
#include <string>

namespace dtd {

/// Handlers for the events of a banner or an interstitial; an empty one is not called. They run on the main thread.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void()> leftApplication;
};

}  // namespace dtd
