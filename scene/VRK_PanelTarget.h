// A second goal intro for the game layer: a panel that slides in over a black backdrop, shows the level
// number and its goals, and slides out to start the level. The game layer never makes one (it has its own
// goal intro and keeps `panel_target` null); the main program's `--screen goal-intro` opens it. When made,
// the game layer owns it.
//
// Timing: the panel starts off screen on the left (-w, h/2), overshoots to w/2 + kOvershoot x scale_x in
// kSlideIn, swings back to w/2 - kOvershoot x scale_x in kSwing, settles at the centre in kSwing, waits
// kHold and leaves (on_play). A tap on the panel leaves at once. Leaving happens once: the panel moves to
// (2w, its y) in kSlideOut, then the level starts (VRK_LayerGame::of_start), the backdrop goes, then the panel
// (`backdrop`, `panel` and `menu` are null from then on).
//
// Goals: n goals of the goal list sit on the panel at x = first + kGoalStep x i (first: 240 for one goal,
// 200 for two, 160 for more), the icon at y kGoalIconY (scale 0.5) and the needed count at y kGoalCountY.
#pragma once

namespace plat {
class Menu;
class Sprite;
}  // namespace plat

class VRK_LayerGame;

class VRK_PanelTarget {
 public:
  static constexpr const char* kBackdrop = "tex/black_tex.png";
  static constexpr const char* kPanel = "panel/panel_target.png";
  static constexpr const char* kTapArea = "pic/pic_128.png";
  static constexpr const char* kInSound = "music/sound_panel_target_in.ogg";
  static constexpr int kZ = 999;
  // The panel's size in units of scale_x, and where its pieces sit inside it.
  static constexpr float kWidth = 480;
  static constexpr float kHeight = 256;
  static constexpr float kLevelX = 276;
  static constexpr float kLevelY = 233;
  static constexpr float kGoalStep = 80;
  static constexpr float kGoalIconY = 118;
  static constexpr float kGoalCountY = 70;
  // The slide, in seconds, and the overshoot in units of scale_x.
  static constexpr double kSlideIn = 0.4;
  static constexpr double kSwing = 0.1;
  static constexpr double kHold = 2.0;
  static constexpr double kSlideOut = 0.2;
  static constexpr float kOvershoot = 40;

  VRK_PanelTarget() = default;
  explicit VRK_PanelTarget(VRK_LayerGame* layer);
  VRK_PanelTarget(const VRK_PanelTarget&) = delete;
  VRK_PanelTarget& operator=(const VRK_PanelTarget&) = delete;

  // Slides the panel out and starts the level; a second call does nothing.
  void on_play();
  void VRK_of_init_ui();
  // Lays out the goals on the panel.
  void VRK_VRK_of_init_targets();

  // The panel's last step: the backdrop goes, then the panel; the pointers are null from then on.
  void of_remove();
  // The x of the first of n goals.
  static float first_goal_x(int n);

  VRK_LayerGame* layer_game = nullptr;
  plat::Menu* menu = nullptr;
  plat::Sprite* backdrop = nullptr;
  plat::Sprite* panel = nullptr;
  bool closing = false;
};
