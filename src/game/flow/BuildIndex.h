#pragma once

namespace dtd {

/// Build indices the game's code names; the rest come from scene data.
namespace build {
inline constexpr int kMainMenu = 0;
inline constexpr int kLoadingScreen = 10;
/// A scene selector's argument that means the main menu.
inline constexpr int kMenuAlias = 21;
}  // namespace build

}  // namespace dtd
