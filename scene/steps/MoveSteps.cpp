/*
 * Advances a move on the board model step by step, each step answering what comes next and after
 * what delay. A start charges the move and records what it clears; play_round applies the records,
 * fires activations and asks for another round or a fall; fall moves and refills pieces;
 * after_fall tries its steps in a fixed order and goes back to a round once one has something to
 * clear; finish_down decides between loss, reshuffle and idle. They share the board's clear
 * records, its two activation lists and the once-per-move flags that start_move resets.
 */
#include "scene/steps/MoveSteps.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>

#include "model/VRK_CandyMagic.h"
#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyRadio.h"
#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyScreenClear.h"
#include "model/VRK_CandyTarget.h"
#include "model/VRK_VRK_CandyTask.h"

namespace {

using Cell = VRK_CandyCell;

bool holds(const VRK_CandyCellClear& record, int code) {
  for (const ClearReason& r : record.reasons) {
    if (r.code == code) return true;
  }
  return false;
}

bool is_piece(int symbol) { return Cell::is_piece_symbol(symbol); }
bool is_colour_piece(int symbol) { return Cell::is_colour_symbol(symbol); }
bool is_fish_type(int type) { return type >= doing_fish && type <= doing_fish_same; }
bool is_bomb_line(int type) { return type == doing_bomb_line_row || type == doing_bomb_line_col; }

// Wind on a cell: 2 where the wind stands, 1 where it has left or was caught by a blast.
constexpr int kWindHere = 2;
constexpr int kWindLeft = 1;
// Directions of a wheel run: the way it rolls from its own cell.
constexpr int kRollLeft = 1;
constexpr int kRollUp = 2;
constexpr int kRollRight = 3;
constexpr int kRollDown = 4;
// Luck-egg coins the economy takes: 1 or 2 (a larger value gives none).
constexpr bool is_paid_coin(int coins) { return coins == 1 || coins == 2; }

// What the after-fall chain's later steps look for on the board: a two-colour candy, wind, the bottom-left
// quarter of a cake at its last hit, chocolate that grows or a position it grows from.
struct Kinds {
  bool two_colour = false;
  bool wind = false;
  bool cake = false;
  bool chocolate = false;
  // The flags only turn on, so one object can gather a whole board walk. Growing chocolate is
  // noted from two places: the cell's map value, whatever lies on the cell, and playable chocolate
  // of level 1 or more.
  void note(const Cell& cell) {
    const bool playable = cell.is_playable();
    const int symbol = cell.symbol;
    wind = wind || (playable && cell.wind == kWindHere);
    chocolate = chocolate || cell.map == Cell::map_chocolate_source;
    if (is_colour_piece(symbol)) {
      two_colour = two_colour || (playable && is_colour_piece(cell.color2));
    } else if (symbol == Cell::symbol_stone) {
      cake = cake || (cell.stone_type == Cell::stone_cake_lb && cell.stone_hits == 1);
    } else if (symbol == Cell::symbol_chocolate) {
      chocolate = chocolate || (playable && cell.chocolate_level >= 1);
    }
  }
};

// Diagonal neighbours count, a cell beside itself does not: (3,4) and (4,5) are beside each other,
// (3,4) and (3,6) are not.
bool beside(const VRK_CellPoint& a, const VRK_CellPoint& b) {
  return (a.col == b.col && std::abs(a.row - b.row) == 1) || (std::abs(a.col - b.col) == 1 && std::abs(a.row - b.row) <= 1);
}

}  // namespace

double MoveSteps::opening_delay(int action) {
  // Tested before the range, so that its own delay wins wherever its value lies. The range test
  // below relies on the combination actions being numbered without a gap between its two ends.
  if (action == clear_same_same) return kOpenSameSame;
  if (action >= clear_line_line && action <= clear_wheel_wheel) return kOpenCombo;
  return kOpenPlain;
}

MoveSteps::MoveSteps(VRK_CandyManager& root) : root_(root) {}

MoveSteps::~MoveSteps() = default;

VRK_CandyScreen& MoveSteps::screen() const { return *root_.screen; }
VRK_CandyTarget& MoveSteps::target() const { return *root_.target; }

double MoveSteps::play_opening(const VRK_CellPoint& tapped, const VRK_CellPoint& partner, int action) {
  return screen().is_on_board(tapped) && screen().is_on_board(partner) ? opening_delay(action) : kOpenPlain;
}

// ---- The move start ----

double MoveSteps::start_tap(const VRK_CellPoint& tapped, const VRK_CellPoint& partner, int action) {
  return start_move(tapped, partner, action, false, 0);
}

double MoveSteps::start_swap(const VRK_CellPoint& selected, const VRK_CellPoint& target, int action,
                             float seconds) {
  return start_move(selected, target, action, true, seconds);
}

// Shared by tap and swap. The chocolate counters rise before anything is cleared, so that
// clear_cells can put them back to 0 when this move hits chocolate; after_fall then sees 0 idle
// moves and lets none grow.
double MoveSteps::start_move(const VRK_CellPoint& tapped, const VRK_CellPoint& partner, int action, bool swap,
                             float seconds) {
  VRK_CandyScreen& board = screen();
  VRK_CandyTarget& goals = target();
  swapping_ = swap;
  colour_change_done = road_done = wind_done = bug_climb_done = false;
  locked = true;
  ++chocolate_idle_moves;
  ++chocolate_moves;

  const std::int64_t moves_before = root_.moves_left;
  root_.moves_left = moves_before > 0 ? moves_before - 1 : 0;
  // The alert looks at the count before this move was charged: with 5 left, 4 remain and it stays
  // silent; with 4 left, 3 remain and it fires. A moves_total below 1 means the moves are not
  // limited, as in finish_down.
  if (moves_before <= 4 && root_.moves_total >= 1) on_moves_alert();

  goals.move_score = goals.move_rounds = goals.move_cleared = goals.fall_rounds = 0;
  // Targets left over from an earlier move would send play_round into its same_same branch, so
  // they go before do_clear can set new ones.
  board.same_same->type = doing_none;
  board.same_same->same_same_targets.clear();
  // The pieces change places first, so that do_clear judges the board as it stands after the swap.
  if (swap) exchange(tapped, partner, seconds);
  ++goals.valid_taps;

  board.clear->do_clear(tapped, partner, action);
  goals.of_cal_big(static_cast<ClearAction>(action));
  on_tap_recorded(tapped, partner, action);

  board.clear->do_clear_wind();
  on_wind_released();
  // A counter starts at 0 when a blast catches a wind in clear_cells, so it tells how many moves
  // have started since then.
  for (std::int32_t& counter : board.wind_counters) ++counter;

  const double delay = play_opening(tapped, partner, action);
  board.VRK_of_add_no_new_moves_count();
  on_move_started();
  swapping_ = false;
  return delay;
}

// ---- Boosters on the board ----

double MoveSteps::booster_delay(const std::string& name) {
  if (name == booster_name::hammer) return kBoosterHammer;
  if (name == booster_name::cross) return kBoosterCross;
  if (name == booster_name::same) return kBoosterSame;
  if (name == booster_name::exchange) return kBoosterExchange;
  return 0;
}

// Answers whether the booster left work for the clearing round; the caller can hand that on to
// spend_booster. The exchange booster has its own path in exchange_booster and gets false here.
bool MoveSteps::record_booster(const std::string& name, const VRK_CellPoint& cell) {
  VRK_CandyScreen& board = screen();
  if (!board.is_on_board(cell)) return false;
  VRK_CandyScreenClear& rules = *board.clear;
  if (name == booster_name::hammer) {
    rules.do_clear_cell_by_magic(cell.row, cell.col, true);
    return true;
  }
  if (name == booster_name::cross) {
    // The column is taken whole and the row without that column, so the crossing cell is recorded
    // once: on a board of 9 by 9 that makes 9 + 8 = 17 cells.
    for (int r = 0; r < board.rows; ++r) rules.do_clear_cell_by_magic(r, cell.col, false);
    for (int c = 0; c < board.cols; ++c) {
      if (c != cell.col) rules.do_clear_cell_by_magic(cell.row, c, false);
    }
    return true;
  }
  if (name == booster_name::same) {
    // This booster marks no cells itself. It queues an activation with its aims already chosen,
    // which the next play_round fires; a cell without a colour has nothing to match and refuses
    // the booster.
    const int colour = board.cell(cell)->of_get_color();
    if (colour == -1) return false;
    ToolNeeding record(doing_same);
    record.point = cell;
    record.colour = record.same_colour = colour;
    record.same_targets = board.of_get_same_aims(colour, VRK_CellPoint{-1, -1}, VRK_CellPoint{-1, -1});
    board.needing.push_back(std::move(record));
    return true;
  }
  return false;
}

int MoveSteps::exchange_booster(const VRK_CellPoint& a, const VRK_CellPoint& b, float seconds) {
  exchange(a, b, seconds);
  return screen().clear->do_clear_auto();
}

// The booster is used up and the day's count saved in either case; `recorded` only decides whether
// a clearing round follows. For that round the board is locked and the move's counters restart as
// in start_move, but no move is charged and the once-per-move flags keep their values.
void MoveSteps::spend_booster(VRK_VRK_CandyMagicOne& booster, bool recorded) {
  screen().helping_magic_gaming.clear();
  booster.doing_wait_touch = false;
  if (root_.magic) root_.magic->of_use_magic(booster.name);
  if (root_.task) {
    ++root_.task->today_real_use_magic;
    root_.task->of_save();
  }
  if (!recorded) return;
  locked = true;
  VRK_CandyTarget& goals = target();
  goals.fall_rounds = goals.move_rounds = goals.move_cleared = goals.move_score = 0;
}

// ---- The clearing round ----

bool MoveSteps::has_full_line() const {
  const VRK_CandyScreen& board = screen();
  const auto& records = board.clear_records;
  // A line whose first record holds no full-line reason is not full: skipped without the whole test.
  const std::size_t n_rows = records.size();
  for (int r = 0; r < board.rows; ++r) {
    const auto row = static_cast<std::size_t>(r);
    const bool plain = row < n_rows && !records[row].empty() && !records[row][0].has_reason(reason_full_line);
    if (!plain && board.is_have_full_row(r)) return true;
  }
  // Column c begins in records[0][c], so the first row serves as the quick test for the columns. A
  // column that has no entry there goes through the whole test.
  const std::vector<VRK_CandyCellClear>* first_row = n_rows > 0 ? &records[0] : nullptr;
  for (int c = 0; c < board.cols; ++c) {
    const auto col = static_cast<std::size_t>(c);
    const bool plain =
        first_row && col < first_row->size() && !(*first_row)[col].has_reason(reason_full_line);
    if (!plain && board.is_have_full_col(c)) return true;
  }
  return false;
}

// One clearing round. What it returns tells the caller which step to run after the delay: this one
// again (flash, same_same, again) or the fall.
MoveSteps::Round MoveSteps::play_round() {
  VRK_CandyScreen& board = screen();
  VRK_CandyTarget& goals = target();
  locked = true;
  // A round with full lines takes two calls. The first only shows the flash and returns with the
  // records untouched; the second finds the flag set, puts it back for the next round and does the
  // clearing. Without full lines the first call goes straight on.
  if (!line_flash_done) {
    line_flash_done = true;
    if (play_full_lines()) return Round{Round::flash, kLineFlash};
  }
  line_flash_done = false;

  if (goals.fall_rounds == 1) on_first_fall_round();
  // Raised before clear_cells, which compares it with 1 to praise a large first round.
  ++goals.move_rounds;

  // The colour before the round of each cell that receives a new special piece, and the cells to clear;
  // only the cells the rules registered with the round can hold either, visited in row-major order.
  to_create_.clear();
  to_clear_.clear();
  board.clear->for_each_touched([&](int r, int c) {
    const Cell& cell = *board.cells[r][c];
    // The colour must be read now: clear_cells may empty this cell before create_pieces puts the
    // new piece there.
    if (board.combine_tools[r][c] > 0) to_create_.push_back({r, c, cell.of_get_color()});
    if (!board.clear_records[r][c].reasons.empty() && cell.is_playable()) to_clear_.push_back(VRK_CellPoint{r, c});
  });
  eggs_.clear();
  luck_eggs_.clear();
  // The order is binding. create_pieces fills cells that clear_cells may just have emptied, and it
  // still reads combine_tools; the eggs' contents go into cells whose egg is already gone. The
  // status of this round may be removed only after that, and before the activations below record
  // clears for the next round.
  clear_cells(eggs_, luck_eggs_);
  create_pieces();
  break_eggs(eggs_, luck_eggs_);
  board.clear->do_remove_clear_and_combine_status();

  int fired = 0;
  snapshot_.clear();
  if (!board.needing.empty()) {
    // fire_activations erases what it fires and turns two-stage records around, so the stage test
    // further down needs the list as it was before.
    snapshot_ = board.needing;
    // Fish stay in the list. If nothing else waits, `fired` is 0 and the board falls first;
    // after_fall then fires them.
    fired = fire_activations(false);
    on_activations_fired();
  }
  if (goals.is_passed()) on_goals_reached();

  // Comes before the test of `fired`, so the targets are worked off one per call even while other
  // activations have fired; their clears wait in the records for the next round. With move_rounds
  // back at 0, that round counts as the first again.
  if (board.same_same->type == doing_same_same && !board.same_same->same_same_targets.empty()) {
    const double d = same_same_step();
    goals.move_rounds = 0;
    return Round{Round::same_same, d};
  }
  if (fired == 1) {
    const bool stage2 = board.VRK_is_have_tool_need_doing(snapshot_, doing_bomb_line_col, 2) ||
                        board.VRK_is_have_tool_need_doing(snapshot_, doing_bomb_line_row, 2);
    return Round{Round::again, stage2 ? kNextRoundAfterBombLine : kNextRound};
  }
  return Round{Round::fall, kFall};
}

// Each cell is copied before its record is applied, because do_clear changes it in place and
// scoring, counting and activation all compare the two states. Eggs are only collected here;
// break_eggs opens them once the new pieces are made.
void MoveSteps::clear_cells(std::vector<VRK_CellPoint>& eggs, std::vector<VRK_CellPoint>& luck_eggs) {
  VRK_CandyScreen& board = screen();
  VRK_CandyTarget& goals = target();
  std::int64_t pieces = 0;
  for (const VRK_CellPoint& p : to_clear_) {
    const VRK_CandyCellClear& record = board.clear_records[p.row][p.col];
    Cell& cell = *board.cells[p.row][p.col];
    const Cell before = cell;
    cell.do_clear(record);
    std::int64_t score = goals.of_cal(before, cell);
    goals.of_cal_score_by_config(before, cell, score);
    on_cell_counted(p.row, p.col, before, cell);

    // Only a piece that really left its cell counts; one that merely lost a cover does not. Wind
    // keeps an egg from opening, but the piece still counts and the extra time or moves are still
    // given.
    if (is_piece(before.symbol) && cell.symbol < 0) {
      const bool by_wind = holds(record, reason_wind);
      if (before.tool == Cell::tool_egg && !by_wind) eggs.push_back(p);
      if (before.tool == Cell::tool_luck && !by_wind) luck_eggs.push_back(p);
      if (before.tool == Cell::tool_add_time) {
        root_.time_left += 5;
        play_sound("music/sound_starshow.ogg");
      }
      ++pieces;
      if (before.tool == Cell::tool_add_moves) {
        root_.moves_left += 5;
        play_sound("music/sound_starshow.ogg");
      }
    }
    if (before.wind == kWindHere && cell.wind == kWindLeft) board.wind_counters.push_back(0);
    // Removing chocolate or lowering its level, say from 2 to 1, counts as a hit. Both counters
    // restart, which stops growth for this move and also restarts the alternation that after_fall
    // takes from chocolate_moves.
    if (before.symbol == Cell::symbol_chocolate &&
        (cell.symbol == Cell::symbol_empty ||
         (cell.symbol == Cell::symbol_chocolate && cell.chocolate_level < before.chocolate_level))) {
      chocolate_idle_moves = chocolate_moves = 0;
    }
    queue_activation(before, cell, p.row, p.col, record);

    on_cell_score(p.row, p.col, score, before);
    goals.of_add_score(score);
    goals.move_score += score;
    on_cell_cleared(p.row, p.col, before);
  }
  if (pieces >= 1) on_pieces_cleared(pieces);
  goals.move_cleared += pieces;
  // The limit applies to the pieces of this round alone, whereas move_cleared adds up over the
  // rounds of the move and is judged in finish_down.
  if (pieces >= kPraiseFirstRound && goals.move_rounds == 1) on_praise();
}

// Turns the change of one cell into an activation. A special piece fires when it left the cell, a
// bomb also when it stays but moves on to a fired state; pieces marked in_combo do neither. A
// clear caused by a cake fires nothing.
void MoveSteps::queue_activation(const Cell& before, const Cell& after, int row, int col,
                                 const VRK_CandyCellClear& record) {
  // Only a special piece fires.
  if (!Cell::is_special_tool(before.tool) || holds(record, reason_cake)) return;
  VRK_CandyScreen& board = screen();
  const VRK_CellPoint here{row, col};
  ToolNeeding out(doing_none);
  out.point = here;
  out.colour = before.symbol;
  out.skip_own_cell = holds(record, reason_wind);
  if (is_piece(before.symbol) && after.symbol < 0 && !before.in_combo) {
    switch (before.tool) {
      case Cell::tool_line_row: out.type = doing_line_row; break;
      case Cell::tool_line_col: out.type = doing_line_col; break;
      case Cell::tool_bomb:
        // A state in neither this group nor the big one leaves the type at doing_none, and then
        // this branch queues nothing.
        if (before.tool_state == Cell::bomb_fresh || before.tool_state == Cell::bomb_first_blast) {
          out.type = doing_bomb;
        }
        if (Cell::is_big_bomb(before.tool_state)) out.type = doing_bomb_big;
        break;
      case Cell::tool_same:
        out.type = doing_same;
        // Colour and aims are fixed at the moment of clearing, while the cells later in to_clear_
        // still hold their pieces. The record carries them until it fires.
        out.same_colour = board.VRK_of_get_same_color_random(row, col);
        out.same_targets = board.of_get_same_aims(out.same_colour, here, here);
        break;
      case Cell::tool_fish:
        out.type = doing_fish;
        out.fish_colour = before.symbol;
        out.fish_targets = board.of_get_fish_positions(here, here);
        // Called after the targets are filled in, since the effect is given the whole record.
        create_fish_effect(out);
        break;
      case Cell::tool_wheel: {
        static constexpr VRK_ToolDoingType by_mode[6] = {doing_wheel,       doing_wheel_line, doing_wheel_same,
                                                         doing_wheel_wheel, doing_wheel_bomb, doing_wheel_fish};
        // An unknown mode becomes the plain wheel before it is used as an index. The table's order
        // has to follow the numbering of the wheel modes.
        const int mode = Cell::is_wheel_mode(before.wheel_mode) ? before.wheel_mode : Cell::wheel_plain;
        out.type = by_mode[mode];
        // Without a direction of its own the wheel gets a random one: rand() % 4 is 0 to 3, so
        // adding 1 gives one of the four roll directions, 1 to 4.
        out.direction = before.wheel_direction != -1 ? before.wheel_direction : std::rand() % 4 + 1;
        out.wheel_node = create_wheel_effect(here);
        // Wheels wait in a list of their own, which fire_activations does not read; take_wheel_run
        // takes them out one at a time after a fall. The return keeps the record from being queued
        // in `needing` as well.
        board.needing_end.push_back(out);
        return;
      }
      default: break;
    }
  }
  // A bomb that survives with its next state fires too.
  const bool bomb_before = is_colour_piece(before.symbol) && before.tool == Cell::tool_bomb &&
                           Cell::is_bomb_unfired(before.tool_state);
  const bool bomb_after = is_colour_piece(after.symbol) && after.tool == Cell::tool_bomb &&
                          Cell::is_bomb_fired(after.tool_state);
  if (!before.in_combo && bomb_before && bomb_after) {
    // The state before the hit picks the blast: a fresh bomb gives doing_bomb, any other unfired
    // state doing_bomb_big.
    out.type = before.tool_state == Cell::bomb_fresh ? doing_bomb : doing_bomb_big;
  }
  if (out.type != doing_none) board.needing.push_back(out);
}

// Uses the colours noted before clearing. A cell that refuses its new piece is left as it is and
// reported to nobody.
void MoveSteps::create_pieces() {
  VRK_CandyScreen& board = screen();
  for (const NewPiece& piece : to_create_) {
    Cell& cell = *board.cells[piece.row][piece.col];
    const int tool = board.combine_tools[piece.row][piece.col];
    if (!cell.of_create_tool(piece.colour, tool)) continue;
    // Once the level is won, each newly made piece is armed at once. Pieces at the cells listed in
    // fish_created are marked both armed and done; the list is emptied below, so the mark holds
    // for this round only.
    if (won) cell.bomb_armed = true;
    for (const VRK_CellPoint& p : board.fish_created) {
      if (p.row == piece.row && p.col == piece.col) cell.bomb_armed = cell.bomb_done = true;
    }
    on_piece_made(piece.row, piece.col, tool);
  }
  board.fish_created.clear();
}

// Replaces broken eggs by what the radio draws. Without a radio, or when it draws nothing, the
// cell stays as the clearing left it.
void MoveSteps::break_eggs(const std::vector<VRK_CellPoint>& eggs, const std::vector<VRK_CellPoint>& luck_eggs) {
  VRK_CandyScreen& board = screen();
  for (const VRK_CellPoint& p : eggs) {
    if (!board.is_on_board(p) || !root_.radio_egg) continue;
    std::unique_ptr<Cell> made = root_.radio_egg->of_create_cell_by_tool_11(board.colours);
    if (!made) continue;
    Cell::VRK_of_copy_dynamic(made.get(), board.cell(p));
    on_cell_changed(p.row, p.col);
  }
  for (const VRK_CellPoint& p : luck_eggs) {
    if (!board.is_on_board(p) || !root_.radio_egg_good) continue;
    std::unique_ptr<Cell> made = root_.radio_egg_good->of_create_cell_by_tool_12(board.colours);
    if (!made) continue;
    const int coins = made->coin;
    if (is_paid_coin(coins) && root_.magic) {
      root_.magic->pub_money1 += coins;
      root_.magic->of_save();  // the coins are the player's from now on
      on_coins(p.row, p.col, coins);
    }
    // An egg with coins leaves no piece, so its cell is open for the next fall. This holds for
    // unpaid amounts too: 3 coins add nothing to the money and still leave the cell empty. The
    // count is zeroed before the copy, so no coins reach the board cell.
    if (coins > 0) {
      made->do_clear_symbol_for_down();
      made->coin = 0;
    }
    Cell::VRK_of_copy_dynamic(made.get(), board.cell(p));
    on_cell_changed(p.row, p.col);
  }
}

// Returns 0 when nothing fired, 1 when something fired without the fish being allowed, 2 when they
// were allowed. play_round tests for exactly 1, after_fall for anything but 0.
int MoveSteps::fire_activations(bool with_fish) {
  VRK_CandyScreen& board = screen();
  std::vector<ToolNeeding>& needing = board.needing;
  if (needing.empty()) return 0;
  bool fired = false;
  bool blast = false;
  // Runs backwards, so erasing entry i does not shift the entries still to be visited. Records
  // appended while one is firing stand behind the starting index and are not visited in this pass.
  for (int i = static_cast<int>(needing.size()) - 1; i >= 0; --i) {
    const VRK_ToolDoingType type = needing[static_cast<std::size_t>(i)].type;
    if (!with_fish && is_fish_type(type)) continue;
    // A copy, and `kept` is looked up again afterwards: firing may add to the list, and a growing
    // vector moves its elements.
    const ToolNeeding record = needing[static_cast<std::size_t>(i)];
    on_activation(record);
    board.clear->VRK_do_need_tool_clearing(record);
    if (type == doing_same_line ||
        (type == doing_same_bomb && root_.app_same_bomb_type != VRK_CandyScreen::same_bomb_clears)) {
      for (const VRK_CellPoint& p : record.same_targets) on_piece_made(p.row, p.col, 0);
    }
    fired = true;
    blast = blast || type == doing_bomb || type == doing_bomb_big || type == doing_same || type == doing_same_bomb;
    ToolNeeding& kept = needing[static_cast<std::size_t>(i)];
    // A bomb-line record fires twice. A row record at stage 1 stays in the list as a column record
    // at stage 2; the next call fires that one and erases it. play_round recognises stage 2 in its
    // snapshot and waits a different time after it.
    if (is_bomb_line(type) && kept.stage == 1) {
      kept.stage = 2;
      kept.type = type == doing_bomb_line_row ? doing_bomb_line_col : doing_bomb_line_row;
    } else {
      needing.erase(needing.begin() + i);
    }
  }
  // Called once per pass, however many blasts fired.
  if (blast) on_blast();
  return !fired ? 0 : with_fish ? 2 : 1;
}

// Works off one target per call from the front of the list. A target that can be cleared only gets
// a reason here; the next play_round clears it. One that is off the board or can no longer be
// cleared is dropped with a delay of 0.
double MoveSteps::same_same_step() {
  VRK_CandyScreen& board = screen();
  ToolNeeding& record = *board.same_same;
  if (record.type != doing_same_same || record.same_same_targets.empty()) {
    record.type = doing_none;
    record.same_same_targets.clear();
    return 0;
  }
  const VRK_CellPoint p = record.same_same_targets.front();
  const bool hit = board.is_on_board(p) && board.cell(p)->can_clear_by_same_same();
  if (hit) board.clear->add_reason(p, reason_same).point = record.point;
  on_same_same_step(record, p, hit);
  record.same_same_targets.erase(record.same_same_targets.begin());
  return hit ? kSameSameStep : 0;
}

// ---- Falling and refill ----

void MoveSteps::reset_tracks() {
  VRK_CandyScreen& board = screen();
  const auto rows = static_cast<std::size_t>(board.rows);
  const auto cols = static_cast<std::size_t>(board.cols);
  if (tracks.size() != rows || (rows > 0 && tracks[0].size() != cols)) {
    tracks = PF::create_matrix<Track>(rows, cols, Track{});
    created_ = exhausted_ = PF::create_matrix<int>(rows, cols, 0);
    track_rows_.assign(rows, 0);
  } else {
    for_each_track([&](int r, int c) {
      Track& t = tracks[r][c];
      t.path.clear();
      t.hidden_rows = 0;
      t.hidden_start = VRK_CellPoint{-1, -1};
    });
    track_rows_.assign(rows, 0);
    for (const VRK_CellPoint& p : spawn_cells_) created_[p.row][p.col] = exhausted_[p.row][p.col] = 0;
  }
  spawn_cells_.clear();
  spawns_.clear();
  space_rows_.assign(rows, 0);
  for (int r = 0; r < board.rows; ++r) {
    const auto* cells = board.cells[static_cast<std::size_t>(r)].data();
    std::uint32_t spaces = 0;
    for (int c = 0; c < board.cols; ++c) {
      const Cell& cell = *cells[c];
      // Spawn cells are left out of the space bits because the refill fills them, not the search
      // for a falling piece. The stored cell pointer is good only while the board keeps the same
      // cell objects.
      if (cell.spawn) {
        spawn_cells_.push_back(VRK_CellPoint{r, c});
        spawns_.push_back(Spawn{cells[c].get(), false});
      } else {
        // One bit per column: spaces in columns 0 and 3 give 1 + 8 = 9.
        spaces |= static_cast<std::uint32_t>(cell.is_space()) << c;
      }
    }
    space_rows_[static_cast<std::size_t>(r)] = spaces;
  }
}

// Settles the board by turns: the straight pass runs until the columns are still, then the
// diagonal pass makes at most one slide, which may open a new straight fall. It ends when neither
// moved anything, or at the round cap.
bool MoveSteps::fall() {
  reset_tracks();
  bool any = false;
  for (int round = 0; round < kFallRoundCap; ++round) {
    const bool straight = fall_pass(false);
    const bool slid = fall_pass(true);
    any = any || straight || slid;
    if (!straight && !slid) break;
  }
  fall_single_ = true;
  // The paths so far hold only the cells a piece left and its waypoints, so its resting cell is
  // added now. More than one earlier point means a piece travelled in several legs, and
  // fall_single_ turns false.
  for_each_track([&](int r, int c) {
    std::vector<VRK_CellPoint>& path = tracks[r][c].path;
    if (path.size() > 1) fall_single_ = false;
    path.push_back(VRK_CellPoint{r, c});
  });
  return any;
}

// The cells to fill are the spaces that are no spawn cells; `space_rows_` holds one bit per such cell,
// kept up to date as pieces move, so that a pass visits only them (in the same order as a walk of the
// whole board: a space that appears further on in the walk is visited too).
bool MoveSteps::fall_pass(bool diagonal) {
  VRK_CandyScreen& board = screen();
  bool any = false;
  for (int repetition = 0; repetition < kFallPassCap; ++repetition) {
    bool changed = false;
    // Refill.
    for (std::size_t k = 0; k < spawn_cells_.size(); ++k) {
      Spawn& spawn = spawns_[k];
      if (spawn.exhausted || !spawn.cell->is_space()) continue;
      const VRK_CellPoint& p = spawn_cells_[k];
      Cell& cell = *spawn.cell;
      // A spawn cell that can give no piece is not asked again during this fall. The mark is kept
      // twice: in Spawn for this loop and in exhausted_ for the search of a source cell below.
      if (!root_.VRK_of_create_cell_new(p.row, p.col, spawned_)) {
        exhausted_[p.row][p.col] = 1;
        spawn.exhausted = true;
        continue;
      }
      ++created_[p.row][p.col];
      Cell::VRK_of_copy_dynamic(&spawned_, &cell);
      on_spawned(p.row, p.col);
      Track& t = track(p);
      t.path.push_back(p);
      track_rows_[static_cast<std::size_t>(p.row)] |= std::uint32_t{1} << p.col;
      // Counts the pieces this cell has made during this fall: the first gets 1, the second 2.
      // This gives pieces from the same cell different numbers of hidden rows.
      t.hidden_rows = created_[p.row][p.col];
      t.hidden_start = p;
      changed = true;
    }
    // Falling. In the straight search, a column whose walk up found nothing answers nothing for the cells
    // above the searching one up to where that walk stopped, until a piece moves in or out of the column.
    if (!diagonal) dead_from_.assign(static_cast<std::size_t>(board.cols), Dead{});
    for (int step = 0; step < board.rows; ++step) {
      // Row 0 is the bottom. The straight search climbs, so a space left behind by a falling piece
      // lies higher and is met later in the same walk; the diagonal search starts at the top row.
      const int d = diagonal ? board.rows - 1 - step : step;
      std::uint32_t& row_bits = space_rows_[static_cast<std::size_t>(d)];
      for (std::uint32_t bits = row_bits; bits != 0;) {
        const int j = std::countr_zero(bits);
        // Keeps the columns right of j, read afresh from the row's current bits. For j = 2 the
        // mask clears bits 0 to 2. The shift is split in two because j = 31 would otherwise shift
        // a 32-bit value by 32, which the language leaves undefined.
        bits = row_bits & (~std::uint32_t{0} << j << 1);
        Cell& cell = *board.cells[d][j];
        if (!cell.is_space()) continue;
        // The remembered dead range may be used only where the column alone decides; a cell with
        // sources of its own or with a bar above it needs its full search.
        const bool column_decides = !diagonal && cell.sources.empty() && !cell.bar_up;
        if (column_decides && dead_from_[static_cast<std::size_t>(j)].covers(d)) continue;
        int scan_end = -1;
        const VRK_CellPoint f =
            board.VRK_of_get_from_point(d, j, exhausted_, diagonal, false, column_decides ? &scan_end : nullptr);
        if (!board.is_on_board(f)) {
          if (scan_end >= 0) dead_from_[static_cast<std::size_t>(j)] = Dead{d, scan_end};
          continue;
        }
        // A piece left one column and entered another, or moved within one, so what was remembered
        // about either is no longer valid.
        if (!diagonal) {
          dead_from_[static_cast<std::size_t>(j)] = Dead{};
          dead_from_[static_cast<std::size_t>(f.col)] = Dead{};
        }
        const VRK_CellPoint to{d, j};
        Cell& source = *board.cell(f);
        // The piece must be copied before the source is emptied. The space bits follow at once:
        // the target loses its bit, and the source gains one if it is now a space and no spawn
        // cell.
        Cell::VRK_of_copy_dynamic(&source, &cell);
        source.do_clear_symbol_for_down();
        row_bits &= ~(std::uint32_t{1} << j);
        if (!source.spawn && source.is_space()) {
          space_rows_[static_cast<std::size_t>(f.row)] |= std::uint32_t{1} << f.col;
          // The freed cell lies in the row being walked, so the remaining bits are read again; if
          // it is right of j, this walk still reaches it.
          if (f.row == d) bits = row_bits & (~std::uint32_t{0} << j << 1);
        }
        on_fell(f, to);
        Track& moved = tracks[d][j];
        // The track travels with the piece: the target cell takes it over, the target's former
        // track goes to the source, and the row marks are changed to match.
        std::swap(moved, track(f));
        track_rows_[static_cast<std::size_t>(f.row)] &= ~(std::uint32_t{1} << f.col);
        track_rows_[static_cast<std::size_t>(d)] |= std::uint32_t{1} << j;
        const VRK_CellPoint last = moved.path.empty() ? VRK_CellPoint{-1, -1} : moved.path.back();
        // A newly spawned piece already has its spawn cell as the last point, so leaving that cell
        // adds no second copy.
        if (last != f) moved.path.push_back(f);
        const bool side = std::abs(f.col - j) == 1;
        // A drop of more than one row into a neighbouring column gets a bend: from (5,2) to (2,3)
        // the waypoint is (4,3), so the piece slides one cell diagonally and then goes straight
        // down.
        if (f.row > d + 1 && side) {
          const VRK_CellPoint waypoint{f.row - 1, j};
          if (last != waypoint) moved.path.push_back(waypoint);
        }
        if (f.row > d && side && moved.hidden_rows >= 1) moved.path.push_back(f);
        changed = true;
        // Only one slide per pass, so that fall runs the straight pass again before another piece
        // leaves its column.
        if (diagonal) return true;
      }
    }
    any = any || changed;
    if (!changed || diagonal) break;
  }
  return any;
}

// ---- The after-fall chain ----

MoveSteps::AfterFall MoveSteps::after_fall() {
  VRK_CandyScreen& board = screen();
  VRK_CandyTarget& goals = target();
  VRK_CandyScreenClear& rules = *board.clear;

  // Waiting activations, fish included, fire before this fall is counted and before any new match
  // is looked for.
  if (!board.needing.empty() && fire_activations(true) != 0) return AfterFall{AfterFall::round, kAfterWaiting};

  // Every cell is clearable again; the same walk notes what the later steps can find on the board
  // (nothing before those steps makes a cell of these kinds).
  Kinds kinds;
  for (auto& row : board.cells) {
    for (auto& cell : row) {
      cell->clearable = true;
      kinds.note(*cell);
    }
  }
  ++goals.fall_rounds;

  if (rules.do_clear_auto() > 0) return AfterFall{AfterFall::round, kAfterAuto};

  if (!colour_change_done) {
    colour_change_done = true;
    colour_changing = true;
    bool changed = false;
    for (int r = 0; kinds.two_colour && r < board.rows; ++r) {
      for (int c = 0; c < board.cols; ++c) {
        if (!board.cells[r][c]->do_color2()) continue;
        changed = true;
        on_cell_changed(r, c);
      }
    }
    colour_changing = false;
    if (changed && rules.do_clear_auto() > 0) return AfterFall{AfterFall::round, kAfterColourChange};
  }

  if (!wind_done) {
    wind_done = true;
    // Caught winds may still have counters although none stands on the board, so either is reason
    // enough to ask move_wind.
    if ((kinds.wind || !board.wind_counters.empty()) && move_wind()) return AfterFall{AfterFall::round, kAfterWind};
  }

  if (!road_done) {
    road_done = true;
    // Matches are looked for only if a road moved. If the shift made none, the chain goes on with
    // the next step.
    if (move_roads() && rules.do_clear_auto() > 0) return AfterFall{AfterFall::round, kAfterRoad};
  }

  if (take_wheel_run()) return AfterFall{AfterFall::wheel_run, 0};

  // The flagged stones are recorded only if the reset answers true; the next round then clears
  // them with reason_cake, under which special pieces do not fire.
  if (kinds.cake && board.VRK_of_reset_pie_bomb_state()) {
    record_cakes();
    return AfterFall{AfterFall::cake, kAfterCake};
  }

  // start_move raises the idle count and a hit on chocolate zeroes it, so growth needs a move
  // without a hit. Setting it to 0 after growing limits growth to once per move, however often
  // this chain runs.
  if (chocolate_idle_moves >= 1 && kinds.chocolate) {
    const VRK_CellPoint p = board.VRK_of_get_chocolate_position(chocolate_moves % 2 == 0);
    if (board.is_on_board(p) && board.cell(p)->is_playable()) {
      Cell& cell = *board.cell(p);
      cell.symbol = Cell::symbol_chocolate;
      cell.chocolate_level = 1;
      chocolate_idle_moves = 0;
      on_chocolate_grew(p.row, p.col);
      play_sound("music/sound_create_chocolate.ogg");
    }
  }

  // The flag is set only when a bug climbed, since finish_down reads it to decide whether to look
  // for stuck bugs. Nothing climbs before finish_down has run for the first time.
  if (!bug_climb_done && settled_moves >= 1 && climb_bugs()) {
    bug_climb_done = true;
    if (rules.do_clear_auto() > 0) return AfterFall{AfterFall::round, kAfterBugs};
  }

  // Taken once, when the goals are first reached. Later calls that get this far find `won` set and
  // return win through the last line.
  if (!won && goals.is_passed()) {
    won = true;
    board.passed = true;
    goals.fall_rounds = 0;
    return AfterFall{AfterFall::win, 0};
  }
  return AfterFall{won ? AfterFall::win : AfterFall::finish_down, 0};
}

// Answers true as soon as one wind had to leave, even if no place was found for it. There may be
// fewer destinations than sources; the winds left over then only depart.
bool MoveSteps::move_wind() {
  VRK_CandyScreen& board = screen();
  const std::vector<VRK_CellPoint> from = board.of_get_wind_from_positions();
  if (from.empty()) return false;
  const std::vector<VRK_CellPoint> to = board.of_get_wind_to_positions(static_cast<int>(from.size()));
  for (std::size_t i = 0; i < from.size(); ++i) {
    if (board.is_on_board(from[i]) && board.cell(from[i])->wind == kWindHere) {
      board.cell(from[i])->wind = kWindLeft;
      on_wind_left(from[i]);
    }
    if (i < to.size() && board.is_on_board(to[i]) && board.cell(to[i])->is_playable()) {
      board.cell(to[i])->wind = kWindHere;
      // The arriving wind clears its cell in the next round; because of this reason an egg there
      // does not open.
      board.clear->add_reason(to[i], reason_wind);
      on_wind_arrived(from[i], to[i]);
    }
  }
  return !from.empty();
}

bool MoveSteps::move_roads() {
  VRK_CandyScreen& board = screen();
  bool moved = false;
  for (const std::vector<VRK_CellPoint>& road : board.roads) {
    if (!board.can_move_path(road)) continue;
    const std::size_t n = road.size();
    // The first cell is overwritten in the first step of the loop, so its content is saved and put
    // into the last cell at the end: a road holding A, B, C holds B, C, A afterwards.
    const Cell first = *board.cell(road[0]);
    for (std::size_t k = 0; k + 1 < n; ++k) Cell::VRK_of_copy_dynamic(board.cell(road[k + 1]), board.cell(road[k]));
    Cell::VRK_of_copy_dynamic(&first, board.cell(road[n - 1]));
    VRK_CellPoint outside{-1, -1};
    // Ends that are not neighbours mean an open road, and the hook gets a point one step beyond
    // its last cell: with (2,3) before (2,4) that is (2,5). For a closed road or a single cell it
    // stays {-1,-1}.
    if (n >= 2 && !beside(road[0], road[n - 1])) {
      const VRK_CellPoint& last = road[n - 1];
      const VRK_CellPoint& before_last = road[n - 2];
      outside = VRK_CellPoint{last.row + (last.row - before_last.row), last.col + (last.col - before_last.col)};
    }
    on_road_moved(road, outside);
    play_sound("music/sound_road.ogg");
    moved = true;
  }
  return moved;
}

// Lists the cells in rolling order, beginning with the wheel's own. A plain wheel goes two cells
// further. The other types run to the edge and come in again from the opposite side: in a row of 5
// columns, from column 2 to the left, the order is 2, 1, 0, 4, 3.
std::vector<VRK_CellPoint> MoveSteps::wheel_path(const VRK_CellPoint& from, int type, int d) const {
  const VRK_CandyScreen& board = screen();
  std::vector<VRK_CellPoint> path{from};
  const int r = from.row, c = from.col;
  if (type == doing_wheel) {
    for (int k = 1; k <= 2; ++k) {
      if (d == kRollLeft) path.push_back({r, c - k});
      if (d == kRollUp) path.push_back({r + k, c});
      if (d == kRollRight) path.push_back({r, c + k});
      if (d == kRollDown) path.push_back({r - k, c});
    }
  } else {
    if (d == kRollLeft) {
      for (int j = c - 1; j >= 0; --j) path.push_back({r, j});
      for (int j = board.cols - 1; j > c; --j) path.push_back({r, j});
    } else if (d == kRollUp) {
      for (int i = r + 1; i < board.rows; ++i) path.push_back({i, c});
      for (int i = 0; i < r; ++i) path.push_back({i, c});
    } else if (d == kRollRight) {
      for (int j = c + 1; j < board.cols; ++j) path.push_back({r, j});
      for (int j = 0; j < c; ++j) path.push_back({r, j});
    } else if (d == kRollDown) {
      for (int i = r - 1; i >= 0; --i) path.push_back({i, c});
      for (int i = board.rows - 1; i > r; --i) path.push_back({i, c});
    }
  }
  // A plain wheel near the edge has points outside: from column 1 to the left, column -1 is
  // dropped and two cells remain.
  std::erase_if(path, [&](const VRK_CellPoint& p) { return !board.is_on_board(p); });
  return path;
}

// Takes the oldest waiting wheel and sets the countdown to its path length. wheel_cell must then
// be called once for each cell of the path; other wheels wait for a later after_fall.
bool MoveSteps::take_wheel_run() {
  VRK_CandyScreen& board = screen();
  if (board.needing_end.empty()) return false;
  wheel_steps_left = 0;
  wheel_run.record = board.needing_end.front();
  wheel_run.path = wheel_path(wheel_run.record.point, wheel_run.record.type, wheel_run.record.direction);
  wheel_steps_left = static_cast<std::int32_t>(wheel_run.path.size());
  board.needing_end.erase(board.needing_end.begin());
  return true;
}

// Handles one cell of the run and returns true at the last one, after looking for matches. Only a
// plain colour piece without tool, lock or oil is changed.
bool MoveSteps::wheel_cell(int row, int col, int type, int d) {
  VRK_CandyScreen& board = screen();
  Cell* cell = board.cell(row, col);
  if (cell && cell->is_playable() && is_colour_piece(cell->symbol) && cell->tool == 0 && cell->lock == 0 &&
      cell->oil == 0) {
    int tool = Cell::tool_none;
    if (type == doing_wheel || type == doing_wheel_line || type == doing_wheel_same || type == doing_wheel_wheel) {
      // The new line piece stands across the roll: a wheel moving left or right leaves column
      // pieces, one moving up or down leaves row pieces.
      tool = d == kRollLeft || d == kRollRight ? Cell::tool_line_col : Cell::tool_line_row;
    } else if (type == doing_wheel_bomb) {
      tool = Cell::tool_bomb;
    } else if (type == doing_wheel_fish) {
      tool = Cell::tool_fish;
    }
    if (tool != Cell::tool_none) {
      cell->tool = tool;
      if (tool == Cell::tool_bomb) cell->tool_state = Cell::bomb_fresh;
      // The new special piece is marked for clearing right away, so the next round clears it and
      // thereby fires it.
      board.clear->add_reason(row, col, reason_plain);
      on_piece_made(row, col, tool);
    }
  }
  // Counted down for unsuitable cells too; otherwise the run would not reach its end.
  --wheel_steps_left;
  if (wheel_steps_left != 0) return false;
  board.clear->do_clear_auto();
  return true;
}

bool MoveSteps::wheel_run_at_once() {
  // Works on a copy, so the loop does not depend on wheel_run staying the same while the hooks
  // run. An empty path has no last cell to start the search for matches, so that is done here.
  const WheelRun run = wheel_run;
  if (run.path.empty()) {
    wheel_steps_left = 0;
    screen().clear->do_clear_auto();
    return true;
  }
  bool last = false;
  for (const VRK_CellPoint& p : run.path) last = wheel_cell(p.row, p.col, run.record.type, run.record.direction);
  return last;
}

void MoveSteps::record_cakes() {
  VRK_CandyScreen& board = screen();
  for (int r = 0; r < board.rows; ++r) {
    for (int c = 0; c < board.cols; ++c) {
      const Cell& cell = *board.cells[r][c];
      if (cell.is_stone_10_13() && cell.stone_flag) board.clear->add_reason(r, c, reason_cake);
    }
  }
}

// One failing bug holds all of them back. Rows are walked from the top down, so a bug that moved
// to a higher row is not met a second time.
bool MoveSteps::climb_bugs() {
  VRK_CandyScreen& board = screen();
  if (!board.VRK_of_get_bug_up_failing().empty()) return false;
  bool climbed = false;
  for (int r = board.rows - 1; r >= 0; --r) {
    for (int c = 0; c < board.cols; ++c) {
      const Cell& cell = *board.cells[r][c];
      if (!cell.is_playable() || !cell.is_bug() || cell.move_level != 1) continue;
      const VRK_CellPoint to = board.VRK_of_get_bug_up_to(r, c);
      if (!board.is_on_board(to)) continue;
      exchange(VRK_CellPoint{r, c}, to, 0.18f);
      climbed = true;
    }
  }
  return climbed;
}

// Checks both cells and asks the views before touching the model; on a refusal nothing has changed
// and false is returned. The hook runs after the cells have been exchanged.
bool MoveSteps::exchange(const VRK_CellPoint& a, const VRK_CellPoint& b, float seconds) {
  VRK_CandyScreen& board = screen();
  if (!board.is_on_board(a) || !board.is_on_board(b) || !can_exchange_views(a, b)) return false;
  Cell::VRK_VRK_do_exchange(board.cell(a), board.cell(b));
  on_exchanged(a, b, seconds);
  return true;
}

// ---- The end of a move ----

MoveSteps::FinishDown MoveSteps::finish_down() {
  VRK_CandyScreen& board = screen();
  VRK_CandyTarget& goals = target();
  FinishDown out;
  ++settled_moves;
  reshuffle_tries = 0;
  // Fewer than two help points mean there is no move to show; reshuffle asks for at least 2 by the
  // same measure.
  if (board.clear->VRK_of_get_help_points().size() <= 1) {
    out.next = FinishDown::reshuffle;
    return out;
  }
  // The first call makes settled_moves 1, so bugs and bomb timers are left alone then and count
  // from the second call on. Stuck bugs are looked for only if no bug climbed in this move.
  if (settled_moves >= 2) {
    if (!bug_climb_done) {
      std::vector<VRK_CellPoint> stuck = board.VRK_of_get_bug_up_failing();
      if (!stuck.empty()) {
        out.next = FinishDown::lost;
        out.reason = fail_bug_top;
        out.cells = std::move(stuck);
        return out;
      }
    }
    reduce_bomb_timers();
  }
  // Read after the countdown above, so a timer that has just gone from 1 to 0 loses the level in
  // this same call.
  std::vector<VRK_CellPoint> zero = board.VRK_of_get_bomb_timer_zero_position();
  if (!zero.empty()) {
    out.next = FinishDown::lost;
    out.reason = fail_bomb_timer;
    out.cells = std::move(zero);
    return out;
  }
  if (root_.moves_total >= 1 && root_.moves_left <= 0) {
    out.next = FinishDown::lost;
    out.reason = fail_moves_out;
    return out;
  }
  if (root_.time_total >= 1 && root_.time_left <= 0) {
    locked = false;
    out.next = FinishDown::time_out;
    return out;
  }
  out.next = FinishDown::idle;
  out.praise = goals.move_score > kPraiseScore || goals.move_cleared > kPraiseCleared ||
               goals.move_rounds >= kPraiseRounds;
  locked = false;
  return out;
}

void MoveSteps::reduce_bomb_timers() {
  VRK_CandyScreen& board = screen();
  for (int r = 0; r < board.rows; ++r) {
    for (int c = 0; c < board.cols; ++c) {
      Cell& cell = *board.cells[r][c];
      // A set flag spares the cell one countdown: a timer of 3 with the flag stays 3 in this call
      // and becomes 2 in the next.
      if (cell.timer_flag) {
        cell.timer_flag = false;
        continue;
      }
      if (!cell.is_playable() || !is_colour_piece(cell.symbol) || cell.tool != Cell::tool_timer) continue;
      cell.timer_moves = std::max(0, cell.timer_moves - 1);
      on_cell_changed(r, c);
    }
  }
}

// Exchanges pieces in pairs and then checks whether a move exists. finish_down sets the tries to
// 0, so a first shuffle without a move asks for another (1 < 2) and a second one loses; a quiet
// shuffle does not count as a try. The last value of the result tells whether any pieces changed
// places.
MoveSteps::Reshuffle MoveSteps::reshuffle(bool quiet) {
  VRK_CandyScreen& board = screen();
  if (!quiet) ++reshuffle_tries;
  locked = true;
  reshuffle_order = board.VRK_of_get_adjust_arrays_random();
  if (reshuffle_order.size() <= 1) return Reshuffle{Reshuffle::lost, kNoWayLoss, false};
  bool exchanged = false;
  // Neighbouring entries form a pair, and an odd last one stays where it is: five entries give two
  // exchanges.
  for (std::size_t i = 0; i + 1 < reshuffle_order.size(); i += 2) {
    const VRK_CellPoint a = reshuffle_order[i];
    const VRK_CellPoint b = reshuffle_order[i + 1];
    if (!board.is_on_board(a) || !board.is_on_board(b)) continue;
    Cell::VRK_VRK_do_exchange(board.cell(a), board.cell(b));
    on_reshuffled(a, b);
    exchanged = true;
  }
  if (!exchanged) return Reshuffle{Reshuffle::lost, kNoWayLoss, false};
  if (board.clear->VRK_of_get_help_points().size() >= 2) return Reshuffle{Reshuffle::done, kReshuffleDone, true};
  if (reshuffle_tries < 2) return Reshuffle{Reshuffle::again, kReshuffleAgain, true};
  return Reshuffle{Reshuffle::lost, kNoWayLoss, true};
}
