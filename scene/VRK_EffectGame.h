// The board's short visual and sound effects: what a firing special piece shows, the particles of a cleared
// candy or layer, score numbers, colour-bomb arrows and birds, the turning wheel, the glow of a new special
// piece, coins, the touch light and the board shake.
//
// Rules:
// - It decides nothing: callers hand it cells and records the model has already worked out.
// - Every effect is fire-and-forget: its nodes go on the board's layers and remove themselves when done.
//   The exceptions are returned to the caller, who keeps or removes them: the timer explosion, the wheel,
//   the touch light; and the birds, which wait in their activation's list until they fly.
// - Delayed steps run as action sequences on the runner node (the board root).
// - The shake, the throw and the coins draw from the C library's rand(), at the moment the effect is made,
//   in the order documented with each; particles vary through the engine's own generator only.
// - Sounds go through the model root, which drops a file started 0.05 s ago or less.
//
// Units: P(row, col) is the cell centre in board space, cell the cell size and S the symbol scale
// (cell / 128), all from the panel.
#pragma once

#include <cstdint>
#include <string>

#include "model/VRK_CandyCell.h"
#include "model/VRK_CellPoint.h"
#include "plat/geometry.h"

namespace plat {
class Action;
class ClippingNode;
class Node;
class ParticleSystem;
}  // namespace plat

class VRK_PanelGame;
class VRK_SpriteCandy;

class VRK_EffectGame {
 public:
  VRK_EffectGame(plat::Node* runner, VRK_PanelGame* panel);

  // The board shake: max(count, 1) rounds, each drawing c = (rand() % 10000 / 10000 + 0.5) x amplitude and
  // moving by (c, -c), (-c, c), (-c, -c), (c, c), each move seconds / max(count, 1) / 4 long. It ends where
  // it started.
  plat::Action* create_shake(double seconds, float amplitude, std::int32_t count);
  // A node thrown off the board: 4 x d to the left when the first rand() is odd, else to the right, and
  // d x (6 - r) down with r = rand() % 10000 / 10000 (d = 480 / columns); a 0.8 s jump of height 3 d while
  // turning 720 degrees, then the node removes itself.
  plat::Action* create_throw(plat::Vec2 position);

  // Power gathering on a new special piece: particles, then ten glows 0.2 s apart, the first at once.
  void of_play_power_collect(std::int32_t row, std::int32_t col);
  void of_play_power_collect_same(std::int32_t row, std::int32_t col);
  void of_play_same_same_exp(std::int32_t row, std::int32_t col);
  // The glow of a newly made special piece on its candy sprite (nothing without one).
  void of_play_movie_tool_create(std::int32_t row, std::int32_t col);
  // A line blast of colour n; orientation 1 is a row, 2 a column.
  void of_play_movie_line(std::int32_t row, std::int32_t col, std::int32_t orientation, std::int32_t n);
  void of_play_movie_bomb(std::int32_t row, std::int32_t col);
  void of_play_movie_bomb_big(std::int32_t row, std::int32_t col);
  // The flashing number of a timer that goes off; null when the cell on the board has no candy sprite.
  plat::Node* of_play_movie_bomb_timer_exp(std::int32_t row, std::int32_t col);
  // Two candies that go to each other's place and back in 0.15 s each way.
  void of_play_exchange_without_do(VRK_CellPoint a, VRK_CellPoint b);
  // An arrow from `from` to `to` (0.4 s), then the burst at `to`.
  void of_play_same_arrow(VRK_CellPoint from, VRK_CellPoint to, bool flag);
  void of_play_same_arrow_end(VRK_CellPoint from, VRK_CellPoint to, bool flag);
  // The birds of the activation fly to their targets (only when there is one bird per target).
  void of_play_fish_arrow(const ToolNeeding& activation);
  // A turning wheel at the cell, for the caller to remove.
  plat::Node* of_create_wheel_active(VRK_CellPoint cell);
  // One bird per fish target over the activation's first cell, appended to its list of bird sprites.
  void of_create_fish_active(ToolNeeding& activation);
  plat::Action* of_create_fish_fly();
  // A rising score number in the digits of `kind` (0..5, any other kind those of 0); nothing below 1.
  void of_play_score_adding(VRK_CellPoint cell, std::int64_t score, std::int32_t kind);
  // The particles and sounds of a cell from before and after a clearing round applied its reasons.
  void of_play_effect_clearing(VRK_CellPoint cell, const VRK_CandyCell& before, const VRK_CandyCell& after);
  void of_play_particle_exp_pub1(std::int32_t row, std::int32_t col, const std::string& frame);
  void of_play_particle_exp_pub2(std::int32_t row, std::int32_t col, const std::string& frame);
  void of_play_throw(const std::string& frame, std::int32_t row, std::int32_t col);
  void of_play_particle_exp_symbol(std::int32_t row, std::int32_t col, std::int32_t colour);
  // What a firing special piece shows, by the activation's type.
  void of_play_tool_needing(const ToolNeeding& activation);
  // The three line blasts of a bomb and line combination.
  void of_play_bomb_line_effect(ToolNeeding activation);
  // The looks of a chocolate and of a bug on their candy sprites (nothing for null).
  void of_play_chocolate_create(VRK_SpriteCandy* candy, std::int32_t level);
  void of_play_bug_create(VRK_SpriteCandy* candy);
  // An egg's burst (tool 11 an egg, 12 a luck egg; nothing for another tool).
  void of_play_particle_egg(std::int32_t row, std::int32_t col, std::int32_t colour, std::int32_t tool);
  void of_play_chocolate_clear(std::int32_t row, std::int32_t col);
  // Up to 10 coins (kind 2 the second coin) jumping out of the cell; each draws one rand().
  void of_play_add_coin(std::int32_t kind, std::int32_t row, std::int32_t col, std::int32_t count);
  // A light clipped to the shape of the cell's candy, on the high layer, for the caller to remove; null
  // unless the cell is on the board, can move and has a candy sprite.
  plat::ClippingNode* of_play_touch_light_clipping(std::int32_t row, std::int32_t col);

  plat::Node* runner = nullptr;
  VRK_PanelGame* panel = nullptr;

 private:
  plat::Vec2 centre(std::int32_t row, std::int32_t col) const;
  plat::Vec2 centre(VRK_CellPoint cell) const { return centre(cell.row, cell.col); }
  float symbol_scale() const;
  // The candy sprite of a board cell, or null.
  VRK_SpriteCandy* candy_at(std::int32_t row, std::int32_t col) const;
  // A particle system of the particle file showing a frame of the particle layer's texture, removing
  // itself when finished, at P on `parent` (the particle layer when null).
  plat::ParticleSystem* batch_particle(const std::string& file, const std::string& frame, std::int32_t row,
                                       std::int32_t col, plat::Node* parent = nullptr);
  // A batch particle whose particle sizes and their variances are multiplied by `factor`.
  void sized_particle(const std::string& file, const std::string& frame, std::int32_t row, std::int32_t col,
                      float factor);
  // A layout's timeline played once from frame 0 on a node added to the candy at (64, 64).
  void play_look(VRK_SpriteCandy* candy, const std::string& layout);
  // Particles of `file` on `parent`, ten glows of the cell's candy 0.2 s apart (the first at once), a sound.
  void power_collect(const std::string& file, plat::Node* parent, std::int32_t row, std::int32_t col);
  // The stone part of a cleared cell.
  void play_stone_clearing(VRK_CellPoint cell, const VRK_CandyCell& before, const VRK_CandyCell& after);
  void play_sound(const std::string& file) const;
};
