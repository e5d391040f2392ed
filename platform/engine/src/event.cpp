/*
 * Keeps the listeners attached to nodes and delivers touches and key releases to them, topmost
 * node first. Each dispatch numbers the running scene's tree in draw order, sorts the matching
 * listeners by it and calls them in turn until one swallows the touch or stops propagation. A
 * touch listener must accept the Began phase to claim the touch id; later phases reach claimants
 * alone. Callbacks may remove listeners, so during a dispatch a removal just sets a mark, and the
 * outermost dispatch drops the marked ones when it ends.
 */
#include "plat/event.h"

#include <algorithm>

#include "plat/director.h"
#include "plat/node.h"
#include "plat/scene.h"

namespace plat {

TouchListener* TouchListener::create() { return plat::create<TouchListener>(); }
KeyListener* KeyListener::create() { return plat::create<KeyListener>(); }

void EventDispatcher::add_listener(Listener* listener, Node* node) {
  // A listener that still has a node is refused. That covers one removed during a dispatch, which
  // keeps its node until purge().
  if (!listener || !node || listener->node_) return;
  listener->retain();
  listener->node_ = node;
  listener->removed_ = false;
  ++node->listener_count_;
  listeners_.push_back(listener);
}

void EventDispatcher::remove_listener(Listener* listener) {
  if (!listener || listener->removed_ || !listener->node_) return;
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  listener->removed_ = true;
  --listener->node_->listener_count_;
  // Within a dispatch the entry, its node pointer and the list's reference stay, because the
  // running loops still use them; purge() finishes the job.
  if (depth_ == 0) {
    listeners_.erase(it);
    listener->node_ = nullptr;
    listener->release();
  }
}

void EventDispatcher::remove_listeners_for(Node* node) {
  if (!node || node->listener_count_ == 0) return;
  // Works on a copy because remove_listener() may erase from listeners_ and would invalidate the
  // loop's iterators.
  const std::vector<Listener*> all = listeners_;
  for (Listener* l : all) {
    if (l->node_ == node) remove_listener(l);
  }
}

void EventDispatcher::purge() {
  std::erase_if(listeners_, [](Listener* l) {
    if (!l->removed_) return false;
    l->node_ = nullptr;
    l->release();
    return true;
  });
}

void EventDispatcher::clear() {
  for (Listener* l : listeners_) {
    // Entries already marked lowered their node's count in remove_listener(), so counting them
    // again would make it too small.
    if (!l->removed_) --l->node_->listener_count_;
    l->removed_ = true;
  }
  purge();
  touches_.clear();
}

std::size_t EventDispatcher::listener_count() const {
  return static_cast<std::size_t>(
      std::count_if(listeners_.begin(), listeners_.end(), [](const Listener* l) { return !l->removed_; }));
}

// Numbers every node of the tree in draw order: children with z < 0, the node, then the others.
void EventDispatcher::number_in_draw_order(Node* node, int& next) {
  const auto& kids = node->children_;
  std::size_t i = 0;
  // Stops at the first child with z of 0 or more, so children_ has to be sorted by z.
  for (; i < kids.size() && kids[i]->z_ < 0; ++i) number_in_draw_order(kids[i], next);
  node->event_order_ = next++;
  for (; i < kids.size(); ++i) number_in_draw_order(kids[i], next);
}

namespace {

// Holds references on the served listeners and their nodes while a dispatch runs callbacks.
template <class L>
struct Served {
  std::vector<L*> list;
  explicit Served(std::vector<L*> l) : list(std::move(l)) {
    // node() is set for each entry, since ordered() leaves removed listeners out.
    for (L* x : list) {
      x->retain();
      x->node()->retain();
    }
  }
  ~Served() {
    for (L* x : list) {
      // The node goes first: it is reached through the listener, which its own release may
      // destroy.
      x->node()->release();
      x->release();
    }
  }
  Served(const Served&) = delete;
  Served& operator=(const Served&) = delete;
};

}  // namespace

template <class L>
std::vector<L*> EventDispatcher::ordered() const {
  std::vector<L*> out;
  Scene* scene = Director::instance().running_scene();
  if (!scene) return out;
  for (Listener* l : listeners_) {
    // Nodes outside the running scene are not numbered and keep -1, which filters out their
    // listeners below.
    if (!l->removed_) l->node_->event_order_ = -1;
  }
  int next = 0;
  number_in_draw_order(scene, next);
  for (Listener* l : listeners_) {
    if (l->removed_ || !l->node_->running_ || l->node_->event_order_ < 0) continue;
    if (L* typed = dynamic_cast<L*>(l)) out.push_back(typed);
  }
  // Highest number first, so what is drawn last is served first. The stable sort keeps listeners
  // of one node in the order they were added.
  std::stable_sort(out.begin(), out.end(),
                   [](const L* a, const L* b) { return a->node_->event_order_ > b->node_->event_order_; });
  return out;
}

void EventDispatcher::dispatch_touch(TouchPhase phase, int id, Vec2 location) {
  auto rec = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
  if (phase == TouchPhase::Began) {
    if (rec == touches_.end()) {
      rec = touches_.insert(touches_.end(), Touch{id, location, location, location});
    } else {
      // The id began again without ending (the host lost the end): the old touch's claims lapse.
      for (Listener* l : listeners_) {
        if (auto* t = dynamic_cast<TouchListener*>(l)) std::erase(t->claimed_, id);
      }
    }
    *rec = Touch{id, location, location, location};
  } else {
    if (rec == touches_.end()) return;  // a touch that never began
    rec->previous = rec->location;
    rec->location = location;
  }
  // Callbacks get a copy, because a nested dispatch may grow or shrink touches_ and leave rec
  // dangling.
  Touch touch = *rec;
  const bool finishing = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
  if (finishing) touches_.erase(rec);

  ++depth_;
  {
    // This scope must close before purge(), which clears node pointers that the destructor of
    // Served still reads.
    Served<TouchListener> served(ordered<TouchListener>());
    Event event;
    for (TouchListener* l : served.list) {
      if (l->removed_ || !l->enabled_ || !l->node_->running_) {
        // A listener that is disabled or not running gets no callback, but its claim must still
        // end with the touch, or the next touch with this id would find it.
        if (finishing) std::erase(l->claimed_, id);
        continue;
      }
      event.target_ = l->node_;
      if (phase == TouchPhase::Began) {
        // A listener without on_began, or one that returns false, claims nothing and skips the
        // swallow check, so the touch goes on to the next one.
        if (!l->on_began || !l->on_began(&touch, &event)) continue;
        l->claimed_.push_back(id);
      } else {
        auto claim = std::find(l->claimed_.begin(), l->claimed_.end(), id);
        if (claim == l->claimed_.end()) continue;
        // The claim is dropped before the handler runs, since the handler may change claimed_ and
        // invalidate the iterator.
        if (finishing) l->claimed_.erase(claim);
        const auto& handler = phase == TouchPhase::Moved   ? l->on_moved
                              : phase == TouchPhase::Ended ? l->on_ended
                                                           : l->on_cancelled;
        if (handler) handler(&touch, &event);
      }
      if (l->swallow_ || event.propagation_stopped()) break;
    }
  }
  if (--depth_ == 0) purge();
}

void EventDispatcher::dispatch_key_released(KeyCode code) {
  ++depth_;
  {
    Served<KeyListener> served(ordered<KeyListener>());
    Event event;
    for (KeyListener* l : served.list) {
      if (l->removed_ || !l->enabled_ || !l->node_->running_ || !l->on_released) continue;
      event.target_ = l->node_;
      l->on_released(code, &event);
      if (event.propagation_stopped()) break;
    }
  }
  if (--depth_ == 0) purge();
}

}  // namespace plat
