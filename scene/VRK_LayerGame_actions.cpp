// The game layer as the dialogs' listener: what each action code does.
#include <algorithm>

#include "bridge/VRK_PFJava.h"
#include "dialogs/VRK_DialogRate.h"
#include "model/PlayTrace.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/director.h"
#include "plat/scene.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelDown.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_PanelUp.h"

// Each case returns from inside the switch, so the steps before it are the only ones that all
// codes share. Codes that fall to the last group stop after those steps and leave `playing` as it
// was.
void VRK_LayerGame::doVRK_DialogAction(VRK_DialogPub* dialog, VRK_DialogAction code) {
  // Common steps. The dialog is not used after it is closed.
  if (dialog) dialog->VRK_of_close_dialog();
  VRK_PFJava::VRK_of_static_call_pubfun_void("of_oriad_hide");
  VRK_PFJava::VRK_of_static_call_pubfun_void("of_resume_game");

  switch (code) {
    case action_select_play:
      // The level select has prepared the level; without a board there is nothing to open.
      if (!g->screen) {
        do_close(false);
        return;
      }
      // This layer is emptied first; the new scene is then built from the level now held in g.
      do_close_deal();
      plat::Director::instance().replace_scene(createScene());
      return;
    case action_select_close: {
      do_close_deal();
      // Cleared before the map is made, so that whatever the installed factory builds already sees
      // it as false.
      if (g->stage) g->stage->from_menu = false;
      plat::Scene* map = of_make_stage_map();
      if (map) {
        plat::Director::instance().replace_scene(map);
      } else {
        plat::Director::instance().pop_scene();
      }
      return;
    }
    case action_finish_retry:
      // The argument is evaluated first, so the model has prepared the board again before this
      // layer starts to close.
      leave_to_prepared_level(g->VRK_of_retry());
      return;
    case action_finish_menu:
      do_close(false);
      return;
    case action_finish_next: {
      const int prepared = g->of_next();
      // Read only after of_next has run, and set before leaving, so the flag is in place when the
      // next screen opens.
      if (g->stage && g->stage->new_level_opened) g->stage->open_select_after_walk = true;
      leave_to_prepared_level(prepared);
      return;
    }
    case action_pause_resume:
      playing = true;
      // Both pointers are tested because a layer made by create() has no board panel.
      if (panel_game && panel_game->board_root) panel_game->board_root->set_visible(true);
      return;
    case action_pause_menu:
      do_close(false);
      g->magic->of_use_life_do();
      VRK_PFJava::VRK_of_static_call_umeng_fail(g->level);
      return;
    case action_pause_retry:
      leave_to_prepared_level(g->VRK_of_retry());
      // The life is spent whether or not the retry could be prepared, because the result is not
      // looked at here.
      g->magic->of_use_life_do();
      VRK_PFJava::VRK_of_static_call_umeng_fail(g->level);
      return;
    case action_buy_magic_close:
      playing = true;
      if (panel_down) panel_down->of_refresh();
      if (panel_up) panel_up->of_refresh_base();
      return;
    case action_goon_exit:
      // The delay is an action on this layer, so a do_close_deal within that 0.1 s also cancels
      // the result panel.
      run_action(plat::act::seq(plat::act::delay(kLostPanelDelay), plat::act::call(this, &VRK_LayerGame::of_show_lost_panel)));
      return;
    case action_goon_move:
    case action_goon_move_bought:
    case action_goon_time:
    case action_goon_time_bought:
    case action_goon_video:
      // Bought, free and video continues share one grant: its size depends on the level's limits
      // and not on the code.
      grant_continue();
      return;
    case action_thanks_getit:
    case action_thanks_close:
      run_action(plat::act::seq(plat::act::delay(kRateDelay), plat::act::call(this, &VRK_LayerGame::on_thanks_getit_post)));
      return;
    case action_shop_close:
    case action_rate_close:
    case action_dialog_exit:
    default:
      return;
  }
}

void VRK_LayerGame::leave_to_prepared_level(int prepared) {
  // A level the model could not prepare has no board to open a scene on: back to the level page.
  do_close(prepared == 1);
}

void VRK_LayerGame::grant_continue() {
  if (!panel_game) return;
  // The two limits are tested separately, so a level with both a move and a time limit receives
  // both grants.
  if (g->moves_total >= 1) {
    g->moves_left += kContinueMoves;
    playing = true;
    panel_game->locked = false;
    panel_game->lost = false;
    if (panel_up) {
      panel_up->of_refresh_base();
      panel_up->of_play_girl_xingfen();
    }
  }
  if (g->time_total >= 1) {
    // Capped at the level's limit: with a limit of 60, 0 seconds left becomes 21 and 50 becomes
    // 60, not 71. Moves have no such cap.
    g->time_left = std::min(g->time_total, g->time_left + kContinueSeconds);
    playing = true;
    // While the board is locked the bottom bar refuses its tools, so resuming needs the lock
    // cleared as well as `playing` set.
    panel_game->locked = false;
    panel_game->lost = false;
    panel_game->time_over = false;
    if (panel_up) {
      panel_up->of_refresh_base();
      panel_up->of_play_girl_xingfen();
    }
  }
  if (playing) play_trace::idle();
}

void VRK_LayerGame::of_show_lost_panel() {
  board_result_panel();
}

// With no listener, the rate dialog's answer does not come back to doVRK_DialogAction.
void VRK_LayerGame::on_thanks_getit_post() { VRK_of_open_dialog<VRK_DialogRate>(this, nullptr, kZDialog); }
