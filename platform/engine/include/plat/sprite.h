// Sprites: a node showing one rectangle of a texture, from an image file, a file cut to a rectangle or a
// sprite frame. The content size is the picture's untrimmed size; a trimmed frame's picture sits inside it at
// the frame's offset (quad_rect()).
//
// A missing file or frame never leaves the sprite without a picture: it shows the placeholder texture, and the
// miss is reported once.
#pragma once

#include <string>

#include "plat/node.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"

namespace plat {

class Sprite : public Node {
 public:
  // An empty sprite (no texture) anchored at its centre; subclasses then call one of the set-up functions.
  Sprite() { set_anchor({0.5f, 0.5f}); }

  // The whole image.
  static Sprite* create(const std::string& file);
  // The image cut to `rect` (texture pixels from the top left).
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* create_with_frame_name(const std::string& frame);
  static Sprite* create_with_frame(SpriteFrame* frame);
  static Sprite* create_with_texture(Texture* texture);

  // Set-up functions for subclasses made with a non-throwing new; they always succeed (a miss shows the
  // placeholder), so that a subclass's own set-up decides.
  virtual bool init_with_file(const std::string& file);
  virtual bool init_with_file(const std::string& file, const Rect& rect);
  virtual bool init_with_frame_name(const std::string& frame);
  virtual bool init_with_frame(SpriteFrame* frame);
  virtual bool init_with_texture(Texture* texture, const Rect& rect);

  const char* kind() const override { return "Sprite"; }
  std::string describe() const override;

  // Shows another frame (frame animations call set_display_frame_name); the content size follows it.
  void set_frame(SpriteFrame* frame);
  void set_frame_name(const std::string& frame);
  void set_display_frame_name(const std::string& frame) override { set_frame_name(frame); }
  // Shows a whole image file, or a texture cut to a rectangle (the content size becomes the rectangle's).
  void set_texture(const std::string& file);
  void set_texture(Texture* texture, const Rect& rect);

  Texture* texture() const { return texture_.get(); }
  // The shown rectangle in texture pixels (top-left origin, unrotated size).
  Rect texture_rect() const { return rect_; }
  // The rectangle is stored turned 90 degrees clockwise in the texture.
  bool texture_rect_rotated() const { return rotated_; }
  // Where the picture lands in the node's own space (y up): the whole content for an untrimmed picture.
  Rect quad_rect() const;
  // The frame name shown ("" when showing a file), and the file shown ("" when showing a frame).
  const std::string& frame_name() const { return frame_name_; }
  const std::string& file() const { return file_; }

  bool flipped_x() const { return flip_x_; }
  bool flipped_y() const { return flip_y_; }
  void set_flipped_x(bool f) { flip_x_ = f; }
  void set_flipped_y(bool f) { flip_y_ = f; }

 private:
  void show(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size original);

  RefPtr<Texture> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  bool flip_x_ = false;
  bool flip_y_ = false;
  std::string frame_name_;
  std::string file_;
};

// A node that gathers sprites (its children) drawn from one texture; it holds the texture for them, so that its
// sampling can be set in one place.
class SpriteBatch : public Node {
 public:
  static SpriteBatch* create(const std::string& texture_file, int capacity = 29);
  const char* kind() const override { return "SpriteBatch"; }
  std::string describe() const override { return "file=" + file_; }
  Texture* texture() const { return texture_.get(); }
  int capacity() const { return capacity_; }

 protected:
  // Loads the texture (a placeholder when it is missing) and keeps the capacity; for create functions.
  void set_up(const std::string& texture_file, int capacity);

 private:
  RefPtr<Texture> texture_;
  std::string file_;
  int capacity_ = 0;
};

}  // namespace plat
