#pragma once

#include <functional>
#include <string>

#include "services/DeviceServices.h"

namespace dtd {

class HeadlessDevice;
class Log;
class SdlWindow;

/// Device services in the window. A desktop has no network query and no settings store of its own, so reachability
/// and settings come from what the command line gave (the same record the headless player uses). While the demo
/// plays itself, or a monkey plays, nobody asked for a link, so it is written to the log and not opened.
class SdlDevice final : public DeviceServices {
 public:
  /// Opens a link in the desktop's browser (a page: a new tab).
  using Opener = std::function<void(const std::string& url)>;
  /// opener: SDL's, unless a test gives its own.
  SdlDevice(SdlWindow& window, const HeadlessDevice& given, Opener opener = {});
  void lockLandscape() override;
  void setFullScreen(bool on) override;
  Reachability reachability() const override;
  std::optional<int> setting(std::string_view key) const override;
  void openLink(std::string_view url) override;
  void quit() override { quit_ = true; }
  /// Whether the game asked to end; the player ends after the frame.
  bool quitRequested() const { return quit_; }
  /// Whether the demo plays itself (from the start of an autoplay in the window until the player takes over).
  void setPlayingItself(bool on) { playingItself_ = on; }
  /// Whether a monkey plays (the whole run it is given for): its presses take a player's path, yet it is no player.
  void setMonkeyPlaying(bool on) { monkeyPlaying_ = on; }
  /// Where a link the demo did not open is told of; nullptr for nowhere.
  void setLog(Log* log) { log_ = log; }

 private:
  SdlWindow& window_;
  const HeadlessDevice& given_;
  Opener opener_;
  Log* log_ = nullptr;
  bool playingItself_ = false;
  bool monkeyPlaying_ = false;
  bool landscape_ = false;
  bool quit_ = false;
};

}  // namespace dtd
