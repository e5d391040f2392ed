// Touch and key events and their dispatcher.
//
// Listeners are bound to a node ("scene-graph priority"): they are served front-most first, that is in
// the reverse of the draw order of the scene on screen, and only while their node is running (so a
// covered scene's listeners are paused and resume when it shows again). Listeners of nodes outside the
// running scene never fire.
//
// One-by-one touches: `began` returning true claims the touch; the claiming listener then gets its
// moved and ended. A listener that swallows stops a touch it claimed from reaching the listeners
// behind it. Layers claim without swallowing; buttons and menus swallow a touch that hits them.
//
// Keys: every running key listener gets each released key, front-most first, until one stops the
// event's propagation.
#pragma once

#include <functional>
#include <vector>

#include "plat/geometry.h"
#include "plat/ref.h"

namespace plat {

class Node;

// The key codes the game uses keep these numbers.
enum class KeyCode : int { None = 0, Back = 6, Backspace = 7 };

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
  int id = 0;
  Vec2 location;        // world coordinates
  Vec2 previous;        // location of the previous event of this touch
  Vec2 start_location;  // location when it began
};

class Event {
 public:
  void stop_propagation() { stopped_ = true; }
  bool propagation_stopped() const { return stopped_; }
  // The node of the listener being served.
  Node* current_target() const { return target_; }

 private:
  friend class EventDispatcher;
  bool stopped_ = false;
  Node* target_ = nullptr;
};

class Listener : public Ref {
 public:
  Node* node() const { return node_; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool e) { enabled_ = e; }

 protected:
  Listener() = default;

 private:
  friend class EventDispatcher;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool removed_ = false;
};

class TouchListener : public Listener {
 public:
  static TouchListener* create();
  bool init() { return true; }

  std::function<bool(Touch*, Event*)> on_began;
  std::function<void(Touch*, Event*)> on_moved;
  std::function<void(Touch*, Event*)> on_ended;
  std::function<void(Touch*, Event*)> on_cancelled;

  bool swallows() const { return swallow_; }
  void set_swallow(bool s) { swallow_ = s; }

 private:
  friend class EventDispatcher;
  bool swallow_ = false;
  std::vector<int> claimed_;
};

class KeyListener : public Listener {
 public:
  static KeyListener* create();
  bool init() { return true; }

  std::function<void(KeyCode, Event*)> on_released;
};

class EventDispatcher {
 public:
  // Binds the listener to `node` (scene-graph priority) and keeps a reference on it.
  void add_listener(Listener* listener, Node* node);
  void remove_listener(Listener* listener);
  void remove_listeners_for(Node* node);
  void clear();
  std::size_t listener_count() const;

  void dispatch_touch(TouchPhase phase, int id, Vec2 location);
  void dispatch_key_released(KeyCode code);

 private:
  friend class Node;
  // Listeners in serving order (front-most first) for the running scene.
  template <class L>
  std::vector<L*> ordered() const;
  static void number_in_draw_order(Node* node, int& next);
  void purge();

  std::vector<Listener*> listeners_;
  std::vector<Touch> touches_;
  int depth_ = 0;  // > 0 while dispatching: removals are deferred
};

}  // namespace plat
