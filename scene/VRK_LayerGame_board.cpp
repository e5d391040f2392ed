// The game layer's calls into the board panel's move driver and tutorial overlay.
#include "plat/event.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelGame.h"

// Argument 0 is the round without a tap; a bottom-bar tool passes 1 instead. Each forwarder here
// tests panel_game, which is null on a layer made by create() and after do_close_deal.
void VRK_LayerGame::board_first_round() { if (panel_game) panel_game->do_clear(0); }
void VRK_LayerGame::board_time_out() { if (panel_game) panel_game->do_finish_time(); }
void VRK_LayerGame::board_result_panel() { if (panel_game) panel_game->do_finish_dialog_show(); }
void VRK_LayerGame::board_touch(plat::Touch* touch) { if (panel_game) panel_game->VRK_do_touch_apptype_2(touch, false); }
void VRK_LayerGame::board_help_build() { if (panel_game) panel_game->VRK_of_create_help(); }
void VRK_LayerGame::board_help_next() { if (panel_game) panel_game->do_help_next_points(); }
void VRK_LayerGame::board_help_end() { if (panel_game) panel_game->of_help_end(); }
