/*
 * Builds the interactive and display widgets on top of the node tree: buttons, labels, a loading
 * bar, panels, scroll views and image views. Touch listeners first pass through two shared tests,
 * one for visible and enabled ancestors and one for the node's area and its clipping panels,
 * before a button or scroll view claims a touch. Pictures and labels are child nodes at the lowest
 * z values, and a shared helper makes the widget take its content's size. A button keeps its
 * pressed and enabled state in step with three pictures, while a scroll view moves one inner node
 * that holds its children.
 */
#include "plat/ui.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "plat/director.h"
#include "plat/menu.h"

namespace plat {

// Walks from the node up to the root, so one hidden or disabled ancestor blocks the whole subtree
// below it. A null node passes, as the loop never runs.
bool accepts_input(const Node* node) {
  for (const Node* n = node; n; n = n->parent()) {
    if (!n->visible()) return false;
    if (const auto* w = n->as<Widget>(); w && !w->enabled()) return false;
    if (const auto* m = n->as<Menu>(); m && !m->enabled()) return false;
    if (const auto* e = n->as<MenuEntry>(); e && !e->enabled()) return false;
  }
  return true;
}

// A point can lie inside a node that is scrolled out of its panel; the walk over the ancestors
// rejects it there. Panels that don't clip are ignored. The node must not be null.
bool hit_in_view(const Node* node, Vec2 world) {
  if (!node->hit(world)) return false;
  for (const Node* n = node->parent(); n; n = n->parent()) {
    if (const auto* panel = n->as<Panel>(); panel && panel->clipping() && !panel->hit(world)) return false;
  }
  return true;
}

namespace {

// The pictures a widget is made of sit below every other child.
constexpr int kLookZ = std::numeric_limits<int>::min();

Sprite* make_picture(const std::string& name, ImageSource source) {
  if (name.empty()) return nullptr;
  return source == ImageSource::File ? Sprite::create(name) : Sprite::create_with_frame_name(name);
}

// Sizes the widget to its picture or label and centres that child in it.
void fit_to(Node* widget, Node* content) {
  // Without content the widget keeps the size it had. Otherwise a 100 x 40 picture makes the
  // widget 100 x 40 and sits at (50, 20).
  if (!content) return;
  const Size s = content->content_size();
  widget->set_content_size(s);
  content->set_anchor({0.5f, 0.5f});
  content->set_position(s.width / 2, s.height / 2);
}

}  // namespace

// --- button ---

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       ImageSource source) {
  Button* b = create();
  if (b) b->load_images(normal, pressed, disabled, source);
  return b;
}

bool Button::init() {
  TouchListener* l = TouchListener::create();
  l->set_swallow(true);
  l->on_began = [this](Touch* t, Event*) {
    // Returning false leaves the touch unclaimed and the button's state untouched.
    if (!accepts_input(this) || !hit_in_view(this, t->location)) return false;
    highlighted_ = true;
    show_state();
    return true;
  };
  l->on_moved = [this](Touch* t, Event*) {
    // Sliding off the button drops the highlight and sliding back restores it; the touch itself
    // stays claimed.
    highlighted_ = hit_in_view(this, t->location);
    show_state();
  };
  l->on_ended = [this](Touch* t, Event*) {
    const bool inside = hit_in_view(this, t->location);
    highlighted_ = false;
    show_state();
    // The input test runs again because the button or an ancestor may have been disabled or hidden
    // since the touch began. The click comes last, after the state is settled, since its handler
    // can change the button.
    if (inside && accepts_input(this)) click();
  };
  l->on_cancelled = [this](Touch*, Event*) {
    highlighted_ = false;
    show_state();
  };
  Director::instance().events().add_listener(l, this);
  return true;
}

void Button::load_images(const std::string& normal, const std::string& pressed, const std::string& disabled,
                         ImageSource source) {
  // Old pictures leave the tree and their slots are cleared first, so a reload never stacks new
  // pictures over old ones.
  for (Sprite*& look : looks_) {
    if (look) remove_child(look, true);
    look = nullptr;
  }
  images_[0] = normal;
  // A missing pressed or disabled image falls back to the normal one, so each state still has a
  // picture of its own to show.
  images_[1] = pressed.empty() ? normal : pressed;
  images_[2] = disabled.empty() ? normal : disabled;
  for (int i = 0; i < 3; ++i) {
    looks_[i] = make_picture(images_[i], source);
    if (looks_[i]) add_child(looks_[i], kLookZ);
  }
  fit_to(this, looks_[0]);  // sizes the button, which centres every picture
  show_state();
}

// Pictures and title keep their own size and are only moved to the new centre.
void Button::set_content_size(Size s) {
  Widget::set_content_size(s);
  for (Sprite* look : looks_) {
    if (look) look->set_position(s.width / 2, s.height / 2);
  }
  if (title_label_) title_label_->set_position(s.width / 2, s.height / 2);
}

void Button::set_title_text(std::string text) {
  title_ = std::move(text);
  // The label is made on the first non-empty title and sits one z step above the pictures. Later
  // calls reuse it, and an empty text then blanks it rather than removing it.
  if (!title_label_ && !title_.empty()) {
    title_label_ = TtfLabel::create(title_, kTitleFont, kTitleFontSize);
    add_child(title_label_, kLookZ + 1);
    const Size s = content_size();
    title_label_->set_position(s.width / 2, s.height / 2);
    return;
  }
  if (title_label_) title_label_->set_string(title_);
}

void Button::show_state() {
  // Disabled wins over highlighted: a disabled button shows slot 2 even while a finger is on it.
  const int shown = !enabled() ? 2 : highlighted_ ? 1 : 0;
  for (int i = 0; i < 3; ++i) {
    if (looks_[i]) looks_[i]->set_visible(i == shown);
  }
}

void Button::set_enabled(bool e) {
  Widget::set_enabled(e);
  // Dropping the highlight lets a later enable start from the normal picture, unless a touch still
  // moving over the button sets it again.
  if (!e) highlighted_ = false;
  show_state();
}

void Button::click() {
  if (!on_click_) return;
  // The handler may remove the button from the tree; this reference keeps it alive until the call
  // returns.
  RefPtr<Button> keep(this);
  const ClickHandler handler = on_click_;  // the handler may replace itself
  handler(this);
}

std::string Button::describe() const {
  std::string s = "normal=" + images_[0];
  if (!title_.empty()) s += " title=" + title_;
  if (!enabled()) s += " disabled";
  return s;
}

// --- text ---

void TextWidget::attach(Label* label) {
  label_ = label;
  if (!label_) return;
  add_child(label_, kLookZ);
  fit_to(this, label_);
}

void TextWidget::set_string(const std::string& text) {
  text_ = text;
  if (!label_) return;
  label_->set_string(text);
  // New text changes the label's size, so the widget is sized and the label centred again.
  fit_to(this, label_);
}

Text* Text::create(const std::string& text, const std::string& font_file, float font_size) {
  // The plat:: qualifier is needed: inside the class, plain create would find this static member
  // instead of the template.
  return plat::create<Text>(text, font_file, font_size);
}

bool Text::init() {
  attach(TtfLabel::create(string(), font_, size_));
  return true;
}

BitmapText* BitmapText::create(const std::string& text, const std::string& font_file) {
  return plat::create<BitmapText>(text, font_file);
}

bool BitmapText::init() {
  attach(BitmapFontLabel::create(string(), font_));
  return true;
}

// --- loading bar ---

LoadingBar* LoadingBar::create(const std::string& image, float percent, ImageSource source) {
  return plat::create<LoadingBar>(image, percent, source);
}

bool LoadingBar::init() {
  bar_ = make_picture(image_, source_);
  if (bar_) set_content_size(bar_->content_size());
  // Passes the starting value through the same clamp as later changes, so 120 becomes 100 and -5
  // becomes 0.
  set_percent(percent_);
  return true;
}

void LoadingBar::set_percent(float p) { percent_ = std::clamp(p, 0.0f, 100.0f); }

std::string LoadingBar::describe() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, " percent=%g", static_cast<double>(percent_));
  return "file=" + image_ + buf;
}

// --- panel and scroll view ---

std::string Panel::describe() const {
  // A fully transparent background yields an empty description.
  if (background_opacity_ == 0) return {};
  char buf[48];
  std::snprintf(buf, sizeof buf, "background=%d,%d,%d,%d", background_.r, background_.g, background_.b,
                background_opacity_);
  return buf;
}

bool ScrollView::init() {
  set_clipping(true);
  inner_ = Node::create();
  // Calls the base version on purpose: this class's own add_child forwards to inner_, which would
  // make inner_ its own child.
  Node::add_child(inner_, 0);
  TouchListener* l = TouchListener::create();
  l->on_began = [this](Touch* t, Event*) { return accepts_input(this) && hit_in_view(this, t->location); };
  l->on_moved = [this](Touch* t, Event*) { follow(*t); };
  Director::instance().events().add_listener(l, this);
  return true;
}

void ScrollView::add_child(Node* child, int z) { inner_->add_child(child, z); }

// Both points are converted before subtracting, so the step is measured in the view's own space.
void ScrollView::follow(const Touch& touch) { scroll_by(to_node(touch.location) - to_node(touch.previous)); }

// The search starts at the parent, so a scroll view passed in gets the one around it, not itself.
// Null gives nullptr.
ScrollView* ScrollView::enclosing(const Node* node) {
  for (Node* n = node ? node->parent() : nullptr; n; n = n->parent()) {
    if (auto* view = n->as<ScrollView>()) return view;
  }
  return nullptr;
}

void ScrollView::scroll_by(Vec2 delta) {
  if (direction_ == Direction::Vertical) delta.x = 0;
  if (direction_ == Direction::Horizontal) delta.y = 0;
  const Size view = view_size();
  const Size in = inner_size();
  const auto keep = [](float v, float view_len, float inner_len) {
    // With a view of 300 and an inner length of 1000 the position may run from -700 to 0; with an
    // inner length of 200, from 0 to 100. Taking min and max against 0 keeps lo at or below hi, as
    // std::clamp requires.
    const float lo = std::min(0.0f, view_len - inner_len);
    const float hi = std::max(0.0f, view_len - inner_len);
    return std::clamp(v, lo, hi);
  };
  const Vec2 p = inner_->position() + delta;
  inner_->set_position(keep(p.x, view.width, in.width), keep(p.y, view.height, in.height));
}

// --- image view ---

ImageView* ImageView::create(const std::string& image, ImageSource source) {
  return plat::create<ImageView>(image, source);
}

bool ImageView::init() {
  sprite_ = make_picture(image_, source_);
  if (sprite_) add_child(sprite_, kLookZ);
  fit_to(this, sprite_);
  return true;
}

std::string ImageView::describe() const { return "file=" + image_; }

}  // namespace plat
