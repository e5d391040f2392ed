// The bar along the bottom of the game scene: a strip of "pic/pic_128.png" with a menu of one-off board tools
// bought with coins. Owned by the game layer (created in its set-up, deleted when the scene closes, its menu
// disabled first); the board rebuilds the tools after every settled move.
//
// Rules:
// - The tools are built only while the model root's `coin_ui_enabled` is set (nothing in the game sets it),
//   so in play the bar is an empty strip with its menu.
// - With the switch on, the refresh shows one pulsing button per tool whose targets the board holds, in the
//   order kill the bugs ("bug"), clear the bomb-timer candies ("bomb"), clear the red candies ("red"), the
//   first at x 80 and each next 160 further right.
// - A tool costs kToolPrice coins. A button does nothing while the board plays a move, nor while the layer
//   refuses buttons outside a tutorial teaching a booster. Short of the price it opens the coin shop on the
//   layer at kShopZ with no listener and changes nothing else; otherwise the tool marks its cells, the board
//   is locked, a clearing round runs kClearDelay seconds later, and the price is taken from the coins and
//   saved.
// - A booster's button (VRK_of_init_menu_one) puts its nodes in the booster record's one place for the
//   bottom bar (`bar_button`). The records outlive the scene: when the bar is destroyed it clears the
//   `bar_button` of every record that still holds one of its buttons (a newer bar's are left alone).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plat {
class Menu;
class MenuEntry;
class Node;
class Ref;
class Sprite;
}  // namespace plat

class VRK_LayerGame;

class VRK_PanelDown {
 public:
  static constexpr float kHeight = 126;
  static constexpr const char* kBarImage = "pic/pic_128.png";
  static constexpr std::int64_t kToolPrice = 100;
  static constexpr double kClearDelay = 0.5;
  static constexpr int kShopZ = 999;
  // The tools' kinds and button images.
  static constexpr const char* kBug = "bug";
  static constexpr const char* kBomb = "bomb";
  static constexpr const char* kRed = "red";
  static constexpr const char* kBugImage = "magicnew/magic_new_killbug1.png";
  static constexpr const char* kBombImage = "magicnew/magic_new_clearbomber1.png";
  static constexpr const char* kRedImage = "magicnew/magic_new_clearred1.png";
  // Tool buttons: the first one's x, the step between them, their y.
  static constexpr float kToolX = 80;
  static constexpr float kToolStep = 160;
  static constexpr float kToolY = 38;

  // Keeps the layer, of_init.
  explicit VRK_PanelDown(VRK_LayerGame* layer);
  // Clears the booster records' pointers to this bar's buttons; forgets the item list.
  ~VRK_PanelDown();
  VRK_PanelDown(const VRK_PanelDown&) = delete;
  VRK_PanelDown& operator=(const VRK_PanelDown&) = delete;

  // The strip, its menu, the first refresh.
  void of_init();
  // Rebuilds the tool buttons (only while the coin switch is on).
  void VRK_of_refresh_magic_new();
  // A tool button: uses the tool of `kind`.
  void VRK_on_magic_new(const std::string& kind);
  void VRK_on_magic_new_killbug();
  void VRK_on_magic_new_clearbomber();
  void VRK_on_magic_new_clearred();
  // Called when a booster dialog closes or a booster was used on the board; there is nothing to refresh.
  void of_refresh();
  // One booster's button at (x, y) on the bar, its nodes kept in the booster record; an unknown booster
  // gets the frame only.
  void VRK_of_init_menu_one(const std::string& name, float x, float y);
  // A booster button; does nothing.
  void on_magic(const std::string& name);
  // No button of the bar takes input any more (the scene is closing).
  void of_disable_menu();
  void on_pause();

  VRK_LayerGame* layer_game = nullptr;
  plat::Menu* menu = nullptr;
  plat::Sprite* bar = nullptr;
  // The current tool buttons (children of the menu).
  std::vector<plat::MenuEntry*> items;

 private:
  // The boosters given a button by this bar, with that button.
  std::vector<std::pair<std::string, plat::Node*>> booster_buttons_;
};
