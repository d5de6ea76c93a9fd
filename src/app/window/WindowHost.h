#pragma once

#include <functional>
#include <utility>

#include "app/FrameDriver.h"
#include "backends/ads/AdOverlay.h"
#include "backends/sdl/SdlDevice.h"
#include "backends/sdl/WindowPlayer.h"

namespace dtd {

/// The frame driver's host in a window: script input through the window's event pump, the monkey's as the
/// window's own events (a player's hand: the letterbox, the ads drawn over the game, its close button), the game's
/// quit, and screenshots drawn by the window.
inline FrameDriver::Host windowHost(WindowPlayer& player, const SdlDevice& device,
                                    std::function<void(Reachability)> setNetwork) {
  FrameDriver::Host h;
  h.input = player.scriptInput();
  h.monkeyInput = player.windowInput();
  h.closeAd = [hand = h.monkeyInput] {
    hand.down(AdOverlay::kClose);
    hand.up();
  };
  h.quit = [&device] { return device.quitRequested(); };
  h.setNetwork = std::move(setNetwork);
  h.screenshot = [&player](const std::string& file, std::string& why) { return player.capture(file, why); };
  return h;
}

/// In a window the autoplay is a demo, which opens no link: the player's first press stops its scripts (a press the
/// script holds ends) and the game goes on in the player's hands, which the window shows for a moment.
inline void letPlayerTakeOver(WindowPlayer& player, FrameDriver& driver, SdlDevice& device) {
  device.setPlayingItself(true);
  player.onPlayerPress([&driver, &player, &device] {
    driver.takeOver();
    device.setPlayingItself(false);
    player.showTakeOver();
    return true;
  });
}

/// A monkey in the window presses through the window's own events, a player's path, yet it is no player: no link
/// opens while it plays.
inline void letMonkeyPlay(FrameDriver::Setup& setup, Monkey* monkey, SdlDevice& device) {
  setup.monkey = monkey;
  device.setMonkeyPlaying(monkey != nullptr);
}

}  // namespace dtd
