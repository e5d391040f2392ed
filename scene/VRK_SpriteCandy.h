// The sprite of one piece on the board (a candy, a special piece, a stone, a chocolate, a move stone or bug,
// goods). The board view makes one per occupied cell; the move driver moves it between cells.
//
// Movements and their busy flags (the driver polls the flags; the sprite never calls the driver):
// - Every movement runs as one action sequence tagged kMoveTag; starting a movement stops the running one
//   first. Stopping a movement, by whatever operation, clears `downing`, `downing_2` and `jumping`: only the
//   movement that runs afterwards sets them again.
// - A fall (VRK_do_down_path) and a swap or conveyor move (do_move, VRK_do_move_without_exchange) set
//   `downing` and `downing_2`; the movement clears `downing`, then `downing_2`, when the piece arrives. A
//   fall then plays the landing sound and the 0.56 s landing squash, during which the flags are already
//   clear.
// - A reshuffle jump (do_jump) sets `jumping` and clears it when the piece arrives.
// - The pulse of a swap (scale up and back) runs beside the movement, tagged kPulseTag.
//
// Falls run at kFallSpeed board units per second: a piece falling n cells takes n x cell / kFallSpeed
// seconds, a one-cell diagonal slide the time of one vertical cell. A new piece starts `hidden_rows` + 1 rows
// above its spawn cell `hidden_start`, hidden, and shows itself after `hidden_rows` cells of its way (one
// row above the spawn cell, where the candy layer's clipping still hides it). A piece handed through a door
// to another column appears two rows above its target cell and slides down to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/VRK_CellPoint.h"
#include "plat/action.h"
#include "plat/sprite.h"

class VRK_PanelGame;

class VRK_SpriteCandy : public plat::Sprite {
 public:
  static constexpr int kMoveTag = 10000;
  static constexpr int kPulseTag = 10018;
  static constexpr double kFallSpeed = 600.0;
  static constexpr double kJumpSeconds = 0.5;
  static constexpr const char* kLandSound = "music/sound_land.ogg";

  // A sprite of the sprite frame `name` linked to `panel` (for the cell size and the symbol scale; without a
  // panel it moves in cells of its own 128 units at scale 1); null when it cannot be allocated or `name` is
  // empty. The caller sets `frame_name` and `symbol_code`.
  static VRK_SpriteCandy* createWithSpriteFrameName(const std::string& name, VRK_PanelGame* panel);

  ~VRK_SpriteCandy() override;

  const char* kind() const override { return "SpriteCandy"; }

  // No path, no hidden start, no hidden rows and every flag cleared.
  void VRK_of_clear_down_info();
  // Plays the fall along `down_path` (nothing for fewer than two points). Returns 0.1.
  float VRK_do_down_path(bool unused);
  // The landing squash of a piece resting at `position`: five scale-and-move parts, 0.56 s in all.
  plat::Action* get_land_action(plat::Vec2 position);
  // The landing sound (the model root drops it when it started 0.05 s ago or less).
  void VRK_of_play_land();
  // A swap or conveyor step to `position` in `seconds`, with the pulse beside it. The panel argument is not
  // used. Returns 1.
  float do_move(VRK_PanelGame* unused, double seconds, plat::Vec2 position);
  // A refused swap: to `there` in `seconds`, back to `back` in `seconds`, with the pulse. Returns 1.
  float VRK_do_move_without_exchange(double seconds, plat::Vec2 there, plat::Vec2 back);
  // A reshuffle jump to `position` in 0.5 s. The float is not used. Returns 1.
  float do_jump(plat::Vec2 position, float unused);

  void down_end();
  void down_end_2();
  void jump_end();
  // New call actions bound to down_end, down_end_2 and jump_end of this sprite.
  plat::Action* cf_end();
  plat::Action* VRK_cf_end_2();
  plat::Action* VRK_cf_end_jump();

  std::vector<VRK_CellPoint> down_path;
  VRK_CellPoint hidden_start{-1, -1};
  std::int32_t hidden_rows = 0;
  bool spare = false;
  bool downing = false;
  bool downing_2 = false;
  bool jumping = false;
  std::string frame_name;
  std::int64_t symbol_code = -1;
  VRK_PanelGame* panel = nullptr;

 protected:
  explicit VRK_SpriteCandy(VRK_PanelGame* panel);

 private:
  // Stops the running movement and clears the busy flags.
  void stop_movement();
  // Starts `sequence` as the movement.
  void run_movement(plat::Action* sequence);
  // Scales up to 1.2 S and back to S, `seconds` each way.
  void run_pulse(double seconds);
  float cell() const;
  float symbol_scale() const;
  plat::Vec2 centre(std::int32_t row, std::int32_t col) const;
};
