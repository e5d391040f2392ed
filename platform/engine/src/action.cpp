/*
 * Runs changes on nodes: some spread over time, some instant, some combined from others.
 * ActionManager::tick() steps the actions of running nodes; step(dt) returns a negative value
 * while an action goes on, or the unused part of dt once it has ended. Sequence and Repeat hand
 * that remainder to the next child or pass, so chains do not lose time at frame boundaries.
 * TimedAction turns elapsed time into a progress that ends at 1, which its subclasses apply in
 * update(). The functions in act build autoreleased actions, which must be retained, as the
 * manager and the composites do, to outlive the pool's drain.
 */
#include "plat/action.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "plat/node.h"

namespace plat {

// --- base classes ---

void Action::start(Node* target) {
  target_ = target;
  // Clears an earlier stop, so the same action can run again, as Repeat does with its inner
  // action.
  stopped_ = false;
}

// True once the action was stopped or its node is no longer running. Sequence, Spawn and Repeat
// ask this after stepping a child, because the child may have stopped them or removed the node.
bool Action::interrupted() const { return stopped_ || !target_ || !target_->is_running(); }

void TimedAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0;
}

double TimedAction::step(double dt) {
  elapsed_ += dt;
  if (elapsed_ >= duration_ - kEpsilon) {
    update(1.0);
    return std::max(0.0, elapsed_ - duration_);
  }
  update(elapsed_ / duration_);
  return kRunning;
}

// Uses no time: the whole dt is left for whatever follows in the same frame.
double InstantAction::step(double dt) {
  perform();
  return dt;
}

// --- the manager ---

void ActionManager::add(Node* target, Action* action) {
  action->retain();
  // tick() skips the action until serial_ has moved past this stamp, so an action added from
  // within another one's step is not stepped in the same pass.
  action->started_in_ = serial_;
  action->start(target);
  target->actions_.push_back(action);
  // A negative slot means the node is not listed yet; listing it twice would step its actions
  // twice per tick.
  if (target->action_slot_ < 0) {
    target->action_slot_ = static_cast<int>(targets_.size());
    targets_.push_back(target);
  }
}

void ActionManager::forget(Node* target) {
  if (target->action_slot_ < 0) return;
  // The entry is emptied rather than erased, since a running tick() and the slots of later nodes
  // depend on the positions. compact() closes the gap.
  targets_[static_cast<std::size_t>(target->action_slot_)] = nullptr;
  target->action_slot_ = -1;
  dirty_ = true;
}

// The count is taken before the loop, so nodes listed during the pass wait for the next one.
// Entries are read by index because push_back may move the array. Target and action are both
// retained around the calls, since a step can remove the node or stop the action.
void ActionManager::tick(double dt) {
  ticking_ = true;
  const std::size_t count = targets_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Node* target = targets_[i];
    if (!target || !target->is_running()) continue;
    target->retain();
    auto& list = target->actions_;
    for (std::size_t j = 0; j < list.size() && target->is_running(); ++j) {
      Action* a = list[j];
      if (!a || a->started_in_ >= serial_) continue;
      a->retain();
      // The step may have changed the list, so the slot is emptied and the list's reference
      // dropped only if it still holds this action. The null keeps later indices in place until
      // compact().
      if (a->step(dt) >= 0 && list[j] == a) {
        list[j] = nullptr;
        a->release();
        dirty_ = true;
      }
      a->release();
    }
    target->release();
  }
  ticking_ = false;
  compact();
}

// Drops null actions, then nodes without actions, and moves the rest forward in place with their
// new slots. For A, null, C the result is A in slot 0 and C in slot 1. Writing into the array
// being walked works because out never passes the entry being read. It must not run inside the
// loop of tick(), whose indices would shift.
void ActionManager::compact() {
  if (!dirty_) return;
  dirty_ = false;
  std::size_t out = 0;
  for (Node* target : targets_) {
    if (!target) continue;
    std::erase(target->actions_, nullptr);
    if (target->actions_.empty()) {
      target->action_slot_ = -1;
      continue;
    }
    target->action_slot_ = static_cast<int>(out);
    targets_[out++] = target;
  }
  targets_.resize(out);
}

std::size_t ActionManager::target_count() const {
  return static_cast<std::size_t>(std::count_if(targets_.begin(), targets_.end(), [](Node* n) { return n; }));
}

void ActionManager::clear() {
  // A copy, so that stop_all_actions() may change targets_ during the walk.
  const std::vector<Node*> all = targets_;
  for (Node* target : all) {
    if (target) target->stop_all_actions();
  }
  targets_.clear();
  dirty_ = false;
}

namespace {

// --- composites ---

// Holds child actions (nullptr entries are left out), each retained, and stops them with itself.
class Composite : public Action {
 public:
  explicit Composite(std::vector<Action*> items) : items_(std::move(items)) {
    // act::repeat and the sine functions return nullptr for a null argument, so their results can
    // be listed without a check.
    std::erase(items_, nullptr);
    for (Action* a : items_) a->retain();
  }
  ~Composite() override {
    for (Action* a : items_) a->release();
  }
  Composite(const Composite&) = delete;
  Composite& operator=(const Composite&) = delete;
  // This also reaches children that have not started or have already ended, so a child's halt()
  // has to cope with that, as Blink does with its active_ flag.
  void halt() override {
    Action::halt();
    for (Action* a : items_) a->halt();
  }

 protected:
  std::vector<Action*> items_;
};

class Sequence : public Composite {
 public:
  using Composite::Composite;
  const char* kind() const override { return "Sequence"; }
  double duration() const override {
    double d = 0;
    for (const auto& a : items_) d += a->duration();
    return d;
  }
  // Children are started when their turn comes, not here, so a tween reads its starting value
  // after the earlier children have finished.
  void start(Node* target) override {
    Action::start(target);
    index_ = 0;
    child_started_ = false;
  }
  // Passes the unused time along: with delays of 0.1 and 0.2 and a dt of 0.15, the first returns
  // 0.05, and the second is started and stepped by 0.05 in the same call. An empty sequence
  // returns all of dt.
  double step(double dt) override {
    double left = dt;
    while (index_ < items_.size()) {
      Action* a = items_[index_];
      if (!child_started_) {
        a->start(target());
        child_started_ = true;
      }
      const double r = a->step(left);
      if (r < 0) return kRunning;
      left = r;
      ++index_;
      child_started_ = false;
      // A child such as remove_self can end the run here; returning now keeps the next child from
      // starting. After the last child there is nothing to hold back, so the end is reported as
      // usual.
      if (index_ < items_.size() && interrupted()) return kRunning;
    }
    return left;
  }

 private:
  std::size_t index_ = 0;
  bool child_started_ = false;
};

class Spawn : public Composite {
 public:
  using Composite::Composite;
  const char* kind() const override { return "Spawn"; }
  double duration() const override {
    double d = 0;
    for (const auto& a : items_) d = std::max(d, a->duration());
    return d;
  }
  // The children start together before the first step, so a tween among them does not see what its
  // siblings' steps change.
  void start(Node* target) override {
    Action::start(target);
    done_.clear(items_.size());
    for (Action* a : items_) a->start(target);
  }
  // The time left is the smallest remainder among the children that end in this call, which is
  // that of the longest one. If two have 0.02 and 0.07 to go and dt is 0.1, they leave 0.08 and
  // 0.03, and 0.03 is returned. Children that ended in an earlier frame are skipped and do not
  // count.
  double step(double dt) override {
    double left = std::numeric_limits<double>::infinity();
    bool all = true;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (done_[i]) continue;
      const double r = items_[i]->step(dt);
      if (r >= 0) {
        done_.set(i);
        left = std::min(left, r);
      } else {
        all = false;
      }
      if (interrupted()) return kRunning;
    }
    if (!all) return kRunning;
    // With no children left is still infinite, and no time was used.
    return std::isinf(left) ? dt : left;
  }

 private:
  // Which children have ended, without a heap block for the usual few.
  class Flags {
   public:
    // All of n children running again.
    void clear(std::size_t n) {
      bits_ = 0;
      if (n > 64) more_.assign(n, false);
    }
    // An empty more_ means the flags fit into bits_. The shift is only defined for i below 64,
    // which holds because clear() gets the number of children and that number stays fixed.
    bool operator[](std::size_t i) const { return more_.empty() ? (bits_ >> i & 1) != 0 : more_[i]; }
    void set(std::size_t i) {
      if (more_.empty()) {
        bits_ |= std::uint64_t{1} << i;
      } else {
        more_[i] = true;
      }
    }

   private:
    std::uint64_t bits_ = 0;
    std::vector<bool> more_;
  };
  Flags done_;
};

// Repeats `times` times, or forever when times < 0.
class Repeat : public Action {
 public:
  Repeat(Action* inner, int times) : inner_(inner), times_(times) {}
  const char* kind() const override { return times_ < 0 ? "RepeatForever" : "Repeat"; }
  double duration() const override {
    return times_ < 0 ? std::numeric_limits<double>::infinity() : inner_->duration() * times_;
  }
  void start(Node* target) override {
    Action::start(target);
    count_ = 0;
    inner_->start(target);
  }
  // Carries the rest of one pass into the next: an inner delay of 0.1 repeated 3 times with a dt
  // of 0.25 ends twice, leaving 0.15 and then 0.05, and the third pass takes that 0.05. With a
  // finite count, an instant action runs all its times in one call, and count_ ends the loop.
  double step(double dt) override {
    if (times_ == 0) return dt;
    double left = dt;
    for (;;) {
      const double r = inner_->step(left);
      if (r < 0) return kRunning;
      ++count_;
      if (times_ > 0 && count_ >= times_) return r;
      // Checked before the restart, because start() would clear the stop of the inner action.
      if (interrupted()) return kRunning;
      inner_->start(target());
      // An action of no duration runs once per frame when repeated forever.
      if (times_ < 0 && r >= left) return kRunning;
      left = r;
    }
  }
  void halt() override {
    Action::halt();
    inner_->halt();
  }

 private:
  RefPtr<Action> inner_;
  int times_;
  int count_ = 0;
};

class Delay : public TimedAction {
 public:
  explicit Delay(double seconds) : TimedAction(seconds) {}
  const char* kind() const override { return "Delay"; }
  void update(double) override {}
};

// --- interpolations ---

float lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }
Vec2 lerp(Vec2 a, Vec2 b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// Takes one property from its value at the start to an end value (given, or the start plus an offset).
template <class V>
class Tween : public TimedAction {
 public:
  using Get = V (*)(const Node*);
  using Set = void (*)(Node*, V);
  Tween(const char* kind, double d, V end, bool relative, Get get, Set set)
      : TimedAction(d), kind_(kind), end_(end), relative_(relative), get_(get), set_(set) {}
  const char* kind() const override { return kind_; }
  void start(Node* target) override {
    TimedAction::start(target);
    // Read at the start, not at creation, so the tween sets out from the value the node has by
    // then.
    from_ = get_(target);
    to_ = relative_ ? from_ + end_ : end_;
  }
  // The end value is set directly, because interpolation in float may miss it by a rounding error.
  void update(double t) override { set_(target(), t >= 1 ? to_ : lerp(from_, to_, t)); }

 private:
  const char* kind_;
  V end_, from_{}, to_{};
  bool relative_;
  Get get_;
  Set set_;
};

Vec2 position_of(const Node* n) { return n->position(); }
void set_position_of(Node* n, Vec2 p) { n->set_position(p); }
Vec2 scale_of(const Node* n) { return {n->scale_x(), n->scale_y()}; }
void set_scale_of(Node* n, Vec2 s) { n->set_scale(s.x, s.y); }
float rotation_of(const Node* n) { return n->rotation(); }
void set_rotation_of(Node* n, float r) { n->set_rotation(r); }
float opacity_of(const Node* n) { return n->opacity(); }
// Converting a float beyond the byte range is undefined, hence the clamp. Without the rounding,
// 127.5 would be cut to 127 instead of becoming 128.
void set_opacity_of(Node* n, float o) {
  n->set_opacity(static_cast<std::uint8_t>(std::clamp(std::round(o), 0.0f, 255.0f)));
}

// Relative moves add up: a move by on top of another movement shifts it rather than overriding it.
class MoveBy : public TimedAction {
 public:
  MoveBy(double d, Vec2 by) : TimedAction(d), by_(by) {}
  const char* kind() const override { return "MoveBy"; }
  void start(Node* target) override {
    TimedAction::start(target);
    from_ = last_ = target->position();
  }
  // Whatever moved the node since the last update is added to from_. With by_ at (10, 0) and a
  // start at x = 0, half way puts the node at 5; if something else shifts it to 8, from_ becomes 3
  // and the move ends at 13.
  void update(double t) override {
    from_ += target()->position() - last_;
    last_ = from_ + Vec2(static_cast<float>(by_.x * t), static_cast<float>(by_.y * t));
    target()->set_position(last_);
  }

 private:
  Vec2 by_, from_, last_;
};

class RotateTo : public TimedAction {
 public:
  RotateTo(double d, float degrees) : TimedAction(d), to_(degrees) {}
  const char* kind() const override { return "RotateTo"; }
  // Picks the shorter way round. From 350 to 10 the difference of -340 becomes 20, so the node
  // turns on through 360 and ends at 370, the same direction as 10.
  void start(Node* target) override {
    TimedAction::start(target);
    from_ = std::fmod(target->rotation(), 360.0f);
    diff_ = to_ - from_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
  }
  void update(double t) override { target()->set_rotation(static_cast<float>(from_ + diff_ * t)); }

 private:
  float to_, from_ = 0, diff_ = 0;
};

class JumpTo : public TimedAction {
 public:
  JumpTo(double d, Vec2 to, float height, int jumps)
      : TimedAction(d), to_(to), height_(height), jumps_(std::max(1, jumps)) {}
  const char* kind() const override { return "JumpTo"; }
  void start(Node* target) override {
    TimedAction::start(target);
    from_ = target->position();
  }
  void update(double t) override {
    if (t >= 1) {
      target()->set_position(to_);
      return;
    }
    // Each jump adds the parabola 4f(1 - f) to the straight line, 0 at both ends and 1 in the
    // middle. With 2 jumps, t = 0.25 gives f = 0.5 and so the full height_.
    const double frac = std::fmod(t * jumps_, 1.0);
    Vec2 p = lerp(from_, to_, t);
    p.y += static_cast<float>(height_ * 4 * frac * (1 - frac));
    target()->set_position(p);
  }

 private:
  Vec2 to_, from_;
  float height_;
  int jumps_;
};

class BezierTo : public TimedAction {
 public:
  BezierTo(double d, Vec2 c1, Vec2 c2, Vec2 to) : TimedAction(d), c1_(c1), c2_(c2), to_(to) {}
  const char* kind() const override { return "BezierTo"; }
  void start(Node* target) override {
    TimedAction::start(target);
    from_ = target->position();
  }
  void update(double t) override {
    if (t >= 1) {
      target()->set_position(to_);
      return;
    }
    const double u = 1 - t;
    // The weights of a cubic Bezier curve, which sum to 1: at t = 0.5 they are 0.125, 0.375, 0.375
    // and 0.125. The control points are absolute positions, not offsets from from_.
    const double k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
    target()->set_position({static_cast<float>(k0 * from_.x + k1 * c1_.x + k2 * c2_.x + k3 * to_.x),
                            static_cast<float>(k0 * from_.y + k1 * c1_.y + k2 * c2_.y + k3 * to_.y)});
  }

 private:
  Vec2 c1_, c2_, to_, from_;
};

class Blink : public TimedAction {
 public:
  Blink(double d, int times) : TimedAction(d), times_(std::max(1, times)) {}
  const char* kind() const override { return "Blink"; }
  void start(Node* target) override {
    TimedAction::start(target);
    was_visible_ = target->visible();
    active_ = true;
  }
  // Splits the progress into times_ slices, hidden in the first half and shown in the second. With
  // 2 blinks a slice is 0.5, so the node is hidden up to 0.25 and then visible until 0.5. The end
  // brings back the visibility found at the start, so a node that was hidden ends hidden.
  void update(double t) override {
    if (t >= 1) {
      active_ = false;
      target()->set_visible(was_visible_);
      return;
    }
    const double slice = 1.0 / times_;
    target()->set_visible(std::fmod(t, slice) > slice / 2);
  }
  void halt() override {
    // Without the flag, a blink that was never started would use a target it does not have.
    if (active_) target()->set_visible(was_visible_);
    active_ = false;
    TimedAction::halt();
  }

 private:
  int times_;
  bool was_visible_ = true;
  bool active_ = false;  // started and not yet ended: a stop restores the visibility
};

class FrameAnimation : public TimedAction {
 public:
  // The base is initialized before frames_, so frames.size() is read before the vector is moved
  // from. No frames give a duration of 0, and update() then does nothing.
  FrameAnimation(std::vector<std::string> frames, double delay, int loops)
      : TimedAction(delay * static_cast<double>(frames.size()) * std::max(1, loops)),
        frames_(std::move(frames)),
        loops_(std::max(1, loops)) {}
  const char* kind() const override { return "FrameAnimation"; }
  void start(Node* target) override {
    TimedAction::start(target);
    // No frame has index -1, so the first update sets a frame on a rerun too.
    shown_ = -1;
  }
  // Maps the progress to a frame number counted over all loops: 4 frames in 2 loops make 8, and t
  // = 0.625 gives number 5, which is index 1. At t = 1 the number is capped at 7, so the last
  // frame stays on show.
  void update(double t) override {
    if (frames_.empty()) return;
    const long total = static_cast<long>(frames_.size()) * loops_;
    // The small bias keeps a frame boundary that the clock reaches exactly from rounding down.
    const long k = std::min(total - 1, static_cast<long>(std::floor(t * static_cast<double>(total) + 1e-6)));
    const int index = static_cast<int>(k % static_cast<long>(frames_.size()));
    if (index == shown_) return;
    shown_ = index;
    target()->set_display_frame_name(frames_[static_cast<std::size_t>(index)]);
  }

 private:
  std::vector<std::string> frames_;
  int loops_;
  int shown_ = -1;
};

enum class Curve { SineIn, SineOut, SineInOut };

// Runs on its own clock and drives inner_ through update() alone, so the inner step() and elapsed
// time play no part.
class Ease : public TimedAction {
 public:
  Ease(TimedAction* inner, Curve curve) : TimedAction(inner->duration()), inner_(inner), curve_(curve) {}
  const char* kind() const override {
    switch (curve_) {
      case Curve::SineIn:
        return "SineIn";
      case Curve::SineOut:
        return "SineOut";
      case Curve::SineInOut:
        break;
    }
    return "SineInOut";
  }
  void start(Node* target) override {
    TimedAction::start(target);
    inner_->start(target);
  }
  // An exact 1 makes the inner action take its final branch, such as JumpTo's end position or
  // Blink's restored visibility.
  void update(double t) override { inner_->update(t >= 1 ? 1.0 : warp(t)); }
  void halt() override {
    TimedAction::halt();
    inner_->halt();
  }

 private:
  // Bends the progress but keeps its ends at 0 and 1. At t = 0.5 SineIn gives about 0.293, SineOut
  // about 0.707 and SineInOut 0.5.
  double warp(double t) const {
    constexpr double half_pi = std::numbers::pi / 2;
    switch (curve_) {
      case Curve::SineIn:
        return 1 - std::cos(t * half_pi);
      case Curve::SineOut:
        return std::sin(t * half_pi);
      case Curve::SineInOut:
        break;
    }
    return -0.5 * (std::cos(std::numbers::pi * t) - 1);
  }
  RefPtr<TimedAction> inner_;
  Curve curve_;
};

// --- instants ---

// An instant change of the target: place, show, hide, remove-self.
class OnTarget : public InstantAction {
 public:
  OnTarget(const char* kind, std::function<void(Node*)> change) : kind_(kind), change_(std::move(change)) {}
  const char* kind() const override { return kind_; }
  void perform() override { change_(target()); }

 private:
  const char* kind_;
  std::function<void(Node*)> change_;
};

// The pool owns the new object's first reference, so a caller frees nothing and must retain the
// object to keep it past the next drain.
template <class T, class... Args>
T* make(Args&&... args) {
  T* a = new T(std::forward<Args>(args)...);
  a->autorelease();
  return a;
}

}  // namespace

namespace act {

Action* seq(std::vector<Action*> actions) { return make<Sequence>(std::move(actions)); }
Action* spawn(std::vector<Action*> actions) { return make<Spawn>(std::move(actions)); }
TimedAction* delay(double seconds) { return make<Delay>(seconds); }
Action* call(std::function<void()> fn, Ref* keep) { return make<CallAction>(std::move(fn), keep); }
// Writes an absolute position at each step, so it overrides other movements of the node, where
// move_by adds to them.
TimedAction* move_to(double seconds, Vec2 to) {
  return make<Tween<Vec2>>("MoveTo", seconds, to, false, position_of, set_position_of);
}
TimedAction* move_by(double seconds, Vec2 by) { return make<MoveBy>(seconds, by); }
TimedAction* scale_to(double seconds, float s) { return scale_to(seconds, s, s); }
TimedAction* scale_to(double seconds, float sx, float sy) {
  return make<Tween<Vec2>>("ScaleTo", seconds, Vec2(sx, sy), false, scale_of, set_scale_of);
}
TimedAction* rotate_to(double seconds, float degrees) { return make<RotateTo>(seconds, degrees); }
// Adds the offset as given, so 720 makes two full turns, while rotate_to takes the shorter way.
TimedAction* rotate_by(double seconds, float degrees) {
  return make<Tween<float>>("RotateBy", seconds, degrees, true, rotation_of, set_rotation_of);
}
TimedAction* fade_to(double seconds, std::uint8_t opacity) {
  return make<Tween<float>>("FadeTo", seconds, float(opacity), false, opacity_of, set_opacity_of);
}
TimedAction* fade_out(double seconds) { return fade_to(seconds, 0); }
TimedAction* fade_in(double seconds) { return fade_to(seconds, 255); }
TimedAction* jump_to(double seconds, Vec2 to, float height, int jumps) {
  return make<JumpTo>(seconds, to, height, jumps);
}
TimedAction* bezier_to(double seconds, Vec2 c1, Vec2 c2, Vec2 to) {
  return make<BezierTo>(seconds, c1, c2, to);
}
TimedAction* blink(double seconds, int times) { return make<Blink>(seconds, times); }
TimedAction* animate_frames(std::vector<std::string> frames, double delay, int loops) {
  return make<FrameAnimation>(std::move(frames), delay, loops);
}
Action* place(Vec2 at) {
  return make<OnTarget>("Place", [at](Node* n) { n->set_position(at); });
}
Action* show() {
  return make<OnTarget>("Show", [](Node* n) { n->set_visible(true); });
}
Action* hide() {
  return make<OnTarget>("Hide", [](Node* n) { n->set_visible(false); });
}
// Removal can stop this very action, which is why tick() holds references to the node and the
// action until the step returns.
Action* remove_self(bool cleanup) {
  return make<OnTarget>("RemoveSelf", [cleanup](Node* n) { n->remove_from_parent(cleanup); });
}
// A negative count is raised to 0, since Repeat takes a negative one as forever.
Action* repeat(Action* action, int times) {
  return action ? make<Repeat>(action, std::max(0, times)) : nullptr;
}
Action* repeat_forever(Action* action) { return action ? make<Repeat>(action, -1) : nullptr; }
TimedAction* sine_in(TimedAction* action) { return action ? make<Ease>(action, Curve::SineIn) : nullptr; }
TimedAction* sine_out(TimedAction* action) { return action ? make<Ease>(action, Curve::SineOut) : nullptr; }
TimedAction* sine_in_out(TimedAction* action) {
  return action ? make<Ease>(action, Curve::SineInOut) : nullptr;
}

}  // namespace act
}  // namespace plat
