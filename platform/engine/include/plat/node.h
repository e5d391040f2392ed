// The scene-graph node.
//
// Children are kept ordered by local z, then by order of addition (a child whose z is changed counts as
// added last among its new equals); renderers draw children with z < 0 before their parent and the
// rest after it. A parent holds one reference on each child.
//
// Transform: world = parent world * T(position) * R(rotation, clockwise) * S(scale x, y) *
// T(-anchor * content size). Anchors are fractions of the content size; negative scales mirror.
//
// Running: a node runs while it is in the tree of the scene on screen. on_enter/on_exit propagate down
// the subtree (overrides must call the base). A node that is not running has its actions, scheduled
// update and event listeners paused; they resume when it enters again.
//
// Clean-up (remove with clean-up, a replaced or popped scene) stops the actions and the scheduled update of
// the node and of all its descendants. Their event listeners go when the node is destroyed (or when the
// code removes them); while the node is out of the running tree they are paused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plat/geometry.h"
#include "plat/ref.h"

namespace plat {

class Action;
class Renderer;

class Node : public Ref {
 public:
  Node();
  ~Node() override;

  // Set-up hook of create<T>(); returns false when the node cannot be used.
  virtual bool init() { return true; }
  static Node* create() { return plat::create<Node>(); }

  // Name shown in dumps, e.g. "Node", "Sprite", "Button".
  virtual const char* kind() const { return "Node"; }
  // Detail of this kind of node for dumps ("frame=x.png", "file=a.png", "text=..."); empty by default.
  virtual std::string describe() const { return {}; }
  // Drawing hook for the renderer; nodes that show nothing keep the default.
  virtual void draw(Renderer&) {}

  template <class T>
  T* as() {
    return dynamic_cast<T*>(this);
  }
  template <class T>
  const T* as() const {
    return dynamic_cast<const T*>(this);
  }

  // --- tree ---
  // Adds `child` (which must have no parent) at local z `z`. Virtual so that containers such as the
  // scroll view can redirect children into an inner node.
  virtual void add_child(Node* child, int z = 0);
  void add_child(Node* child, int z, const std::string& name);
  // Removes this node from its parent; with clean-up, its actions, update and listeners (and its
  // subtree's) are stopped. The parent's reference is released at the end of the frame.
  void remove_from_parent(bool cleanup = true);
  void remove_child(Node* child, bool cleanup = true);
  void remove_all_children(bool cleanup = true);
  Node* parent() const { return parent_; }
  const std::vector<Node*>& children() const { return children_; }
  // Direct child with this name (first in child order), or nullptr.
  Node* child_by_name(const std::string& name) const;
  // Direct child with this tag (first in child order), or nullptr.
  Node* child_by_tag(int tag) const;
  // Depth-first pre-order search below this node, this node included.
  Node* find_by_name(const std::string& name);

  // --- identity ---
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  int tag() const { return tag_; }
  void set_tag(int tag) { tag_ = tag; }
  int local_z() const { return z_; }
  void set_local_z(int z);

  // --- geometry ---
  Vec2 position() const { return position_; }
  void set_position(Vec2 p) { position_ = p; }
  void set_position(float x, float y) { position_ = {x, y}; }
  void set_position_x(float x) { position_.x = x; }
  void set_position_y(float y) { position_.y = y; }
  Vec2 anchor() const { return anchor_; }
  void set_anchor(Vec2 a) { anchor_ = a; }
  Size content_size() const { return size_; }
  virtual void set_content_size(Size s) { size_ = s; }
  float scale_x() const { return scale_x_; }
  float scale_y() const { return scale_y_; }
  // The x scale (the uniform scale when both agree).
  float scale() const { return scale_x_; }
  void set_scale(float s) { scale_x_ = scale_y_ = s; }
  void set_scale(float sx, float sy) {
    scale_x_ = sx;
    scale_y_ = sy;
  }
  void set_scale_x(float s) { scale_x_ = s; }
  void set_scale_y(float s) { scale_y_ = s; }
  // Degrees, clockwise when positive.
  float rotation() const { return rotation_; }
  void set_rotation(float degrees) { rotation_ = degrees; }

  // --- appearance ---
  std::uint8_t opacity() const { return opacity_; }
  virtual void set_opacity(std::uint8_t o) { opacity_ = o; }
  Color3 color() const { return color_; }
  virtual void set_color(Color3 c) { color_ = c; }
  // The opacity the node shows with: its own times its parent's shown opacity (/ 255), up the chain
  // of nodes that pass their opacity on (all by default).
  std::uint8_t displayed_opacity() const;
  bool cascade_opacity() const { return cascade_opacity_; }
  void set_cascade_opacity(bool on) { cascade_opacity_ = on; }
  bool visible() const { return visible_; }
  virtual void set_visible(bool v) { visible_ = v; }
  // Visible together with every ancestor.
  bool visible_in_tree() const;
  // Shows the named sprite frame; nodes that show no frame ignore it (frame animations call it).
  virtual void set_display_frame_name(const std::string& /*frame*/) {}

  // --- transforms ---
  Affine node_to_parent() const;
  Affine node_to_world() const;
  Affine world_to_node() const { return node_to_world().inverse(); }
  Vec2 to_world(Vec2 local) const { return node_to_world().apply(local); }
  Vec2 to_node(Vec2 world) const { return world_to_node().apply(world); }
  // The content rectangle (0, 0, w, h) in the parent's space.
  Rect bounding_box() const;
  // The content rectangle in world space.
  Rect world_box() const;
  // The point (in world space) lies inside the content rectangle.
  bool hit(Vec2 world) const;

  // --- life cycle ---
  bool is_running() const { return running_; }
  virtual void on_enter();
  virtual void on_exit();
  // Stops the actions and the update of this node and its subtree.
  virtual void cleanup();

  // --- actions (see action.h for their timing) ---
  // Starts `action` on this node; returns it (so a tag can be set). nullptr is ignored.
  Action* run_action(Action* action);
  void stop_action(Action* action);
  // Stops every running action with this tag.
  void stop_action_by_tag(int tag);
  void stop_all_actions();
  // First running action with this tag, or nullptr.
  Action* action_by_tag(int tag) const;
  std::size_t running_action_count() const;
  // The running actions, in start order (for dumps).
  std::vector<Action*> running_actions() const;

  // --- per-frame update (particles, skeletons, anything that moves with time) ---
  // After the actions of each frame, update(dt) is called on every scheduled running node, in the
  // order they were scheduled.
  void schedule_update();
  void unschedule_update();
  bool update_scheduled() const { return update_slot_ >= 0; }
  virtual void update(float /*dt*/) {}

 private:
  friend class ActionManager;
  friend class Scheduler;
  friend class EventDispatcher;

  void insert_child(Node* child);
  void detach_child(Node* child, bool cleanup);
  void compact_actions();

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  std::string name_;
  int tag_ = -1;
  int z_ = 0;
  std::uint64_t arrival_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scale_x_ = 1;
  float scale_y_ = 1;
  float rotation_ = 0;
  std::uint8_t opacity_ = 255;
  Color3 color_;
  bool visible_ = true;
  bool cascade_opacity_ = true;
  bool running_ = false;

  // Action list; slots of stopped actions are cleared during a frame and compacted after it.
  std::vector<Action*> actions_;
  int action_slot_ = -1;  // index in the action manager's target list
  int update_slot_ = -1;  // index in the scheduler's list
  int listener_count_ = 0;
  int event_order_ = -1;  // draw order index, set while the dispatcher sorts listeners
};

}  // namespace plat
