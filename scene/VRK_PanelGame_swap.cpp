// The move driver's swap-by-drag input: a piece is selected by a touch and swapped with the neighbour the
// touch moves onto or drags toward; the swap's action (the rules' swap mode) starts a move as a tap does.
#include <cmath>
#include <cstdlib>

#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyScreenClear.h"
#include "model/VRK_CandyTarget.h"
#include "plat/clipping_node.h"
#include "plat/event.h"
#include "plat/sprite.h"
#include "scene/VRK_EffectGame.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_PanelUp.h"
#include "scene/VRK_SpriteCandy.h"

namespace {

constexpr const char* kSelectSound = "music/sound_switch.ogg";

// True for cells exactly one step apart along a row or a column. A cell is not next to itself, and
// diagonal cells do not count.
bool next_to(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  return (a.col == b.col && std::abs(a.row - b.row) == 1) || (a.row == b.row && std::abs(a.col - b.col) == 1);
}

// The neighbour of `from` in the direction of a drag by (dx, dy) (y up); the horizontal one on a tie.
VRK_CellPoint neighbour_toward(const VRK_CellPoint& from, float dx, float dy) {
  // From row 4, column 4, a drag of (-30, 20) gives row 4, column 3, and a drag of (10, 20) gives
  // row 5, column 4, since rows grow upward. The result is not checked against the board's edges
  // here.
  if (std::fabs(dx) >= std::fabs(dy)) return VRK_CellPoint{from.row, from.col + (dx < 0 ? -1 : 1)};
  return VRK_CellPoint{from.row + (dy > 0 ? 1 : -1), from.col};
}

}  // namespace

// Serves both the first touch (moved false) and the drag that follows (moved true). The two calls
// share `selected` and `touch_point`: the first touch stores one cell and its position, and the
// drag supplies the second cell.
void VRK_PanelGame::VRK_do_touch_apptype_1(plat::Touch* touch, bool moved) {
  plat::Vec2 local;
  if (!take_touch(touch, local)) return;
  VRK_CandyScreen& board = *g->screen;
  const VRK_CellPoint cell = cell_at(local);
  const VRK_CandyCell* touched = board.cell(cell);
  if (touched && candy_at(cell) && touched->can_move() && effect) {
    touch_light = effect->of_play_touch_light_clipping(cell.row, cell.col);
  }
  // A booster that waits for a touch takes this one, before any selection is changed.
  if (g->magic && g->magic->is_have_doing_tool_wait_touch()) {
    if (VRK_do_touch_apptype_1_magic(cell.row, cell.col, false) && layer_game && layer_game->panel_up) {
      layer_game->panel_up->of_play_girl_jingtan();
    }
    VRK_of_destroy_node_touching_current();
    return;
  }

  VRK_CellPoint target = cell;
  if (!moved) {
    touch_point = local;
    selected.clear();
    VRK_of_reset_selected_frames();
  } else {
    VRK_of_destroy_node_touching_current();
    // Once a swap has been started or refused `selected` is empty, so further moves of the same
    // finger end here until a new touch selects a piece.
    if (selected.size() != 1) {
      selected.clear();
      return;
    }
    const VRK_CellPoint s = selected.front();
    if (!next_to(s, cell)) {
      // The drag is measured from where the finger went down, not from the cell's centre, and the
      // threshold is a share of the cell width. A fast drag that skips over the neighbour still
      // picks the neighbour in its direction.
      const float dx = local.x - touch_point.x;
      const float dy = local.y - touch_point.y;
      if (std::hypot(dx, dy) < kDragThreshold * cell_width) {
        selected.clear();
        return;
      }
      target = neighbour_toward(s, dx, dy);
    }
  }

  const VRK_CandyCell* to = board.cell(target);
  if (!to || !board.VRK_of_check_help_region_can_clicked(target.row, target.col) || !to->can_move()) {
    selected.clear();
    return;
  }
  // On a first touch nothing is selected yet, so the target becomes the selected piece and the
  // call ends.
  if (selected.size() != 1) {
    selected.clear();
    selected.push_back(target);
    VRK_of_reset_selected_frames();
    play_sound(kSelectSound);
    return;
  }
  const VRK_CellPoint s = selected.front();
  if (!next_to(s, target)) {
    selected.clear();
    return;
  }

  selected.push_back(target);
  VRK_of_reset_selected_frames();
  VRK_CandyScreenClear& rules = *board.clear;
  // A bar between the two cells, or a first piece that cannot move, refuses the swap without
  // locking the board or playing an animation.
  if (rules.of_exists_bar(s.row, s.col, target.row, target.col) || !board.cell(s)->can_move()) {
    selected.clear();
    VRK_of_reset_selected_frames();
    if (g->target) g->target->valid_taps = 0;
    return;
  }
  const int action = rules.of_get_action(s.row, s.col, target.row, target.col);
  if (action == clear_none) {
    // Touches stay locked while the refused swap is animated, and do_unlock ends the lock after
    // kRefusedSwapLock seconds. The two cells are not exchanged here.
    locked = true;
    if (effect) effect->of_play_exchange_without_do(s, target);
    later(kRefusedSwapLock, &VRK_PanelGame::do_unlock);
    selected.clear();
    if (g->target) g->target->valid_taps = 0;
    return;
  }
  if (action >= clear_line_line && layer_game && layer_game->panel_up) layer_game->panel_up->of_play_girl_jingtan();
  selected.clear();
  VRK_of_reset_selected_frames();
  // start_swap returns the seconds to wait before the first clearing round, which is booked with
  // the same action.
  const double delay = start_swap(s, target, action, kExchangeSeconds);
  later(delay, &VRK_PanelGame::do_clear, action);
}
