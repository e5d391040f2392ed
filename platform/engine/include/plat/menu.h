// Menus: a node whose entries are its children. The menu's swallowing touch listener selects the
// front-most input-taking entry under a touch when it begins, follows the touch while it moves, and
// activates the entry it ends on. A disabled menu takes no touches, whatever its entries say. Inside a
// scroll view, a touch that moves past the view's drag threshold becomes a drag of the view: the entry is
// unselected and nothing is activated (see ScrollView::kDragThreshold).
#pragma once

#include <functional>
#include <string>

#include "plat/node.h"

namespace plat {

class MenuEntry : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;

  MenuEntry() { set_anchor({0.5f, 0.5f}); }
  const char* kind() const override { return "MenuEntry"; }
  void set_callback(Callback cb) { callback_ = std::move(cb); }
  // A member function of `obj` taking the sender.
  template <class T, class F>
  void set_callback(T* obj, F fn) {
    set_callback([obj, fn](Ref* sender) { std::invoke(fn, obj, sender); });
  }
  bool enabled() const { return enabled_; }
  virtual void set_enabled(bool e) { enabled_ = e; }
  bool selected() const { return selected_; }
  virtual void select() { selected_ = true; }
  virtual void unselect() { selected_ = false; }
  // Calls the callback when the entry is enabled, keeping the entry alive meanwhile.
  void activate();

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

// An entry showing one of three nodes (normal, selected, disabled), which become its children; its
// content size is the normal node's. A missing selected or disabled node shows the normal one.
class SpriteEntry : public MenuEntry {
 public:
  static SpriteEntry* create(Node* normal, Node* selected, Node* disabled, Callback cb = {});
  const char* kind() const override { return "SpriteEntry"; }
  std::string describe() const override;
  void set_images(Node* normal, Node* selected, Node* disabled);
  Node* normal_image() const { return images_[0]; }
  Node* selected_image() const { return images_[1]; }
  Node* disabled_image() const { return images_[2]; }
  // The node shown now.
  Node* shown_image() const;

  void set_enabled(bool e) override;
  void select() override;
  void unselect() override;

 private:
  void show_state();
  Node* images_[3] = {nullptr, nullptr, nullptr};
};

// A sprite entry made from three image files.
class ImageEntry : public SpriteEntry {
 public:
  static ImageEntry* create(const std::string& normal, const std::string& selected,
                            const std::string& disabled, Callback cb = {});
  const char* kind() const override { return "ImageEntry"; }
};

class Menu : public Node {
 public:
  Menu();
  static Menu* create() { return plat::create<Menu>(); }
  bool init() override;
  const char* kind() const override { return "Menu"; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool e) { enabled_ = e; }
  // The front-most input-taking entry whose rectangle holds the world point, or nullptr.
  MenuEntry* entry_at(Vec2 world) const;

 private:
  bool enabled_ = true;
  RefPtr<MenuEntry> selected_;  // the entry under the touch being followed
  bool dragging_ = false;       // the touch being followed drags the enclosing scroll view
};

}  // namespace plat
