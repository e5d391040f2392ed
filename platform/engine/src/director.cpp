/*
 * Drives the frame loop and the stack of scenes. Calls such as push_scene() only change the stack;
 * the next step() makes the switch, then dispatches queued input, steps the actions, updates the
 * nodes and drains the autorelease pool. Scheduler keeps the nodes to update in an array, and a
 * node stores its own position there so it can be removed without a search.
 */
#include "plat/director.h"

#include <algorithm>

#include "plat/application.h"
#include "plat/clock.h"
#include "plat/display.h"
#include "plat/node.h"
#include "plat/random.h"
#include "plat/scene.h"

namespace plat {

// --- scheduler ---

void Scheduler::add(Node* node) {
  if (node->update_slot_ >= 0) return;
  node->update_slot_ = static_cast<int>(nodes_.size());
  nodes_.push_back(node);
}

// During a tick the entry is only emptied, because erasing would shift the nodes still to be
// visited; tick() closes the gaps at its end.
void Scheduler::remove(Node* node) {
  if (node->update_slot_ < 0) return;
  nodes_[static_cast<std::size_t>(node->update_slot_)] = nullptr;
  node->update_slot_ = -1;
  if (ticking_) return;
  std::erase(nodes_, nullptr);
  renumber();
}

// Needs an array without null entries, so they are erased before each call.
void Scheduler::renumber() {
  for (std::size_t i = 0; i < nodes_.size(); ++i) nodes_[i]->update_slot_ = static_cast<int>(i);
}

void Scheduler::tick(float dt) {
  ticking_ = true;
  // Nodes added by an update lie past this count and get their first update in the next tick.
  const std::size_t count = nodes_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Node* node = nodes_[i];
    if (!node || !node->is_running()) continue;
    node->retain();
    node->update(dt);
    node->release();
  }
  ticking_ = false;
  std::erase(nodes_, nullptr);
  renumber();
}

std::size_t Scheduler::count() const {
  return static_cast<std::size_t>(std::count_if(nodes_.begin(), nodes_.end(), [](Node* n) { return n; }));
}

void Scheduler::clear() {
  for (Node* node : nodes_) {
    // A slot left at 0 or more would make add() ignore the node later.
    if (node) node->update_slot_ = -1;
  }
  nodes_.clear();
}

// --- director ---

Director& Director::instance() {
  static Director director;
  return director;
}

Director::Director() = default;

// The scenes go first, while the lists their nodes unregister from still exist.
Director::~Director() {
  stack_.clear();
  departed_.clear();
}

Scene* Director::top_scene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

void Director::run_with_scene(Scene* scene) {
  if (stack_.empty()) {
    push_scene(scene);
  } else {
    replace_scene(scene);
  }
}

void Director::push_scene(Scene* scene) {
  if (scene) stack_.emplace_back(scene);
}

void Director::pop_scene() {
  if (stack_.empty()) return;
  // Holds the scene until switch_scene() has taken it through exit and cleanup.
  departed_.push_back(stack_.back());
  stack_.pop_back();
}

void Director::replace_scene(Scene* scene) {
  if (!scene) return;
  if (stack_.empty()) {
    push_scene(scene);
    return;
  }
  departed_.push_back(stack_.back());
  stack_.back() = scene;
}

void Director::switch_scene() {
  Scene* top = top_scene();
  if (top == running_ && departed_.empty()) return;
  // A scene covered by a push exits here without cleanup, as it is still in the stack and is
  // entered again after a pop.
  if (running_ && running_ != top && running_->is_running()) running_->on_exit();
  const auto in_stack = [this](Scene* s) {
    return std::any_of(stack_.begin(), stack_.end(), [s](const RefPtr<Scene>& p) { return p.get() == s; });
  };
  std::vector<RefPtr<Scene>> gone;
  // Scenes that leave during the callbacks below go into the emptied list and wait for the next
  // switch.
  gone.swap(departed_);
  for (auto& scene : gone) {
    // A scene popped and pushed again before the switch is still in use.
    if (in_stack(scene.get())) continue;
    if (scene->is_running()) scene->on_exit();
    scene->cleanup();
    // Freed when the frame's pool drains, not in the middle of the switch.
    scene->retain();
    scene->autorelease();
  }
  running_ = top;
  if (running_ && !running_->is_running()) running_->on_enter();
}

Size Director::visible_size() const { return Display::instance().visible_size(); }

void Director::set_visible_size(Size size) { Display::instance().set_visible_size(size); }

double Director::frame_interval() const { return Clock::instance().interval(); }

void Director::set_frame_interval(double seconds) { Clock::instance().set_interval(seconds); }

void Director::set_gl_view(GLView* view) { view_ = view; }

void Director::queue_touch(TouchPhase phase, int id, Vec2 location) {
  queue_.push_back({false, phase, id, location, KeyCode::None});
}

void Director::queue_key_released(KeyCode code) { queue_.push_back({true, TouchPhase::Began, 0, {}, code}); }

bool Director::step() {
  if (!loop_running_) return false;
  Clock& clock = Clock::instance();
  clock.tick();
  actions_.begin_frame();
  switch_scene();
  std::vector<QueuedEvent> events;
  // Events queued by a handler land in the emptied queue and wait for the next step, so the loop's
  // iterators stay valid.
  events.swap(queue_);
  for (const QueuedEvent& e : events) {
    if (e.key) {
      events_.dispatch_key_released(e.code);
    } else {
      events_.dispatch_touch(e.phase, e.id, e.location);
    }
  }
  const double dt = clock.interval();
  actions_.tick(dt);
  scheduler_.tick(static_cast<float>(dt));
  AutoreleasePool::instance().drain();
  if (frame_hook_) frame_hook_(running_);
  return true;
}

void Director::reset() {
  // A copy, so scene callbacks can change the stack during the loop. Exit and cleanup come before
  // the action and update lists are cleared, and the pool is drained once the references are
  // dropped.
  std::vector<RefPtr<Scene>> all = stack_;
  all.insert(all.end(), departed_.begin(), departed_.end());
  for (auto& scene : all) {
    if (scene->is_running()) scene->on_exit();
    scene->cleanup();
  }
  stack_.clear();
  departed_.clear();
  running_ = nullptr;
  queue_.clear();
  actions_.clear();
  scheduler_.clear();
  events_.clear();
  view_.reset();
  AutoreleasePool::instance().drain();
  projection_ = Projection::TwoD;
  loop_running_ = true;
  frame_hook_ = nullptr;
  Display::instance().set_visible_size(Display::kStartSize);
  Clock::instance().set_interval(Clock::kDefaultInterval);
  // The same seed after each reset makes the random sequence repeat.
  Random::engine().reseed(Random::kDefaultSeed);
}

}  // namespace plat
