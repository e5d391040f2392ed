/*
 * Moves one board piece by building action sequences: a fall along a stored path, a swap, a swap
 * that returns, and a jump. A movement first stops the running one, raises its busy flags and runs
 * a sequence under kMoveTag, whose closing calls lower those flags again. The falling path has to
 * be in down_path, with hidden_start and hidden_rows for a new piece, before VRK_do_down_path
 * runs. Scale pulses run under a tag of their own, so they play beside a movement.
 */
#include "scene/VRK_SpriteCandy.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "model/VRK_CandyManager.h"
#include "scene/VRK_PanelGame.h"

namespace {

// Move stones keep the scale they have when they start to fall.
bool keeps_scale_when_falling(const std::string& frame) {
  return frame == "move_stone1.png" || frame == "move_stone2.png";
}

// A step between two path points that a piece makes by falling: down one column, or a slide to a
// neighbouring column one row lower. Any other step is a hand-over through a door.
bool is_plain_step(const VRK_CellPoint& from, const VRK_CellPoint& to) {
  // Rows count upwards, so a fall lowers the row. From (5,2) to (4,3) is a slide; from (5,2) to
  // (5,3) is not plain, since the row stays the same. Within one column any row difference counts
  // as plain.
  const int dc = std::abs(from.col - to.col);
  return dc == 0 || (dc == 1 && from.row - to.row == 1);
}

// A slide to a neighbouring column one row lower: it takes the time of one vertical cell.
bool is_diagonal_slide(const VRK_CellPoint& from, const VRK_CellPoint& to) {
  return std::abs(from.col - to.col) == 1 && from.row - to.row == 1;
}

float distance(plat::Vec2 a, plat::Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

VRK_SpriteCandy::VRK_SpriteCandy(VRK_PanelGame* panel) : panel(panel) { VRK_of_clear_down_info(); }

VRK_SpriteCandy::~VRK_SpriteCandy() = default;

// Answers null for an empty name, a failed allocation or a failed init. The sprite comes back
// autoreleased, so the caller must add it to a parent or retain it to keep it.
VRK_SpriteCandy* VRK_SpriteCandy::createWithSpriteFrameName(const std::string& name, VRK_PanelGame* panel) {
  if (name.empty()) return nullptr;
  auto* sprite = new (std::nothrow) VRK_SpriteCandy(panel);
  if (!sprite) return nullptr;
  if (!sprite->init_with_frame_name(name)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

float VRK_SpriteCandy::cell() const { return panel ? panel->cell_width : 128.0f; }

float VRK_SpriteCandy::symbol_scale() const { return panel ? panel->symbol_scale_x : 1.0f; }

// Cell (0,0) with a cell width of 128 has its centre at (64, 64); one row more adds 128 to y.
plat::Vec2 VRK_SpriteCandy::centre(std::int32_t row, std::int32_t col) const {
  const float c = cell();
  return {(static_cast<float>(col) + 0.5f) * c, (static_cast<float>(row) + 0.5f) * c};
}

// Resets only the data and flags; a running action goes on, so stop_movement is the call that ends
// one.
void VRK_SpriteCandy::VRK_of_clear_down_info() {
  down_path.clear();
  hidden_start = VRK_CellPoint{-1, -1};
  hidden_rows = 0;
  spare = false;
  downing = false;
  downing_2 = false;
  jumping = false;
}

// Stopping the sequence also drops its closing calls, so the flags must be lowered here or the
// piece would stay busy.
void VRK_SpriteCandy::stop_movement() {
  stop_action_by_tag(kMoveTag);
  downing = false;
  downing_2 = false;
  jumping = false;
}

// Expects stop_movement to have run already, which keeps a single action under kMoveTag.
void VRK_SpriteCandy::run_movement(plat::Action* sequence) {
  sequence->set_tag(kMoveTag);
  run_action(sequence);
}

// Grows to 1.2 times the symbol scale and back, taking twice `seconds`. An earlier pulse is
// stopped first so that two don't fight over the scale.
void VRK_SpriteCandy::run_pulse(double seconds) {
  const float s = symbol_scale();
  stop_action_by_tag(kPulseTag);
  plat::Action* pulse = plat::act::seq(plat::act::scale_to(seconds, 1.2f * s), plat::act::scale_to(seconds, s));
  pulse->set_tag(kPulseTag);
  run_action(pulse);
}

// Turns down_path into one sequence, a step per pair of neighbouring points, then the landing. The
// answer is a fixed 0.1, not the length of the fall. A path of fewer than two points changes
// nothing, not even a running movement.
float VRK_SpriteCandy::VRK_do_down_path(bool /*unused*/) {
  const std::size_t n = down_path.size();
  if (n < 2) return 0.1f;
  stop_movement();
  downing = true;
  downing_2 = true;
  const float s = symbol_scale();
  if (!keeps_scale_when_falling(frame_name)) set_scale(s);

  const float c = cell();
  std::vector<plat::Action*> steps;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const VRK_CellPoint& from = down_path[i];
    const VRK_CellPoint& next = down_path[i + 1];
    const plat::Vec2 to = centre(next.row, next.col);
    const bool hidden_entry = i == 0 && hidden_rows >= 1;
    const bool plain = is_plain_step(from, next);

    plat::Vec2 start = centre(from.row, from.col);
    if (hidden_entry) {
      start = {(static_cast<float>(hidden_start.col) + 0.5f) * c,
               (static_cast<float>(hidden_start.row + hidden_rows) + 1.5f) * c};
    } else if (!plain) {
      // After a door the piece appears two rows above its target, in the target's column, and
      // drops in: for row 3, y starts at 5.5 cells and ends at 3.5.
      start = {to.x, (static_cast<float>(next.row) + 2.5f) * c};
    }
    // A new piece travels from its hidden start, however its first step runs.
    const double seconds = !hidden_entry && is_diagonal_slide(from, next) ? c / kFallSpeed
                                                                           : distance(start, to) / kFallSpeed;

    if (hidden_entry) {
      // Placed at once so that nothing of the old place shows before the first frame of the fall.
      set_visible(false);
      set_position(start);
      // The piece stays invisible for the time it needs to fall hidden_rows cells; with 2 hidden
      // rows it shows after two cells of travel.
      const double shown_after = c * static_cast<double>(hidden_rows) / kFallSpeed;
      steps.push_back(plat::act::spawn(plat::act::move_to(seconds, to),
                                       plat::act::seq(plat::act::delay(shown_after), plat::act::show())));
    } else if (!plain) {
      steps.push_back(plat::act::place(start));
      steps.push_back(plat::act::move_to(seconds, to));
    } else {
      steps.push_back(plat::act::move_to(seconds, to));
    }
  }
  const VRK_CellPoint& last = down_path.back();
  // Both flags fall before the bounce starts, so the piece no longer counts as falling while it
  // still squashes. The bounce is part of the same sequence, and a new movement cuts it short.
  steps.push_back(plat::act::call(this, &VRK_SpriteCandy::down_end));
  steps.push_back(plat::act::call(this, &VRK_SpriteCandy::down_end_2));
  steps.push_back(plat::act::call(this, &VRK_SpriteCandy::VRK_of_play_land));
  steps.push_back(get_land_action(centre(last.row, last.col)));
  run_movement(plat::act::seq(std::move(steps)));
  return 0.1f;
}

// Squash and stretch around p in five parts, 0.08 + 4 x 0.12 = 0.56 seconds. The last part has
// scale 1 and offset 0, so the piece ends exactly at p in its normal scale.
plat::Action* VRK_SpriteCandy::get_land_action(plat::Vec2 p) {
  const float s = symbol_scale();
  struct Part {
    double seconds;
    float sx, sy, dy;
    int easing;  // 0 none, 1 sine out, 2 sine in-out
  };
  static constexpr Part kParts[] = {
      {0.08, 1.2f, 0.8f, -12, 1}, {0.12, 0.95f, 1.05f, 5, 2}, {0.12, 1.1f, 0.9f, -6, 0},
      {0.12, 0.95f, 1.04f, 2, 0}, {0.12, 1.0f, 1.0f, 0, 0},
  };
  std::vector<plat::Action*> parts;
  for (const Part& part : kParts) {
    // Sizes and offsets both follow the symbol scale: at 0.5 the first part goes to 0.6 by 0.4 and
    // 6 units below p.
    plat::TimedAction* scale = plat::act::scale_to(part.seconds, part.sx * s, part.sy * s);
    plat::TimedAction* move = plat::act::move_to(part.seconds, {p.x, p.y + part.dy * s});
    if (part.easing == 1) {
      scale = plat::act::sine_out(scale);
      move = plat::act::sine_out(move);
    } else if (part.easing == 2) {
      scale = plat::act::sine_in_out(scale);
      move = plat::act::sine_in_out(move);
    }
    parts.push_back(plat::act::spawn(scale, move));
  }
  return plat::act::seq(std::move(parts));
}

void VRK_SpriteCandy::VRK_of_play_land() {
  if (g) g->play_sound(kLandSound);
}

// The flags stay up until the move has ended. The answer is 1 whatever `seconds` is, so it can't
// serve as the duration.
float VRK_SpriteCandy::do_move(VRK_PanelGame* /*unused*/, double seconds, plat::Vec2 position) {
  stop_movement();
  downing = true;
  downing_2 = true;
  const float s = symbol_scale();
  run_movement(plat::act::seq(plat::act::move_to(seconds, position),
                              plat::act::call([this, s] { set_scale(s); }, this),
                              plat::act::call(this, &VRK_SpriteCandy::down_end),
                              plat::act::call(this, &VRK_SpriteCandy::down_end_2)));
  run_pulse(seconds);
  return 1.0f;
}

// Both legs take `seconds`, as do both halves of the pulse, so the piece is largest when it
// reaches `there` and normal again at `back`.
float VRK_SpriteCandy::VRK_do_move_without_exchange(double seconds, plat::Vec2 there, plat::Vec2 back) {
  stop_movement();
  downing = true;
  downing_2 = true;
  run_movement(plat::act::seq(plat::act::move_to(seconds, there), plat::act::move_to(seconds, back),
                              plat::act::call(this, &VRK_SpriteCandy::down_end),
                              plat::act::call(this, &VRK_SpriteCandy::down_end_2)));
  run_pulse(seconds);
  return 1.0f;
}

// Raises only `jumping`; stop_movement has already lowered the two falling flags, so a jump
// doesn't count as a fall.
float VRK_SpriteCandy::do_jump(plat::Vec2 position, float /*unused*/) {
  stop_movement();
  jumping = true;
  set_scale(symbol_scale());
  run_movement(plat::act::seq(plat::act::move_to(kJumpSeconds, position),
                              plat::act::call(this, &VRK_SpriteCandy::jump_end)));
  return 1.0f;
}

void VRK_SpriteCandy::down_end() { downing = false; }

void VRK_SpriteCandy::down_end_2() { downing_2 = false; }

void VRK_SpriteCandy::jump_end() { jumping = false; }

// Wraps down_end as an action: the flag falls when a sequence reaches it, not when this is called.
plat::Action* VRK_SpriteCandy::cf_end() { return plat::act::call(this, &VRK_SpriteCandy::down_end); }

plat::Action* VRK_SpriteCandy::VRK_cf_end_2() { return plat::act::call(this, &VRK_SpriteCandy::down_end_2); }

plat::Action* VRK_SpriteCandy::VRK_cf_end_jump() { return plat::act::call(this, &VRK_SpriteCandy::jump_end); }
