// The move driver's level end: the end-of-move check with the reshuffle, the loss and its continue
// triggers, the time-out, the win sequence with its bonus pieces, and the result panel.
//
// A loss ends the check: the board stays locked, the level counts as lost (`lost`) and the game layer
// stops its tick (a continue starts play again). The time-out waits while a move is played and stops
// waiting once the level is won or lost.
#include <cstdlib>
#include <string>

#include "bridge/MetaTovak.h"
#include "bridge/VRK_PFJava.h"
#include "dialogs/VRK_DialogAskGoonVedio.h"
#include "model/PlayTrace.h"
#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyScreenClear.h"
#include "plat/action.h"
#include "plat/sprite.h"
#include "plat/timeline.h"
#include "scene/VRK_EffectGame.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelDown.h"
#include "scene/VRK_PanelFinish.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_PanelUp.h"
#include "scene/VRK_SpriteCandy.h"
#include "toolkit/ui/PUI.h"

namespace {

// Both polls of the reshuffle, before another pass and before the closing step, use this interval.
constexpr double kJumpPoll = 0.1;
constexpr double kTimePoll = 0.2;
constexpr double kContinueDelay = 1.0;
constexpr double kLostPanel = 3.0;
// Added to the 1.0 s before the continue check, this brings up the result panel 3.0 s after the
// loss, the same as `kLostPanel` for the losses without that check.
constexpr double kNoContinuePanel = 2.0;
constexpr double kWinAgain = 2.0;
constexpr double kArmedFire = 0.5;
constexpr double kBonusStep = 0.1;
constexpr double kBonusRound = 2.0;
constexpr double kClosingPanel = 2.0;
constexpr double kClosingAfterBonus = 3.0;
constexpr double kRoundAfterReshuffle = 0.1;
constexpr double kSlideOut = 0.1;
constexpr int kContinueEvery = 3;
constexpr int kSecondsPerBonus = 3;  // seconds that make one bonus piece
constexpr int kSocialLoggedIn = 770;
constexpr int kSocialLevelWon = 775;
constexpr const char* kSuccessWord = "csb_ui1/effect_word_succ.csb";

// The closing praise of a won level: excellent below the 3-star score, perfect from it.
void closing_praise(VRK_LayerGame* layer) {
  if (!layer) return;
  if (g->target && g->target->progress[VRK_CandyTarget::slot_score] < g->target->star3) {
    layer->of_play_msg_excellend();
  } else {
    layer->of_play_msg_perfect();
  }
}

}  // namespace

// ---- End-of-move check ----

void VRK_PanelGame::do_finish_down() {
  // A tutorial with no action left has no tap that could end it, so it is taken away before the
  // check may hand the board back to the player.
  if (is_help_stuck()) of_help_end_when_stuck();
  const FinishDown check = finish_down();
  switch (check.next) {
    case FinishDown::reshuffle:
      later(kReshuffle, &VRK_PanelGame::do_finish_down_reset_screen_array, false);
      return;
    case FinishDown::lost:
      // This loss has its own animation on the upper panel; do_finish_fail leaves out the general
      // one for the same reason code.
      if (check.reason == fail_bug_top && layer_game && layer_game->panel_up) {
        layer_game->panel_up->of_play_fail_bug_up(check.cells);
      }
      // Every reported cell gets its explosion, but the sound plays once for all of them.
      if (check.reason == fail_bomb_timer) {
        for (const VRK_CellPoint& p : check.cells) {
          if (effect) effect->of_play_movie_bomb_timer_exp(p.row, p.col);
        }
        g->play_sound("music/sound_tool_bomb.ogg");
      }
      do_finish_fail(check.reason);
      return;
    case FinishDown::time_out:
      do_finish_time();
      return;
    case FinishDown::idle:
      play_trace::idle();
      if (check.praise && layer_game) layer_game->of_play_msg_rand();
      if (layer_game && layer_game->panel_down) layer_game->panel_down->VRK_of_refresh_magic_new();
      return;
  }
}

void VRK_PanelGame::on_reshuffled(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  if (sp_candy.empty()) return;
  // After the swap the sprite stored at `a` is the one that stood at `b`, so each sprite jumps to
  // the centre of the cell that now holds it. A null entry changes places too and has nothing to
  // animate.
  std::swap(sp_candy[a.row][a.col], sp_candy[b.row][b.col]);
  if (VRK_SpriteCandy* candy = sp_candy[a.row][a.col]) candy->do_jump(cell_centre(a.row, a.col), 0);
  if (VRK_SpriteCandy* candy = sp_candy[b.row][b.col]) candy->do_jump(cell_centre(b.row, b.col), 0);
}

void VRK_PanelGame::do_finish_down_reset_screen_array(bool quiet) {
  // The exchanges of a pass start jumps, so another pass waits until the sprites have landed.
  if (is_jumping()) {
    later(kJumpPoll, &VRK_PanelGame::do_finish_down_reset_screen_array, quiet);
    return;
  }
  const Reshuffle result = reshuffle(quiet);
  if (result.exchanged) play_trace::reshuffle();
  if (result.exchanged && !quiet && layer_game) layer_game->of_play_msg_no_match();
  switch (result.next) {
    case Reshuffle::done:
      later(result.delay, &VRK_PanelGame::do_finish_down_reset_screen_array_succ_end);
      return;
    case Reshuffle::again:
      // Another pass keeps the same `quiet` flag, so a quiet reshuffle stays without a message to
      // its end.
      later(result.delay, &VRK_PanelGame::do_finish_down_reset_screen_array, quiet);
      return;
    case Reshuffle::lost:
      later(result.delay, &VRK_PanelGame::do_finish_fail, static_cast<int>(fail_no_way));
      return;
  }
}

void VRK_PanelGame::do_finish_down_reset_screen_array_succ_end() {
  if (is_jumping()) {
    later(kJumpPoll, &VRK_PanelGame::do_finish_down_reset_screen_array_succ_end);
    return;
  }
  // Positions are reset only after the last jump has ended; a jump still running would move its
  // sprite away again. The round that follows starts whatever number do_clear_auto returns.
  VRK_of_reset_symbols_position();
  g->screen->clear->do_clear_auto();
  later(kRoundAfterReshuffle, &VRK_PanelGame::do_clear, static_cast<int>(clear_normal));
}

// ---- Loss ----

void VRK_PanelGame::do_finish_fail(int reason) {
  // The first ending stands: a later loss, or one after a win, is neither counted nor shown. This
  // matters because the call often arrives through a delay, during which the level may have ended
  // another way.
  if (level_over()) return;
  lost = true;
  locked = true;
  play_trace::lose(reason);
  if (layer_game) {
    switch (reason) {
      case fail_moves_out: layer_game->of_play_msg_fail_moves_out(); break;
      case fail_time_out: layer_game->of_play_msg_fail_time_out(); break;
      case fail_no_way: layer_game->of_play_msg_fail_no_way(); break;
      case fail_bomb_timer: layer_game->of_play_msg_fail_bomb_timer(); break;
      default: break;
    }
    layer_game->of_level_lost();
  }
  VRK_PFJava::VRK_of_static_call_umeng_fail(g->level);
  if (reason != fail_bug_top && layer_game && layer_game->panel_up) layer_game->panel_up->of_play_girl_fail_general();
  // Counted before the continue check is scheduled, since that check uses the new value to decide
  // whether to make an offer.
  ++g->level_fails;
  // Running out of moves or time goes through the continue check first; the other reasons lead
  // straight to the result panel.
  if (reason == fail_moves_out) {
    later(kContinueDelay, &VRK_PanelGame::do_finish_fail_ask_goon_5move);
  } else if (reason == fail_time_out) {
    later(kContinueDelay, &VRK_PanelGame::do_finish_fail_ask_goon_20second);
  } else {
    later(kLostPanel, &VRK_PanelGame::do_finish_dialog_show);
  }
}

void VRK_PanelGame::do_finish_fail_ask_goon_5move() {
  ++g->continue_offers;
  // The coin-priced offers open only with the coin switch, which nothing sets.
  const bool video = VRK_PFJava::of_static_is_yes("of_vedio_can_play");
  const bool paid = g->magic && g->magic->pub_money_buyed_total > 0;
  // The offer comes on every third loss: counts 1 and 2 go on to the result, 3 and 6 may open the
  // dialog. Opening it is the last condition, so it is tried only when the others hold, and a
  // dialog that fails to open still leads to the result panel.
  if (!g->coin_ui_enabled && video && !paid && g->level_fails % kContinueEvery == 0 && layer_game &&
      VRK_of_open_dialog<VRK_DialogAskGoonVedio>(layer_game, layer_game, VRK_LayerGame::kZDialog)) {
    return;
  }
  later(kNoContinuePanel, &VRK_PanelGame::do_finish_dialog_show);
}

void VRK_PanelGame::do_finish_fail_ask_goon_20second() { do_finish_fail_ask_goon_5move(); }

// ---- Time-out ----

void VRK_PanelGame::do_finish_time() {
  if (level_over()) return;
  if (locked) {
    if (!time_over) later(kTimePoll, &VRK_PanelGame::do_finish_time);
    return;
  }
  if (time_over) return;
  time_over = true;
  if (won) return;
  g->play_sound("music/sound_time_over.ogg");
  // The goals are judged only now, with the board at rest; reaching them with the last move turns
  // the time-out into a win.
  if (g->target && g->target->is_passed()) {
    won = true;
    do_finish_succ();
    return;
  }
  do_finish_fail(fail_time_out);
}

// ---- Win sequence ----

void VRK_PanelGame::do_finish_succ() {
  if (layer_game) layer_game->playing = false;
  VRK_CandyScreen& board = *g->screen;
  if (!finish_started || !bonus_shown) {
    if (!finish_started) play_trace::win();
    if (layer_game && layer_game->panel_up) layer_game->panel_up->of_play_girl_succ();
    finish_started = true;
    if (!bonus_shown) {
      bonus_shown = true;
      // Moves left over, or special pieces already on the board, announce the bonus; otherwise the
      // success word is shown.
      const bool bonus = (g->moves_total >= 1 && g->moves_left >= 1) || !board.VRK_of_get_finish_succ_tool_active().empty();
      if (bonus && layer_game) {
        layer_game->of_play_msg_bonus_time();
      } else if (layer_game) {
        const plat::Size size = g->visible_size;
        PUI::VRK_of_create_movie_by_csb_once(layer_game, kSuccessWord, size.width / 2, size.height / 2,
                                             VRK_LayerGame::kZWords, g->scale);
        g->play_sound("music/sound_msg_in.ogg");
      }
    }
    later(kWinAgain, &VRK_PanelGame::do_finish_succ);
    if (g->target) g->target->move_rounds = 0;
    // A level with a move limit reports moves, any other reports seconds: 30 moves with 8 left
    // give 22.
    const std::int64_t used = g->moves_total >= 1 ? g->moves_total - g->moves_left : g->time_total - g->time_left;
    VRK_PFJava::of_static_call_umeng_succ(g->level, used);
    VRK_PFJava::of_banner();
    return;
  }

  for (const VRK_CellPoint& p : board.VRK_of_get_finish_succ_tool_active()) {
    VRK_CandyCell* cell = board.cell(p);
    if (!cell || !cell->is_playable() || !VRK_CandyCell::is_piece_symbol(cell->symbol) ||
        !VRK_CandyCell::is_special_tool(cell->tool)) {
      continue;
    }
    cell->bomb_armed = true;
    // The view reads the model, so the sprite is rebuilt after the piece has been armed.
    VRK_of_init_symbol_single(p.row, p.col);
  }
  const bool moves = g->moves_total >= 1 && g->moves_left > 0;
  const bool seconds = g->time_total >= 1 && g->time_left >= 1;
  if (moves || seconds) {
    // Moves take precedence when both are left. Seconds are rounded up to whole pieces: 10 s give
    // (10 + 2) / 3 = 4, and taking 3 s for each then runs 10, 7, 4, 1, 0.
    const std::int64_t n = seconds && !moves ? (g->time_left + kSecondsPerBonus - 1) / kSecondsPerBonus : g->moves_left;
    std::vector<VRK_CellPoint> cells = board.VRK_of_get_finish_succ_tool_create(static_cast<int>(n));
    if (!cells.empty()) {
      do_finish_succ_step2(std::move(cells));
      return;
    }
    // No cell can take a bonus piece, so the moves left are given up and the sequence goes on to
    // the pieces that are already armed.
    g->moves_left = 0;
    if (layer_game && layer_game->panel_up) layer_game->panel_up->of_refresh_base();
  }
  if (board.clear->do_clear_auto() > 0) {
    later(kArmedFire, &VRK_PanelGame::do_clear, static_cast<int>(clear_normal));
    return;
  }
  closing_praise(layer_game);
  later(kClosingPanel, &VRK_PanelGame::do_finish_dialog_show);
}

// Places one bonus piece per call and hands the shortened list to the next call. Four cells are
// handled at 0, 0.1, 0.2 and 0.3 s, and the call that takes the last one goes straight on to the
// clearing.
void VRK_PanelGame::do_finish_succ_step2(std::vector<VRK_CellPoint> cells) {
  if (!cells.empty()) {
    const VRK_CellPoint first = cells.front();
    if (g->screen->is_on_board(first)) do_finish_succ_refresh_tool_create_one(first.row, first.col);
    cells.erase(cells.begin());
  }
  if (!cells.empty()) {
    later(kBonusStep, &VRK_PanelGame::do_finish_succ_step2, std::move(cells));
    return;
  }
  // Clears what the pieces did not use up, for instance when a cell was refused. A remainder would
  // make the next do_finish_succ create bonus pieces again.
  g->moves_left = 0;
  g->time_left = 0;
  if (layer_game && layer_game->panel_up) layer_game->panel_up->of_refresh_base();
  if (g->target) g->target->fall_rounds = g->target->move_rounds = 0;
  // With nothing to clear no round would follow, and so no return to do_finish_succ; the level is
  // closed from here instead.
  if (g->screen->clear->do_clear_auto() == 0) {
    closing_praise(layer_game);
    later(kClosingAfterBonus, &VRK_PanelGame::do_finish_dialog_show);
    return;
  }
  later(kBonusRound, &VRK_PanelGame::do_clear, static_cast<int>(clear_normal));
}

void VRK_PanelGame::do_finish_succ_refresh_tool_create_one(int row, int col) {
  VRK_CandyCell* cell = g->screen->cell(row, col);
  // A cell that cannot take a tool is skipped before anything is paid: no move, no seconds, no
  // score.
  if (!cell || !cell->can_create_tool()) return;
  // The remainder is 0 or 1, so the tool is 1 or 2, picked at random.
  cell->tool = std::rand() % 2 + 1;
  cell->bomb_armed = true;
  if (g->moves_left > 0) --g->moves_left;
  // The last piece may stand for less than 3 s: with 1 s left the difference is -2, and the limit
  // keeps the clock at 0.
  if (g->time_left > 0) g->time_left = std::max<std::int64_t>(0, g->time_left - kSecondsPerBonus);
  if (layer_game && layer_game->panel_up) layer_game->panel_up->of_refresh_base();
  if (g->target) g->target->of_add_score(g->target->bonus_per_move);
  if (layer_game && layer_game->panel_up) layer_game->panel_up->of_play_moves_left_arrow(row, col);
  // Comes after the tool and the armed flag are set, because the rebuilt sprite is made from the
  // cell as it is now.
  VRK_of_init_symbol_single(row, col);
}

// ---- Result ----

void VRK_PanelGame::do_finish_dialog_show() {
  // Stars, saving and the loss's cost must be settled once per level, even if more than one
  // delayed call arrives.
  if (result_shown) return;
  result_shown = true;
  VRK_CandyTarget* goals = g->target.get();
  // The goals choose the branch here, not `won` or `lost`.
  if (goals && goals->is_passed()) {
    // A passed level is stored with at least one star, even when the score earned none.
    goals->stars = std::max<std::int64_t>(goals->stars, 1);
    g->VRK_of_open_next();
    // Levels count from 1 and the points from 0, so level 5 is stored at index 4. A level outside
    // the list stores no stars or score.
    if (g->stage && g->level >= 1 && static_cast<std::size_t>(g->level - 1) < g->stage->points.size()) {
      VRK_CandyStagePoint& point = g->stage->points[static_cast<std::size_t>(g->level - 1)];
      // The better result is kept: replaying a 3-star level for 1 star leaves it at 3. The same
      // holds for the score.
      point.stars = std::max(point.stars, goals->stars);
      point.best_score = std::max(point.best_score, goals->best_score);
    }
    // Saved after the point is updated, so that the new stars and score are part of what is
    // written.
    if (g->stage) g->stage->of_save_stage();
    g->play_sound("music/sound_succ.ogg");
    VRK_PFJava::of_static_call_submit_score(0, g->level, false);
    if (MetaTovak* social = MetaTovak::getInstance()) {
      // The win is passed on only when the first call answers exactly "true".
      if (social->invokeMeta(kSocialLoggedIn, "") == "true") social->invokeMeta(kSocialLevelWon, std::to_string(g->level));
    }
    VRK_PFJava::VRK_of_static_call_pubfun_void("of_pause_game");
  } else {
    g->play_sound("music/sound_gameover.ogg");
    if (g->magic) {
      // Done with the result panel and not at the moment of the loss, so a loss that opened the
      // continue dialog has not come to this yet.
      g->magic->of_use_life_do();
      g->magic->of_save();
    }
  }
  if (board_root) {
    // Twice the visible width lies wholly beyond the right edge: on a screen 720 wide the target
    // is x = 1440. The height is kept, so the board slides sideways.
    board_root->run_action(plat::act::move_to(kSlideOut, {2 * g->visible_size.width, board_root->position().y}));
  }
  g->play_sound("music/sound_msg_out.ogg");
  if (layer_game) layer_game->panel_finish = std::make_unique<VRK_PanelFinish>(layer_game);
}
