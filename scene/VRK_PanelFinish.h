// The result panel that ends a level: the win layout with retry, next and home, or the fail layout with
// retry, home and group. The board panel creates it when a level is won or finally lost and stores it in the
// game layer's `panel_finish`; the game layer deletes it when the scene closes. Its buttons call the game
// layer's doVRK_DialogAction directly with no dialog.
//
// Built so far: hiding the board and the HUD, the layout with its caption and score, and the four buttons.
// The result music, the stars, the fireworks, the daily-task counts, the 3-star coin, the full-screen and
// native ads and the level-7 rate prompt are not built yet.
#pragma once

namespace plat {
class Node;
class Ref;
}  // namespace plat

class VRK_LayerGame;

class VRK_PanelFinish {
 public:
  static constexpr const char* kWinLayout = "csb_ui1/dialog_succ.csb";
  static constexpr const char* kFailLayout = "csb_ui1/dialog_fail.csb";
  static constexpr int kZ = 900;

  explicit VRK_PanelFinish(VRK_LayerGame* layer);
  VRK_PanelFinish(const VRK_PanelFinish&) = delete;
  VRK_PanelFinish& operator=(const VRK_PanelFinish&) = delete;

  void VRK_of_init_ui();
  void on_retry(plat::Ref* sender);
  void on_next(plat::Ref* sender);
  void on_menu(plat::Ref* sender);
  void on_group(plat::Ref* sender);

  VRK_LayerGame* layer_game = nullptr;
  plat::Node* panel_root = nullptr;
  bool won = false;
};
