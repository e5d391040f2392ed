/*
 * The scene tree's base: child ownership, transforms, life cycle, actions and updates. A parent
 * holds one reference to each child and keeps its children sorted by z. Entering and leaving the
 * running scene spread from parent to child, and a child added to a running parent enters at once.
 * Actions are held in a list shared with the director's action manager, where stopped ones leave
 * empty slots until no tick is in progress. Because handlers may change the tree while it is being
 * walked, the walks that call them work on copies of the child list.
 */
#include "plat/node.h"

#include <algorithm>

#include "plat/action.h"
#include "plat/director.h"
#include "plat/log.h"

namespace plat {

namespace {
// Shared by the nodes of every tree; insert_child() takes a higher number from it each time.
std::uint64_t next_arrival = 0;
}

Node::Node() = default;

// A child may outlive its parent if something else holds it, so its parent pointer is cleared
// before the release. The manager, scheduler and events are then told to drop this node, as they
// would otherwise keep a dangling pointer.
Node::~Node() {
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
  Director& director = Director::instance();
  for (Action* a : actions_) {
    if (!a) continue;
    a->halt();
    a->release();
  }
  actions_.clear();
  director.actions().forget(this);
  if (update_slot_ >= 0) director.scheduler().remove(this);
  if (listener_count_ > 0) director.events().remove_listeners_for(this);
}

// --- tree ---

void Node::insert_child(Node* child) {
  child->arrival_ = ++next_arrival;
  // Relies on children_ being sorted already. upper_bound puts the child after those of equal z:
  // adding z 0 to {0, 0, 5} places it third.
  auto at = std::upper_bound(children_.begin(), children_.end(), child->z_,
                             [](int z, const Node* n) { return z < n->z_; });
  children_.insert(at, child);
}

// Takes a reference to the child. Null and the node itself are ignored, and a node that has a
// parent must be removed from it first.
void Node::add_child(Node* child, int z) {
  if (!child || child == this) return;
  if (child->parent_) {
    Log::instance().print(LogPriority::Error, "engine", "add_child: the node already has a parent");
    return;
  }
  child->retain();
  child->z_ = z;
  child->parent_ = this;
  insert_child(child);
  // Comes last, so that on_enter() finds the child with its parent set and in the list.
  if (running_) child->on_enter();
}

void Node::add_child(Node* child, int z, const std::string& name) {
  if (child) child->set_name(name);
  add_child(child, z);
}

// The child must already be out of children_. It still has its parent during on_exit() and
// cleanup(). The reference goes through autorelease, so a node removing itself is not destroyed in
// the middle of the call.
void Node::detach_child(Node* child, bool cleanup) {
  if (child->running_) child->on_exit();
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  child->autorelease();
}

void Node::remove_from_parent(bool cleanup) {
  if (parent_) parent_->remove_child(this, cleanup);
}

void Node::remove_child(Node* child, bool cleanup) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  detach_child(child, cleanup);
}

void Node::remove_all_children(bool cleanup) {
  std::vector<Node*> gone;
  // The list is emptied first, so handlers called below see no children and cannot disturb this
  // loop.
  gone.swap(children_);
  for (Node* child : gone) detach_child(child, cleanup);
}

Node* Node::child_by_name(const std::string& name) const {
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

Node* Node::child_by_tag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

// Depth first, starting with this node; among equal names the first one met wins.
Node* Node::find_by_name(const std::string& name) {
  if (name_ == name) return this;
  for (Node* child : children_) {
    if (Node* found = child->find_by_name(name)) return found;
  }
  return nullptr;
}

void Node::set_local_z(int z) {
  z_ = z;
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Only the position in the list changes: no reference is dropped and no enter or exit runs. The
  // node lands after siblings of equal z, even when z stays the same.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_->insert_child(this);
}

std::uint8_t Node::displayed_opacity() const {
  unsigned shown = opacity_;
  // Stops at the first ancestor that does not cascade. Division cuts the fraction: 128 under a
  // parent at 128 gives 128 * 128 / 255 = 64.
  for (const Node* p = parent_; p && p->cascade_opacity_; p = p->parent_) shown = shown * p->opacity_ / 255;
  return static_cast<std::uint8_t>(shown);
}

bool Node::visible_in_tree() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_) return false;
  }
  return true;
}

// --- transforms ---

Affine Node::node_to_parent() const {
  // Applied from right to left: anchor offset, scale, rotation, position. A 100 by 50 node with
  // anchor (0.5, 0.5) at (10, 20), unscaled and unrotated, has its origin at (-40, -5) in the
  // parent.
  return Affine::translation(position_.x, position_.y) * Affine::rotation_cw(rotation_) *
         Affine::scaling(scale_x_, scale_y_) *
         Affine::translation(-anchor_.x * size_.width, -anchor_.y * size_.height);
}

Affine Node::node_to_world() const {
  Affine m = node_to_parent();
  for (const Node* p = parent_; p; p = p->parent_) m = p->node_to_parent() * m;
  return m;
}

Rect Node::bounding_box() const { return node_to_parent().apply(Rect(0, 0, size_.width, size_.height)); }

Rect Node::world_box() const { return node_to_world().apply(Rect(0, 0, size_.width, size_.height)); }

bool Node::hit(Vec2 world) const {
  const Affine m = node_to_world();
  // A node squashed flat (a zero scale, say at the start of a pop-in) covers no area.
  if (m.a * m.d - m.b * m.c == 0.0f) return false;
  return Rect(0, 0, size_.width, size_.height).contains(m.inverse().apply(world));
}

// --- life cycle ---

void Node::on_enter() {
  // Set before the loop, so a child added by a handler enters through add_child(). The tests below
  // then skip it, along with children removed meanwhile.
  running_ = true;
  const std::vector<Node*> snapshot = children_;
  for (Node* child : snapshot) {
    if (child->parent_ == this && !child->running_) child->on_enter();
  }
}

void Node::on_exit() {
  running_ = false;
  const std::vector<Node*> snapshot = children_;
  for (Node* child : snapshot) {
    if (child->parent_ == this && child->running_) child->on_exit();
  }
}

void Node::cleanup() {
  stop_all_actions();
  unschedule_update();
  const std::vector<Node*> snapshot = children_;
  for (Node* child : snapshot) child->cleanup();
}

// --- actions ---

Action* Node::run_action(Action* action) {
  if (!action) return nullptr;
  Director::instance().actions().add(this, action);
  return action;
}

void Node::stop_action(Action* action) {
  for (Action*& a : actions_) {
    if (a && a == action) {
      a->halt();
      a->release();
      a = nullptr;
    }
  }
  compact_actions();
}

// Stops every action with this tag, not just the first.
void Node::stop_action_by_tag(int tag) {
  for (Action*& a : actions_) {
    if (a && a->tag() == tag) {
      a->halt();
      a->release();
      a = nullptr;
    }
  }
  compact_actions();
}

void Node::stop_all_actions() {
  for (Action*& a : actions_) {
    if (!a) continue;
    a->halt();
    a->release();
    a = nullptr;
  }
  compact_actions();
}

// While the manager ticks, cleared slots stay (its loop indexes the list); it compacts afterwards.
void Node::compact_actions() {
  ActionManager& manager = Director::instance().actions();
  if (manager.ticking_) {
    manager.dirty_ = true;
    return;
  }
  std::erase(actions_, nullptr);
  // With no actions left the manager no longer needs to visit this node.
  if (actions_.empty()) manager.forget(this);
}

Action* Node::action_by_tag(int tag) const {
  for (Action* a : actions_) {
    if (a && a->tag() == tag) return a;
  }
  return nullptr;
}

std::size_t Node::running_action_count() const {
  // Slots cleared during a tick are null and are not counted.
  return static_cast<std::size_t>(
      std::count_if(actions_.begin(), actions_.end(), [](Action* a) { return a; }));
}

std::vector<Action*> Node::running_actions() const {
  std::vector<Action*> out;
  for (Action* a : actions_) {
    if (a) out.push_back(a);
  }
  return out;
}

// --- update ---

void Node::schedule_update() { Director::instance().scheduler().add(this); }

void Node::unschedule_update() {
  // A negative slot means not scheduled, so calling this twice does no harm.
  if (update_slot_ >= 0) Director::instance().scheduler().remove(this);
}

}  // namespace plat
