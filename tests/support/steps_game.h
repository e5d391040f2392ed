// A level played on the engine-free steps of a move, for tests and benchmarks: a board written as text
// (support/board_text.h), its goals, and the steps called one after the other with no delay and no view.
#pragma once

#include <memory>
#include <string>

#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyRadio.h"
#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyScreenClear.h"
#include "model/VRK_CandyTarget.h"
#include "scene/steps/MoveSteps.h"
#include "board_text.h"

namespace steps_game {

// One level being played: a model root of its own holding the board and the goals, and the steps.
struct Game {
  explicit Game(const std::string& board, int same_bomb_type = 1, const std::string& goals = "") {
    root.screen = board_text::make_board(board, same_bomb_type);
    root.target = std::make_unique<VRK_CandyTarget>(goals);
    root.target->of_set_level_start(root.screen->of_cal_jelly(), 0);
    root.radio = std::make_unique<VRK_CandyRadio>("");
  }
  VRK_CandyScreenClear& rules() { return *root.screen->clear; }

  VRK_CandyManager root;
  MoveSteps steps{root};
  std::unique_ptr<VRK_CandyScreen>& screen = root.screen;
  std::unique_ptr<VRK_CandyTarget>& target = root.target;
  int rounds = 0;  // clearing rounds played since the tap (a full-line flash is no round)
};

// Every round of the cascade, up to the fall.
inline void play_rounds(Game& g) {
  for (;;) {
    const MoveSteps::Round round = g.steps.play_round();
    if (round.next != MoveSteps::Round::flash) ++g.rounds;
    if (round.next == MoveSteps::Round::fall) return;
  }
}

// A tap as the board panel makes it, then every clearing round of the move (nothing falls). Returns the
// action.
inline int tap(Game& g, int row, int col) {
  VRK_CellPoint partner{-1, -1};
  const int action = g.rules().of_get_action_2(row, col, partner);
  if (action == clear_none) return action;
  g.rounds = 0;
  g.steps.start_tap(VRK_CellPoint{row, col}, partner, action);
  play_rounds(g);
  return action;
}

// Plays the after-fall chain's next step and what it leads to (a wheel run at once, then its rounds);
// returns the chain's decision.
inline MoveSteps::AfterFall::Next after_fall(Game& g) {
  const MoveSteps::AfterFall step = g.steps.after_fall();
  if (step.next == MoveSteps::AfterFall::wheel_run) g.steps.wheel_run_at_once();
  if (step.next == MoveSteps::AfterFall::round || step.next == MoveSteps::AfterFall::cake ||
      step.next == MoveSteps::AfterFall::wheel_run) {
    play_rounds(g);
  }
  return step.next;
}

inline bool chain_goes_on(MoveSteps::AfterFall::Next next) {
  return next != MoveSteps::AfterFall::win && next != MoveSteps::AfterFall::finish_down;
}

// The after-fall chain on a board where nothing falls, until it has nothing more to clear; `passes`
// bounds the loop. Returns the chain's last decision.
inline MoveSteps::AfterFall::Next settle(Game& g, int passes = 50) {
  MoveSteps::AfterFall::Next next = MoveSteps::AfterFall::finish_down;
  for (int i = 0; i < passes; ++i) {
    next = after_fall(g);
    if (!chain_goes_on(next)) break;
  }
  return next;
}

// A whole move with its falls: the tap, its rounds, then fall and after-fall chain until the chain
// ends in the win sequence or the end-of-move check. Returns the chain's decision (`finish_down` also
// for a tap without an action).
inline MoveSteps::AfterFall::Next play_move(Game& g, int row, int col, int passes = 50) {
  if (tap(g, row, col) == clear_none) return MoveSteps::AfterFall::finish_down;
  MoveSteps::AfterFall::Next next = MoveSteps::AfterFall::finish_down;
  for (int i = 0; i < passes; ++i) {
    g.steps.fall();
    next = after_fall(g);
    if (!chain_goes_on(next)) break;
  }
  return next;
}

}  // namespace steps_game
