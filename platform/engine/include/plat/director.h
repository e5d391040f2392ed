// The director: the scene stack, the frame loop and the owners of the per-frame machinery.
//
// Scene changes: run, push, pop and replace change the stack at once; the scene on screen switches in
// the next frame's step (a), so several pops in one callback land that many levels down. At the switch
// the old scene gets on_exit; a popped or replaced scene (and every scene popped past) is then cleaned
// up and released; the new top gets on_enter. A scene covered by a push only exits, and enters again
// when it shows.
//
// One frame, step():
//   the clock ticks one interval and the frame opens (actions started from here on first update in the
//   next frame), then
//   a. the pending scene change,
//   b. queued touch and key events (from a host; the test harness dispatches at once),
//   c. the actions, then the scheduled updates (timelines are actions; particles and skeletons are
//      updates), with dt = the frame interval,
//   d. the autorelease pool drains,
//   e. the frame hook (a renderer) sees the scene.
// While the loop is stopped (the application is in the background) step() does nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plat/action.h"
#include "plat/event.h"
#include "plat/geometry.h"
#include "plat/ref.h"

namespace plat {

class Scene;
class GLView;

// The per-frame update list of nodes (Node::schedule_update).
class Scheduler {
 public:
  void tick(float dt);
  std::size_t count() const;
  void clear();

 private:
  friend class Node;
  void add(Node* node);
  void remove(Node* node);
  void renumber();
  std::vector<Node*> nodes_;
  bool ticking_ = false;
};

enum class Projection { TwoD, ThreeD };

class Director {
 public:
  static Director& instance();
  ~Director();

  // --- scene stack ---
  void run_with_scene(Scene* scene);
  void push_scene(Scene* scene);
  // Pops the top scene; popping the last scene leaves none.
  void pop_scene();
  void replace_scene(Scene* scene);
  // The scene on screen (it changes at the next frame's switch).
  Scene* running_scene() const { return running_; }
  // Top of the stack: the scene that will be on screen after the next switch.
  Scene* top_scene() const;
  std::size_t scene_count() const { return stack_.size(); }

  // --- view and loop ---
  // The visible size is the frame size (no design resolution); it is published to plat::Display.
  Size visible_size() const;
  void set_visible_size(Size size);
  Vec2 visible_origin() const { return {}; }
  Size window_size() const { return visible_size(); }
  double frame_interval() const;
  // Sets the fixed step (and plat::Clock's interval) for the following frames.
  void set_frame_interval(double seconds);
  Projection projection() const { return projection_; }
  void set_projection(Projection p) { projection_ = p; }
  GLView* gl_view() const { return view_.get(); }
  void set_gl_view(GLView* view);
  void stop_loop() { loop_running_ = false; }
  void start_loop() { loop_running_ = true; }
  bool loop_running() const { return loop_running_; }

  // One fixed-step frame (see above). Returns false when the loop is stopped.
  bool step();
  // Called after each frame with the scene on screen (the renderer's entry); empty by default.
  void set_frame_hook(std::function<void(Scene*)> hook) { frame_hook_ = std::move(hook); }

  // Queues an event for step (b).
  void queue_touch(TouchPhase phase, int id, Vec2 location);
  void queue_key_released(KeyCode code);

  ActionManager& actions() { return actions_; }
  Scheduler& scheduler() { return scheduler_; }
  EventDispatcher& events() { return events_; }

  // Drops every scene, action, update, listener and queued event, drains the pool and restores the
  // defaults (visible size 480 x 800, 1/60 s, 2D, loop running, the engine generator's default seed).
  // For tests and shutdown.
  void reset();

 private:
  Director();
  void switch_scene();

  struct QueuedEvent {
    bool key;
    TouchPhase phase;
    int id;
    Vec2 location;
    KeyCode code;
  };

  std::vector<RefPtr<Scene>> stack_;
  std::vector<RefPtr<Scene>> departed_;  // popped or replaced, cleaned up at the next switch
  Scene* running_ = nullptr;
  RefPtr<GLView> view_;
  Projection projection_ = Projection::TwoD;
  bool loop_running_ = true;
  std::function<void(Scene*)> frame_hook_;
  std::vector<QueuedEvent> queue_;
  ActionManager actions_;
  Scheduler scheduler_;
  EventDispatcher events_;
};

}  // namespace plat
