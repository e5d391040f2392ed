// Actions: timed changes of a node, run through Node::run_action and built with the factories of
// plat::act. Factories return autoreleased actions; an action instance runs on one node at a time.
//
// Timing (every rule below is tested):
// - The action manager updates actions once per director frame with dt = the frame interval.
// - An action started during frame N (from a callback, a scene's on_enter at the switch, a touch, or
//   set-up code between frames N and N+1) first updates in frame N+1, and that first update already
//   counts dt. So at 60 fps a delay of d seconds started in frame 0 ends in the first frame n with
//   n / 60 >= d - 1e-9: 0.05 s in frame 3, 0.1 s in frame 6, 0.2 s in frame 12.
// - A timed action ends in the first update where its elapsed time >= duration - 1e-9; it is then
//   applied at its end value (t = 1).
// - Sequences carry leftover time: when a child ends, the time past its end goes to the next child in
//   the same update, and instant children (call, place, show, hide, remove-self) that follow run in
//   that same update. Instant actions take no time.
// - Spawn runs its children side by side and ends when the longest ends.
// - Repeat-forever restarts its action with the leftover time in the same update (an action of no
//   duration runs once per frame).
// - Within one node, actions update in start order; nodes update in the order they got their first
//   running action (a node whose actions all ended goes to the back when it gets a new one).
// - Moves to, jumps and curves end exactly at their target; a move by adds to whatever else moves the
//   node meanwhile.
// - Sine easings wrap one timed action (not a sequence) and warp its t.
//
// Lifetime:
// - The manager retains the node and the action while the action updates, so a callback may remove its
//   own node, its tree or its owner, or pop or replace the scene. Removed nodes stay valid until the
//   frame ends (see ref.h).
// - A stopped action never fires again, not even later in the update that stopped it; a sequence whose
//   call removes its own node stops at once when the removal cleans up, and pauses where it is when the
//   node merely leaves the running tree.
// - A node that is not running keeps its actions paused (no time passes for them) until it enters again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "plat/geometry.h"
#include "plat/ref.h"

namespace plat {

class Node;

class Action : public Ref {
 public:
  // Returned by step() while the action has not ended.
  static constexpr double kRunning = -1.0;
  static constexpr double kEpsilon = 1e-9;

  virtual const char* kind() const = 0;
  virtual double duration() const { return 0; }

  int tag() const { return tag_; }
  void set_tag(int tag) { tag_ = tag; }
  Node* target() const { return target_; }

  // (Re)starts the action on `target`, capturing start values and resetting its time.
  virtual void start(Node* target);
  // Advances the action by dt seconds. Returns the leftover time (>= 0) when the action ended in this
  // step, else kRunning.
  virtual double step(double dt) = 0;
  // Marks the action (and its children) stopped: it does nothing more until started again.
  virtual void halt() { stopped_ = true; }
  bool stopped() const { return stopped_; }

 protected:
  Action() = default;
  // The target left the running tree or the action was stopped: composites stop stepping children.
  bool interrupted() const;

 private:
  friend class ActionManager;
  friend class Node;
  Node* target_ = nullptr;
  int tag_ = -1;
  bool stopped_ = false;
  std::uint64_t started_in_ = 0;  // the manager's frame serial when it was run
};

// An action with a duration that maps its progress t in [0, 1] to the node (moves, fades, delays...).
// Subclasses (the layout timeline is one) implement update(t).
class TimedAction : public Action {
 public:
  double duration() const override { return duration_; }
  double elapsed() const { return elapsed_; }
  void start(Node* target) override;
  double step(double dt) override;
  virtual void update(double t) = 0;

 protected:
  explicit TimedAction(double duration) : duration_(duration > 0 ? duration : 0) {}

 private:
  double duration_;
  double elapsed_ = 0;
};

// An action that happens at once when it first updates.
class InstantAction : public Action {
 public:
  double step(double dt) override;
  virtual void perform() = 0;
};

// Calls a function (usually a bound member of a node, whose reference it keeps).
class CallAction : public InstantAction {
 public:
  CallAction(std::function<void()> fn, Ref* keep) : fn_(std::move(fn)), keep_(keep) {}
  const char* kind() const override { return "Call"; }
  void perform() override { fn_(); }

 private:
  std::function<void()> fn_;
  RefPtr<Ref> keep_;
};

// The per-frame driver of every node's actions (owned by the director).
class ActionManager {
 public:
  // Opens a frame: actions started from now on wait for the next one.
  void begin_frame() { ++serial_; }
  // Updates by dt every running action of every running node that was started before this frame.
  void tick(double dt);
  std::size_t target_count() const;
  // Stops every action of every node (director reset).
  void clear();

 private:
  friend class Node;
  void add(Node* target, Action* action);
  void forget(Node* target);
  void compact();

  std::vector<Node*> targets_;
  std::uint64_t serial_ = 1;
  bool ticking_ = false;
  bool dirty_ = false;
};

namespace act {

Action* seq(std::vector<Action*> actions);
template <class... A>
Action* seq(Action* first, A*... rest) {
  return seq(std::vector<Action*>{first, rest...});
}
Action* spawn(std::vector<Action*> actions);
template <class... A>
Action* spawn(Action* first, A*... rest) {
  return spawn(std::vector<Action*>{first, rest...});
}

TimedAction* delay(double seconds);
Action* call(std::function<void()> fn, Ref* keep = nullptr);
// Calls (obj->*fn)(args...) with copies of args taken now; keeps a reference on obj when it is a Ref.
template <class T, class F, class... Args>
requires std::is_member_function_pointer_v<F> Action* call(T* obj, F fn, Args&&... args) {
  auto bound = [obj, fn, saved = std::tuple<std::decay_t<Args>...>(std::forward<Args>(args)...)]() mutable {
    std::apply([&](auto&... a) { std::invoke(fn, obj, a...); }, saved);
  };
  Ref* keep = nullptr;
  if constexpr (std::is_base_of_v<Ref, T>) keep = obj;
  return call(std::function<void()>(std::move(bound)), keep);
}

TimedAction* move_to(double seconds, Vec2 to);
TimedAction* move_by(double seconds, Vec2 by);
TimedAction* scale_to(double seconds, float s);
TimedAction* scale_to(double seconds, float sx, float sy);
// Turns the short way round to the angle (degrees, clockwise).
TimedAction* rotate_to(double seconds, float degrees);
TimedAction* rotate_by(double seconds, float degrees);
TimedAction* fade_to(double seconds, std::uint8_t opacity);
TimedAction* fade_out(double seconds);
TimedAction* fade_in(double seconds);
// Jumps `jumps` times of `height` on the way to `to` (a negative height dips).
TimedAction* jump_to(double seconds, Vec2 to, float height, int jumps);
// Cubic curve from the current position through control points c1, c2 (absolute) to `to`.
TimedAction* bezier_to(double seconds, Vec2 c1, Vec2 c2, Vec2 to);
// Toggles visibility `times` times over the duration, then restores it.
TimedAction* blink(double seconds, int times);
// Shows the frames in turn, `delay` seconds each, `loops` times (set_display_frame_name).
TimedAction* animate_frames(std::vector<std::string> frames, double delay, int loops = 1);

Action* place(Vec2 at);
Action* show();
Action* hide();
Action* remove_self(bool cleanup = true);

Action* repeat(Action* action, int times);
Action* repeat_forever(Action* action);

TimedAction* sine_in(TimedAction* action);
TimedAction* sine_out(TimedAction* action);
TimedAction* sine_in_out(TimedAction* action);

}  // namespace act
}  // namespace plat
