// The move driver's after-fall chain: it waits for the falling sprites, runs the steps' chain and plays
// what the chain decided: the next round, a wheel run on its effect node, the win or the end-of-move
// check. Also the view's part of the wind, the roads and the exchange.
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/sprite.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_SpriteCandy.h"

namespace {

constexpr double kFallPoll = 0.05;
constexpr double kWheelTurn = 0.1;
constexpr double kWheelStep = 0.5;
// The base stays hidden for 0.5 s, longer than the 0.3 s the turning sprite travels, so it shows
// again only after that sprite has arrived.
constexpr double kWindBaseHidden = 0.5;
constexpr double kWindTravel = 0.3;
constexpr double kRoadStep = 0.3;

}  // namespace

// Polls every 0.05 s while a candy is falling and returns before after_fall(), so the chain of
// steps runs once the board has settled, not on each poll.
void VRK_PanelGame::do_down_step2() {
  if (is_downing()) {
    later(kFallPoll, &VRK_PanelGame::do_down_step2);
    return;
  }
  const AfterFall step = after_fall();
  switch (step.next) {
    case AfterFall::round:
    case AfterFall::cake:
      later(step.delay, &VRK_PanelGame::do_clear, static_cast<int>(clear_normal));
      return;
    case AfterFall::wheel_run: {
      const WheelRun run = wheel_run;
      plat::Node* node = run.record.wheel_node;
      if (run.path.empty() || !node) {
        // Nothing to play the run on: its cells change at once and the round follows all the same.
        if (node) node->remove_from_parent(true);
        wheel_run_at_once();
        later(kAfterWheelRun, &VRK_PanelGame::do_clear, static_cast<int>(clear_normal));
        return;
      }
      // An action left on the node would go on turning or moving it against the run built below.
      node->stop_all_actions();
      const int d = run.record.direction;
      std::vector<plat::Action*> steps;
      steps.push_back(plat::act::rotate_to(kWheelTurn, d == 2 || d == 4 ? 90.0f : 0.0f));
      // Each cell is handled before the node moves on, and the first one where the node already
      // stands. Three cells give a 0.1 s turn, cell 1, 0.5 s of travel, cell 2, 0.5 s of travel,
      // cell 3: 1.1 s in all.
      for (std::size_t i = 0; i < run.path.size(); ++i) {
        const VRK_CellPoint p = run.path[i];
        steps.push_back(plat::act::call(this, &VRK_PanelGame::do_tool_need_ending_wheel_do, p.row, p.col,
                                        static_cast<int>(run.record.type), d));
        if (i + 1 < run.path.size()) {
          steps.push_back(plat::act::move_to(kWheelStep, cell_centre(run.path[i + 1].row, run.path[i + 1].col)));
        }
      }
      // The node carries the sequence itself, so its removal has to be the last step.
      steps.push_back(plat::act::remove_self());
      node->run_action(plat::act::seq(steps));
      return;
    }
    case AfterFall::win:
      do_finish_succ();
      return;
    case AfterFall::finish_down:
      do_finish_down();
      return;
  }
}

void VRK_PanelGame::do_tool_need_ending_wheel_do(int row, int col, int type, int direction) {
  // The round waits on `board_root`, not on the wheel's node, which is removed right after the
  // last cell. When wheel_cell returns false, nothing is scheduled here.
  if (wheel_cell(row, col, type, direction)) later(kAfterWheelRun, &VRK_PanelGame::do_clear, static_cast<int>(clear_normal));
}

void VRK_PanelGame::on_wind_left(const VRK_CellPoint& cell) { VRK_of_reset_wind_single(cell.row, cell.col); }

void VRK_PanelGame::on_wind_arrived(const VRK_CellPoint& from, const VRK_CellPoint& to) {
  // The rebuild comes first because it replaces both wind sprites; the pointers read below must be
  // the new ones.
  VRK_of_reset_wind_single(to.row, to.col);
  if (plat::Sprite* base = sp_wind.empty() ? nullptr : sp_wind[to.row][to.col]) {
    base->set_visible(false);
    base->run_action(plat::act::seq(plat::act::delay(kWindBaseHidden), plat::act::show()));
  }
  plat::Sprite* spin = sp_wind_spin.empty() ? nullptr : sp_wind_spin[to.row][to.col];
  // With a source off the board there is no cell to travel from, so the turning sprite simply
  // stays at its destination.
  if (spin && g->screen->is_on_board(from)) {
    spin->set_position(cell_centre(from.row, from.col));
    spin->run_action(plat::act::move_to(kWindTravel, cell_centre(to.row, to.col)));
  }
}

// Shifts the candies one place toward the start of the road: for A, B, C, cell A takes B's sprite,
// B takes C's and C takes A's. The road must hold at least one point. Null entries shift along
// with the rest and are not animated.
void VRK_PanelGame::on_road_moved(const std::vector<VRK_CellPoint>& road, const VRK_CellPoint& outside) {
  const std::size_t n = road.size();
  VRK_SpriteCandy* first = sp_candy[road[0].row][road[0].col];
  for (std::size_t k = 0; k + 1 < n; ++k) {
    // A reference into the matrix, so the assignment changes the board's entry and not a local
    // copy.
    VRK_SpriteCandy*& here = sp_candy[road[k].row][road[k].col];
    here = sp_candy[road[k + 1].row][road[k + 1].col];
    if (here) here->do_move(this, kRoadStep, cell_centre(road[k].row, road[k].col));
  }
  const VRK_CellPoint last = road[n - 1];
  sp_candy[last.row][last.col] = first;
  if (!first) return;
  // Only (-1, -1) means no outside point; (-1, 3), just below the board, still counts. The wrapped
  // sprite is then placed there and slides in from outside instead of crossing the whole board.
  if (outside.row != -1 || outside.col != -1) {
    first->set_position(cell_centre(outside.row, outside.col));
  }
  first->do_move(this, kRoadStep, cell_centre(last.row, last.col));
}
