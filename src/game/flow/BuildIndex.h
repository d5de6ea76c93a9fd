#pragma once

namespace dtd {

/// Build indices the game's code names; the rest come from scene data.
namespace build {
inline constexpr int kMainMenu = 0;
/// Where the menu's Play and the end screen's Replay begin the cooking.
inline constexpr int kFirstScene = 1;
inline constexpr int kLoadingScreen = 10;
/// A scene selector's argument that means the main menu.
inline constexpr int kMenuAlias = 21;
}  // namespace build

}  // namespace dtd
