#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "services/DeviceServices.h"

namespace dtd {

/// Hashes setting names as strings or string views alike, so a lookup by view makes no string.
struct SettingHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// Device services with no device behind them: every call is recorded, reachability and settings are given. The
/// headless player's device, and the tests' where no backend may be seen.
class RecordingDevice : public DeviceServices {
 public:
  /// The integer settings the device holds, by name.
  using Settings = std::unordered_map<std::string, int, SettingHash, std::equal_to<>>;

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
  Settings settings;
  long long landscapeLocks = 0;
  bool fullScreen = false;
  std::vector<std::string> links;
  bool quitRequested = false;
};

}  // namespace dtd
