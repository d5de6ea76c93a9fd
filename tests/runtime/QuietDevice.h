#pragma once

#include <optional>
#include <string_view>

#include "services/DeviceServices.h"

namespace dtd::test {

/// A device for runtime tests, which sit below the backends: no settings, on the local network, every call ignored.
class QuietDevice final : public DeviceServices {
 public:
  void lockLandscape() override {}
  void setFullScreen(bool) override {}
  Reachability reachability() const override { return Reachability::LocalNetwork; }
  std::optional<int> setting(std::string_view) const override { return std::nullopt; }
  void openLink(std::string_view) override {}
  void quit() override {}
};

}  // namespace dtd::test
