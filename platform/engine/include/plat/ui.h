// UI widgets: buttons, text, bitmap-font text, loading bar, scroll view, image view and panel.
//
// A widget has an enabled flag. A widget takes input only when it and every ancestor are visible and
// every widget, menu or menu entry among them is enabled (accepts_input). Buttons take touches through
// their own swallowing listener: a touch that begins on an input-taking button belongs to it, and its
// click fires when the touch ends on it.
#pragma once

#include <functional>
#include <string>

#include "plat/event.h"
#include "plat/label.h"
#include "plat/node.h"
#include "plat/sprite.h"

namespace plat {

// Visible, and enabled through the whole chain of ancestors (see above).
bool accepts_input(const Node* node);
// The world point hits the node and lies inside every clipping panel (or scroll view) above it.
bool hit_in_view(const Node* node, Vec2 world);

class Widget : public Node {
 public:
  Widget() { set_anchor({0.5f, 0.5f}); }
  bool enabled() const { return enabled_; }
  virtual void set_enabled(bool e) { enabled_ = e; }

 private:
  bool enabled_ = true;
};

// Where a widget's image names are looked up.
enum class ImageSource { File, Frame };

class Button : public Widget {
 public:
  using ClickHandler = std::function<void(Ref* sender)>;

  // Images for the normal, pressed and disabled looks (empty pressed/disabled reuse the normal one).
  static Button* create(const std::string& normal, const std::string& pressed = {},
                        const std::string& disabled = {}, ImageSource source = ImageSource::File);
  static Button* create() { return plat::create<Button>(); }
  bool init() override;
  const char* kind() const override { return "Button"; }
  std::string describe() const override;

  void load_images(const std::string& normal, const std::string& pressed, const std::string& disabled,
                   ImageSource source = ImageSource::File);
  const std::string& title_text() const { return title_; }
  // The title is drawn by a TrueType label child (kTitleFont at kTitleFontSize until changed through
  // title_label()), centred over the pictures; an empty title has no label.
  void set_title_text(std::string text);
  TtfLabel* title_label() const { return title_label_; }
  static constexpr const char* kTitleFont = "fonts/font_normal.ttf";
  static constexpr float kTitleFontSize = 20;

  // The pictures and the title stay centred in the content size (a layout may size a button).
  void set_content_size(Size s) override;

  // The one click handler (a new one replaces the old).
  void add_click_listener(ClickHandler handler) { on_click_ = std::move(handler); }
  // A member function of `obj` taking the sender.
  template <class T, class F>
  void add_click_listener(T* obj, F fn) {
    add_click_listener([obj, fn](Ref* sender) { std::invoke(fn, obj, sender); });
  }
  // Fires the click handler (touch end on the button, or the harness), keeping the button alive
  // meanwhile.
  void click();

  bool highlighted() const { return highlighted_; }
  void set_enabled(bool e) override;

 private:
  void show_state();

  ClickHandler on_click_;
  std::string title_;
  std::string images_[3];
  Sprite* looks_[3] = {nullptr, nullptr, nullptr};  // children: normal, pressed, disabled
  TtfLabel* title_label_ = nullptr;                 // child above the pictures
  bool highlighted_ = false;
};

// A widget showing a label (an unnamed child it is sized to) and passing its string on.
class TextWidget : public Widget {
 public:
  std::string describe() const override { return "text=" + text_; }
  const std::string& string() const { return text_; }
  void set_string(const std::string& text);
  Label* label() const { return label_; }

 protected:
  explicit TextWidget(std::string text) : text_(std::move(text)) {}
  void attach(Label* label);

 private:
  std::string text_;
  Label* label_ = nullptr;
};

// Text in a TrueType font.
class Text : public TextWidget {
 public:
  static Text* create(const std::string& text, const std::string& font_file, float font_size);
  Text(std::string text, std::string font_file, float font_size)
      : TextWidget(std::move(text)), font_(std::move(font_file)), size_(font_size) {}
  bool init() override;
  const char* kind() const override { return "Text"; }

 private:
  std::string font_;
  float size_;
};

// Text in a bitmap font.
class BitmapText : public TextWidget {
 public:
  static BitmapText* create(const std::string& text, const std::string& font_file);
  BitmapText(std::string text, std::string font_file)
      : TextWidget(std::move(text)), font_(std::move(font_file)) {}
  bool init() override;
  const char* kind() const override { return "BitmapText"; }

 private:
  std::string font_;
};

// A bar image shown from one end up to `percent` of its width.
class LoadingBar : public Widget {
 public:
  enum class Direction { FromLeft, FromRight };
  static LoadingBar* create(const std::string& image, float percent = 100,
                            ImageSource source = ImageSource::File);
  LoadingBar(std::string image, float percent, ImageSource source)
      : image_(std::move(image)), source_(source), percent_(percent) {}
  bool init() override;
  const char* kind() const override { return "LoadingBar"; }
  std::string describe() const override;

  float percent() const { return percent_; }
  // Clamped to 0..100.
  void set_percent(float p);
  Direction direction() const { return direction_; }
  void set_direction(Direction d) { direction_ = d; }
  // The whole bar picture (not in the tree; the renderer shows the part `percent` covers).
  Sprite* bar() const { return bar_.get(); }
  const std::string& image() const { return image_; }

 private:
  std::string image_;
  ImageSource source_;
  float percent_;
  Direction direction_ = Direction::FromLeft;
  RefPtr<Sprite> bar_;
};

// A rectangle of colour (opacity 0 draws nothing), optionally clipping its children.
class Panel : public Widget {
 public:
  Panel() { set_anchor({0, 0}); }
  static Panel* create() { return plat::create<Panel>(); }
  const char* kind() const override { return "Panel"; }
  std::string describe() const override;
  Color3 background_color() const { return background_; }
  void set_background_color(Color3 c) { background_ = c; }
  std::uint8_t background_opacity() const { return background_opacity_; }
  void set_background_opacity(std::uint8_t o) { background_opacity_ = o; }
  bool clipping() const { return clipping_; }
  void set_clipping(bool c) { clipping_ = c; }

 private:
  Color3 background_;
  std::uint8_t background_opacity_ = 0;
  bool clipping_ = false;
};

// A clipped view (its content size) onto an inner container that children are added to and that a
// drag moves within its bounds.
class ScrollView : public Panel {
 public:
  enum class Direction { Vertical, Horizontal, Both };
  static ScrollView* create() { return plat::create<ScrollView>(); }
  bool init() override;
  const char* kind() const override { return "ScrollView"; }

  // Children go into the inner container.
  void add_child(Node* child, int z = 0) override;
  using Node::add_child;
  Node* inner() const { return inner_; }
  Size view_size() const { return content_size(); }
  void set_view_size(Size s) { set_content_size(s); }
  Size inner_size() const { return inner_->content_size(); }
  void set_inner_size(Size s) { inner_->set_content_size(s); }
  Direction direction() const { return direction_; }
  void set_direction(Direction d) { direction_ = d; }
  // Moves the inner container by `delta` (in the view's space), kept so that it covers the view.
  void scroll_by(Vec2 delta);
  // Scrolls by the touch's last move (from its previous location to its location).
  void follow(const Touch& touch);

  // A touch that began on a menu entry inside the view drags the view once it has moved this far (world
  // units) from where it began; the entry is then cancelled (unselected, never activated) and the view
  // follows the rest of the touch.
  static constexpr float kDragThreshold = 8;
  // The nearest scroll view among the node's ancestors, or null.
  static ScrollView* enclosing(const Node* node);

 private:
  Node* inner_ = nullptr;
  Direction direction_ = Direction::Vertical;
};

// A picture widget.
class ImageView : public Widget {
 public:
  static ImageView* create(const std::string& image, ImageSource source = ImageSource::File);
  ImageView(std::string image, ImageSource source) : image_(std::move(image)), source_(source) {}
  bool init() override;
  const char* kind() const override { return "ImageView"; }
  std::string describe() const override;
  Sprite* sprite() const { return sprite_; }

 private:
  std::string image_;
  ImageSource source_;
  Sprite* sprite_ = nullptr;
};

}  // namespace plat
