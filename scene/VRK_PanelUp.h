// The top HUD of the game scene: the layout "csb_ui1/panel_up.csb" across the top of the screen with the
// level's caption, the score, the moves or seconds left, a ring that fills with the score and lights three
// stars, one counter per goal with its check mark, the pause button and the jam-jar mascot. The game layer
// creates it in its set-up (hidden until the goal intro ends) and deletes it when the scene closes; the board
// panel calls it to refresh the numbers, to fly collected pieces to their counters, to warn about the last
// moves, to convert moves at the end of a won level and to make the mascot react.
//
// Rules:
// - Moves or seconds: a level whose `moves_total` is below 1 is timed and shows "label_time" with its
//   title; any other level shows "label_moves" with its title.
// - The ring shows min(ring_base + ring_span x score / 3-star score, 100) percent: 44.444443 % at score 0,
//   69.444443 % at the 3-star score, capped at 100 %. Nothing of the ring or the stars changes while the
//   3-star score is below 1.
// - Each refresh flies one star to its place in the ring for every star score (1, 2, 3 in that order) that
//   the score passed since the last refresh (shown < threshold <= score); each flight draws six rand()
//   values (its start x, y, then the two control points' x, y).
// - Goal counters, one slot per goal of the model's goal list, in its order. A goal counter shows what is
//   left to collect: it starts at needed - progress and falls by one as each flown piece of its icon lands
//   (one collect sound each); once the model's progress reaches the needed count the counter gives way to
//   the check mark (one burst and one "full" sound, the first time). The score goal's counter shows the
//   target score; its check appears once the score reaches it. A goal list whose length differs from the
//   slots leaves every counter as it is.
// - A collected piece flies from its cell to the first goal of its icon whose progress does not exceed its
//   needed count, at 960 units a second; a piece without such a goal does not fly.
// - The mascot: every reaction ends in the state loop: the panic loop while a move level has 3 moves or
//   fewer left, or a timed level 10 seconds or fewer; the idle loop otherwise. Once the goals are reached
//   (the board's `won`) or the win reaction has played, reactions change nothing; the loss and the bug loss
//   always play.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/VRK_CellPoint.h"

namespace plat {
class Action;
class CharMapLabel;
class Node;
class ProgressTimer;
class Ref;
class SkeletonNode;
class Sprite;
}  // namespace plat

class VRK_LayerGame;

class VRK_PanelUp {
 public:
  static constexpr const char* kLayout = "csb_ui1/panel_up.csb";
  // The layout's height above the top edge's anchor, in layout units.
  static constexpr float kHeight = 256;
  static constexpr const char* kRingImage = "csb_ui1/pic_ui1/panel_up_bar.png";
  static constexpr const char* kGirlJson = "spine/jam.json";
  static constexpr const char* kGirlAtlas = "spine/jam.atlas";
  static constexpr const char* kScoreIcon = "target_score.png";
  static constexpr const char* kCheckFrame = "target_back_right.png";
  static constexpr const char* kStarFrame = "pic_star.png";
  static constexpr const char* kLightFrame = "movie_light.png";
  static constexpr const char* kGoalBurst = "particle/particle_target_ok.plist";
  static constexpr const char* kBugMovie = "csb_ui1/movie1/bug_failing.csb";
  // Ring percentages: at score 0, and added up to the 3-star score.
  static constexpr float kRingBase = 44.444443f;
  static constexpr float kRingSpan = 25;
  // The panic loop shows from this many moves left down, and on a timed level from this many seconds.
  static constexpr std::int64_t kPanicMoves = 3;
  static constexpr std::int64_t kPanicSeconds = 10;
  // Flight speeds, in units a second: collected pieces, and the moves converted at the end of a win.
  static constexpr float kPieceSpeed = 960;
  static constexpr float kArrowSpeed = 480;

  // The mascot's animations.
  static constexpr const char* kIdle = "daiji";
  static constexpr const char* kHappy = "gaoxing";
  static constexpr const char* kWin = "shengli";
  static constexpr const char* kWinFromIdle = "shengli_a";
  static constexpr const char* kWinFromPanic = "shengli_b";
  static constexpr const char* kFail1 = "shibai1";
  static constexpr const char* kFail2 = "shibai2";
  static constexpr const char* kPanic1 = "konghuang1";
  static constexpr const char* kPanic2 = "konghuang2";
  static constexpr const char* kAfraid1 = "haipa1";
  static constexpr const char* kAfraid2 = "haipa2";

  // One goal's place in the goal area.
  struct TargetSlot {
    plat::Sprite* icon_sprite = nullptr;
    plat::CharMapLabel* counter_label = nullptr;
    plat::Sprite* check_sprite = nullptr;
    std::int64_t remaining_shown = -1;  // -1 until first set
  };

  // of_init, then of_refresh_base.
  explicit VRK_PanelUp(VRK_LayerGame* layer);
  ~VRK_PanelUp();
  VRK_PanelUp(const VRK_PanelUp&) = delete;
  VRK_PanelUp& operator=(const VRK_PanelUp&) = delete;

  // The layout (hidden, on the game layer at z 0), the mascot, the caption, the labels, the ring, the goals.
  void of_init();
  void of_init_girl();
  void VRK_of_init_progress();
  void VRK_of_init_target();

  // The score, the moves and seconds left as decimal texts; the ring and the stars.
  void of_refresh_base();
  // A star flies from near the screen's centre to `star` (a star of the ring), which then shows its own.
  void of_create_star_show(plat::Node* star);
  // The goal counters and check marks; `animate` lets the goal counters change, `icon` names the piece that
  // has just landed ("" for none).
  void of_refresh_target(bool animate, const std::string& icon);
  // Flies the icons from the cell to their goal counters; answers the icons that flew.
  std::vector<std::string> of_play_target_add(const std::vector<std::string>& icons, int row, int col);
  // Pulse of the moves label, the danger reaction and the warning sound.
  void of_play_moves_left_alert();
  // Converts one cell at the end of a won level (of_moves_left_do); answers the delay the win sequence
  // waits: the distance from the moves label to the cell / kArrowSpeed.
  float of_play_moves_left_arrow(int row, int col);
  // The cell's new look, the bonus per move shown on it, the creation glow and sound.
  void of_moves_left_do(int row, int col);
  // The bugs of the cells (cells off the board or without a sprite skipped) jump to the HUD; the mascot is
  // afraid.
  void of_play_fail_bug_up(const std::vector<VRK_CellPoint>& cells);

  // ---- The mascot ----
  // Plays the names on track 0 followed by the state loop (nothing once the level is won or the win
  // reaction played): one name loops; with more, the first replaces the current animation, the middle ones
  // queue once and the last queues looping.
  void of_play_girl(std::vector<std::string> names);
  // Appends the state loop (see the rules above).
  void of_play_girl_add_state_action(std::vector<std::string>& names) const;
  void of_play_girl_dangerous();
  void of_play_girl_daxiao();
  void of_play_girl_yaotou();
  void of_play_girl_jingtan();
  void of_play_girl_xingfen();
  void of_play_girl_fail_general();
  // Once per level: the win from the idle or the panic pose, then the win loop, and the award sound.
  void of_play_girl_succ();

  // The pause button.
  void onPause(plat::Ref* sender);
  // A character-map number label of `kind` ("time", "level", "target", anything else the score digits),
  // centred at (x, y) on the parent at z.
  static plat::CharMapLabel* of_create_up_number(const std::string& kind, plat::Node* parent, float x, float y,
                                                 int z, const std::string& text);

  VRK_LayerGame* layer_game = nullptr;
  plat::Node* panel_root = nullptr;
  plat::SkeletonNode* girl = nullptr;
  plat::Node* goal_area = nullptr;
  plat::ProgressTimer* score_ring = nullptr;
  plat::Node* sp_star1 = nullptr;
  plat::Node* sp_star2 = nullptr;
  plat::Node* sp_star3 = nullptr;
  float ring_base = kRingBase;
  float ring_span = kRingSpan;
  std::int64_t score_shown = 0;
  std::vector<TargetSlot> slots;
  plat::Node* label_level = nullptr;
  plat::Node* label_moves = nullptr;
  plat::Node* label_time = nullptr;
  plat::Node* label_score = nullptr;
  float moves_scale_x = 1;
  float moves_scale_y = 1;
  bool win_played = false;

 private:
  // A burst of the goal particles at `at` on `parent` at z, removed when finished.
  static void play_burst(plat::Node* parent, float x, float y, int z);
  // The board panel's upper effect layer, or null without a board.
  plat::Node* effect_layer() const;
  // An action calling `fn` on this panel, or nothing once the panel is gone (flights may outlast it).
  plat::Action* call_while_alive(std::function<void(VRK_PanelUp&)> fn) const;

  std::shared_ptr<VRK_PanelUp*> self_;
};
