// The bar along the bottom of the game scene. Its coin-bought board tools are built only while the model
// root's `coin_ui_enabled` is set, which nothing sets, so in play the bar is an empty strip with its menu.
// Owned by the game layer; the board refreshes it after every settled move.
//
// Built so far: the strip and its menu. The tool buttons of the coin switch are not built: the refresh
// returns while the switch is off, which it always is.
#pragma once

namespace plat {
class Menu;
class Sprite;
}  // namespace plat

class VRK_LayerGame;

class VRK_PanelDown {
 public:
  static constexpr float kHeight = 126;

  explicit VRK_PanelDown(VRK_LayerGame* layer);
  VRK_PanelDown(const VRK_PanelDown&) = delete;
  VRK_PanelDown& operator=(const VRK_PanelDown&) = delete;

  void of_init();
  // Rebuilds the tool buttons (only while the coin switch is on).
  void VRK_of_refresh_magic_new();
  // Called when a booster dialog closes; there is nothing to refresh.
  void of_refresh();
  // No button of the bar takes input any more (the scene is closing).
  void of_disable_menu();
  void on_pause();

  VRK_LayerGame* layer_game = nullptr;
  plat::Menu* menu = nullptr;
  plat::Sprite* bar = nullptr;
};
