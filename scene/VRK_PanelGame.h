// The board panel: the node tree that shows the board of the level being played (the view half) and the
// driver that plays every move on it (the driver half). One plain class, owned by the game layer.
//
// How the two halves meet:
// - The view (VRK_PanelGame.cpp, VRK_PanelGame_map.cpp) builds the board root, its layer stack, the board
//   frame and one sprite (or a few) per cell, and rebuilds the sprites of single cells on request. It reads
//   the model, never changes it.
// - The driver (VRK_PanelGame_<step>.cpp, its fields and functions in the marked block below) changes the
//   model, then asks the view to rebuild the cells it changed (VRK_of_init_symbol_single,
//   VRK_of_reset_wind_single), moves the entries of `sp_candy` when pieces fall, and polls the busy flags of
//   the candy sprites. Every delay of the driver is an action sequence on `board_root`.
// - The driver's fields start at their reset values (their initialisers below), so the constructor's
//   reset of the driver state is the construction itself.
//
// Geometry (every gameplay part uses it):
// - The board root is a 480 x 480 unit square centred across the screen in the free band between
//   90 x scale_y from the bottom and 180 x the UI scale from the top; it shrinks to the band's height when
//   the band is lower than the screen is wide. The band never goes below `min_free_band_share` of the
//   visible height, so a wide, short screen gives a small board rather than a mirrored one.
// - cell = 460 / max(rows, cols); the board origin centres rows x cols cells in the 480-unit square.
// - Every layer but the board root sits at the board origin ("board space"). Row 0 is the bottom row; the
//   cell (row, col) spans [col x cell, (col + 1) x cell] across and [row x cell, (row + 1) x cell] up.
// - A touch in `symbol_root` space maps to row = y / cell, col = x / cell, each truncated toward zero (so a
//   touch less than a cell left of or below the board lands in column 0 or row 0).
//
// Layer stack inside the board root, bottom to top: frame `layer_map` (z 1), `layer_jelly` (2),
// `layer_road` (3), `layer_effect_low` (4), the clipping node holding `symbol_root` (6), `layer_effect_high`
// (7), `particle_batch` and `layer_top` (8). On `symbol_root`: pie frames (z -1), candies (1, bugs 10), oil
// (2), lock (3), wind base (4), turning wind (5).
//
// The sprite matrices are indexed [row][col], row 0 at the bottom. Parent nodes own the sprites; the
// matrices hold non-owning pointers, set to null whenever the view removes or lets go of a sprite. A null
// `sp_candy` entry is an empty cell: a piece whose frame name is empty gets none, and the driver and the
// view move the content with a null entry and skip its paths and animations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/VRK_CandyCell.h"
#include "model/VRK_CellPoint.h"
#include "plat/action.h"
#include "plat/geometry.h"
#include "plat/sprite.h"
#include "scene/steps/MoveSteps.h"

namespace plat {
class ClippingNode;
class Layer;
class Node;
class ParticleBatch;
class Sprite;
class SpriteBatch;
struct Touch;
}  // namespace plat

class VRK_EffectGame;
class VRK_LayerGame;
class VRK_SpriteCandy;
class VRK_VRK_CandyMagicOne;

class VRK_PanelGame : public MoveSteps {
 public:
  template <typename T>
  using SpriteMatrix = std::vector<std::vector<T*>>;

  // Board-root size, the width the cells may fill, and the sprites' design size per cell.
  static constexpr float root_size = 480;
  static constexpr float board_span = 460;
  static constexpr float symbol_size = 128;
  // Screen bands kept free for the HUD (from the top, x the UI scale) and the bar (from the bottom, x
  // scale_y).
  static constexpr float top_band = 180;
  static constexpr float bottom_band = 90;
  // The least free band height, as a share of the visible height.
  static constexpr float min_free_band_share = 0.25f;
  // The geometry dump's name; it goes into the model root's `map_dump_folder`.
  static constexpr const char* dump_name = "map_postion";

  // Builds the view of the current board of `g` on `game` (the board root hidden).
  explicit VRK_PanelGame(VRK_LayerGame* game);
  // Deletes the effects object; the sprites go with the board root.
  ~VRK_PanelGame();
  VRK_PanelGame(const VRK_PanelGame&) = delete;
  VRK_PanelGame& operator=(const VRK_PanelGame&) = delete;

  // ==== View ====

  // The constructor's builds again with a new effects object, without the driver reset; the old board root
  // and its actions go first.
  void of_init();
  // Geometry, board root and layer stack.
  void of_init_back();
  // Frame scales, the frame of every cell, the roads and the geometry dump.
  void of_init_map();
  // The seven sprite matrices and the sprites of every cell.
  void VRK_of_init_symbol();
  // A container at `origin` (anchor (0, 0)) on the board root at z; the name and the flag are not used.
  plat::Sprite* VRK_of_init_back_create_batch_new(const std::string& name, int z, bool flag);
  // A sprite batch of the texture `name` at `origin` on the board root at z, sampled smoothly when `smooth`.
  plat::SpriteBatch* VRK_of_init_back_create_batch(const std::string& name, int z, bool smooth);
  // The clipping node at z 6 and `symbol_root` inside it.
  void VRK_VRK_of_init_symbol_clipper_batch();
  // Refills the matrix with rows x cols null entries (sprites untouched).
  void VRK_of_init_symbol_create_sp_matrix(SpriteMatrix<plat::Sprite>& matrix);
  void VRK_of_init_symbol_create_sp_matrix(SpriteMatrix<VRK_SpriteCandy>& matrix);
  // Rebuilds every sprite of one playable cell from the board; nothing off the board or on another cell.
  void VRK_of_init_symbol_single(int row, int col);
  // Rebuilds the two wind sprites of one cell; nothing off the board.
  void VRK_of_reset_wind_single(int row, int col);

  // The cells the clipping region shows: 1 in the returned rows x cols matrix.
  std::vector<std::vector<int>> clip_region() const;
  // The centre of (row, col) in board space.
  plat::Vec2 cell_centre(int row, int col) const;
  // The cell under a point of `symbol_root` space; may lie off the board.
  VRK_CellPoint cell_at(plat::Vec2 local) const;
  // The cell under a touch in world space; may lie off the board.
  VRK_CellPoint touch_to_cell(plat::Vec2 world) const;

  // ==== Idle hint and tutorial overlay (VRK_PanelGame_help.cpp) ====
  // The hint: the game scene's tick calls do_help_next_points once a second while play runs; unless the
  // board is locked or the moves or seconds are used up, it counts the tick and on every 4th (every 2nd
  // during a tutorial) wiggles the candies of the help points and starts counting again. A tap sets the
  // count to 0.
  // The tutorial overlay (built at level start when the board's help is on): a dark cover with holes over
  // the cells a tap may hit (and the taught booster's button), the help picture in a frame above the
  // highest hole, and for a booster lesson a pointing hand. of_help_end takes it away; a booster lesson
  // then shows a cover over everything but the booster's button.

  void do_help_next_points();
  void VRK_of_create_help();
  // Makes `help_cover`; returns the highest board row that got a hole, -1 for none.
  std::int32_t VRK_of_create_help_black_cell();
  void VRK_of_create_help_hand();
  void of_help_end();
  // Whether a tutorial is on that no tap can end: none of its help points that the tutorial gate lets
  // through has an action on the board as it is (the level-start round may have broken its group).
  bool is_help_stuck() const;
  // Ends the tutorial when it is stuck; for the end-of-move check. Returns whether it ended it.
  bool of_help_end_when_stuck();

  // ==== Board frame (VRK_PanelGame_map.cpp) ====

  void VRK_of_create_map_cell(int row, int col, float x, float y, VRK_CandyCell cell);
  void VRK_of_create_map_cell_canon(int row, int col, float x, float y, VRK_CandyCell cell, bool top);
  void VRK_of_create_map_outer(int row, int col, float x, float y, VRK_CandyCell cell);
  void VRK_of_create_map_inner(int row, int col, float x, float y, VRK_CandyCell cell);
  void VRK_of_create_map_bar(int row, int col, float x, float y, VRK_CandyCell cell);
  void VRK_of_create_map_fence(int row, int col, float x, float y, VRK_CandyCell cell);
  void VRK_of_create_map_from(int row, int col, float x, float y, VRK_CandyCell cell);
  void VRK_of_create_map_road();
  void VRK_of_create_map_road_cell_new(VRK_CellPoint prev, VRK_CellPoint cur, VRK_CellPoint next);
  plat::Sprite* VRK_of_create_map_sprite(const std::string& name);
  // The rotation (degrees, clockwise) of the road piece of `cur` between `prev` and `next`; `bend` tells
  // whether it is the bend piece (joining the left and top sides at 0) or the straight one (travel from
  // right to left at 0). Open ends (a point that is no neighbour of `cur`) continue the road straight.
  static float road_rotation(VRK_CellPoint prev, VRK_CellPoint cur, VRK_CellPoint next, bool& bend);
  // The second road style: a dot and two half bars per point, caps at the open ends.
  void VRK_of_create_map_road_cell(VRK_CellPoint prev, VRK_CellPoint cur, VRK_CellPoint next, bool cap_before,
                                   bool cap_after);
  int VRK_of_create_map_road_get_direct_before(VRK_CellPoint prev, VRK_CellPoint cur, VRK_CellPoint next,
                                               bool open_before, bool open_after) const;
  int VRK_of_create_map_road_get_direct_after(VRK_CellPoint prev, VRK_CellPoint cur, VRK_CellPoint next,
                                              bool open_before, bool open_after) const;

  // ==== Move driver: fields and functions (VRK_PanelGame_<step>.cpp) ====
  // Every field starts at its reset value. The engine-free steps and their state (`locked`, `won`,
  // `time_over`, the once-per-move flags, the move counters, `colour_changing`, `reshuffle_order`,
  // `line_flash_done`) come from MoveSteps; the driver chains them with delays on `board_root` and plays
  // the view's part in the steps' hooks.
  //
  // Timing of a move (every delay an action sequence on `board_root`, a call of a member at its end):
  // tap -> opening delay (0.1 s plain, 0.15 s most combinations, 2.0 s two colour bombs) -> do_clear;
  // a round -> 1.8 s after a full-line flash, 0.03 s (or 0) per two-colour-bomb target, 0.1 s (0.8 s after
  // a bomb and line's second stage) to the next round, or 0.6 s to do_down; do_down -> do_down_step2,
  // which re-runs after 0.05 s while a candy falls and then starts the next round, a wheel run, the win
  // sequence or the end-of-move check. A loss, the scheduled reshuffle and the win keep `locked` set.

  plat::Vec2 touch_point{-1, -1};
  std::vector<VRK_CellPoint> selected;
  std::vector<plat::Sprite*> selection_frames;
  plat::Node* same_spinner_1 = nullptr;
  plat::Node* same_spinner_2 = nullptr;
  bool finish_started = false;
  bool bonus_shown = false;
  bool result_shown = false;
  std::int64_t idle_seconds = 0;
  plat::Node* touch_light = nullptr;

  // Tap input and move start (VRK_PanelGame_tap.cpp).
  void VRK_do_touch_apptype_2(plat::Touch* touch, bool refuse);
  void VRK_of_reset_selected_frames();
  void do_unlock();
  // The opening animation; the delay before the first round (a double, so that it ends in its frame).
  double VRK_play_big_tool_effect(VRK_CellPoint tapped, VRK_CellPoint partner, int action);
  void play_touch_region();
  void VRK_of_destroy_node_touching_current();
  // The contents and sprites of two cells change places; both sprites move over `seconds`. Nothing
  // changes when a cell lies off the board or has no candy sprite.
  void VRK_VRK_do_exchange(VRK_CellPoint a, VRK_CellPoint b, float seconds);
  void VRK_VRK_do_exchange(VRK_CellPoint a, VRK_CellPoint b) { VRK_VRK_do_exchange(a, b, kExchangeSeconds); }
  static constexpr float kExchangeSeconds = 0.18f;

  // Boosters on the board (VRK_PanelGame_magic.cpp). A booster record armed (`doing_wait_touch`) takes
  // the next board tap; the game itself never arms one. What each booster does and its delay are in
  // MoveSteps. A booster that acted is disarmed, spent and counted for the day, ends the lesson and the
  // help overlay, refreshes the bottom bar, and when it recorded cells locks the board and starts a
  // clearing round after its delay; it takes no move.
  // The tapped cell offered to the booster records in the order of their names until one acts; false
  // for a cell off the board, not playable or refused by the tutorial gate.
  bool VRK_do_touch_apptype_1_magic(int row, int col, bool refuse);
  // One booster on the cell; false (nothing changed) when it does not act: the cell off the board or not
  // playable, the booster not armed, `refuse`, or the booster refusing the cell. "exchange" acts on its
  // second selection (see the .cpp).
  bool VRK_do_magic_clicked(VRK_VRK_CandyMagicOne& booster, int row, int col, bool refuse);
  // The bomb timers' countdown of the end-of-move check, on its own.
  void do_reduce_bomb_timer();
  // Rebuilds the wind sprites of every cell.
  void VRK_of_reset_wind_all();

  // Swap-by-drag input (VRK_PanelGame_swap.cpp): a touch that begins selects a movable piece; a touch
  // that moves picks the neighbour it lies on, or the neighbour in the drag's direction once the drag
  // from the touch's start is 5% of a cell or more, and swaps the two when the swap makes an action (a
  // move as a tap makes, with the two cells exchanged first over 0.18 s). A swap without an action plays
  // the refused swap and locks the board for 0.5 s. Walls between the two, a piece that cannot move and
  // the tutorial gate drop the selection. An armed booster takes the touch as a tap would give it.
  void VRK_do_touch_apptype_1(plat::Touch* touch, bool moved);
  static constexpr float kDragThreshold = 0.05f;
  static constexpr double kRefusedSwapLock = 0.5;

  // Clearing round (VRK_PanelGame_round.cpp).
  void do_clear(int action);
  bool play_full_row_col_clear();
  void play_sound_later(double seconds, const std::string& file);

  // Falling and refill (VRK_PanelGame_fall.cpp).
  void do_down();
  void VRK_do_down_exec();
  void VRK_of_reset_symbols_position();
  bool is_downing() const;
  bool is_downing_2() const;
  bool is_jumping() const;

  // After-fall chain (VRK_PanelGame_after.cpp).
  void do_down_step2();
  void do_tool_need_ending_wheel_do(int row, int col, int type, int direction);

  // Level end (VRK_PanelGame_end.cpp).
  void do_finish_down();
  void do_finish_down_reset_screen_array(bool quiet);
  void do_finish_down_reset_screen_array_succ_end();
  void do_finish_fail(int reason);
  void do_finish_fail_ask_goon_5move();
  void do_finish_fail_ask_goon_20second();
  void do_finish_time();
  void do_finish_succ();
  void do_finish_succ_step2(std::vector<VRK_CellPoint> cells);
  void do_finish_succ_refresh_tool_create_one(int row, int col);
  void do_finish_dialog_show();
  // Whether the level has ended in a win or a loss (the time-out's polling stops then).
  bool level_over() const { return won || lost; }
  bool lost = false;

 protected:
  // The steps' hooks: the view's part of each step.
  void play_sound(const char* file) override;
  void on_moves_alert() override;
  void on_tap_recorded(const VRK_CellPoint& tapped, const VRK_CellPoint& partner, int action) override;
  void on_wind_released() override;
  double play_opening(const VRK_CellPoint& tapped, const VRK_CellPoint& partner, int action) override;
  void on_move_started() override;
  bool play_full_lines() override { return play_full_row_col_clear(); }
  void on_first_fall_round() override;
  void on_cell_counted(int row, int col, const VRK_CandyCell& before, const VRK_CandyCell& after) override;
  void on_cell_score(int row, int col, std::int64_t score, const VRK_CandyCell& before) override;
  void on_cell_cleared(int row, int col, const VRK_CandyCell& before) override;
  void create_fish_effect(ToolNeeding& record) override;
  EffectNode* create_wheel_effect(const VRK_CellPoint& cell) override;
  void on_pieces_cleared(std::int64_t pieces) override;
  void on_praise() override;
  void on_piece_made(int row, int col, int tool) override;
  void on_cell_changed(int row, int col) override { VRK_of_init_symbol_single(row, col); }
  void on_coins(int row, int col, int coins) override;
  void on_activation(const ToolNeeding& record) override;
  void on_blast() override;
  void on_activations_fired() override;
  void on_goals_reached() override;
  void on_same_same_step(const ToolNeeding& record, const VRK_CellPoint& target, bool cleared) override;
  void on_spawned(int row, int col) override { VRK_of_init_symbol_single(row, col); }
  void on_fell(const VRK_CellPoint& from, const VRK_CellPoint& to) override;
  void on_wind_left(const VRK_CellPoint& cell) override;
  void on_wind_arrived(const VRK_CellPoint& from, const VRK_CellPoint& to) override;
  void on_road_moved(const std::vector<VRK_CellPoint>& road, const VRK_CellPoint& outside) override;
  void on_chocolate_grew(int row, int col) override { VRK_of_init_symbol_single(row, col); }
  bool can_exchange_views(const VRK_CellPoint& a, const VRK_CellPoint& b) override;
  void on_exchanged(const VRK_CellPoint& a, const VRK_CellPoint& b, float seconds) override;
  void on_reshuffled(const VRK_CellPoint& a, const VRK_CellPoint& b) override;

 public:
  // Runs (this->*fn)(args...) after `seconds` on `board_root`.
  template <class F, class... Args>
  void later(double seconds, F fn, Args&&... args);
  // The candy sprite of a board cell, or null.
  VRK_SpriteCandy* candy_at(const VRK_CellPoint& p) const;
  // Whether any candy sprite has the flag set.
  bool any_candy(bool VRK_SpriteCandy::*flag) const;

  // ==== End of the move driver's block ====

  // ==== View fields ====
  VRK_LayerGame* layer_game = nullptr;
  VRK_EffectGame* effect = nullptr;
  plat::Sprite* board_root = nullptr;
  double created_time = 0;
  plat::Vec2 origin;
  plat::Vec2 root_position;
  float cell_width = 0;
  float cell_height = 0;
  float symbol_scale_x = 0;
  float symbol_scale_y = 0;
  float scale_map_x = 0;
  float scale_map_y = 0;
  float map_cell_width = 0;
  float map_cell_height = 0;
  plat::Sprite* layer_map = nullptr;
  plat::Sprite* layer_jelly = nullptr;
  plat::Sprite* layer_road = nullptr;
  plat::Sprite* layer_effect_low = nullptr;
  plat::ClippingNode* clipper = nullptr;
  plat::Sprite* symbol_root = nullptr;
  plat::Sprite* layer_effect_high = nullptr;
  plat::ParticleBatch* particle_batch = nullptr;
  plat::Layer* layer_top = nullptr;
  // The tutorial's cover and help layer, while shown.
  plat::Node* help_cover = nullptr;
  plat::Node* help_layer = nullptr;
  SpriteMatrix<plat::Sprite> sp_jelly;
  SpriteMatrix<plat::Sprite> sp_lock;
  SpriteMatrix<plat::Sprite> sp_oil;
  SpriteMatrix<plat::Sprite> sp_wind;
  SpriteMatrix<plat::Sprite> sp_wind_spin;
  SpriteMatrix<plat::Sprite> sp_pie_frame;
  SpriteMatrix<VRK_SpriteCandy> sp_candy;

 private:
  // The parts of the constructor and of_init that they share.
  void build_view();
  // The sprites of the piece of a playable cell (step 4 of a cell rebuild); `grow` animates a colour change.
  void create_candy(int row, int col, const VRK_CandyCell& cell, bool grow);
  // The checks every board touch starts with: false, the touch ignored, while a move is played, a candy
  // still falls or the moves or seconds are used up, and when it ends a tutorial's help picture; otherwise
  // the touch in board space, the hint's idle count at 0 and the last touch light gone.
  bool take_touch(plat::Touch* touch, plat::Vec2& local);
  // A sprite of `frame` at the centre of (row, col), symbol scale, on `symbol_root` at z.
  plat::Sprite* create_cell_sprite(const std::string& frame, int row, int col, plat::Node* parent, int z);
  // Whether (row, col) is on the board and framed (its map above 0).
  bool is_framed(int row, int col) const;
  // A frame sprite of the map sheet at (x, y) with the anchor, the map scale, on `layer_map` at z.
  plat::Sprite* map_sprite(const std::string& frame, float x, float y, plat::Vec2 anchor, int z);
};

template <class F, class... Args>
void VRK_PanelGame::later(double seconds, F fn, Args&&... args) {
  if (!board_root) return;
  board_root->run_action(
      plat::act::seq(plat::act::delay(seconds), plat::act::call(this, fn, std::forward<Args>(args)...)));
}
