// The move driver's clearing round: the steps' round, the full-line flash, the effects and HUD of every
// cleared cell, the spinning colour bombs of a two-colour-bomb combo, and the next step on `board_root`.
#include "model/PlayTrace.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/clock.h"
#include "plat/sprite.h"
#include "scene/VRK_EffectGame.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_PanelUp.h"
#include "scene/VRK_SpriteCandy.h"
#include "toolkit/ui/PUI.h"

namespace {

constexpr double kBlinkSeconds = 1.5;
constexpr int kBlinks = 3;
constexpr double kClearSoundAgain = 0.1;
constexpr double kSpinnerLinger = 0.5;
constexpr double kShakeDelay = 0.2;
constexpr double kShakeSeconds = 0.5;
constexpr double kShakeAfterStart = 2.0;
constexpr int kShakeRounds = 3;
constexpr float kSpinnerScale = 1.1f;
constexpr const char* kFrameImage = "selected_frame.png";
constexpr const char* kSpinnerImage = "same.png";

template <class Up>
concept ShakesHead = requires(Up& up) { up.of_play_girl_yaotou(); };

// The call sits in a discarded branch when the panel type has no of_play_girl_yaotou, so the
// helper still compiles and then does nothing. A null panel is ignored as well.
template <class Up>
void shake_head(Up* up) {
  if constexpr (ShakesHead<Up>) {
    if (up) up->of_play_girl_yaotou();
  }
}

}  // namespace

void VRK_PanelGame::play_sound_later(double seconds, const std::string& file) {
  if (!board_root) return;
  // The file name is captured by value because the caller's string may be gone by the time the
  // delay ends.
  board_root->run_action(
      plat::act::seq(plat::act::delay(seconds), plat::act::call([file] { g->play_sound(file); })));
}

// Runs one round, then books the next step from the delay that round returns. While the result is
// flash, same_same or again, it books itself with the same action. A fall result ends the loop and
// hands control to do_down.
void VRK_PanelGame::do_clear(int action) {
  play_trace::round();
  const Round round = play_round();
  switch (round.next) {
    case Round::flash:
    case Round::same_same:
    case Round::again:
      later(round.delay, &VRK_PanelGame::do_clear, action);
      return;
    case Round::fall:
      // The loop takes the addresses of the two members so that it can null them as well as retire
      // the nodes. A spinner turns for another 0.5 s and removes itself. The null member lets the
      // next two-colour-bomb combo make a new one.
      for (plat::Node** spinner : {&same_spinner_1, &same_spinner_2}) {
        if (*spinner) (*spinner)->run_action(plat::act::seq(plat::act::delay(kSpinnerLinger), plat::act::remove_self()));
        *spinner = nullptr;
      }
      later(round.delay, &VRK_PanelGame::do_down);
      return;
  }
}

// Returns true when at least one row or column is full. The sound plays once, however many lines
// were found.
bool VRK_PanelGame::play_full_row_col_clear() {
  VRK_CandyScreen& board = *g->screen;
  bool found = false;
  auto flash = [&](int r, int c) {
    VRK_SpriteCandy* candy = candy_at(VRK_CellPoint{r, c});
    if (!candy) return;
    candy->run_action(plat::act::blink(kBlinkSeconds, kBlinks));
    // The frame is a child of the candy, placed at (64, 64) in the candy's own space and at z -1,
    // so it moves with the candy and is drawn behind it.
    PUI::VRK_of_create_sprite_by_position_frame(candy, 64, 64, kFrameImage, -1);
  };
  for (int r = 0; r < board.rows; ++r) {
    if (!board.is_have_full_row(r)) continue;
    found = true;
    for (int c = 0; c < board.cols; ++c) flash(r, c);
  }
  for (int c = 0; c < board.cols; ++c) {
    if (!board.is_have_full_col(c)) continue;
    found = true;
    for (int r = 0; r < board.rows; ++r) flash(r, c);
  }
  if (found) g->play_sound("music/sound_combo.ogg");
  return found;
}

void VRK_PanelGame::on_first_fall_round() {
  if (layer_game && layer_game->panel_up) layer_game->panel_up->of_play_girl_daxiao();
}

void VRK_PanelGame::on_cell_counted(int row, int col, const VRK_CandyCell& before, const VRK_CandyCell& after) {
  // The icons come from comparing the cell before and after the hit. Their flight starts at this
  // cell and lowers the goal counter when it lands, in VRK_PanelUp::of_refresh_target.
  if (layer_game && layer_game->panel_up && g->target) {
    layer_game->panel_up->of_play_target_add(g->target->of_get_target_play_imgs_symbol(before, after), row, col);
  }
}

void VRK_PanelGame::on_cell_score(int row, int col, std::int64_t score, const VRK_CandyCell& before) {
  if (effect) effect->of_play_score_adding(VRK_CellPoint{row, col}, score, before.symbol);
}

void VRK_PanelGame::on_cell_cleared(int row, int col, const VRK_CandyCell& before) {
  if (layer_game && layer_game->panel_up) {
    layer_game->panel_up->of_refresh_base();
    // With animate false this refreshes the score goal alone. The other counters wait for their
    // icons to land, so they are not lowered here.
    layer_game->panel_up->of_refresh_target(false, "");
  }
  if (effect) effect->of_play_effect_clearing(VRK_CellPoint{row, col}, before, *g->screen->cells[row][col]);
  VRK_of_init_symbol_single(row, col);
}

void VRK_PanelGame::create_fish_effect(ToolNeeding& record) {
  if (effect) effect->of_create_fish_active(record);
}

EffectNode* VRK_PanelGame::create_wheel_effect(const VRK_CellPoint& cell) {
  return effect ? effect->of_create_wheel_active(cell) : nullptr;
}

void VRK_PanelGame::on_pieces_cleared(std::int64_t) {
  g->play_sound("music/sound_clear_box.ogg");
  // The same sound is played a second time 0.1 s after the first.
  play_sound_later(kClearSoundAgain, "music/sound_clear_box.ogg");
}

void VRK_PanelGame::on_praise() {
  if (layer_game) layer_game->of_play_msg_rand();
}

void VRK_PanelGame::on_piece_made(int row, int col, int tool) {
  VRK_of_init_symbol_single(row, col);
  if (effect) effect->of_play_movie_tool_create(row, col);
  // Tools outside this list still get the creation movie above but no sound.
  if (tool == VRK_CandyCell::tool_line_row || tool == VRK_CandyCell::tool_line_col ||
      tool == VRK_CandyCell::tool_bomb || tool == VRK_CandyCell::tool_same || tool == VRK_CandyCell::tool_fish) {
    g->play_sound("music/sound_create.ogg");
  }
}

void VRK_PanelGame::on_coins(int row, int col, int coins) {
  if (effect) effect->of_play_add_coin(1, row, col, coins);
}

void VRK_PanelGame::on_activation(const ToolNeeding& record) {
  if (effect) effect->of_play_tool_needing(record);
}

void VRK_PanelGame::on_blast() {
  if (!effect || !board_root) return;
  // The board does not shake during the first 2 seconds after created_time.
  if (plat::Clock::instance().now() - created_time < kShakeAfterStart) return;
  // The amplitude is one hundredth of the board's width, so a board 700 wide shakes by 7.
  const float amplitude = board_root->bounding_box().size.width / 100;
  board_root->run_action(
      plat::act::seq(plat::act::delay(kShakeDelay), effect->create_shake(kShakeSeconds, amplitude, kShakeRounds)));
}

void VRK_PanelGame::on_activations_fired() {
  if (layer_game) shake_head(layer_game->panel_up.get());
}

void VRK_PanelGame::on_goals_reached() {
  if (layer_game && layer_game->panel_up) layer_game->panel_up->of_play_girl_succ();
}

// Runs for each step of a two-colour-bomb combo. The first call puts a spinner on each of the two
// bombs, and later calls find the members set and keep those spinners until do_clear retires them
// on the fall.
void VRK_PanelGame::on_same_same_step(const ToolNeeding& record, const VRK_CellPoint& target, bool cleared) {
  const VRK_CellPoint ends[2] = {record.point2, record.point3};
  plat::Node** spinners[2] = {&same_spinner_1, &same_spinner_2};
  for (int i = 0; i < 2; ++i) {
    if (*spinners[i] || !layer_effect_high) continue;
    const plat::Vec2 at = cell_centre(ends[i].row, ends[i].col);
    plat::Sprite* spinner = PUI::VRK_of_create_sprite_by_position_frame(layer_effect_high, at.x, at.y, kSpinnerImage, 99);
    if (!spinner) continue;
    spinner->set_scale(kSpinnerScale * symbol_scale_x);
    // One full turn a second, repeated until the node is removed.
    spinner->run_action(plat::act::repeat_forever(plat::act::rotate_by(1.0, 360)));
    *spinners[i] = spinner;
  }
  // A step that cleared nothing shows the spinners but draws no arrows and plays no sound.
  // Otherwise one arrow runs from each bomb to the target cell.
  if (!cleared) return;
  if (effect) {
    effect->of_play_same_arrow(record.point2, target, false);
    effect->of_play_same_arrow(record.point3, target, false);
  }
  g->play_sound("music/sound_tool_same.ogg");
}
