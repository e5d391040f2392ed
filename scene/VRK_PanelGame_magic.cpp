// The move driver's boosters on the board: the booster tap, each booster's act with its effects and the
// round after its delay, the bomb timers' countdown and the rebuild of every wind sprite on their own.
#include "model/VRK_CandyMagic.h"
#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyScreenClear.h"
#include "scene/VRK_EffectGame.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelDown.h"
#include "scene/VRK_PanelGame.h"

namespace {

constexpr const char* kCrossSound = "music/sound_tool_bomb_line.ogg";
// The line movies' orientations.
constexpr int kMovieRow = 1;
constexpr int kMovieColumn = 2;

}  // namespace

bool VRK_PanelGame::VRK_do_touch_apptype_1_magic(int row, int col, bool refuse) {
  VRK_CandyScreen& board = *g->screen;
  const VRK_CandyCell* cell = board.cell(row, col);
  if (!cell || !cell->is_playable() || !board.VRK_of_check_help_region_can_clicked(row, col) || !g->magic) {
    return false;
  }
  // The records lie in the order of their names.
  for (auto& [name, booster] : g->magic->boosters) {
    if (VRK_do_magic_clicked(booster, row, col, refuse)) return true;
  }
  return false;
}

bool VRK_PanelGame::VRK_do_magic_clicked(VRK_VRK_CandyMagicOne& booster, int row, int col, bool refuse) {
  VRK_CandyScreen& board = *g->screen;
  const VRK_CellPoint p{row, col};
  const VRK_CandyCell* cell = board.cell(p);
  if (!cell || !cell->is_playable() || !booster.doing_wait_touch || refuse) return false;

  bool recorded = true;
  if (booster.name == booster_name::exchange) {
    // The first valid tap selects a movable colour piece, the second another one; then the two change
    // places.
    const bool one = selected.size() == 1;
    if (VRK_CandyCell::is_colour_symbol(cell->symbol) && cell->can_move() && !(one && selected.front() == p)) {
      selected.push_back(p);
      VRK_of_reset_selected_frames();
    }
    of_help_end();
    if (selected.size() < 2) return false;
    const VRK_CellPoint a = selected[0];
    const VRK_CellPoint b = selected[1];
    selected.clear();
    if (!board.is_on_board(a) || !board.is_on_board(b)) {
      VRK_of_reset_selected_frames();
      return false;
    }
    recorded = exchange_booster(a, b, kExchangeSeconds) >= 1;
    VRK_of_reset_selected_frames();
  } else {
    if (booster.name == booster_name::cross) play_sound(kCrossSound);
    if (!record_booster(booster.name, p)) return false;
    if (booster.name == booster_name::cross && effect) {
      const int colour = cell->of_get_color();
      const int n = colour >= 0 ? colour : 0;
      effect->of_play_movie_line(row, col, kMovieRow, n);
      effect->of_play_movie_line(row, col, kMovieColumn, n);
    }
  }

  spend_booster(booster, recorded);
  of_help_end();
  if (layer_game && layer_game->panel_down) layer_game->panel_down->of_refresh();
  if (recorded) later(booster_delay(booster.name), &VRK_PanelGame::do_clear, static_cast<int>(clear_normal));
  return true;
}

void VRK_PanelGame::do_reduce_bomb_timer() { reduce_bomb_timers(); }
