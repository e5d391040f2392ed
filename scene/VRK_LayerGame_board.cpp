// The game layer's calls into the board panel's move driver and tutorial overlay. The driver is being
// written beside the layer: each of its calls below reaches the board's operation when the board has it, so
// the layer builds and runs with whatever part of the driver exists.
#include "plat/event.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelGame.h"

namespace {

template <class Board>
void first_round(Board& board) {
  if constexpr (requires { board.do_clear(0); }) board.do_clear(0);
}
template <class Board>
void time_out(Board& board) {
  if constexpr (requires { board.do_finish_time(); }) board.do_finish_time();
}
template <class Board>
void result_panel(Board& board) {
  if constexpr (requires { board.do_finish_dialog_show(); }) board.do_finish_dialog_show();
}
template <class Board>
void touch(Board& board, plat::Touch* t) {
  if constexpr (requires { board.VRK_do_touch_apptype_2(t, false); }) board.VRK_do_touch_apptype_2(t, false);
}

}  // namespace

void VRK_LayerGame::board_first_round() { if (panel_game) first_round(*panel_game); }
void VRK_LayerGame::board_time_out() { if (panel_game) time_out(*panel_game); }
void VRK_LayerGame::board_result_panel() { if (panel_game) result_panel(*panel_game); }
void VRK_LayerGame::board_touch(plat::Touch* t) { if (panel_game) touch(*panel_game, t); }
void VRK_LayerGame::board_help_build() { if (panel_game) panel_game->VRK_of_create_help(); }
void VRK_LayerGame::board_help_next() { if (panel_game) panel_game->do_help_next_points(); }
void VRK_LayerGame::board_help_end() { if (panel_game) panel_game->of_help_end(); }
