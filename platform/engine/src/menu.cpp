/*
 * Menus of tappable entries. A Menu registers one touch listener that picks the topmost entry
 * under the finger, keeps it selected while the finger stays on it, and activates it when the
 * touch ends there. Inside a scroll view, a touch that moves far enough becomes a drag: the entry
 * is let go and the view follows the finger instead. Sprite entries react to selecting and
 * enabling by showing one of up to three child images.
 */
#include "plat/menu.h"

#include <cmath>

#include "plat/director.h"
#include "plat/event.h"
#include "plat/sprite.h"
#include "plat/ui.h"

namespace plat {

namespace {

// Measures the straight distance from where the touch began, not the path travelled.
bool moved_past(const Touch& t, float threshold) {
  const Vec2 d = t.location - t.start_location;
  return std::hypot(d.x, d.y) > threshold;
}

}  // namespace

void MenuEntry::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may drop the last other reference to this entry; keep holds it alive until the
  // call returns.
  RefPtr<MenuEntry> keep(this);
  const Callback cb = callback_;  // the callback may replace itself
  cb(this);
}

// --- sprite entries ---

SpriteEntry* SpriteEntry::create(Node* normal, Node* selected, Node* disabled, Callback cb) {
  SpriteEntry* e = plat::create<SpriteEntry>();
  if (!e) return nullptr;
  e->set_images(normal, selected, disabled);
  e->set_callback(std::move(cb));
  return e;
}

void SpriteEntry::set_images(Node* normal, Node* selected, Node* disabled) {
  Node* next[3] = {normal, selected, disabled};
  for (int i = 0; i < 3; ++i) {
    // A node already in its slot is left alone, since removing it would run its cleanup and stop
    // its actions.
    if (images_[i] == next[i]) continue;
    if (images_[i]) remove_child(images_[i], true);
    images_[i] = next[i];
    if (!next[i]) continue;
    add_child(next[i], 0);
    next[i]->set_anchor({0, 0});
    next[i]->set_position(0, 0);
  }
  // The normal image alone sets the size, so the touch area does not change with the state.
  if (images_[0]) set_content_size(images_[0]->content_size());
  show_state();
}

// Falls back to the normal image: a disabled entry without a disabled image shows it even while
// selected. The result is null if that is absent too.
Node* SpriteEntry::shown_image() const {
  if (!enabled() && images_[2]) return images_[2];
  if (enabled() && selected() && images_[1]) return images_[1];
  return images_[0];
}

void SpriteEntry::show_state() {
  Node* shown = shown_image();
  for (Node* image : images_) {
    if (image) image->set_visible(image == shown);
  }
}

void SpriteEntry::set_enabled(bool e) {
  MenuEntry::set_enabled(e);
  show_state();
}

void SpriteEntry::select() {
  MenuEntry::select();
  show_state();
}

void SpriteEntry::unselect() {
  MenuEntry::unselect();
  show_state();
}

std::string SpriteEntry::describe() const {
  Node* shown = shown_image();
  std::string s = shown ? shown->describe() : std::string();
  if (!enabled()) s += s.empty() ? "disabled" : " disabled";
  return s;
}

ImageEntry* ImageEntry::create(const std::string& normal, const std::string& selected,
                               const std::string& disabled, Callback cb) {
  ImageEntry* e = plat::create<ImageEntry>();
  if (!e) return nullptr;
  const auto picture = [](const std::string& f) -> Node* { return f.empty() ? nullptr : Sprite::create(f); };
  e->set_images(picture(normal), picture(selected), picture(disabled));
  e->set_callback(std::move(cb));
  return e;
}

// --- menu ---

Menu::Menu() {
  set_anchor({0, 0});
  set_content_size(Director::instance().visible_size());
}

bool Menu::init() {
  TouchListener* l = TouchListener::create();
  l->set_swallow(true);
  l->on_began = [this](Touch* t, Event*) {
    if (!accepts_input(this)) return false;
    dragging_ = false;
    selected_ = entry_at(t->location);
    if (!selected_) return false;
    selected_->select();
    return true;
  };
  l->on_moved = [this](Touch* t, Event*) {
    if (ScrollView* view = ScrollView::enclosing(this)) {
      // Tested only until the drag starts, so moving back towards the start does not turn it into
      // a tap again.
      if (!dragging_ && moved_past(*t, ScrollView::kDragThreshold)) {
        dragging_ = true;
        if (selected_) selected_->unselect();
        // With nothing selected, ending the touch activates nothing.
        selected_ = nullptr;
      }
      if (dragging_) {
        view->follow(*t);
        return;
      }
    }
    // Before a drag, or outside a scroll view, the selection follows the finger; it becomes null
    // between entries.
    MenuEntry* now = entry_at(t->location);
    if (now == selected_.get()) return;
    if (selected_) selected_->unselect();
    selected_ = now;
    if (selected_) selected_->select();
  };
  l->on_ended = [this](Touch* t, Event*) {
    dragging_ = false;
    RefPtr<MenuEntry> entry;
    // Empties selected_ before the callback runs, while the local reference keeps the entry alive.
    entry.swap(selected_);
    if (!entry) return;
    entry->unselect();
    // The entry may have been removed or covered during the touch, so both its parent and its
    // position are checked again.
    if (entry->parent() == this && entry_at(t->location) == entry.get()) entry->activate();
  };
  l->on_cancelled = [this](Touch*, Event*) {
    if (selected_) selected_->unselect();
    selected_ = nullptr;
    dragging_ = false;
  };
  Director::instance().events().add_listener(l, this);
  return true;
}

MenuEntry* Menu::entry_at(Vec2 world) const {
  const auto& kids = children();
  // Children are kept in ascending z, so going backwards meets the topmost first. Only direct
  // children are looked at.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* entry = (*it)->as<MenuEntry>();
    if (entry && accepts_input(entry) && hit_in_view(entry, world)) return entry;
  }
  return nullptr;
}

}  // namespace plat
