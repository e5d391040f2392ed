// The top HUD of the game scene: the layout "csb_ui1/panel_up.csb" across the top of the screen with the
// level, the score, the moves or seconds left and the pause button. The game layer creates it in its set-up
// (hidden until the goal intro ends) and deletes it when the scene closes; the board panel calls it to
// refresh the numbers and to make the character react.
//
// Built so far: the layout, the caption, the numbers and the pause button. The score ring with its stars, the
// goal counters with their check marks, the flying icons and the character's reactions are entry points that
// change nothing yet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/VRK_CellPoint.h"

namespace plat {
class Node;
class Ref;
}  // namespace plat

class VRK_LayerGame;

class VRK_PanelUp {
 public:
  static constexpr const char* kLayout = "csb_ui1/panel_up.csb";
  // The layout's height above the top edge's anchor, in layout units.
  static constexpr float kHeight = 256;

  explicit VRK_PanelUp(VRK_LayerGame* layer);
  VRK_PanelUp(const VRK_PanelUp&) = delete;
  VRK_PanelUp& operator=(const VRK_PanelUp&) = delete;

  void of_init();
  // The score, the moves left and the seconds left as decimal texts.
  void of_refresh_base();
  void of_refresh_target(bool animate, const std::string& icon);
  // Flies the icons from a cell to their goal counters; answers the icons that flew.
  std::vector<std::string> of_play_target_add(const std::vector<std::string>& icons, int row, int col);
  void of_play_moves_left_alert();
  // Converts one cell at the end of a won level; answers the flight time in seconds.
  float of_play_moves_left_arrow(int row, int col);
  void of_play_fail_bug_up(const std::vector<VRK_CellPoint>& cells);
  void of_play_girl_dangerous();
  void of_play_girl_xingfen();
  void of_play_girl_daxiao();
  void of_play_girl_jingtan();
  void of_play_girl_succ();
  void of_play_girl_fail_general();
  // The pause button.
  void onPause(plat::Ref* sender);

  VRK_LayerGame* layer_game = nullptr;
  plat::Node* panel_root = nullptr;
  plat::Node* label_level = nullptr;
  plat::Node* label_moves = nullptr;
  plat::Node* label_time = nullptr;
  plat::Node* label_score = nullptr;
};
