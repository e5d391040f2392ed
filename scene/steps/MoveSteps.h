// The engine-free steps of a move: everything the board panel's move driver does to the model between a
// tap and the settled board, with no scene graph, no clock and no delay. The panel derives from this
// class, chains the steps with delays and plays the view's part through the hooks below; tests and
// benchmarks call the steps directly.
//
// A move, step by step (every delay is the caller's to wait):
// - start_tap: the move is taken and the tap's action recorded; the first round follows after the
//   returned opening delay (0.1 s for a plain clear, 0.15 s for most combinations, 2.0 s for two colour
//   bombs).
// - play_round: one clearing round. Each cell applies its reasons with its own clear rule (rows from
//   row 0 upward, each row from column 0), new special pieces are created, eggs break, and the pending
//   activations fire from the last to the first (fish wait for the fall), recording the next round.
//   The result names the next step: the same round again after the full-line flash (1.8 s), one more
//   two-colour-bomb target (0.03 s, or 0 when the target cannot be cleared), the next round (0.8 s after
//   the second stage of a bomb and line, else 0.1 s), or the fall (0.6 s).
// - fall: pieces fall straight as far as they can, spawn cells refill from the spawn tables, and only
//   when nothing falls straight does one piece slide diagonally; each moved piece's path of cells is
//   recorded in `tracks` (the view plays it).
// - after_fall: the activations that wait for a fall, the automatic clears, the once-per-move colour
//   change, wind and roads, a waiting wheel run, 2x2 cakes, chocolate growth and climbing bugs; the
//   first of them that leaves cells to clear names the round to follow and its delay, else the result
//   is the win sequence or the end-of-move check.
// - finish_down: the end-of-move check: reshuffle a board without a move, bugs stuck at the top,
//   bomb timers, moves or seconds used up, or taps let in again. A loss and a scheduled reshuffle end
//   the check.
// rand() is drawn where the rules draw it, in their order; a hook runs exactly where the view's part
// belongs, so effects that draw from rand() keep their place in the sequence.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "model/VRK_CandyCell.h"
#include "model/VRK_CellPoint.h"
#include "toolkit/PF.h"

class VRK_CandyManager;
class VRK_CandyScreen;
class VRK_CandyTarget;
class VRK_VRK_CandyMagicOne;

// Why a level is lost.
enum VRK_GameFailReason : std::int32_t {
  fail_moves_out = 0,
  fail_time_out = 1,
  fail_no_way = 2,
  fail_bomb_timer = 3,
  fail_bug_top = 4,
};

class MoveSteps {
 public:
  // ---- Delays between the steps, in seconds (doubles: a delay must end in the frame it names) ----
  static constexpr double kOpenPlain = 0.1;
  static constexpr double kOpenCombo = 0.15;
  static constexpr double kOpenSameSame = 2.0;
  static constexpr double kLineFlash = 1.8;
  static constexpr double kSameSameStep = 0.03;
  static constexpr double kNextRound = 0.1;
  static constexpr double kNextRoundAfterBombLine = 0.8;
  static constexpr double kFall = 0.6;
  static constexpr double kAfterWaiting = 1.0;
  static constexpr double kAfterAuto = 0.3;
  static constexpr double kAfterColourChange = 0.7;
  static constexpr double kAfterWind = 0.8;
  static constexpr double kAfterRoad = 0.5;
  static constexpr double kAfterWheelRun = 0.2;
  static constexpr double kAfterCake = 0.3;
  static constexpr double kAfterBugs = 0.5;
  static constexpr double kReshuffle = 1.0;
  static constexpr double kReshuffleAgain = 3.0;
  static constexpr double kReshuffleDone = 1.0;
  static constexpr double kNoWayLoss = 2.0;
  // Praise after a settled move: above these (score from 15001, 31 cells, 4 rounds).
  static constexpr std::int64_t kPraiseScore = 15000;
  static constexpr std::int64_t kPraiseCleared = 30;
  static constexpr std::int64_t kPraiseRounds = 4;
  // Praise inside a round: this many pieces cleared in the first round of a move.
  static constexpr std::int64_t kPraiseFirstRound = 9;
  // A fall stops after this many rounds, a vertical pass after this many repetitions.
  static constexpr int kFallRoundCap = 10000;
  static constexpr int kFallPassCap = 10000;

  // The delay between a tap and its first round for an action whose cells both lie on the board.
  static double opening_delay(int action);

  explicit MoveSteps(VRK_CandyManager& root);
  virtual ~MoveSteps();
  MoveSteps(const MoveSteps&) = delete;
  MoveSteps& operator=(const MoveSteps&) = delete;

  // The model root the steps work on (its board, goals, spawn tables, limits and economy).
  VRK_CandyManager& root() const { return root_; }

  // ---- The move start ----

  // Steps of a tap with an action (the caller has asked the rules for it and found one): the move is
  // taken, the goals' per-move counters start again, the rules record the tap, the combination goals
  // count, wind caught by earlier blasts is released, and the board's move-counted spawn cells count
  // the move. Returns the delay before the first round.
  double start_tap(const VRK_CellPoint& tapped, const VRK_CellPoint& partner, int action);

  // The move start of the swap input: as start_tap, with `selected` as the tapped cell and `target` as
  // the partner, the two cells exchanged (both views moving over `seconds`) once the move is taken and
  // before the rules record the exchange's action. No touch region lights (swapping() is true for the
  // hooks).
  double start_swap(const VRK_CellPoint& selected, const VRK_CellPoint& target, int action, float seconds);
  // Whether the move being started is a swap: its goal icons fly from the partner cell.
  bool swapping() const { return swapping_; }

  // ---- Boosters on the board ----
  // An armed booster acts on the tapped cell (a playable cell that the caller has checked) and then
  // takes no move: it clears none of the once-per-move flags. What each booster does and the delay
  // before the round it starts:
  //   "hammer"    a booster hit on the cell (a stone takes a block hit)                      0.5 s
  //   "cross"     a booster hit on every cell of the column and on every other cell of the row 0.2 s
  //   "same"      a colour bomb's pending activation at the cell on its colour, aimed at every
  //               playable cell of that colour; a cell without a colour refuses it         0.2 s
  //   "exchange"  two selected colour pieces change places; the round follows only when the
  //               automatic clears then find cells                                          0.3 s
  //   "reset"     refuses every cell
  // A cell the hit leaves alone (wind, goods) still counts as the booster's act.
  static constexpr double kBoosterHammer = 0.5;
  static constexpr double kBoosterCross = 0.2;
  static constexpr double kBoosterSame = 0.2;
  static constexpr double kBoosterExchange = 0.3;
  // The delay between the booster's act and its round; 0 for a name that never acts.
  static double booster_delay(const std::string& name);
  // Records what "hammer", "cross" or "same" does to the cell for the round that follows; false, with
  // nothing changed, when the booster refuses the cell (and for every other name).
  bool record_booster(const std::string& name, const VRK_CellPoint& cell);
  // The pair of the booster "exchange": the two cells change places (over `seconds`) and the automatic
  // clears record what the new board clears at once. The number of cells recorded.
  int exchange_booster(const VRK_CellPoint& a, const VRK_CellPoint& b, float seconds);
  // After a booster acted: the lesson's booster is taught, the booster is no longer armed, one use of it
  // is spent and the day's booster count grows and is saved. When it recorded cells (`recorded`) the
  // board locks and the goals' per-move counters start again for the round that follows.
  void spend_booster(VRK_VRK_CandyMagicOne& booster, bool recorded);

  // ---- The clearing round ----

  struct Round {
    enum Next { flash, same_same, again, fall } next = fall;
    double delay = kFall;
  };
  Round play_round();
  // Whether a row or column of the round is cleared whole as a full line.
  bool has_full_line() const;

  // ---- Falling and refill ----

  // The path of the piece that now lies on a cell, recorded by the last fall; the view plays it.
  struct Track {
    std::vector<VRK_CellPoint> path;
    std::int32_t hidden_rows = 0;
    VRK_CellPoint hidden_start{-1, -1};
  };
  // The whole fall. Every track is emptied first; after the fall every moved piece's path ends with
  // its own cell. True when anything was created or moved.
  bool fall();
  // Whether every moved piece moved at most one cell in the last fall.
  bool fall_single() const { return fall_single_; }
  PF::Matrix<Track> tracks;

  // ---- The after-fall chain ----

  // A wheel run taken from the board's list: its record and the cells it visits, the first its own.
  struct WheelRun {
    ToolNeeding record;
    std::vector<VRK_CellPoint> path;
  };
  struct AfterFall {
    enum Next { round, wheel_run, cake, win, finish_down } next = finish_down;
    double delay = 0;
  };
  // Steps 2 to 12 of the chain (the caller waits for the falling sprites first). A wheel run's record
  // and path are left in `wheel_run`.
  AfterFall after_fall();
  WheelRun wheel_run;
  // One cell of the running wheel run; true when it was the run's last cell (the automatic clears were
  // then recorded and the round follows after kAfterWheelRun).
  bool wheel_cell(int row, int col, int type, int direction);
  // The wheel run's cells at once (a run with nothing to play it on); true as wheel_cell's last.
  bool wheel_run_at_once();
  // The cells a wheel run of `type` from (row, col) in `direction` visits, on the board only.
  std::vector<VRK_CellPoint> wheel_path(const VRK_CellPoint& from, int type, int direction) const;
  // The two cells change their contents when both lie on the board and the view agrees; true when
  // they did.
  bool exchange(const VRK_CellPoint& a, const VRK_CellPoint& b, float seconds);

  // ---- The end of a move ----

  struct FinishDown {
    enum Next { reshuffle, lost, time_out, idle } next = idle;
    VRK_GameFailReason reason = fail_moves_out;
    std::vector<VRK_CellPoint> cells;  // the stuck bugs or the bomb timers at zero
    bool praise = false;
  };
  FinishDown finish_down();
  // The bomb timers count down one move (rows from row 0 upward, each row from column 0): every
  // playable colour piece with a bomb timer loses 1 (not below 0) and its view is rebuilt, except a
  // timer that appeared during this move (its flag is cleared instead, so it counts from the next one).
  void reduce_bomb_timers();
  struct Reshuffle {
    enum Next { lost, again, done } next = lost;
    double delay = kNoWayLoss;
    bool exchanged = false;  // pairs changed places (the reshuffle word shows unless quiet)
  };
  // One reshuffle (the caller waits until no sprite jumps).
  Reshuffle reshuffle(bool quiet);

  // ---- Driver state (cleared when the driver is made) ----
  bool locked = false;
  bool won = false;
  bool time_over = false;
  // The four once-per-move flags, cleared together at every move start.
  bool colour_change_done = false;
  bool road_done = false;
  bool wind_done = false;
  bool bug_climb_done = false;
  std::int32_t settled_moves = 0;
  std::int32_t reshuffle_tries = 0;
  std::int32_t chocolate_idle_moves = 0;
  std::int32_t chocolate_moves = 0;
  std::int32_t wheel_steps_left = 0;
  bool colour_changing = false;
  std::vector<VRK_CellPoint> reshuffle_order;
  bool line_flash_done = false;

 protected:
  // ---- Hooks: the view's part of each step; all do nothing here ----

  // A sound effect by file name.
  virtual void play_sound(const char* /*file*/) {}
  // A move was taken with 4 or fewer moves left on a level with a move limit.
  virtual void on_moves_alert() {}
  // After the rules recorded the tap (goal icons of the combination, sprites of a colour bomb and bomb,
  // fish effects of the new activations).
  virtual void on_tap_recorded(const VRK_CellPoint& /*tapped*/, const VRK_CellPoint& /*partner*/,
                               int /*action*/) {}
  // After wind was released at the move start.
  virtual void on_wind_released() {}
  // The opening animation; returns the delay before the first round.
  virtual double play_opening(const VRK_CellPoint& tapped, const VRK_CellPoint& partner, int action);
  // After the move was counted on the spawn cells (the help overlay ends, the touch region lights).
  virtual void on_move_started() {}
  // The full-line flash; true when a line was flashed.
  virtual bool play_full_lines() { return has_full_line(); }
  // The first round after the first fall of a move.
  virtual void on_first_fall_round() {}
  // One cell's change is counted (its goal icons fly).
  virtual void on_cell_counted(int /*row*/, int /*col*/, const VRK_CandyCell& /*before*/,
                               const VRK_CandyCell& /*after*/) {}
  // The cell's score, just before it is added.
  virtual void on_cell_score(int /*row*/, int /*col*/, std::int64_t /*score*/, const VRK_CandyCell& /*before*/) {}
  // The cell was cleared and scored (refresh the numbers, the clearing effect, the sprite).
  virtual void on_cell_cleared(int /*row*/, int /*col*/, const VRK_CandyCell& /*before*/) {}
  // A fish activation was queued: its effect is made at once.
  virtual void create_fish_effect(ToolNeeding& /*record*/) {}
  // A wheel run was queued: its effect node, or null.
  virtual EffectNode* create_wheel_effect(const VRK_CellPoint& /*cell*/) { return nullptr; }
  // After every recorded cell of the round was cleared; `pieces` pieces went.
  virtual void on_pieces_cleared(std::int64_t /*pieces*/) {}
  // A praise word.
  virtual void on_praise() {}
  // A special piece appeared on a cell (tool 0: an existing piece shown anew with the creation movie).
  virtual void on_piece_made(int /*row*/, int /*col*/, int /*tool*/) {}
  // The cell's content changed: rebuild its sprite.
  virtual void on_cell_changed(int /*row*/, int /*col*/) {}
  // Coins from a luck egg.
  virtual void on_coins(int /*row*/, int /*col*/, int /*coins*/) {}
  // One pending activation is about to record its cells.
  virtual void on_activation(const ToolNeeding& /*record*/) {}
  // A bomb-like activation (bomb, big bomb, colour bomb, colour bomb and bomb) fired.
  virtual void on_blast() {}
  // The round's activations fired.
  virtual void on_activations_fired() {}
  // The goals are all reached after a round.
  virtual void on_goals_reached() {}
  // One step of two colour bombs at the given target (cleared: it could take the hit).
  virtual void on_same_same_step(const ToolNeeding& /*record*/, const VRK_CellPoint& /*target*/, bool /*cleared*/) {}
  // A fall: a new piece was made at a spawn cell; a piece moved from one cell to another.
  virtual void on_spawned(int /*row*/, int /*col*/) {}
  virtual void on_fell(const VRK_CellPoint& /*from*/, const VRK_CellPoint& /*to*/) {}
  // The wind left a cell; the wind arrived at `to` from `from`.
  virtual void on_wind_left(const VRK_CellPoint& /*cell*/) {}
  virtual void on_wind_arrived(const VRK_CellPoint& /*from*/, const VRK_CellPoint& /*to*/) {}
  // A road moved its contents one cell toward its start; `outside` is where its first piece enters
  // the last cell from, or (-1, -1) when it comes straight from the first cell.
  virtual void on_road_moved(const std::vector<VRK_CellPoint>& /*road*/, const VRK_CellPoint& /*outside*/) {}
  // Chocolate grew on a cell.
  virtual void on_chocolate_grew(int /*row*/, int /*col*/) {}
  // Whether both cells have their view (sprites) for an exchange, and the exchange of the views.
  virtual bool can_exchange_views(const VRK_CellPoint& /*a*/, const VRK_CellPoint& /*b*/) { return true; }
  virtual void on_exchanged(const VRK_CellPoint& /*a*/, const VRK_CellPoint& /*b*/, float /*seconds*/) {}
  // A reshuffle exchanged the contents of two cells.
  virtual void on_reshuffled(const VRK_CellPoint& /*a*/, const VRK_CellPoint& /*b*/) {}

 private:
  VRK_CandyScreen& screen() const;
  VRK_CandyTarget& target() const;
  // The move start shared by a tap and a swap (steps of start_tap); a swap exchanges the cells first.
  double start_move(const VRK_CellPoint& tapped, const VRK_CellPoint& partner, int action, bool swap,
                    float seconds);
  // The round's parts.
  void clear_cells(std::vector<VRK_CellPoint>& eggs, std::vector<VRK_CellPoint>& luck_eggs);
  void create_pieces();
  void break_eggs(const std::vector<VRK_CellPoint>& eggs, const std::vector<VRK_CellPoint>& luck_eggs);
  void queue_activation(const VRK_CandyCell& before, const VRK_CandyCell& after, int row, int col,
                        const VRK_CandyCellClear& record);
  // Fires the pending activations (fish only with `with_fish`): 0 when nothing fired, else 2 with fish
  // and 1 without.
  int fire_activations(bool with_fish);
  // One two-colour-bomb target; the delay before the next round.
  double same_same_step();
  // The after-fall mechanics.
  bool move_wind();
  bool move_roads();
  bool take_wheel_run();
  void record_cakes();
  bool climb_bugs();
  // One refill-and-fall pass of the current fall; true when anything was created or moved.
  bool fall_pass(bool diagonal);
  void reset_tracks();
  Track& track(const VRK_CellPoint& p) { return tracks[p.row][p.col]; }
  // Visits (row, col) of every cell whose track is not empty, rows from row 0 upward.
  template <class Visit>
  void for_each_track(Visit visit) const {
    for (std::size_t r = 0; r < track_rows_.size(); ++r) {
      for (std::uint32_t bits = track_rows_[r]; bits != 0; bits &= bits - 1) {
        visit(static_cast<int>(r), std::countr_zero(bits));
      }
    }
  }

  VRK_CandyManager& root_;
  // The round's work lists, kept to spare allocations.
  struct NewPiece {
    int row, col, colour;
  };
  std::vector<NewPiece> to_create_;
  std::vector<VRK_CellPoint> to_clear_;
  std::vector<VRK_CellPoint> eggs_;
  std::vector<VRK_CellPoint> luck_eggs_;
  std::vector<ToolNeeding> snapshot_;
  // The fall's matrices: new cells made per spawn cell, and spawn cells that made none.
  PF::Matrix<int> created_;
  PF::Matrix<int> exhausted_;
  std::vector<VRK_CellPoint> spawn_cells_;
  // Beside each spawn cell: its cell (the cells stay in place during a fall) and whether it made none.
  struct Spawn {
    VRK_CandyCell* cell;
    bool exhausted;
  };
  std::vector<Spawn> spawns_;
  // The cell a spawn cell makes, before its content moves onto the board.
  VRK_CandyCell spawned_;
  // One bit per cell (a row's columns in one word): the spaces to fill that are no spawn cells; the
  // cells whose track is not empty.
  std::vector<std::uint32_t> space_rows_;
  std::vector<std::uint32_t> track_rows_;
  // Per column, during one straight pass: the rows strictly between `from` and `to` take nothing from
  // the column (a walk from `from` found nothing up to row `to`).
  struct Dead {
    int from = 0;
    int to = 0;
    bool covers(int row) const { return row > from && row < to; }
  };
  std::vector<Dead> dead_from_;
  bool fall_single_ = true;
  bool swapping_ = false;
};
