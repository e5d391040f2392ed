// The move driver's entry: the tap handler, the selection frames, the opening animation of a tap's
// action, the touch lights, the exchange of two cells, and the helpers every step of the driver uses.
#include <cmath>

#include "model/PlayTrace.h"
#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyScreenClear.h"
#include "plat/action.h"
#include "plat/clipping_node.h"
#include "plat/event.h"
#include "plat/sprite.h"
#include "scene/VRK_EffectGame.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_PanelUp.h"
#include "scene/VRK_SpriteCandy.h"
#include "toolkit/ui/PUI.h"

namespace {

constexpr double kRefusedLock = 0.1;
constexpr double kTouchLightSeconds = 0.05;
constexpr double kRegionLightSeconds = 0.1;
constexpr double kFrameFade = 0.2;
constexpr double kFramePulse = 0.1;
constexpr double kSlideTapped = 0.2;
constexpr double kSlidePartner = 0.1;
constexpr double kNudge = 0.05;
constexpr double kSpinSeconds = 4.0;
constexpr float kSpinDegrees = 1800;
constexpr const char* kFrameImage = "selected_frame.png";

// Removes a node after a delay (the light itself is not kept).
void remove_after(plat::Node* node, double seconds) {
  if (node) node->run_action(plat::act::seq(plat::act::delay(seconds), plat::act::remove_self()));
}

// Tells the combos whose pieces only bump toward each other from those whose pieces slide
// together. The wheel range includes both of its ends.
bool nudges(int action) { return action == clear_bomb_bomb || (action >= clear_wheel && action <= clear_wheel_wheel); }

}  // namespace

VRK_SpriteCandy* VRK_PanelGame::candy_at(const VRK_CellPoint& p) const {
  // The signs are tested before the casts, because a negative index turned into size_t would
  // become a huge number. The row is tested before it is used to reach its column count. A cell
  // without a candy also gives null.
  if (p.row < 0 || p.col < 0 || static_cast<std::size_t>(p.row) >= sp_candy.size() ||
      static_cast<std::size_t>(p.col) >= sp_candy[p.row].size()) {
    return nullptr;
  }
  return sp_candy[p.row][p.col];
}

// The flag is passed as a pointer to member, so one loop can serve different bool fields of the
// candy.
bool VRK_PanelGame::any_candy(bool VRK_SpriteCandy::*flag) const {
  for (const auto& row : sp_candy) {
    for (const VRK_SpriteCandy* candy : row) {
      if (candy && candy->*flag) return true;
    }
  }
  return false;
}

void VRK_PanelGame::play_sound(const char* file) { g->play_sound(file); }

void VRK_PanelGame::VRK_of_destroy_node_touching_current() {
  if (touch_light) touch_light->remove_from_parent(true);
  // Clearing the pointer makes a repeated call harmless, and take_touch makes one for each touch
  // it accepts this far.
  touch_light = nullptr;
}

void VRK_PanelGame::do_unlock() { locked = false; }

// ---- The tap ----

bool VRK_PanelGame::take_touch(plat::Touch* touch, plat::Vec2& local) {
  // The gate shared by the tap and swap handlers. It returns true with `local` set when the touch
  // may act on the board. A touch refused by these first tests leaves the idle time and the touch
  // light as they were.
  if (locked || !touch || !symbol_root) return false;
  if (any_candy(&VRK_SpriteCandy::downing_2)) return false;
  // A total below 1 means the level does not use that limit, so its remaining count is then
  // ignored.
  if (g->time_total >= 1 && g->time_left < 1) return false;
  if (g->moves_total >= 1 && g->moves_left < 1) return false;

  local = symbol_root->to_node(touch->location);
  idle_seconds = 0;
  VRK_of_destroy_node_touching_current();

  const VRK_CandyScreen& board = *g->screen;
  // While a help with five or more entries in help_png_before is on, the touch closes the help and
  // is used up, so it does not also play a move.
  if (board.help_on && board.help_png_before.size() >= 5) {
    of_help_end();
    return false;
  }
  return true;
}

// One tap is a whole move: it is checked, turned into an action and started in this call. From
// then on the timed calls of do_clear drive the move.
void VRK_PanelGame::VRK_do_touch_apptype_2(plat::Touch* touch, bool refuse) {
  plat::Vec2 local;
  if (!take_touch(touch, local)) return;
  VRK_CandyScreen& board = *g->screen;
  const VRK_CellPoint cell = cell_at(local);
  const VRK_CandyCell* tapped = board.cell(cell);
  if (tapped && candy_at(cell) && tapped->can_click() && effect) {
    // This light removes itself after 0.05 s and is not stored in touch_light, unlike the one the
    // swap handler makes.
    remove_after(effect->of_play_touch_light_clipping(cell.row, cell.col), kTouchLightSeconds);
  }
  if (g->magic && g->magic->is_have_doing_tool_wait_touch()) {
    if (VRK_do_touch_apptype_1_magic(cell.row, cell.col, refuse) && layer_game && layer_game->panel_up) {
      layer_game->panel_up->of_play_girl_jingtan();
    }
    VRK_of_destroy_node_touching_current();
    return;
  }

  touch_point = local;
  selected.clear();
  VRK_of_reset_selected_frames();
  if (!tapped || !board.VRK_of_check_help_region_can_clicked(cell.row, cell.col)) {
    selected.clear();
    VRK_of_reset_selected_frames();
    VRK_of_destroy_node_touching_current();
    return;
  }
  // A piece that cannot be clicked ends the tap quietly: the board is not locked and valid_taps
  // keeps its value.
  if (!tapped->can_click()) return;
  selected.clear();
  VRK_of_reset_selected_frames();
  selected.push_back(cell);
  VRK_of_reset_selected_frames();

  // The partner starts off the board and is handed to of_get_action_2 to be filled. If it stays at
  // (-1, -1), the on-board test in VRK_play_big_tool_effect treats the move as a plain one.
  VRK_CellPoint partner{-1, -1};
  const int action = board.clear->of_get_action_2(cell.row, cell.col, partner);
  if (action == clear_none) {
    // A tap without an action locks the board for 0.1 s and sets valid_taps back to 0.
    locked = true;
    later(kRefusedLock, &VRK_PanelGame::do_unlock);
    selected.clear();
    VRK_of_reset_selected_frames();
    if (g->target) g->target->valid_taps = 0;
    return;
  }
  if (action >= clear_line_line && layer_game && layer_game->panel_up) layer_game->panel_up->of_play_girl_jingtan();
  selected.clear();
  VRK_of_reset_selected_frames();
  play_trace::tap(cell.row, cell.col, action);
  const double delay = start_tap(cell, partner, action);
  // The first clearing round waits for the opening, whose length start_tap returns.
  later(delay, &VRK_PanelGame::do_clear, action);
}

void VRK_PanelGame::on_moves_alert() {
  if (layer_game && layer_game->panel_up) layer_game->panel_up->of_play_moves_left_alert();
}

void VRK_PanelGame::on_tap_recorded(const VRK_CellPoint& tapped, const VRK_CellPoint& partner, int action) {
  if (layer_game && layer_game->panel_up && g->target) {
    // A swap's icons fly from the cell the piece was moved to.
    const VRK_CellPoint& from = swapping() ? partner : tapped;
    layer_game->panel_up->of_play_target_add(g->target->of_get_target_play_imgs_big(static_cast<ClearAction>(action)),
                                             from.row, from.col);
  }
  if (action == clear_same_bomb) {
    VRK_of_init_symbol_single(tapped.row, tapped.col);
    VRK_of_init_symbol_single(partner.row, partner.col);
  }
  if (!effect) return;
  for (ToolNeeding& record : g->screen->needing) {
    // Fish records that have targets but no sprites get them here. The test for empty sprites
    // keeps a record that already has its fish from getting a second set. The record is taken by
    // reference, so the effect works on the stored one.
    if (record.type >= doing_fish && record.type <= doing_fish_same && !record.fish_targets.empty() &&
        record.sprites.empty()) {
      effect->of_create_fish_active(record);
    }
  }
}

void VRK_PanelGame::on_wind_released() { VRK_of_reset_wind_all(); }

void VRK_PanelGame::VRK_of_reset_wind_all() {
  for (int r = 0; r < g->screen->rows; ++r) {
    for (int c = 0; c < g->screen->cols; ++c) VRK_of_reset_wind_single(r, c);
  }
}

double VRK_PanelGame::play_opening(const VRK_CellPoint& tapped, const VRK_CellPoint& partner, int action) {
  return VRK_play_big_tool_effect(tapped, partner, action);
}

void VRK_PanelGame::on_move_started() {
  of_help_end();
  // A swap lights no region, since it is one particular pair of cells that was moved and not a
  // tapped group.
  if (!swapping()) play_touch_region();
}

// Starts the pieces' opening motion and returns how many seconds the opening takes. Without a
// partner on the board, or with an action outside the combos, nothing moves and the plain length
// is returned.
double VRK_PanelGame::VRK_play_big_tool_effect(VRK_CellPoint tapped, VRK_CellPoint partner, int action) {
  VRK_CandyScreen& board = *g->screen;
  if (!board.is_on_board(tapped) || !board.is_on_board(partner)) return kOpenPlain;
  if (action == clear_same_same) {
    for (const VRK_CellPoint& p : {tapped, partner}) {
      if (effect) effect->of_play_power_collect(p.row, p.col);
      // 1800 degrees in 4 seconds is five full turns.
      if (VRK_SpriteCandy* candy = candy_at(p)) candy->run_action(plat::act::rotate_by(kSpinSeconds, kSpinDegrees));
    }
    return kOpenSameSame;
  }
  if (action < clear_line_line || action > clear_wheel_wheel) return kOpenPlain;
  const VRK_CellPoint cells[2] = {tapped, partner};
  for (int i = 0; i < 2; ++i) {
    const VRK_CellPoint p = cells[i];
    // A reference into the board's table: the target is read here and reset at the end of the loop
    // body, so one combine target is used for one opening only.
    VRK_CellPoint& to = board.combine_targets[p.row][p.col];
    VRK_SpriteCandy* candy = candy_at(p);
    if (!board.is_on_board(to) || !candy) continue;
    const plat::Vec2 there = cell_centre(to.row, to.col);
    if (nudges(action)) {
      // The candy moves to the target and back in 0.05 s each way. Its position is read while the
      // action is being built, before any motion, so the second move ends where the candy started.
      candy->run_action(plat::act::seq(plat::act::move_to(kNudge, there), plat::act::move_to(kNudge, candy->position())));
    } else {
      // The tapped piece takes 0.2 s and its partner 0.1 s, so the partner arrives first.
      candy->run_action(plat::act::move_to(i == 0 ? kSlideTapped : kSlidePartner, there));
    }
    to = VRK_CellPoint{-1, -1};
  }
  return kOpenCombo;
}

// Lights up the cells the tap is about to clear. It depends on the rules having filled
// clear_records, and marks a cell if at least one of its reasons is the plain one. Symbols above
// symbol_tool are passed over.
void VRK_PanelGame::play_touch_region() {
  if (!effect) return;
  VRK_CandyScreen& board = *g->screen;
  for (int r = 0; r < board.rows; ++r) {
    for (int c = 0; c < board.cols; ++c) {
      const VRK_CandyCell& cell = *board.cells[r][c];
      if (!cell.is_playable() || cell.symbol > VRK_CandyCell::symbol_tool) continue;
      bool plain = false;
      for (const ClearReason& reason : board.clear_records[r][c].reasons) plain = plain || reason.code == reason_plain;
      if (plain) remove_after(effect->of_play_touch_light_clipping(r, c), kRegionLightSeconds);
    }
  }
}

void VRK_PanelGame::VRK_of_reset_selected_frames() {
  // The count is taken before the loop. Exactly two frames, a completed pair, fade out over 0.2 s
  // and remove themselves, while any other number vanishes at once. The list is emptied either
  // way, so a fading frame is no longer tracked.
  const bool fade = selection_frames.size() == 2;
  for (auto it = selection_frames.rbegin(); it != selection_frames.rend(); ++it) {
    if (fade) {
      (*it)->run_action(plat::act::seq(plat::act::fade_out(kFrameFade), plat::act::remove_self()));
    } else {
      (*it)->remove_from_parent(true);
    }
  }
  selection_frames.clear();
  if (!g->magic || !layer_effect_low) return;
  const auto exchange = g->magic->boosters.find(booster_name::exchange);
  // New frames are drawn only while the exchange booster waits for its touches. In all other cases
  // this method just removes the old ones.
  if (exchange == g->magic->boosters.end() || !exchange->second.doing_wait_touch) return;
  for (const VRK_CellPoint& p : selected) {
    const plat::Vec2 at = cell_centre(p.row, p.col);
    plat::Sprite* frame = PUI::VRK_of_create_sprite_by_position_frame(layer_effect_low, at.x, at.y, kFrameImage, 1);
    if (!frame) continue;
    frame->set_scale(symbol_scale_x, symbol_scale_y);
    // The frame swells to 1.1 times its scale and shrinks back in 0.1 s each, so it pulses five
    // times a second.
    frame->run_action(plat::act::repeat_forever(plat::act::seq(plat::act::scale_to(kFramePulse, 1.1f * symbol_scale_x),
                                                               plat::act::scale_to(kFramePulse, symbol_scale_x))));
    selection_frames.push_back(frame);
  }
}

// ---- The exchange of two cells ----

bool VRK_PanelGame::can_exchange_views(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  // on_exchanged uses both candies without a null test, so this has to be true before it runs.
  return candy_at(a) != nullptr && candy_at(b) != nullptr;
}

void VRK_PanelGame::on_exchanged(const VRK_CellPoint& a, const VRK_CellPoint& b, float seconds) {
  // The pointers are swapped first. After that each candy stands in its new slot and is sent to
  // the centre of that same slot.
  std::swap(sp_candy[a.row][a.col], sp_candy[b.row][b.col]);
  sp_candy[a.row][a.col]->do_move(this, seconds, cell_centre(a.row, a.col));
  sp_candy[b.row][b.col]->do_move(this, seconds, cell_centre(b.row, b.col));
}

void VRK_PanelGame::VRK_VRK_do_exchange(VRK_CellPoint a, VRK_CellPoint b, float seconds) { exchange(a, b, seconds); }
