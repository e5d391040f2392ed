// The board panel's view half: geometry, board root and layer stack, the clipped candy layer, the sprites
// of every cell and their rebuild, and the geometry dump.
#include "scene/VRK_PanelGame.h"

#include <algorithm>
#include <cmath>

#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/clipping_node.h"
#include "plat/clock.h"
#include "plat/layer.h"
#include "plat/particle_system.h"
#include "plat/sprite.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"
#include "scene/VRK_EffectGame.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_SpriteCandy.h"
#include "toolkit/PF.h"
#include "toolkit/ui/PUI.h"

namespace {

constexpr const char* kRootImage = "pic/pic_480_480.png";
constexpr const char* kSymbolRootImage = "pic/pic_128.png";
constexpr const char* kStencilImage = "pic/white_rect.png";
constexpr const char* kContainerFrame = "batch_back_128.png";
constexpr const char* kParticleTexture = "tex/particle_tex.png";
constexpr int kParticleCapacity = 500;
constexpr const char* kUnsmoothedFrame = "map_cell_1.png";

// Seconds of the cell-rebuild animations.
constexpr double kJellyLinger = 0.2;
// Shared by a piece flying to the cell it joins and by one shrinking in place.
constexpr double kCandyLeave = 0.3;
constexpr double kColourChangeWait = 0.2;
constexpr double kColourChangeShrink = 0.2;
// Equals kColourChangeWait + kColourChangeShrink (0.2 + 0.2), so the new candy starts to grow just
// as the old one is gone. Change the three together; the whole swap takes 0.6 s.
constexpr double kColourChangeGrowWait = 0.4;
constexpr double kColourChangeGrow = 0.2;

// Removes a sprite of a matrix entry at once and empties the entry.
template <typename T>
void remove_now(T*& entry) {
  if (entry) entry->remove_from_parent(true);
  // The matrices hold bare pointers, so an entry left set would be removed a second time at the
  // next rebuild.
  entry = nullptr;
}

}  // namespace

// The model root and its screen must be ready before this runs, as the whole view is built here
// from `g->screen` without a check.
VRK_PanelGame::VRK_PanelGame(VRK_LayerGame* game) : MoveSteps(*g), layer_game(game) {
  created_time = plat::Clock::instance().now();
  build_view();
}

VRK_PanelGame::~VRK_PanelGame() { delete effect; }

// Rebuilds the view in place, for instance after the screen's size or cells have changed; the
// panel object and its `created_time` stay.
void VRK_PanelGame::of_init() {
  // The old view goes first, its actions with it: none of them may reach the effects object it replaces.
  if (board_root) board_root->remove_from_parent(true);
  board_root = nullptr;
  build_view();
}

// The order matters: of_init_back sets the cell size, the origin and the layers that the map and
// the cell sprites are placed by, and the effects object is handed the new `board_root`.
void VRK_PanelGame::build_view() {
  of_init_back();
  // The effects exist before the cell sprites: chocolate and bugs play their looks through them.
  delete effect;
  effect = new VRK_EffectGame(board_root, this);
  of_init_map();
  VRK_of_init_symbol();
}

// ---- Board root and geometry ----

void VRK_PanelGame::of_init_back() {
  const float vw = g->visible_size.width;
  const float vh = g->visible_size.height;
  const float side = root_size * g->scale_x;
  // The place given by this rect is provisional, one screen height up; set_position below moves
  // the root into the free band.
  board_root = PUI::VRK_of_create_sprite_by_rect(layer_game, plat::Rect((vw - side) / 2, vh + (vh - side) / 2, side, side),
                                                 kRootImage, 1);

  const int rows = g->screen->rows;
  const int cols = g->screen->cols;
  // The longer side decides, so cells stay square and the whole board fits: 9 rows by 7 columns
  // divide the span by 9.
  const double cell = double(board_span) / std::max(rows, cols);
  // Centres the grid on the root. With a root of 480 and cells of 50, 9 rows by 7 columns start at
  // x (480 - 350) / 2 = 65 and y (480 - 450) / 2 = 15.
  origin = {float((root_size - cols * cell) / 2), float((root_size - rows * cell) / 2)};
  cell_width = cell_height = float(cell);
  // Cell art is drawn `symbol_size` units wide, so this factor fits it to a cell: 128 units in a
  // cell of 64 gives 0.5.
  symbol_scale_x = symbol_scale_y = float(cell * (1.0 / symbol_size));

  // The height left between the top and bottom bars, never less than a share of the screen, so it
  // cannot reach zero or turn negative on a low screen. With a height of 1000 and bars of 200 and
  // 150 it is 650, and its centre lies at 150 + 325 = 475.
  const float band = std::max(vh - top_band * g->scale - bottom_band * g->scale_y, min_free_band_share * vh);
  root_position = {vw / 2, bottom_band * g->scale_y + band / 2};
  board_root->set_position(root_position);
  // The board is built hidden and nothing in the build shows it again, so whoever opens the level
  // has to.
  board_root->set_visible(false);
  // Shrinks the board only when the band is lower than the screen is wide: a band of 600 on a
  // width of 750 gives 0.8 of `scale_x`.
  if (band < vw) board_root->set_scale(band * g->scale_x / vw);

  // Bottom to top: map 1, jelly 2, road 3, low effects 4, the clipped candies 6, high effects 7,
  // particles and the top layer 8. All of them stand at `origin`, so cell_centre gives a valid
  // position in each.
  layer_map = VRK_of_init_back_create_batch_new("map", 1, false);
  layer_jelly = VRK_of_init_back_create_batch_new("jelly", 2, false);
  layer_road = VRK_of_init_back_create_batch_new("road", 3, false);
  layer_effect_low = VRK_of_init_back_create_batch_new("effect_low", 4, false);
  VRK_VRK_of_init_symbol_clipper_batch();
  layer_effect_high = VRK_of_init_back_create_batch_new("effect_high", 7, false);

  particle_batch = plat::ParticleBatch::create(kParticleTexture, kParticleCapacity);
  particle_batch->set_position(origin);
  board_root->add_child(particle_batch, 8);
  layer_top = plat::Layer::create();
  layer_top->set_position(origin);
  board_root->add_child(layer_top, 8);
}

plat::Sprite* VRK_PanelGame::VRK_of_init_back_create_batch_new(const std::string& /*name*/, int z, bool /*flag*/) {
  plat::Sprite* layer = plat::Sprite::create_with_frame_name(kContainerFrame);
  // With the anchor in its corner, the layer's local zero falls on the lower-left corner of the
  // grid. The name and the flag are ignored.
  layer->set_anchor({0, 0});
  layer->set_position(origin);
  board_root->add_child(layer, z);
  return layer;
}

plat::SpriteBatch* VRK_PanelGame::VRK_of_init_back_create_batch(const std::string& name, int z, bool smooth) {
  plat::SpriteBatch* batch = plat::SpriteBatch::create(name, 29);
  batch->texture()->set_smooth(smooth);
  batch->set_anchor({0, 0});
  batch->set_position(origin);
  board_root->add_child(batch, z);
  return batch;
}

// ---- Clipping ----

std::vector<std::vector<int>> VRK_PanelGame::clip_region() const {
  const VRK_CandyScreen& board = *g->screen;
  // Holds 1 where candies may be seen. Row 0 is the bottom row, so i - 1 is the cell below.
  auto region = PF::create_matrix<int>(board.rows, board.cols, 0);
  for (int i = 0; i < board.rows; ++i) {
    for (int j = 0; j < board.cols; ++j) {
      const VRK_CandyCell& cell = *board.cells[i][j];
      if (!cell.is_playable()) continue;
      // Opening the neighbours keeps a candy visible while it crosses a cell's edge. Take a column
      // with rows 0 to 2 playable and a spawn in row 2 of a taller board: rows 0 to 2 are open and
      // row 3 stays shut, so a new candy comes into sight only as it enters row 2. The spawn test
      // two rows down is the same rule seen from above the gap. Marks are only ever set, so a cell
      // that one neighbour leaves shut can still be opened by another or by being playable itself.
      region[i][j] = 1;
      // Below the cell, unless pieces leave it through a door or the cell under it is fed from above.
      if (i > 0 && !cell.is_source && (i < 2 || !board.cells[i - 2][j]->spawn)) region[i - 1][j] = 1;
      // Above the cell, unless new pieces enter there (a spawn or a refilled cell).
      if (i < board.rows - 1 && !cell.has_source && !cell.spawn) region[i + 1][j] = 1;
    }
  }
  return region;
}

void VRK_PanelGame::VRK_VRK_of_init_symbol_clipper_batch() {
  const int rows = g->screen->rows;
  const int cols = g->screen->cols;
  plat::Node* stencil = plat::Node::create();
  const auto region = clip_region();
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      if (!region[i][j]) continue;
      // Each square is cut to exactly one cell, so open neighbours join without a gap.
      plat::Sprite* square = plat::Sprite::create(kStencilImage, plat::Rect(0, 0, cell_width, cell_height));
      square->set_position(cell_centre(i, j));
      stencil->add_child(square);
    }
  }
  clipper = plat::ClippingNode::create(stencil);
  clipper->set_content_size({cols * cell_width, rows * cell_height});
  clipper->set_anchor({0, 0});
  clipper->set_position(origin);
  board_root->add_child(clipper, 6);

  // What hangs on this node is clipped: candies, pie frames, oil, locks and wind. Jelly lies on
  // its own layer outside the clipper and is not. Its local space is also the one touches are
  // turned into.
  symbol_root = plat::Sprite::create(kSymbolRootImage);
  symbol_root->set_anchor({0, 0});
  symbol_root->set_position(0, 0);
  clipper->add_child(symbol_root, 1);
}

// ---- Cells ----

plat::Vec2 VRK_PanelGame::cell_centre(int row, int col) const {
  // With cells of 50, row 2 and column 3 give (175, 125): the column sets x, the row sets y.
  return {float((col + 0.5) * cell_width), float((row + 0.5) * cell_height)};
}

// The reverse of cell_centre, without clamping. With cells of 50, (175, 125) gives row 2 and
// column 3, while x 460 on a board of 9 columns gives column 9, so the caller must check that the
// cell is on the board.
VRK_CellPoint VRK_PanelGame::cell_at(plat::Vec2 local) const {
  // Truncation toward zero: a point less than a cell left of or below the board lands in column or row 0.
  return VRK_CellPoint{static_cast<std::int32_t>(local.y / cell_height), static_cast<std::int32_t>(local.x / cell_width)};
}

// Going through the node's own space takes out the board's position and its shrink, so the result
// holds at any scale.
VRK_CellPoint VRK_PanelGame::touch_to_cell(plat::Vec2 world) const { return cell_at(symbol_root->to_node(world)); }

// Overwrites the old pointers without removing their sprites, which suits a rebuild: those sprites
// went with the old `board_root`.
void VRK_PanelGame::VRK_of_init_symbol_create_sp_matrix(SpriteMatrix<plat::Sprite>& matrix) {
  matrix = PF::create_matrix<plat::Sprite*>(g->screen->rows, g->screen->cols, nullptr);
}

void VRK_PanelGame::VRK_of_init_symbol_create_sp_matrix(SpriteMatrix<VRK_SpriteCandy>& matrix) {
  matrix = PF::create_matrix<VRK_SpriteCandy*>(g->screen->rows, g->screen->cols, nullptr);
}

// All the matrices must have the board's size before the first cell is built, because building a
// cell reads and writes its entry in each.
void VRK_PanelGame::VRK_of_init_symbol() {
  VRK_of_init_symbol_create_sp_matrix(sp_jelly);
  VRK_of_init_symbol_create_sp_matrix(sp_pie_frame);
  VRK_of_init_symbol_create_sp_matrix(sp_candy);
  VRK_of_init_symbol_create_sp_matrix(sp_lock);
  VRK_of_init_symbol_create_sp_matrix(sp_oil);
  VRK_of_init_symbol_create_sp_matrix(sp_wind);
  VRK_of_init_symbol_create_sp_matrix(sp_wind_spin);
  for (int row = 0; row < g->screen->rows; ++row) {
    for (int col = 0; col < g->screen->cols; ++col) VRK_of_init_symbol_single(row, col);
  }
}

// The parent's local zero must be the grid's lower-left corner, as with the board layers and
// `symbol_root`.
plat::Sprite* VRK_PanelGame::create_cell_sprite(const std::string& frame, int row, int col, plat::Node* parent, int z) {
  plat::Sprite* sprite = plat::Sprite::create_with_frame_name(frame);
  sprite->set_position(cell_centre(row, col));
  sprite->set_scale(symbol_scale_x, symbol_scale_y);
  parent->add_child(sprite, z);
  return sprite;
}

// Brings one cell's sprites into line with the model, both at the first build and when the cell
// changes later. An unplayable cell returns early, with whatever sprites it had left as they are.
void VRK_PanelGame::VRK_of_init_symbol_single(int row, int col) {
  const VRK_CandyCell* cell = g->screen->cell(row, col);
  if (!cell || !cell->is_playable()) return;

  // Jelly: a cleared layer lingers while the clearing effects play; a worn one is swapped at once.
  if (plat::Sprite*& jelly = sp_jelly[row][col]) {
    if (cell->jelly != 0) jelly->remove_from_parent(true);
    else jelly->run_action(plat::act::seq(plat::act::delay(kJellyLinger), plat::act::remove_self()));
    // The entry is emptied even while the old sprite lingers; that sprite removes itself and is no
    // longer tracked.
    jelly = nullptr;
  }
  if (cell->jelly > 0) {
    sp_jelly[row][col] = create_cell_sprite("jelly" + PF::tostring<std::int32_t>(cell->jelly) + ".png", row, col, layer_jelly, 0);
  }

  // The old candy: a colour change shrinks it and grows the new one; a cleared piece flies to the cell it
  // joins or shrinks; anything else is replaced at once.
  bool grow = false;
  // Suppose the old candy has code 3. If the cell still holds 3, it is swapped at once; if the
  // cell is now empty, it flies to its combine target, or shrinks when that target is off the
  // board. An old code outside 0 to 8 goes at once whatever the cell holds now.
  if (VRK_SpriteCandy*& old = sp_candy[row][col]) {
    using namespace plat::act;
    if (colour_changing && cell->symbol >= 0 && cell->color2 >= 0) {
      old->run_action(seq(delay(kColourChangeWait), scale_to(kColourChangeShrink, 0), remove_self()));
      grow = true;
    } else if (old->symbol_code == cell->symbol || old->symbol_code < 0 || old->symbol_code > 8) {
      old->remove_from_parent(true);
    } else if (const VRK_CellPoint to = g->screen->combine_targets[row][col]; g->screen->is_on_board(to)) {
      old->run_action(seq(move_to(kCandyLeave, cell_centre(to.row, to.col)), remove_self()));
    } else {
      old->run_action(seq(scale_to(kCandyLeave, 0), remove_self()));
    }
    // The leaving sprite finishes its animation on its own, and the entry is free for create_candy
    // to fill.
    old = nullptr;
  }

  // Has to come before create_candy, which may put a new frame into this same entry.
  remove_now(sp_pie_frame[row][col]);

  if (cell->symbol >= 0) create_candy(row, col, *cell, grow);

  // Under `symbol_root` the candy is at 1, oil at 2, lock at 3 and wind at 4 and 5, so each covers
  // the ones before it.
  remove_now(sp_oil[row][col]);
  if (cell->oil > 0) {
    sp_oil[row][col] = create_cell_sprite("oil" + PF::tostring<std::int32_t>(cell->oil) + ".png", row, col, symbol_root, 2);
  }
  remove_now(sp_lock[row][col]);
  if (cell->lock > 0) {
    sp_lock[row][col] = create_cell_sprite("lock" + PF::tostring<std::int32_t>(cell->lock) + ".png", row, col, symbol_root, 3);
  }
  VRK_of_reset_wind_single(row, col);
}

void VRK_PanelGame::create_candy(int row, int col, const VRK_CandyCell& cell, bool grow) {
  using namespace plat::act;
  const std::string name = cell.of_get_tex_file_symbol(g->ib_use_line_movie);
  if (name.size() < 4) return;  // no sprite: the entry stays null, an empty cell for the driver
  VRK_SpriteCandy* candy = VRK_SpriteCandy::createWithSpriteFrameName(name, this);
  if (!candy) return;
  candy->frame_name = name;
  // Records the look that was drawn, not the live model value; the next rebuild compares the two
  // to choose how this sprite leaves.
  candy->symbol_code = cell.symbol;
  candy->set_position(cell_centre(row, col));
  candy->set_scale(symbol_scale_x, symbol_scale_y);
  symbol_root->add_child(candy, 1);
  sp_candy[row][col] = candy;

  // Positions on the candy are in its own 128-unit space.
  auto badge = [candy](const std::string& frame, plat::Vec2 at, int z) {
    plat::Sprite* sprite = plat::Sprite::create_with_frame_name(frame);
    sprite->set_position(at);
    candy->add_child(sprite, z);
    return sprite;
  };

  if (cell.symbol == VRK_CandyCell::symbol_stone) {
    if (cell.stone_type == VRK_CandyCell::stone_block_part && cell.stone_hits >= 1) {
      // The frame spans the 2x2 block whose lower-left quarter this is.
      plat::Sprite* frame = create_cell_sprite("pie_frame.png", row, col, symbol_root, -1);
      // The frame is placed at the centre of the lower-left cell. With cells of 50 it is 100 wide,
      // so a quarter is 25: a cell centred at 175 gives a frame from 150 to 250, which covers
      // exactly two cells.
      frame->set_anchor({0.25f, 0.25f});
      sp_pie_frame[row][col] = frame;
    }
    if (cell.is_stone_20_23()) {
      // The image number is one below the hits left: 3 hits show "stone2.png".
      badge("stone" + PF::tostring<std::int32_t>(cell.stone_hits - 1) + ".png", {64, 64}, 1);
    }
  }
  if (cell.symbol == VRK_CandyCell::symbol_chocolate) effect->of_play_chocolate_create(candy, cell.chocolate_level);
  if (cell.symbol == VRK_CandyCell::symbol_move_stone && cell.move_bug == 1 && cell.move_level == 1) {
    effect->of_play_bug_create(candy);
    // Lifts the candy above the oil, lock and wind sprites, which share its parent and go no
    // higher than 5.
    candy->set_local_z(10);
  }

  // A name shorter than 4 characters means the tool has no overlay, the same test as for the
  // candy's own frame.
  if (const std::string overlay = cell.of_get_tex_file_tool(); overlay.size() >= 4) {
    plat::Sprite* sprite = plat::Sprite::create_with_frame_name(overlay);
    if (cell.tool == VRK_CandyCell::tool_add_time || cell.tool == VRK_CandyCell::tool_add_moves) {
      sprite->set_position(80, 80);
    } else if (cell.tool == VRK_CandyCell::tool_timer) {
      sprite->set_position(93, 35);
      badge("bomb_timer_frame.png", {64, 64}, 1);
    }
    candy->add_child(sprite, 1);
  }

  const bool line_tool = cell.tool == VRK_CandyCell::tool_line_row || cell.tool == VRK_CandyCell::tool_line_col;
  if (g->ib_use_line_movie && VRK_CandyCell::is_colour_symbol(cell.symbol) && line_tool) {
    const plat::Size size = candy->content_size();
    plat::Sprite* line = badge("symbol_line0.png", {size.width / 2, size.height / 2}, 2);
    // The strip's art serves for a row; a column uses the same frames turned by a quarter.
    if (cell.tool == VRK_CandyCell::tool_line_col) line->set_rotation(90);
    line->run_action(repeat_forever(
        animate_frames({"symbol_line0.png", "symbol_line1.png", "symbol_line2.png", "symbol_line3.png"}, 0.1)));
  }

  // Any positive value other than 2 shows the single coin image.
  if (cell.coin > 0) badge(cell.coin == 2 ? "coin2.png" : "coin1.png", {80, 30}, 3)->set_scale(1.3f);

  if (VRK_CandyCell::is_colour_symbol(cell.color2)) badge("change.png", {64, 64}, 4);
  if (grow) {
    // Replaces the scale set above, so the candy stays unseen until the old one has shrunk; the
    // action ends on the normal cell scale. Its matrix entry is filled from the start.
    candy->set_scale(0);
    candy->run_action(seq(delay(kColourChangeGrowWait), scale_to(kColourChangeGrow, symbol_scale_x, symbol_scale_y)));
  }

  // Pulses between opacity 160 and 255, half a second each way, for as long as the sprite lives.
  if (cell.bomb_armed) candy->run_action(repeat_forever(seq(fade_to(0.5, 160), fade_to(0.5, 255))));
}

// Can be run alone when only the wind changes, as it leaves the cell's other sprites untouched.
// Wind 1 shows just the broken image, wind 2 adds the spinning one on top, and 0 clears both.
void VRK_PanelGame::VRK_of_reset_wind_single(int row, int col) {
  const VRK_CandyCell* cell = g->screen->cell(row, col);
  if (!cell) return;
  remove_now(sp_wind[row][col]);
  remove_now(sp_wind_spin[row][col]);
  if (cell->wind >= 1) sp_wind[row][col] = create_cell_sprite("wind_broken.png", row, col, symbol_root, 4);
  if (cell->wind == 2) {
    plat::Sprite* spin = create_cell_sprite("wind.png", row, col, symbol_root, 5);
    spin->run_action(plat::act::repeat_forever(plat::act::rotate_by(1.0, 360)));
    sp_wind_spin[row][col] = spin;
  }
}

// ---- Frame and dump ----

void VRK_PanelGame::of_init_map() {
  // Depends on the cell size worked out in of_init_back.
  scale_map_x = scale_map_y = cell_width / symbol_size;
  map_cell_width = cell_width;
  map_cell_height = cell_height;
  if (plat::SpriteFrame* frame = plat::SpriteFrameCache::instance().get(kUnsmoothedFrame); frame && frame->texture()) {
    // Smoothing belongs to the texture, not the frame, so every other frame cut from the same
    // texture loses it too.
    frame->texture()->set_smooth(false);
  }

  std::string dump = "map_cell_width = " + PF::tostring(map_cell_width) + "\nmap_cell_height = " +
                     PF::tostring(map_cell_height) + "\nscale_map_x = " + PF::tostring(scale_map_x) +
                     "\nscale_map_y = " + PF::tostring(scale_map_y) + "\n";
  const VRK_CandyScreen& board = *g->screen;
  for (int i = 0; i < board.rows; ++i) {
    for (int j = 0; j < board.cols; ++j) {
      const float x = float((j + 0.5) * double(map_cell_width));
      const float y = float((i + 0.5) * double(map_cell_height));
      // Each cell adds its centre as x, tab, y, tab, and each board row is one line, so the bottom
      // row comes first in the dump.
      dump += PF::tostring(x) + "\t" + PF::tostring(y) + "\t";
      const VRK_CandyCell& cell = *board.cells[i][j];
      // A cell outside the map gets only the inner pieces; the cell, outer, bar, fence and from
      // pieces are for map cells.
      if (cell.map < 1) {
        VRK_of_create_map_inner(i, j, x, y, cell);
        continue;
      }
      VRK_of_create_map_cell(i, j, x, y, cell);
      VRK_of_create_map_outer(i, j, x, y, cell);
      VRK_of_create_map_bar(i, j, x, y, cell);
      VRK_of_create_map_fence(i, j, x, y, cell);
      VRK_of_create_map_from(i, j, x, y, cell);
    }
    dump += "\n";
  }
  // Runs once, after the pieces of every cell are in place.
  VRK_of_create_map_road();
  PF::save_string(g->map_dump_folder, dump_name, dump);
}
