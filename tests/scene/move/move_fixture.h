// Fixture of the move driver's tests on the engine at 60 frames a second: a board written as text on a
// panel with goals that are not reached, a spawn table for the refill and 20 moves; touches at cell
// centres; frame counts of delays.
#pragma once

#include <memory>
#include <string>

#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyRadio.h"
#include "model/VRK_CandyTarget.h"
#include "plat/event.h"
#include "scene/VRK_PanelGame.h"
#include "scene/view/view_fixture.h"

namespace move_test {

// Frames at 60 a second.
constexpr int frames(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

class MoveDriver : public view_test::ViewFixture {
 protected:
  // A board with goals that are not reached and a spawn table for the refill.
  VRK_PanelGame& level(const std::string& board, const std::string& goals = "[target_s0]99[target_s0]") {
    g->target = std::make_unique<VRK_CandyTarget>(goals);
    g->radio = std::make_unique<VRK_CandyRadio>("");
    g->moves_total = 20;
    g->moves_left = 20;
    g->time_total = g->time_left = 0;
    VRK_PanelGame& p = build(board);
    // The rows and columns in use and the top row, as the loader sets them.
    VRK_CandyScreen& screen = *g->screen;
    screen.used_rows = screen.rows;
    screen.used_cols = screen.cols;
    screen.top_row = screen.rows - 1;
    g->target->of_set_level_start(screen.of_cal_jelly(), 0);
    p.board_root->set_visible(true);
    return p;
  }
  // A touch at the centre of the cell.
  void tap(int row, int col) {
    plat::Touch touch;
    touch.location = panel->symbol_root->to_world(panel->cell_centre(row, col));
    panel->VRK_do_touch_apptype_2(&touch, false);
  }
  // Steps frame by frame until `done` or `limit` frames; the frames stepped.
  template <class Done>
  int frames_until(Done done, int limit = 600) {
    int n = 0;
    while (!done() && n < limit) n += harness.step_frames(1);
    return n;
  }
  int symbol(int row, int col) const { return g->screen->cells[row][col]->symbol; }
};

}  // namespace move_test
