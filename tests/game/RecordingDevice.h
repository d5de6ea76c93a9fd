#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/DeviceServices.h"

namespace dtd::test {

/// A device for tests above the runtime, which sit beside the backends rather than over them: every call is
/// recorded, reachability and settings are what the test gives.
class RecordingDevice final : public DeviceServices {
 public:
  void lockLandscape() override { ++landscapeLocks; }
  void setFullScreen(bool on) override { fullScreen = on; }
  Reachability reachability() const override { return network; }
  std::optional<int> setting(std::string_view key) const override {
    const auto it = settings.find(key);
    return it == settings.end() ? std::nullopt : std::optional<int>(it->second);
  }
  void openLink(std::string_view url) override { links.emplace_back(url); }
  void quit() override { quitRequested = true; }

  Reachability network = Reachability::LocalNetwork;
  std::map<std::string, int, std::less<>> settings;
  long long landscapeLocks = 0;
  bool fullScreen = false;
  std::vector<std::string> links;
  bool quitRequested = false;
};

}  // namespace dtd::test
