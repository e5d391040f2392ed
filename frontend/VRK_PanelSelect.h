// The pre-level booster panel: shown over a screen before a level starts, it shows the level's number and
// goals, four boosters the player may take into the level ("hammer", "cross", "same", "5move") and the
// play, close and social buttons.
//
// A plain object that builds its nodes on the given parent layer (a dark background and the panel picture,
// both at z; the booster help at z + 1 and z + 2) and deletes itself when it closes. Create it with new;
// never delete it yourself once it is built: onClose does.
//
// Boosters (the economy's records, by name):
// - The item is enabled exactly when the level lets the booster be chosen (`can_select`); "5move" is
//   disabled on a level with no move limit. A name the economy has no record for (the economy knows no
//   "5move") has a disabled item of the lock picture, the unlock badge and no tick, and costs nothing.
// - Badges: the unlock badge when it cannot be chosen; else the free badge when it was never selected
//   before (`count_total_checked` 0); else the coin and its second-currency price (`select_price`).
// - A tap on a free booster selects it (a tap never unselects it); a tap on a selected paid booster
//   unselects it; a tap on an unselected paid booster selects it when the player's second currency
//   (`pub_money2`) covers the prices of every paid booster selected with it, and otherwise shows the toast
//   kNotEnoughCoins and opens the coin shop on the parent at kZCoinShop, with no listener.
// - Opening the panel clears every booster's selection.
//
// Play charges the selected paid boosters (once the total is checked again: short of the second currency,
// the toast and the coin shop, and nothing is charged), grants each selected booster one use for the level,
// counts the selection, saves the economy and closes with kResultPlay as its last act. Close (kResultClose
// from the close button) plays the click, clears the board's panel help name, removes every node, clears
// the node pointers it left in the booster records, tells the listener (when there is one) and deletes the
// panel.
//
// Booster help: when the board names a booster in `helping_magic_select` that was never selected before, a
// help panel points at its button; while it shows, only a tap on that booster goes through (it ends the
// help) and play is ignored. A booster selected before clears the name instead.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace plat {
class Layer;
class Menu;
class Sprite;
}  // namespace plat

class VRK_VRK_CandyMagicOne;

// What the pre-level booster panel reports when it closes.
class VRK_PanelSelectListener {
 public:
  // `result`: VRK_PanelSelect::kResultPlay or kResultClose.
  virtual void OnVRK_PanelSelectClose(int result) = 0;

 protected:
  ~VRK_PanelSelectListener() = default;
};

class VRK_PanelSelect {
 public:
  static constexpr int kResultPlay = 1;
  static constexpr int kResultClose = 2;
  static constexpr int kZCoinShop = 901;
  static constexpr const char* kNotEnoughCoins = "Not enouth coins.";
  static constexpr const char* kPanelPicture = "panel/panel_select.png";
  static constexpr const char* kDarkPicture = "pic/pic_black.png";
  static constexpr std::uint8_t kDarkOpacity = 168;
  // The panel is the visible width wide and kPanelHeight x scale_x high; everything on it is placed in the
  // panel picture's coordinates.
  static constexpr float kPanelHeight = 900;
  static constexpr float kBoosterY = 291;
  static constexpr float kBadgeY = 228;
  struct Booster {
    const char* name;
    float x;
  };
  static constexpr std::array<Booster, 4> kBoosters = {
      {{"hammer", 157}, {"cross", 270}, {"same", 383}, {"5move", 496}}};
  static constexpr const char* kMoveBooster = "5move";
  static constexpr float kGoalY = 572;
  static constexpr float kGoalCountY = 533;
  static constexpr float kGoalStep = 101;
  static constexpr float kGoalScale = 0.66f;

  // Stores the three values, clears the boosters' selection, builds the panel, refreshes the ticks and
  // shows the booster help when there is one.
  VRK_PanelSelect(plat::Layer* parent, std::int32_t z, VRK_PanelSelectListener* listener);
  VRK_PanelSelect(const VRK_PanelSelect&) = delete;
  VRK_PanelSelect& operator=(const VRK_PanelSelect&) = delete;
  // Does nothing: the nodes belong to the scene graph and onClose removes them.
  ~VRK_PanelSelect() = default;

  void of_init();
  void VRK_of_init_ui_button();
  void VRK_of_init_magic_button();
  void VRK_of_init_magic_button(const std::string& name, float x, float y, float badge_y);
  void VRK_VRK_of_init_target_list();
  // Each booster's tick is visible exactly while it is selected.
  void of_refresh();

  void on_magic(const std::string& name);
  void onPlay();
  void onClose(int result);
  void onFaceBook();
  void of_help_init();
  void of_help_close();

  // The x of the first of n goals.
  static float first_goal_x(int n);
  // The second currency that the selection costs, with `adding` selected too (empty: as it is).
  static std::int64_t of_selection_cost(const std::string& adding);
  // A booster the level lets the player choose now ("5move" not on a level without a move limit).
  static bool of_can_choose(const std::string& name, const VRK_VRK_CandyMagicOne* booster);

  std::int32_t z = 0;
  VRK_PanelSelectListener* listener = nullptr;
  plat::Layer* parent = nullptr;
  plat::Menu* menu = nullptr;
  plat::Sprite* panel = nullptr;
  plat::Sprite* dark_background = nullptr;
  plat::Sprite* help_panel = nullptr;
  plat::Sprite* help_background = nullptr;

 private:
  bool of_help_shown() const { return help_panel != nullptr; }
  void of_remove_help();
  // The toast and the coin shop on the parent.
  void of_short_of_coins();

  bool closing_ = false;
};
