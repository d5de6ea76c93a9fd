#pragma once

#include <cstdint>
#include <functional>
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

/// Device services without a device: every call is recorded, reachability and settings are given.
class HeadlessDevice final : public DeviceServices {
 public:
  void lockLandscape() override { ++landscapeLocks; }
  void setFullScreen(bool on) override { fullScreen = on; }
  Reachability reachability() const override { return network; }
  std::optional<int> setting(std::string_view key) const override;
  void openLink(std::string_view url) override { links.emplace_back(url); }
  void quit() override { quitRequested = true; }

  /// Reads integer settings from a JSON object file ({"ConsentSet": 1}), in time linear in its size; false with a
  /// reason naming the file (and the line and column of malformed JSON, or the setting that is no int), and then
  /// no setting is changed.
  bool loadSettings(const std::string& path, std::string& why);
  /// The largest settings file read; a larger one is refused before it is read.
  static constexpr std::uintmax_t kFileBytes = 64 * 1024;

  Reachability network = Reachability::LocalNetwork;
  std::unordered_map<std::string, int, SettingHash, std::equal_to<>> settings;
  long long landscapeLocks = 0;
  bool fullScreen = false;
  std::vector<std::string> links;
  bool quitRequested = false;
};

}  // namespace dtd
