// Display metrics the model may read: the visible size of the frame. The director sets it.
#pragma once

namespace plat {

struct Size {
  float width = 0;
  float height = 0;
};

class Display {
 public:
  static Display& instance();
  // The visible size before anybody sets one.
  static constexpr Size kStartSize{480, 800};
  Size visible_size() const { return visible_; }
  void set_visible_size(Size s) { visible_ = s; }

 private:
  Display() = default;
  Size visible_ = kStartSize;
};

}  // namespace plat
