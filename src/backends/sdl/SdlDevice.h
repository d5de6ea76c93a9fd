#pragma once

#include "services/DeviceServices.h"

namespace dtd {

class HeadlessDevice;
class SdlWindow;

/// Device services in the window. A desktop has no network query and no settings store of its own, so reachability
/// and settings come from what the command line gave (the same record the headless player uses).
class SdlDevice final : public DeviceServices {
 public:
  SdlDevice(SdlWindow& window, const HeadlessDevice& given) : window_(window), given_(given) {}
  void lockLandscape() override;
  void setFullScreen(bool on) override;
  Reachability reachability() const override;
  std::optional<int> setting(std::string_view key) const override;
  void openLink(std::string_view url) override;
  void quit() override { quit_ = true; }
  /// Whether the game asked to end; the player ends after the frame.
  bool quitRequested() const { return quit_; }

 private:
  SdlWindow& window_;
  const HeadlessDevice& given_;
  bool landscape_ = false;
  bool quit_ = false;
};

}  // namespace dtd
