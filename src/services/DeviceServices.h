#pragma once

#include <optional>
#include <string_view>

namespace dtd {

/// How the device reaches the network.
enum class Reachability { None, MobileData, LocalNetwork };

/// Parses "none", "mobile" or "local"; false when it is none of them.
bool parseReachability(std::string_view text, Reachability& out);

/// What the game asks of the device it runs on. Each backend supplies its own.
class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  /// Locks the screen to landscape-left.
  virtual void lockLandscape() = 0;
  virtual void setFullScreen(bool on) = 0;
  virtual Reachability reachability() const = 0;
  /// A persistent integer setting, if the device has one under this key. The game never writes them.
  virtual std::optional<int> setting(std::string_view key) const = 0;
  virtual void openLink(std::string_view url) = 0;
  /// Asks the application to end after the current frame.
  virtual void quit() = 0;
};

}  // namespace dtd
