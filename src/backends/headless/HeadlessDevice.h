#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/DeviceServices.h"

namespace dtd {

/// Device services without a device: every call is recorded, reachability and settings are given.
class HeadlessDevice final : public DeviceServices {
 public:
  void lockLandscape() override { ++landscapeLocks; }
  void setFullScreen(bool on) override { fullScreen = on; }
  Reachability reachability() const override { return network; }
  std::optional<int> setting(std::string_view key) const override;
  void openLink(std::string_view url) override { links.emplace_back(url); }
  void quit() override { quitRequested = true; }

  /// Reads integer settings from a JSON object file ({"ConsentSet": 1}); false with a reason when it cannot.
  bool loadSettings(const std::string& path, std::string& why);

  Reachability network = Reachability::LocalNetwork;
  std::map<std::string, int, std::less<>> settings;
  long long landscapeLocks = 0;
  bool fullScreen = false;
  std::vector<std::string> links;
  bool quitRequested = false;
};

}  // namespace dtd
